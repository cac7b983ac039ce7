// Writing a game archive, or the view of one player, as a data file.
#include <algorithm>
#include <filesystem>

#include "model/encodage.h"
#include "model/espionsorx.h"
#include "model/fichiers.h"
#include "model/inimem.h"
#include "model/lignesorx.h"
#include "model/orbdata.h"
#include "model/orberreur.h"

namespace orb {

namespace {

// Turns a TOrbData state into the text of a data file: the whole archive when NoJou is 0 or less,
// or one player's view cut down to what he knows. SauveEnORX checks the player number and the view
// (RefuseVue), works out the path (CheminSauvegarde), refuses to overwrite a file of another game,
// turn or player unless Remplace, then writes TexteORX's text in CP1252 through a temporary file.
// TexteORX runs a TEcrivain over the state (general keys, technology tables, players, worlds,
// fleets, treasures) and adds the stored orders as an [ORDRES] section. After writing, the order
// lines are kept in FOrdresClear and the state may take the new file's name.
constexpr uint8_t BitTN = 0x40;
constexpr uint8_t BitBombe = 0x80;
constexpr uint16_t CheminInconnu = 0xFFFF;  // a stretch of trace the player does not know
// The player class for which Monde adds the TN bit of worlds next to connections the team has
// seen, and always shows the world's own TN bit with its coordinates.
constexpr int Explorateur = 7;

// "archive du tour 11" or "fichier du joueur 3 au tour 11", of game Nom.
std::string DecritFichier(std::string_view Nom, int Tour, int NoJou) {
  // Any NoJou of 0 or less gives the archive wording, e.g. Tour 11, NoJou 0 gives "archive du tour
  // 11 de la partie " followed by the name.
  return (NoJou > 0 ? "fichier du joueur " + std::to_string(NoJou) + " au tour " : std::string("archive du tour ")) +
         std::to_string(Tour) + " de la partie " + std::string(Nom);
}

// The extension of a data file's kind is added to a name that has none, so
// that the file can be opened again; another extension would be read as the
// other kind, or not at all.
std::string AvecExtension(std::string FileName, int NoJou) {
  const std::string attendue = NoJou <= 0 ? ".ork" : ".orx";
  const std::string ext = std::filesystem::path(FileName).extension().string();
  // E.g. "partie" becomes "partie.ork" for an archive; "partie.ORK" is kept, since the comparison
  // ignores case; "partie.txt" throws.
  if (ext.empty()) return FileName + attendue;
  if (!EgalSansCasse(ext, attendue))
    throw EOrbErreur("Nom de fichier refusé : " + FileName + " (" +
                     (NoJou <= 0 ? "une archive" : "le fichier d'un joueur") + " se termine par " + attendue + ")");
  return FileName;
}

}  // namespace

// A referee state (FNoJou 0) may write any view; a player's state may write only NoJou equal to
// its own FNoJou.
void TOrbData::RefuseVue(int NoJou) const {
  // A player's file holds only what he has seen: what it lacks would be
  // written as empty worlds, nameless players and fleets that are not there.
  if (FNoJou > 0 && NoJou <= 0)
    throw EOrbErreur("Une archive ne s'écrit pas depuis le fichier du joueur " + std::to_string(FNoJou) +
                     " : il ne voit qu'une partie de la partie");
  if (FNoJou > 0 && NoJou != FNoJou)
    throw EOrbErreur("Le fichier du joueur " + std::to_string(NoJou) + " ne s'écrit pas depuis celui du joueur " +
                     std::to_string(FNoJou));
}

void TOrbData::RefuseRemplacement(const std::string& cible, int NoJou) const {
  std::string octets;
  // A missing or unreadable target is no conflict and returns at once.
  if (!FichierExiste(cible) || !LitFichier(cible, octets)) return;
  const TIniMemoire ini(TexteFichierVersUtf8(octets));
  const TIniSection* g = ini.Section("GENERAL");
  int32_t tour = -1, noJouFichier = 0;
  // A file without a NoJoueur key counts as an archive (noJouFichier stays 0), and std::max maps a
  // negative NoJou to 0 too, so archives match archives.
  const bool lisible = g != nullptr && ConvertitEntier(g->Valeur("Tour"), tour) &&
                       (!g->Existe("NoJoueur") || ConvertitEntier(g->Valeur("NoJoueur"), noJouFichier));
  if (lisible && EgalSansCasse(g->Valeur("NomPartie"), FNomPartie) && tour == FTour &&
      noJouFichier == std::max(NoJou, 0))
    return;
  // The file's game name is cut to 40 characters in the message; a file with no readable GENERAL
  // section is described as not a data file.
  throw ERemplacementRefuse(cible + " existe déjà (" +
                            (lisible ? DecritFichier(Extrait(g->Valeur("NomPartie"), 40), tour, noJouFichier)
                                     : std::string("ce n'est pas un fichier de données")) +
                            ") : il n'est remplacé que sur demande");
}

namespace {

// Holds the state, the requested view and the line buffer; Ecrit is its only entry point. Equipe
// and Explo are set only for a player view, so in an archive AVu is always false.
class TEcrivain {
public:
  TEcrivain(const TOrbData& d, int noJou, TLignesORX& l)
      : D(d), NoJou(noJou), Archive(noJou <= 0), L(l) {
    if (!Archive) {
      Equipe = D.MasqueEquipe(NoJou);
      Explo = D.jou(NoJou).Classe == Explorateur;
    }
  }
  void Ecrit();

private:
  // Connections seen by the player or his team.
  bool AVu(int m) const {
    return TOrbData::MondeValide(m) && (D.Par2.AVuConnect[static_cast<size_t>(m)] & Equipe) != 0;
  }
  // An archive treats every world as known.
  bool Connu(int m) const { return Archive || D.EstConnu(m, NoJou); }

