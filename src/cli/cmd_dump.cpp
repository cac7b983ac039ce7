/*
 * Writes a whole opened game state as a single JSON object on standard output for the dump
 * command. EcritEtat walks the game's header fields, then players, worlds, world events, fleets,
 * fleet events, placed treasures, relation and knowledge tables, scores, technology tables and
 * orders. Each part goes through a small helper that opens and closes its own array or object on
 * the shared JsonWriter. Relation, Connaissance and ParMondeNonNul write their own key, while
 * Tableau, Joueurs and Liste expect the caller to have written one just before. CmdDump opens the
 * file with OuvrePartie and hands the state to EcritEtat.
 */
#include <iostream>
#include <memory>

#include "commandes.h"
#include "dump.h"
#include "model/ouvrepartie.h"

namespace orbcli {

using namespace orb;

namespace {

// Any value other than the four known kinds, including none, is written as "NONE".
const char* NomType(TTypeFicDonnees t) {
  switch (t) {
    case tfd_AVD: return "AVD";
    case tfd_ORX: return "ORX";
    case tfd_ORB: return "ORB";
    case tfd_ORK: return "ORK";
    default: return "NONE";
  }
}

// Both bounds are inclusive, so Tableau(w, x, 1, 8) writes 8 values, and a start of 0 also writes
// slot 0.
template <typename A>
void Tableau(JsonWriter& w, const A& a, size_t de, size_t a_) {
  w.BeginArray();
  for (size_t i = de; i <= a_; ++i) w.Value(a[i]);
  w.EndArray();
}

// Lists the numbers 1..MaxJou whose bit is set in the mask; a mask of 0 gives [].
void Joueurs(JsonWriter& w, int32_t masque) {
  w.BeginArray();
  for (int j = 1; j <= MaxJou; ++j)
    if (TestBitJou(masque, j)) w.Value(j);
  w.EndArray();
}

void Liste(JsonWriter& w, const TORXStringList& l) {
  w.BeginArray();
  for (const auto& s : l.Items) w.Value(s);
  w.EndArray();
}

// Writes one object entry per player row 1..nbJou, keyed by the number as text and holding the
// players in that row's mask, for example {"1":[2,3]}. Rows above nbJou are left out.
void Relation(JsonWriter& w, const char* nom, const TRelationJou& r, int nbJou) {
  w.Key(nom).BeginObject();
  for (int j = 1; j <= nbJou; ++j) {
    w.Key(std::to_string(j));
    Joueurs(w, r[static_cast<size_t>(j)]);
  }
  w.EndObject();
}

// Works like Relation, but with one row per world 1..nbMonde.
void Connaissance(JsonWriter& w, const char* nom, const TAvuTab& t, int nbMonde) {
  w.Key(nom).BeginObject();
  for (int m = 1; m <= nbMonde; ++m) {
    w.Key(std::to_string(m));
    Joueurs(w, t[static_cast<size_t>(m)]);
  }
  w.EndObject();
}

// Technology levels and their remainders are keyed by the names in NomsTechno, the second set with
// the suffix "reste". Stats and StatsClassementRang hold one row of NbStats values per player up
// to nbJou, so their length follows the game's player count.
void Joueur(JsonWriter& w, const TJoueur& j, int nbJou) {
  w.BeginObject();
  w.Field("Nom", j.Nom).Field("Pseudo", j.Pseudo).Field("Classe", j.Classe);
  w.Field("TourChgtJihad", j.TourChgtJihad).Field("Md", j.Md).Field("Jihad", j.Jihad);
  w.Field("OldScore", j.OldScore);
  for (int t = 1; t <= NbTechno; ++t) w.Field(NomsTechno[t], j.Techno(t));
  for (int t = 1; t <= NbTechno; ++t)
    w.Field(std::string(NomsTechno[t]) + "reste", j.TechnoReste(t));
  w.Field("CA", j.CA).Field("CD", j.CD);
  w.Field("PopTuees", j.PopTuees).Field("NbMdesPilles", j.NbMdesPilles).Field("DifMdesPilles", j.DifMdesPilles);
  w.Field("Score", j.Score).Field("Coeq", j.Coeq);
  w.Key("Email");
  Liste(w, j.Email);
  w.Key("Equipe");
  Liste(w, j.Equipe);
  w.Key("Espions");
  Tableau(w, j.Espions, 1, NbStats);
  w.Key("Stats").BeginArray();
  for (int i = 1; i <= nbJou; ++i) Tableau(w, j.Stats[static_cast<size_t>(i)], 1, NbStats);
  w.EndArray();
  w.Key("StatsClassementRang").BeginArray();
  for (int k = 1; k <= nbJou; ++k) Tableau(w, j.StatsClassementRang[static_cast<size_t>(k)], 1, NbStats);
  w.EndArray();
  w.Key("StatsPremier");
  Tableau(w, j.StatsPremier, 1, NbStats);
  w.Key("StatsDernier");
  Tableau(w, j.StatsDernier, 1, NbStats);
  w.Key("StatsMoyenne");
  Tableau(w, j.StatsMoyenne, 1, NbStats);
  w.EndObject();
}

// The orders of the turn by type, every field but the words of the line.
void Ordres(JsonWriter& w, const TListeOrdres& l) {
  w.Key("Ordres").BeginArray();
  for (int t = 0; t < NbTypesOrdres; ++t)
    for (const TOrdre& o : l.Liste(t)) {
      w.BeginObject();
      w.Field("TypeO", o.TypeO).Field("STypeO", o.STypeO).Field("Auteur", o.Auteur).Field("Erreur", o.Erreur);
      w.Key("O");
      // Operands are written from slot 1 to slot 8; slot 0 is left out.
      Tableau(w, o.O, 1, 8);
      w.Field("OrdreCh", o.OrdreCh).Field("DataCh", o.DataCh);
      w.EndObject();
    }
  w.EndArray();
}

// RecupPi, NbPi, TN, Bombe and Nom come from accessors on d, not from fields of the world record.
void Monde(JsonWriter& w, const TOrbData& d, int n) {
  const TMonde& m = d.M(n);
  w.BeginObject();
  w.Key("Connect");
  Tableau(w, m.Connect, 1, MaxConnect);
  w.Field("Duree", m.Duree).Field("ProprConv", m.ProprConv).Field("PlusMP", m.PlusMP);
  w.Field("Statut", m.Statut).Field("RecupPi", d.GetRecupPi(n)).Field("NbPi", d.GetNbPi(n));
  w.Field("TN", d.IsTN(n)).Field("Bombe", d.IsBombe(n));
  w.Field("PC", m.PC).Field("Proprio", m.Proprio).Field("Ind", m.Ind).Field("Pop", m.Pop);
  w.Field("Conv", m.Conv).Field("Robot", m.Robot).Field("MaxPop", m.MaxPop).Field("MP", m.MP);
  w.Field("VI", m.VI).Field("VP", m.VP).Field("X", m.X).Field("Y", m.Y);
  w.Field("NbExplo", m.NbExplo).Field("NbExploCM", m.NbExploCM).Field("NomIndex_obsolete", m.NomIndex_obsolete);
  w.Field("NbExploLoc", m.NbExploLoc).Field("NbExploPop", m.NbExploPop);
  w.Key("Possession");
  Tableau(w, m.Possession, 1, MaxJou);
  w.Field("PremierProprio", m.PremierProprio).Field("PotExplo", m.PotExplo);
  w.Field("Nom", d.GetNomMondes(n));
  w.EndObject();
}

void MondeEvt(JsonWriter& w, const TOrbData& d, int n) {
  const TMondeEvt& e = d.ME(n);
  w.BeginObject();
  w.Field("AncienProprio", e.AncienProprio).Field("Statut", e.Statut);
  w.Field("Capture", d.IsCapture(n)).Field("Pille", d.IsPille(n)).Field("Cadeau", d.Iscadeau(n));
  w.Field("ActionVI", e.ActionVI).Field("ActionVP", e.ActionVP);
  w.Field("CibleVI", e.CibleVI).Field("CibleVP", e.CibleVP);
  w.Field("IndLibre", e.IndLibre).Field("PopLibre", e.PopLibre).Field("PopMoins", e.PopMoins);
  w.Field("ConvMoins", e.ConvMoins).Field("RobMoins", e.RobMoins).Field("PC", e.PC);
  w.EndObject();
}

void Flotte(JsonWriter& w, const TOrbData& d, int n) {
  const TFlotte& f = d.F(n);
  w.BeginObject();
  w.Field("Localisation", f.Localisation).Field("NbVC", f.NbVC).Field("NbVT", f.NbVT);
  w.Field("MP", f.MP).Field("N", f.N).Field("C", f.C).Field("R", f.R);
  w.Field("Proprio", f.Proprio).Field("Statut", f.Statut);
  w.Field("Paix", d.isPaix(n)).Field("TransporteBombe", d.isTransporteBombe(n));
  w.EndObject();
}

void FlotteEvt(JsonWriter& w, const TOrbData& d, int n) {
  const TFlotteEvt& e = d.FE(n);
  w.BeginObject();
  w.Field("AncienProprio", e.AncienProprio).Field("OrdrExcl", e.OrdrExcl).Field("Cible", e.Cible);
  w.Field("Statut", e.Statut).Field("Capturee", d.isCapturee(n)).Field("Piratee", d.isPiratee(n));
  w.Field("Offerte", d.isOfferte(n)).Field("FlotteEmbuscade", d.isFlotteEmbuscade(n));
  w.Field("DPC", d.isDPC(n)).Field("FlotteExplo", d.isFlotteExplo(n));
  w.Field("Victime", e.Victime);
  w.Key("Chemin");
  // 65535 is a stretch of trace the player does not know, written -1 in files.
  w.BeginArray();
  // Slot 0 of the route is skipped. For example, a route {0, 4, 0xFFFF, 6} is written as 4, -1, 6,
  // followed by the remaining slots up to MaxChemin.
  for (int i = 1; i <= MaxChemin; ++i) {
    const uint16_t c = e.Chemin[static_cast<size_t>(i)];
    if (c == 0xFFFF) w.Value(int32_t{-1});
    else w.Value(c);
  }
  w.EndArray();
  w.Field("VaisMoins", e.VaisMoins).Field("NbRob", e.NbRob);
  w.EndObject();
}

// Only worlds whose entry differs from vide appear, keyed by world number. The empty value is 0
// for Tresors and Localise and -1 for TourSurListing, so a game with one non-empty world gives a
// one-entry object.
template <typename A>
void ParMondeNonNul(JsonWriter& w, const char* nom, const A& a, int nbMonde, int32_t vide) {
  w.Key(nom).BeginObject();
  for (int m = 1; m <= nbMonde; ++m)
    if (a[static_cast<size_t>(m)] != vide) w.Field(std::to_string(m), a[static_cast<size_t>(m)]);
  w.EndObject();
}

}  // namespace

void EcritEtat(JsonWriter& w, const TOrbData& d) {
  // The three counts bound every per-player, per-world and per-fleet loop below, so slots above
  // them never reach the output.
  const int nbJou = d.NbJou(), nbMonde = d.NbMonde(), nbFlotte = d.NbFlotte();
  w.BeginObject();
  w.Field("FileName", d.FileName());
  w.Field("NomPartie", d.NomPartie()).Field("Tour", d.Tour()).Field("TourFinal", d.TourFinal());
  w.Field("NoJou", d.NoJou()).Field("NbJou", nbJou).Field("NbMonde", nbMonde).Field("NbFlotte", nbFlotte);
  w.Field("LongX", d.FMap.LongX).Field("LongY", d.FMap.LongY);
  w.Field("Seed", d.Seed).Field("VersionSM", d.VersionSM).Field("Lock", d.FLock);
  w.Field("TypeFicDonnees", NomType(d.TypeFicDonnees()));
  w.Field("NomArbitre", d.NomArbitre()).Field("EmailArbitre", d.EmailArbitre());
  w.Field("AdresseServeurMail", d.AdresseServeurMail());
  // The game password never leaves the program in clear.
  w.Field("PasswordPartie", d.PasswordPartie().empty() ? "" : "********");
  w.Field("NbRotCode", d.NbRotCode()).Field("DateDebut", d.DateDebut);
  w.Field("PiratageMultiClasse", d.PiratageMultiClasse).Field("AffichageScore", d.AffichageScore);
  w.Field("BombesInterdites", d.BombesInterdites).Field("MEVAPourTous", d.MEVAPourTous);
  w.Field("DiploInterdite", d.DiploInterdite).Field("PillagesInterdits", d.PillagesInterdits);
  w.Field("TirIndustries", d.TirIndustries).Field("EmigrationSansHasard", d.EmigrationSansHasard);
  w.Field("PartieCRUEL", d.PartieCRUEL);

  w.Key("Jou").BeginObject();
  for (int j = 1; j <= nbJou; ++j) {
    w.Key(std::to_string(j));
    Joueur(w, d.jou(j), nbJou);
  }
  w.EndObject();
  w.Key("M").BeginObject();
  for (int m = 1; m <= nbMonde; ++m) {
    w.Key(std::to_string(m));
    Monde(w, d, m);
  }
  w.EndObject();
  w.Key("ME").BeginObject();
  for (int m = 1; m <= nbMonde; ++m) {
    w.Key(std::to_string(m));
    MondeEvt(w, d, m);
  }
  w.EndObject();
  w.Key("F").BeginObject();
  for (int f = 1; f <= nbFlotte; ++f) {
    w.Key(std::to_string(f));
    Flotte(w, d, f);
  }
  w.EndObject();
  w.Key("FE").BeginObject();
  for (int f = 1; f <= nbFlotte; ++f) {
    w.Key(std::to_string(f));
    FlotteEvt(w, d, f);
  }
  w.EndObject();
  w.Key("T").BeginObject();
  // Treasures run over all MaxTresor slots rather than a game count. A slot with Localisation 0 is
  // skipped, so the keys of "T" can have gaps.
  for (int t = 1; t <= MaxTresor; ++t) {
    const TTresor& tr = d.T(t);
    if (tr.Localisation == 0) continue;
    w.Key(std::to_string(t)).BeginObject();
    w.Field("Proprio", tr.Proprio).Field("Localisation", tr.Localisation).Field("Statut", tr.Statut);
    w.Field("Nom", NomTresor(t));
    w.EndObject();
  }
  w.EndObject();

  Relation(w, "ConNom", d.Par.ConNom, nbJou);
  Relation(w, "Allie", d.Par.Allie, nbJou);
  Relation(w, "Chargeur", d.Par.Chargeur, nbJou);
  Relation(w, "ChargeurPop", d.Par.ChargeurPop, nbJou);
  Relation(w, "DechargeurPop", d.Par.DechargeurPop, nbJou);
  Relation(w, "Pilleur", d.Par.Pilleur, nbJou);
  Relation(w, "Contact", d.Evt.Contact, nbJou);
  Connaissance(w, "Connu", d.Evt.Connu, nbMonde);
  Connaissance(w, "AVuConnect", d.Par2.AVuConnect, nbMonde);
  Connaissance(w, "AVuCoord", d.Par2.AVuCoord, nbMonde);
  Connaissance(w, "StationMonde", d.Par2.StationMonde, nbMonde);

  w.Key("MDepSup");
  Liste(w, d.MDepSup);
  ParMondeNonNul(w, "Tresors", d.Tresors, nbMonde, 0);
  w.Key("Confiance");
  // Confiance starts at slot 0, so it has MaxJou + 1 values.
  Tableau(w, d.Confiance, 0, MaxJou);
  ParMondeNonNul(w, "TourSurListing", d.TourSurListing, nbMonde, -1);
  ParMondeNonNul(w, "Localise", d.Localise, nbMonde, 0);
  w.Key("ScoresDecroissants").BeginArray();
  for (const auto& s : d.ScoresDecroissants()) w.Value(s);
  w.EndArray();
  w.Key("ScoresTries");
  // Only the first nbJou ranks are written, from slot 1.
  Tableau(w, d.ScoresTries, 1, static_cast<size_t>(nbJou));
  w.Key("ClassementJouScore");
  Tableau(w, d.ClassementJouScore, 1, static_cast<size_t>(nbJou));
  w.Key("DetailScores").BeginObject();
  for (int j = 1; j <= nbJou; ++j) {
    w.Key(std::to_string(j));
    Tableau(w, d.Par2.DetailScores[static_cast<size_t>(j)], 1, NbCategoriesScore);
  }
  w.EndObject();
  w.Key("TechClasse").BeginArray();
  for (int t = 1; t <= NbTechno; ++t) Tableau(w, d.Par.TechClasse[static_cast<size_t>(t)], 1, NbClasses);
  w.EndArray();
  w.Key("MaxTech").BeginArray();
  for (int t = 1; t <= NbTechno; ++t) Tableau(w, d.Par.MaxTech[static_cast<size_t>(t)], 1, NbClasses);
  w.EndArray();
  Ordres(w, d.Ordres());
  w.EndObject();
}

// Errors from OuvrePartie are not caught here and reach the caller. The final newline ends the
// single JSON line.
int CmdDump(const Arguments& args) {
  if (args.size() != 1) return ErreurUsage("usage : orbutil-cli dump FICHIER");
  const std::string& fichier = args[0];
  const std::unique_ptr<const TOrbData> d = OuvrePartie(fichier);
  JsonWriter w(std::cout);
  EcritEtat(w, *d);
  std::cout << '\n';
  return 0;
}

}  // namespace orbcli