  void General();
  std::string Scores();
  void Techno();
  void Joueur(int p);
  void Monde(int m);
  void Flotte(int f);
  void Tresor(int t);

  const TOrbData& D;
  const int NoJou;
  const bool Archive;
  TLignesORX& L;
  int32_t Equipe = 0;
  bool Explo = false;
};

// Archive-only keys are TourFinal, PasswordPartie, NbRotCode, DateDebut and Lock; a player file
// gets NoJoueur instead, which RefuseRemplacement reads to tell the two kinds apart.
void TEcrivain::General() {
  L.Ligne("[GENERAL]");
  L.Chaine("NomPartie", D.FNomPartie);
  L.Entier("Tour", D.FTour);
  if (Archive) L.Entier("TourFinal", D.TourFinal());
  L.Chaine("NomArbitre", D.NomArbitre());
  L.Chaine("EmailArbitre", D.EmailArbitre());
  if (Archive) {
    L.Chaine("PasswordPartie", D.PasswordPartie());
    L.Entier("NbRotCode", D.NbRotCode());
    L.Chaine("DateDebut", D.DateDebut);
  } else {
    L.Entier("NoJoueur", NoJou);
  }
  L.Entier("NbMondes", D.NbMonde());
  L.Entier("NbFlottes", D.NbFlotte());
  L.Entier("NbJou", D.NbJou());
  L.Entier("TaillePlanX", D.FMap.LongX);
  L.Entier("TaillePlanY", D.FMap.LongY);
  L.Chaine("AdresseSM", D.AdresseServeurMail());
  L.Chaine("Mds", D.MDepSup.CommaText());
  if (D.AffichageScore || D.AffichageScoreCRUEL()) {
    const std::string scores = Scores();
    if (!scores.empty()) L.Chaine("Scores", scores);
  }
  if (Archive) L.Entier("Lock", D.FLock ? 1 : 0);
  L.Entier("PiratageMultiClasse", D.PiratageMultiClasse);
  L.Entier("AffichageScore", D.AffichageScore);
  L.Entier("BombesInterdites", D.BombesInterdites);
  L.Entier("MEVAPourTous", D.MEVAPourTous);
  L.Entier("DiploInterdite", D.DiploInterdite);
  L.Entier("PillagesInterdits", D.PillagesInterdits);
  L.Entier("TirIndustries", D.TirIndustries);
  L.Entier("EmigrationSansHasard", D.EmigrationSansHasard);
  L.Entier("PartieCRUEL", D.PartieCRUEL);
  // A negative Seed writes no key.
  if (D.Seed >= 0) L.Entier("Seed", D.Seed);
  L.Vide();
}

// From an archive written for a player, the ranking comes from ClassementScores: with
// AffichageScore, the scores of players in contact with NoJou in decreasing order; otherwise only
// the top score. A player's ORX state copies its stored strings as they are. Any other case gives
// "", and General then writes no Scores key.
std::string TEcrivain::Scores() {
  std::string v;
  if (D.TypeFicDonnees() == tfd_ORK && NoJou > 0) {
    const TClassementScores classement = D.ClassementScores();
    if (D.AffichageScore) {
      for (int k = 1; k <= D.NbJou() && k <= MaxJou; ++k) {
        const int p = classement.ScoresTries[static_cast<size_t>(k)];
        if (!D.EstEnContact(NoJou, p)) continue;
        if (!v.empty()) v += ',';
        AjouteNombre(v, D.jou(p).Score);
      }
    } else if (D.NbJou() > 0) {
      AjouteNombre(v, D.jou(classement.ScoresTries[1]).Score);
    }
  } else if (D.TypeFicDonnees() == tfd_ORX) {
    for (const std::string& s : D.ScoresDecroissants()) {
      // A comma goes before every item but the first, found by address.
      if (&s != &D.ScoresDecroissants().front()) v += ',';
      v += s;
    }
  }
  return v;
}

// Six lines of maxima, then six lines of per-class values, each with seven class entries.
void TEcrivain::Techno() {
  L.Ligne("[TECHNO]");
  int64_t v[NbClasses];
  for (int t = 1; t <= NbTechno; ++t) {
    for (int c = 1; c <= NbClasses; ++c) v[c - 1] = D.MaxTech()[static_cast<size_t>(t)][static_cast<size_t>(c)];
    L.ListeComplete(std::string("Max") + NomsTechno[t], v, NbClasses);
  }
  for (int t = 1; t <= NbTechno; ++t) {
    for (int c = 1; c <= NbClasses; ++c) v[c - 1] = D.TechClasse()[static_cast<size_t>(t)][static_cast<size_t>(c)];
    L.ListeComplete(std::string(NomsTechno[t]) + "Classe", v, NbClasses);
  }
  L.Vide();
}

void TEcrivain::Joueur(int p) {
  // Other players not known by name get no section at all.
  if (!Archive && p != NoJou && !D.ConnuDeNom(NoJou, p)) return;
  const TJoueur& j = D.jou(p);
  L.Section("J_", p);
  L.Chaine("Pseudo", j.Pseudo);
  int64_t it[18] = {};
  // A stranger shows his pseudo and a J list where DEF and CD need the viewer's ALI at 2, ATT and
  // CA at 3, and then only when the stranger's ALI is below 3 or not above the viewer's. E.g.
  // viewer ALI 3, stranger ALI 4: all zeros; both at 2: DEF and CD only.
  if (!Archive && p != NoJou && !D.EstCoequipier(NoJou, p)) {
    // What the player's knowledge of aliens lets him see of a stranger.
    const uint64_t ali = D.jou(NoJou).ALI;
    const bool lisible = j.ALI < 3 || ali >= j.ALI;
    if (ali >= 2 && lisible) {
      it[5] = static_cast<int64_t>(j.DEF);
      it[16] = j.CD;
    }
    if (ali >= 3 && lisible) {
      it[4] = static_cast<int64_t>(j.ATT);
      it[15] = j.CA;
    }
    L.Liste("J", it, 18, true);
    return;
  }
  L.Chaine("Nom", j.Nom);
  L.Chaine("Email", j.Email.CommaText());
  L.Chaine("Equipe", j.Equipe.CommaText());
  L.Entier("Md", j.Md);
  L.Entier("Score", j.Score);
  // J layout: 0 class, 1 TourChgtJihad, 2 Jihad, 3-8 technologies, 9-14 their remainders, 15 CA,
  // 16 CD, 17 Score.
  it[0] = j.Classe;
  it[1] = j.TourChgtJihad;
  it[2] = j.Jihad;
  for (int t = 1; t <= NbTechno; ++t) {
    // Signed, as the reader widens them.
    it[2 + t] = static_cast<int64_t>(j.Techno(t));
    it[8 + t] = static_cast<int64_t>(j.TechnoReste(t));
  }
  it[15] = j.CA;
  it[16] = j.CD;
  it[17] = j.Score;
  L.Liste("J", it, 18);
  const auto i = static_cast<size_t>(p);
  L.Masque("ConNom", D.Par.ConNom[i]);
  L.Masque("Contact", D.Evt.Contact[i]);
  L.Masque("Allies", D.Par.Allie[i]);
  L.Masque("Chargeurs", D.Par.Chargeur[i]);
  L.Masque("ChargeursPop", D.Par.ChargeurPop[i]);
  L.Masque("DechargeursPop", D.Par.DechargeurPop[i]);
  L.Masque("Pilleurs", D.Par.Pilleur[i]);
  int64_t detail[NbCategoriesScore];
  for (int k = 1; k <= NbCategoriesScore; ++k) detail[k - 1] = D.Par2.DetailScores[i][static_cast<size_t>(k)];
  L.Liste("DetailScore", detail, NbCategoriesScore);
  SauveEspionsORx(D, p, L);
  // The player's rank is written only in player files, on the turns where CRUEL scores show.
  if (!Archive && D.AffichageScoreCRUEL()) L.Entier("Classement", D.ClassementScores().ClassementJouScore[i]);
}

void TEcrivain::Monde(int m) {
  const TMonde& w = D.M(m);
  const auto i = static_cast<size_t>(m);
  const bool connu = Connu(m);
  TMonde v{};
  // The archive copies the world whole; a player view starts from zeros and gains fields step by
  // step.
  if (Archive) {
    v = w;
  } else {
    bool ecrire = false;
    const bool localise = w.X != 0;
    // A known or located world gives its values, but its connections and coordinates are cleared
    // until the steps below earn them back.
    if (connu || localise) {
      v = w;
      v.Connect = {};
      v.X = v.Y = 0;
      ecrire = true;
    }
    // On a TN world the TN bit replaces the list of connections.
    if (AVu(m) || localise) {
      if (D.IsTN(m)) v.Statut |= BitTN;
      else v.Connect = w.Connect;
      ecrire = true;
    } else {
      // Links the player knows from the other side, in world order.
      // Kept sorted as it is filled (at most eight entries).
      uint16_t vus[MaxConnect];
      // Neighbours whose connections the team has seen and that are not TN, inserted sorted
      // without duplicates: e.g. 12, 5, 12 gives 5, 12. They fill the connection slots from the
      // first empty one.
      int n = 0;
      for (int k = 1; k <= MaxConnect; ++k) {
        const int j = w.Connect[static_cast<size_t>(k)];
        if (j < 1 || j > D.NbMonde() || !AVu(j) || D.IsTN(j)) continue;
        int i = n;
        while (i > 0 && vus[i - 1] > j) --i;
        if (i > 0 && vus[i - 1] == j) continue;
        for (int d = n; d > i; --d) vus[d] = vus[d - 1];
        vus[i] = static_cast<uint16_t>(j);
        ++n;
      }
      int libre = 1;
      while (libre <= MaxConnect && v.Connect[static_cast<size_t>(libre)] != 0) ++libre;
      for (int k = 0; k < n && libre <= MaxConnect; ++k) v.Connect[static_cast<size_t>(libre++)] = vus[k];
      if (n > 0) ecrire = true;
    }
    // An explorer sees a TN world as such as soon as one of its neighbours' connections is seen.
    if (Explo && D.IsTN(m))
      for (int k = 1; k <= MaxConnect; ++k)
        if (AVu(w.Connect[static_cast<size_t>(k)])) v.Statut |= BitTN;
    // Coordinates show when the player saw them, the world is located, or a player's ORX state
    // already holds both.
    if (D.GetAVuCoord(m, NoJou) || localise || (D.TypeFicDonnees() == tfd_ORX && w.X != 0 && w.Y != 0)) {
      v.X = w.X;
      v.Y = w.Y;
      if (Explo) v.Statut = static_cast<uint8_t>((v.Statut & ~BitTN) | (w.Statut & BitTN));
      ecrire = true;
    }
    // A world the player knows nothing of gets no section.
    if (!ecrire) return;
  }

  L.Section("M_", m);
  // Coord is written only when both coordinates are set, with a third value of 0.
  if (v.X != 0 && v.Y != 0) {
    const int64_t c[3] = {v.X, v.Y, 0};
    L.Liste("Coord", c, 3);
  }
  // The connections up to the first empty slot, then a closing 0: e.g. slots 4, 9, 0 give "4,9,0".
  if (v.Connect[1] != 0) {
    int64_t c[MaxConnect + 1];
    int n = 0;
    while (n < MaxConnect && v.Connect[static_cast<size_t>(n + 1)] != 0) {
      c[n] = v.Connect[static_cast<size_t>(n + 1)];
      ++n;
    }
    c[n++] = 0;
    L.Liste("C", c, n);
  }
  // Entries 13 and 14 are NbPi and RecupPi; entries 15 to 23 stay 0 unless the world is shown.
  const int64_t it[24] = {v.Duree, v.ProprConv, v.PlusMP, v.PC, v.Proprio, v.Ind, v.Pop, v.Conv, v.Robot,
                          v.MaxPop, v.MP, v.VI, v.VP, (v.Statut >> 3) & 7, v.Statut & 7};
  int64_t items[24];
  std::copy(it, it + 24, items);
  // Event data and the name are shown for a known world or one flagged TN.
  const bool montre = connu || (v.Statut & BitTN);
  if (montre) {
    const TMondeEvt& e = D.ME(m);
    items[15] = e.AncienProprio;
    items[16] = e.IndLibre;
    items[17] = e.PopLibre;
    items[18] = D.IsCapture(m);
    items[19] = D.Iscadeau(m);
    items[20] = (v.Statut & BitTN) != 0;
    items[21] = (v.Statut & BitBombe) != 0;
    items[22] = D.IsPille(m);
    items[23] = D.EstCorrompu(m, NoJou);
    if (!D.GetNomMondes(m).empty()) L.Chaine("Nom", D.GetNomMondes(m));
  }
  L.Liste("M", items, 24, true);
  if (montre) {
    const TMondeEvt& e = D.ME(m);
    const int64_t me[8] = {e.ActionVI, e.ActionVP, e.CibleVI, e.CibleVP, e.PopMoins, e.ConvMoins, e.RobMoins, e.PC};
    L.Liste("ME", me, 8, true);
  }
  const int64_t explo[8] = {v.NbExplo,
                            v.NbExploCM,
                            v.NbExploPop,
                            v.NbExploLoc,
                            !Archive && AVu(m),
                            !Archive && D.GetStationMonde(m, NoJou),
                            !Archive && connu,
                            w.PotExplo};
  // The eighth value, PotExplo, is written only for a known world.
  L.Liste("Explo", explo, connu ? 8 : 7, true);
  // Only the archive keeps the per-player knowledge masks, the first owner and the possession
  // table.
  if (Archive) {
    L.Masque("Connu", D.Evt.Connu[i]);
    L.Masque("AVuConnect", D.Par2.AVuConnect[i]);
    L.Masque("AVuCoord", D.Par2.AVuCoord[i]);
    L.Masque("StationMonde", D.Par2.StationMonde[i]);
    L.Entier("1erPr", w.PremierProprio);
    int64_t pos[MaxJou];
    for (int j = 1; j <= MaxJou; ++j) pos[j - 1] = w.Possession[static_cast<size_t>(j)];
    L.Liste("Possession", pos, MaxJou);
  }
}

void TEcrivain::Flotte(int f) {
  const TFlotte& fl = D.F(f);
  const TFlotteEvt& e = D.FE(f);
  TFlotte v{};
  // Cargo of another player's non-teammate fleet is hidden; with ALI 0 the two ship counts merge
  // into NbVC, capped, e.g. 40000 and 30000 give 65535.
  if (Archive || fl.Proprio == NoJou || Connu(fl.Localisation)) {
    v = fl;
    if (!Archive && fl.Proprio != NoJou && !D.EstCoequipier(NoJou, fl.Proprio)) {
      v.MP = v.N = v.C = v.R = 0;
      if (D.jou(NoJou).ALI == 0) {
        v.NbVC = static_cast<uint16_t>(std::min(fl.NbVC + fl.NbVT, 0xFFFF));  // a count, never wrapped
        v.NbVT = 0;
      }
    }
  } else if (std::none_of(e.Chemin.begin() + 1, e.Chemin.end(), [&](uint16_t m) { return Connu(m); })) {
    return;
  }
  L.Section("F_", f);
  const int64_t it[19] = {v.Localisation, v.NbVC, v.NbVT, v.MP, v.N, v.C, v.R, v.Proprio,
                          e.AncienProprio, e.OrdrExcl, e.Cible, (v.Statut & 1) != 0, (v.Statut & 0x80) != 0,
                          D.isCapturee(f), D.isPiratee(f), D.isOfferte(f), D.isFlotteEmbuscade(f), D.isDPC(f),
                          D.isFlotteExplo(f)};
  L.Liste("F", it, 19);
  if (e.Chemin[1] == 0) return;
  // A world is shown when the player knows it or the world before it; each
  // run of other worlds is one -1, and a run at the end is left out.
  int64_t c[MaxChemin + 1];
  int n = 0;
  bool precedentConnu = false;
  // E.g. trace 3, 7, 8 with only 3 known: 3 is known, 7 follows a known world, 8 becomes -1, and
  // that trailing -1 is dropped, giving "3,7,0". A CheminInconnu entry is always -1.
  for (int k = 1; k <= MaxChemin && e.Chemin[static_cast<size_t>(k)] != 0; ++k) {
    const uint16_t m = e.Chemin[static_cast<size_t>(k)];
    const bool connu = m != CheminInconnu && Connu(m);
    if (m != CheminInconnu && (connu || precedentConnu)) c[n++] = m;
    else if (n == 0 || c[n - 1] != -1) c[n++] = -1;
    precedentConnu = connu;
  }
  if (n > 0 && c[n - 1] == -1) --n;
  c[n++] = 0;
  L.Liste("Chemin", c, n);
}

void TEcrivain::Tresor(int t) {
  const TTresor& tr = D.T(t);
  // Skipped when it has no location or the world it lies on is unknown to the player.
  if (tr.Localisation == 0 || !Connu(D.GetTresorMonde(t))) return;
  L.Section("T_", t);
  std::string v = "T=";
  AjouteNombre(v, tr.Proprio);
  v += D.isTresorSurFlotte(t) ? ",F," : ",M,";
  AjouteNombre(v, tr.Localisation);
  L.Ligne(CompresseZeros(std::move(v)));
  L.Chaine("Nom", NomTresor(t));
}

// Groups are separated by blank lines; treasures are walked over all MaxTresor slots, since no
// treasure count exists.
void TEcrivain::Ecrit() {
  General();
  Techno();
  for (int p = 1; p <= D.NbJou(); ++p) Joueur(p);
  L.Vide();
  for (int m = 1; m <= D.NbMonde(); ++m) Monde(m);
  L.Vide();
  for (int f = 1; f <= D.NbFlotte(); ++f) Flotte(f);
  L.Vide();
  for (int t = 1; t <= MaxTresor; ++t) Tresor(t);
}

}  // namespace

std::string TOrbData::TexteORX(int NoJou, std::vector<std::string>* lignesOrdres) const {
  // A negative NoJou is not refused and writes the archive, as 0 does.
  if (NoJou > MaxJou) throw EOrbErreur("Numéro de joueur invalide : " + std::to_string(NoJou));
  TLignesORX l;
  l.Texte.reserve(1 << 20);
  TEcrivain(*this, NoJou, l).Ecrit();

  std::vector<std::string> ordres;
  // The player's view keeps only his own orders. Each line: author, error, type, subtype, eight
  // operands, DataCh, and OrdreCh when the error is positive.
  for (int t = 1; t < NbTypesOrdres; ++t)
    for (const TOrdre& o : fOrdres.Liste(t)) {
      if (NoJou > 0 && o.Auteur != NoJou) continue;
      std::string ligne;
      for (int v : {int(o.Auteur), int(o.Erreur), int(o.TypeO), int(o.STypeO)}) {
        AjouteNombre(ligne, v);
        ligne += ',';
      }
      for (int k = 1; k <= 8; ++k) {
        AjouteNombre(ligne, o.O[static_cast<size_t>(k)]);
        ligne += ',';
      }
      ligne += o.DataCh;
      if (o.Erreur > 0) ligne += "," + o.OrdreCh;
      ordres.push_back(CompresseZeros(std::move(ligne)));
    }
  if (!ordres.empty()) {
    l.Vide();
    l.Ligne("[ORDRES]");
    // Keys are numbered from 1 in list order.
    for (size_t i = 0; i < ordres.size(); ++i) l.Chaine(std::to_string(i + 1), ordres[i]);
  }
  if (lignesOrdres) *lignesOrdres = std::move(ordres);
  return std::move(l.Texte);
}

std::string TOrbData::CheminSauvegarde(int NoJou, std::string Rep, std::string FileName) const {
  if (Rep.empty()) Rep = FilesDir();
  if (Rep.back() != '/') Rep += '/';
  {
    // Asked with its final "/", a file would only say that it is not a folder.
    std::string sansBarre = Rep;
    while (sansBarre.size() > 1 && sansBarre.back() == '/') sansBarre.pop_back();
    std::error_code ec;
    // E.g. Rep "/a/b/" where b is a file is refused here, before any write.
    if (std::filesystem::exists(sansBarre, ec) && !std::filesystem::is_directory(sansBarre, ec))
      throw EOrbErreur("Impossible d'écrire dans " + sansBarre + " : c'est un fichier, pas un dossier");
  }
  // The default archive name comes from NomFichierArchive; the player's name is the game name,
  // two-digit player and turn, and "_1.orx".
  if (FileName.empty())
    FileName = NoJou <= 0 ? NomFichierArchive(FNomPartie, FTour)
                          : NomPartieFichier() + DeuxChiffres(NoJou) + DeuxChiffres(FTour) + "_1.orx";
  else
    FileName = AvecExtension(std::move(FileName), NoJou);
  std::string cible = Rep + FileName;
  // A file already there under another case is the one replaced.
  if (const std::string existant = TrouveFichier(cible); !existant.empty()) cible = existant;
  return cible;
}

std::string TOrbData::SauveEnORX(int NoJou, std::string Rep, std::string FileName, bool Remplace) {
  // A view for a player the game does not have would be refused on reading.
  if (NoJou > MaxJou || NoJou > NbJou())
    throw EOrbErreur("Numéro de joueur invalide : " + std::to_string(NoJou) + " (la partie compte " +
                     std::to_string(NbJou()) + " joueurs)");
  RefuseVue(NoJou);
  if (Rep.empty()) Rep = FilesDir();
  if (Rep.back() != '/') Rep += '/';
  const std::string cible = CheminSauvegarde(NoJou, Rep, FileName);
  // Checked before the folder is created, so a refusal leaves nothing behind.
  if (!Remplace) RefuseRemplacement(cible, NoJou);

  std::error_code ec;
  std::filesystem::create_directories(Rep, ec);
  if (ec) throw EOrbErreur("Impossible de créer le dossier " + Rep + " : " + MessageSysteme(ec));

  // Saving keeps the ranking that the file shows.
  if (NoJou > 0 && (AffichageScore || AffichageScoreCRUEL())) TriScores();
  std::vector<std::string> ordres;
  const std::string texte = TexteORX(NoJou, &ordres);
  EcritFichierAtomique(cible, Utf8VersCp1252(texte));

  // The order lines written become the state's stored orders, read again from the start.
  FOrdresClear = std::move(ordres);
  NbOrdres = static_cast<int32_t>(FOrdresClear.size());
  fLigneOrdres = 0;
  // Writing an archive makes this state that file, typed ORK when it had no type; a player file
  // renames only a state already of type ORX.
  if (NoJou <= 0) {
    if (FTypeFicDonnees == tfd_NONE) FTypeFicDonnees = tfd_ORK;
    FFileName = cible;
  } else if (FTypeFicDonnees == tfd_ORX) {
    FFileName = cible;
  }
  return cible;
}

}  // namespace orb
