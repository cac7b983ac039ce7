/*
 * Checks a player's order lines against the open state before evaluation. Verifie clears the
 * tables, seeds ship counts from the worlds and fleets, then handles each line. Marker comments
 * set flags; orders are parsed and run through Controle's numbered checks, which also keep running
 * totals of ships, exclusive orders and production spent. After the lines it lists fleets without
 * an exclusive order, production mismatches and a summary. The rest turns result rows into display
 * parts, editor selections and marker lines, finds a world in a report and runs a simulated
 * evaluation.
 */
#include "app/verifordres.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>

#include "eval/evalconstruction.h"
#include "eval/orbeval.h"
#include "model/orberreur.h"
#include "model/orbutils.h"
#include "report/compterendu.h"

namespace orb {

const char* const NomsEspionnage[NbEspionnage + 1] = {
    "",         "Capacités minières", "Populations", "Cargaison transportée", "Mondes",
    "Flottes",  "Industries",         "Vaisseaux",   "Trésors",               "Industries actives"};

// Example: 1 UP gives 50, 3 gives 20, 6 gives 2, 7 or more gives 0, and 0 or less gives 100.
int PourcentageErreurEspionnage(int up) {
  static constexpr int Pourcentages[] = {50, 30, 20, 10, 5, 2};
  if (up < 1) return 100;
  return up > 6 ? 0 : Pourcentages[up - 1];
}

const char* const TexteModifierOrdre = "Modifier l'ordre";
const char* const TexteMarquerBon = "Marquer l'ordre comme bon";
const char* const TexteMarquerRien = "Marquer la flotte comme ne faisant rien";
const char* const TexteMarquerProdOK = "Marquer la production du monde comme correcte";

namespace {

// Separates a line's order text from its finding; LigneAffichee splits rows on it.
constexpr std::string_view Fleche = " -> ";

// A record of zeros stands for a number outside the tables, so that a check
// never reads past them.
const TMonde MondeVide{};
const TFlotte FlotteVide{};
const TTresor TresorVide{};

// Any number the table does not cover yields the zero record, so its owner and location read 0.
const TMonde& Monde(const TOrbData& d, int m) { return TOrbData::MondeValide(m) ? d.M(m) : MondeVide; }
const TFlotte& Flotte(const TOrbData& d, int f) { return TOrbData::FlotteValide(f) ? d.F(f) : FlotteVide; }
const TTresor& Tresor(const TOrbData& d, int t) { return (t >= 1 && t <= MaxTresor) ? d.T(t) : TresorVide; }

// Slot 0 of Connect is never searched. Links count as known when slot 1 is nonzero.
bool ConnexionsConnues(const TOrbData& d, int m) { return Monde(d, m).Connect[1] != 0; }
bool DansConnexions(const TOrbData& d, int m, int cible) {
  const auto& c = Monde(d, m).Connect;
  return std::find(c.begin() + 1, c.end(), cible) != c.end();
}

// Marker words are upper case; the line may be in any case.
bool ContientSansCasse(std::string_view texte, std::string_view mot) {
  // Compares only at each '@' of the line, so the word is found only where it begins at an '@'.
  for (size_t p = texte.find('@'); p != std::string_view::npos; p = texte.find('@', p + 1))
    if (EgalSansCasse(texte.substr(p, mot.size()), mot)) return true;
  return false;
}

// Findings are appended piece by piece, numbers in place: a check of a long
// order file must cost little more than its parsing.
void Ajoute(std::string& st, std::string_view morceau) { st += morceau; }
void Ajoute(std::string& st, int n) {
  char tampon[12];
  // Twelve bytes hold any 32-bit int with its sign.
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, n);
  st.append(tampon, r.ptr);
}

// A stock of ships that the orders draw on, and the message of its lack.
struct TStock {
  int32_t* Valeur = nullptr;
  const char* Manque = nullptr;
  bool Flotte = false;  // a fleet's lack is reported as a warning
};

}  // namespace

// Data is held by reference and must outlive the checker.
TVerifOrdres::TVerifOrdres(const TOrbData& Data) : Data(Data), Analyseur(&Data) {}

void TVerifOrdres::Efface() {
  // In place: the tables are too large for a temporary on each pass.
  Tables.FOrdreExcl.fill(false);
  Tables.MProdOK.fill(false);
  for (auto* t : {&Tables.VI, &Tables.VP, &Tables.VCFl, &Tables.VTFl, &Tables.UPProduites}) t->fill(0);
  Tables.TechInvestie.fill(0);
  Tables.Espionnage.fill(0);
  // Counts the lines that split into at least one word; reset with the tables.
  OrdresEcrits = 0;
}

namespace {
// A word as written, compared without regard to case, as the upper-cased
// words of the word split would be.
struct TMot {
  std::string_view V;
  bool operator==(std::string_view litteral) const { return EgalSansCasse(V, litteral); }
};
}  // namespace

void TVerifOrdres::Traite2(std::string& st, TOrdre& O, int jn) {
  FConstats.clear();
  // Checks an order whose words are in O.Ch. The prefix goes before the text already in st, and
  // the findings after it.
  const TGravite g = Controle(FConstats, O, jn, [&O](int k) -> std::string_view { return O.Ch[static_cast<size_t>(k)]; });
  if (g != TGravite::Aucune) st.insert(0, g == TGravite::Erreur ? PrefixeErreur : PrefixeAvertissement);
  st += FConstats;
}

template <class TMots>
TVerifOrdres::TGravite TVerifOrdres::Controle(std::string& constats, TOrdre& O, int jn, const TMots& Mots) {
  const TOrbData& d = Data;
  TTablesVerif& t = Tables;
  // One prefix per line, the most severe: an error found after a warning
  // replaces it, so that the list never shows an error as a warning.
  TGravite gravite = TGravite::Aucune;
  // W wraps a word so that comparisons ignore case.
  const auto W = [&](int k) { return TMot{Mots(k)}; };
  const auto N = [&](int k) -> int { return O.O[static_cast<size_t>(k)]; };
  const auto erreur = [&](const auto&... morceaux) {
    gravite = TGravite::Erreur;
    // Setting O.Erreur makes every later check guarded by libre() skip this order. Warnings leave
    // it at 0, except those from avertitEchec.
    O.Erreur = 1;
    (Ajoute(constats, morceaux), ...);
  };
  const auto avertit = [&](const auto&... morceaux) {
    if (gravite == TGravite::Aucune) gravite = TGravite::Avertissement;
    (Ajoute(constats, morceaux), ...);
  };
  // A failure that still shows as a warning: the player may know better.
  const auto avertitEchec = [&](const auto&... morceaux) {
    avertit(morceaux...);
    O.Erreur = 1;
  };
  const auto libre = [&] { return O.Erreur == 0; };
  const int type = O.TypeO, stype = O.STypeO;
  const int n1 = N(1), n2 = N(2), n3 = N(3);
  const auto autreFlotte = [&](int f) {
    const int proprio = Flotte(d, f).Proprio;
    if (proprio == 0)
      avertit(" -> La flotte ", f, " est neutre !");
    else if (proprio != jn)
      avertit(" -> La flotte ", f, " appartient à un autre joueur !");
  };

  // 1. Someone else's fleet.
  if (W(1) == "F" && Flotte(d, N(1)).Proprio != jn) {
    const std::string_view texte = " -> Vous n'êtes pas propriétaire de la flotte";
    // Type 20 on another's fleet only warns.
    if (type == 20)
      avertit(texte);
    else
      erreur(texte);
  }
  // 2. Someone else's world: only a gift or a pillage may aim at it.
  if (W(1) == "M" && Monde(d, N(1)).Proprio != jn) {
    const std::string_view texte = " -> Vous n'êtes pas propriétaire du monde";
    if (Monde(d, N(1)).Proprio != 0 && type != 20 && type != 18)
      erreur(texte);
    else
      avertit(texte);
  }
  // 3. One exclusive order per fleet.
  if (W(1) == "F" && (type == 14 || type == 20) && TOrbData::FlotteValide(N(1))) {
    // The table lives across lines within one Verifie, so the second exclusive order for the same
    // fleet in the file is an error.
    if (t.FOrdreExcl[static_cast<size_t>(N(1))])
      erreur(" -> La flotte ", n1, " a déjà reçu un ordre exclusif");
    else
      t.FOrdreExcl[static_cast<size_t>(N(1))] = true;
  }
  // 4. A world's ships.
  if (libre() && (W(1) == "VI" || W(1) == "VP") && Monde(d, N(1)).Proprio != jn) {
    const std::string_view texte = " -> Vous n'êtes pas propriétaire du monde";
    if (Monde(d, N(1)).Proprio != 0)
      erreur(texte);
    else
      avertit(texte);
  }
  // 5. The path of a move, as far as the player knows the map.
  if (libre() && type == 14 && stype == 11 && Flotte(d, N(1)).Localisation != 0) {
    int courant = Flotte(d, N(1)).Localisation, pas = 0;
    // Walks destinations N(2) onward until a zero or NbValeursOrdre. A hop is checked only where
    // the current world's links are known. Example: a fleet at world 5 given 7 then 9 counts two
    // steps, an error if EvalDEP is below 2.
    for (int k = 2; k <= NbValeursOrdre && N(k) != 0; ++k) {
      const int dest = N(k);
      if (ConnexionsConnues(d, courant) && !DansConnexions(d, courant, dest))
        erreur(" -> Les mondes ", courant, " et ", dest, " ne sont pas connectés");
      courant = dest;
      ++pas;
    }
    if (d.EvalDEP < pas) erreur(" -> Vous n'avez pas assez en DEP");
  }
  // 6. Probes and emigration reach a neighbour only.
  if (libre() && (type == 2 || (type == 5 && W(1) == "M"))) {
    int source = N(1), cible = N(2);
    // For stype 3 the source is the fleet's world, not the number written.
    if (type == 2 && stype == 3) source = Flotte(d, N(1)).Localisation;
    if (type == 5) cible = N(3);
    const bool sourceConnue = ConnexionsConnues(d, source), cibleConnue = ConnexionsConnues(d, cible);
    // With the source's links unknown, the target's own links tell whether
    // the two meet.
    const bool horsLiens = sourceConnue ? !DansConnexions(d, source, cible)
                                        : cibleConnue && !DansConnexions(d, cible, source);
    if (horsLiens)
      erreur(" -> Les mondes ", source, " et ", cible, " ne sont pas connectés");
  }
  // 7. Ships handed to a fleet must meet it.
  if (libre() && W(3) == "T" && (W(6) == "F" || W(7) == "F")) {
    const bool depuisMonde = W(1) == "M";
    const int monde = depuisMonde ? N(1) : Flotte(d, N(1)).Localisation;
    const int cible = N(3);
    // monde != 0 keeps an unlocated fleet from matching another unlocated one.
    if (Flotte(d, cible).Localisation == monde && monde != 0)
      autreFlotte(cible);
    else if (depuisMonde)
      erreur(" -> La flotte ", n3, " ne se trouve pas sur le monde ", n1);
    else
      erreur(" -> Les flottes ", n1, " et ", n3, " ne se trouvent pas sur le même monde");
  }
  // 8. VC given to the world where the fleet stands.
  if (libre() && type == 11 && (stype == 5 || stype == 6)) {
    const int monde = Flotte(d, N(1)).Localisation;
    const int proprio = Monde(d, monde).Proprio;
    if (proprio == 0)
      avertit(" -> Le monde ", monde, " est neutre !");
    else if (proprio != jn)
      avertit(" -> Le Monde ", monde, " appartient à un autre joueur !");
  }
  // 9. Treasures.
  if (libre() && W(1) == "T") {
    if (Tresor(d, N(1)).Proprio != jn) {
      erreur(" -> Vous ne possédez pas le trésor");
    } else if (W(3) == "F") {
      const int flotte = N(2);
      const int mondeTresor = d.GetTresorMonde(N(1));
      // A treasure on no world never meets a fleet, so it falls to the error.
      if (mondeTresor != 0 && mondeTresor == Flotte(d, flotte).Localisation) {
        if (Flotte(d, flotte).Proprio != jn)
          avertit(" -> La flotte de destination ne vous appartient pas");
        else if (d.isTresorSurFlotte(N(1)) && d.jou(jn).Classe != 4)
          avertitEchec(
              " -> Vous n'êtes pas antiquaire. Il faut que le destinataire le soit ou bien avoir "
              "largué le trésor au préalable sur le monde");
      } else {
        erreur(" -> Le trésor ", n1, " et la flotte ", n2, " ne se trouvent pas sur le même monde");
      }
    }
  }
  // 10. Ships built into a fleet.
  if (libre() && W(1) == "M" && W(3) == "C" && W(6) == "F") {
    if (Flotte(d, N(3)).Localisation == N(1))
      autreFlotte(N(3));
    else
      erreur(" -> La flotte ", n3, " ne se trouve pas sur le monde ", n1);
  }
  // 11. Fire at a fleet.
  const bool tirMonde = (W(4) == "*" || W(4) == "?") && W(5) == "F";
  const bool tirFlotte = (W(3) == "*" || W(3) == "?") && W(4) == "F";
  if (libre() && (tirMonde || tirFlotte)) {
    const int cible = N(2);
    if (!tirMonde) {
      if (Flotte(d, N(1)).Localisation != Flotte(d, cible).Localisation)
        erreur(" -> Les flottes ", n1, " et ", n2, " ne se trouvent pas sur le même monde");
    } else if (Flotte(d, cible).Localisation != N(1)) {
      erreur(" -> La flotte ", n2, " ne se trouve pas sur le monde ", n1);
    }
    // libre() is tested again so that an order already in error gets no own-fleet warning.
    if (libre() && Flotte(d, cible).Proprio == jn) avertit(" -> La flotte vous appartient (Mazo ?)");
  }
  // 12. Production spent on the world. Robots turned into industries cost
  // no production in the evaluation, so they count none here either.
  const bool depense = (type == 3 && stype != 6 && stype != 7 && stype != 15 && libre()) ||
                       (type == 5 && stype >= 1 && stype <= 4) || type == 4 || (type == 6 && stype == 0);
  if (depense && TOrbData::MondeValide(N(1))) {
    const int classe = d.jou(jn).Classe;
    const int cout = type == 6 ? (classe >= 1 && classe <= NbClasses ? CoutIndustrie[static_cast<size_t>(classe)] : 0)
                               : 1;
    t.UPProduites[static_cast<size_t>(N(1))] += N(2) * cout;
    // Stypes 8 to 13 map to techno slots 1 to 6.
    if (type == 3 && stype >= 8 && stype <= 13) t.TechInvestie[static_cast<size_t>(stype - 7)] += N(2);
    // Spies of a kind written as a number or as its letter code.
    int espion = 0;
    if (type == 3 && stype == 5) espion = N(3);
    // Stypes 16 to 24 map to spy kinds 1 to 9.
    if (type == 3 && stype >= 16 && stype <= 24) espion = stype - 15;
    if (espion >= 1 && espion <= NbEspionnage) t.Espionnage[static_cast<size_t>(espion)] += N(2);
  }
  // 13. Ships built.
  const auto vaisseauxMonde = [&](TMot mot) -> int32_t* {
    if (!TOrbData::MondeValide(N(1))) return nullptr;
    if (mot == "VI") return &t.VI[static_cast<size_t>(N(1))];
    if (mot == "VP") return &t.VP[static_cast<size_t>(N(1))];
    return nullptr;
  };
  const auto vaisseauxFlotte = [&](int f, bool vt) -> int32_t* {
    if (!TOrbData::FlotteValide(f)) return nullptr;
    return vt ? &t.VTFl[static_cast<size_t>(f)] : &t.VCFl[static_cast<size_t>(f)];
  };
  if (libre() && type == 3) {
    int32_t* recoit = nullptr;
    int nombre = N(2);
    // The receiving word at position 5 chooses the table: a world's VI or VP, or the fleet N(3)
    // for VC or VT.
    if (stype == 1 || stype == 2 || stype == 3 || stype == 14) {
      recoit = vaisseauxMonde(W(5));
      if (W(5) == "VC" || W(5) == "VT") recoit = vaisseauxFlotte(N(3), W(5) == "VT");
    } else if (stype == 6 || stype == 7 || stype == 15) {
      // Integer halving: N(2)=7 credits 3.
      nombre = N(2) / 2;
      recoit = vaisseauxMonde(W(6));
      if (W(6) == "F") recoit = vaisseauxFlotte(N(3), false);
    }
    // A null receiver, from an unknown word or an invalid number, credits nothing.
    if (recoit) *recoit += nombre;
  }
  // 14. Ships used by probes and transfers.
  if (libre() && (type == 2 || type == 11)) {
    TStock stock;
    int nombre = 1;
    // A probe uses one ship, whose kind comes from stype: 1 is VI, 2 is VP, anything else is VC.
    const TMot kind = type == 11 ? W(5) : TMot{stype == 1 ? "VI" : stype == 2 ? "VP" : "VC"};
    if (type == 11) nombre = N(2);
    if (kind == "VI" || kind == "VP") {
      stock = {vaisseauxMonde(kind), kind == "VI" ? " -> Pas assez de VI sur le monde" : " -> Pas assez de VP sur le monde",
               false};
    } else if (kind == "VC" || kind == "VT") {
      stock = {vaisseauxFlotte(N(1), kind == "VT"),
               kind == "VC" ? " -> Pas assez de VC sur la flotte" : " -> Pas assez de VT sur la flotte", true};
    }
    if (stock.Valeur) {
      // A lack on a world is an error; a lack on a fleet is a warning that still marks the order
      // failed.
      if (*stock.Valeur < nombre) {
        if (stock.Flotte)
          avertitEchec(stock.Manque);
        else
          erreur(stock.Manque);
      } else {
        *stock.Valeur -= nombre;
        // The receiver as the evaluation credits it.
        int32_t* recoit = nullptr;
        const int mondeFlotte = Flotte(d, N(1)).Localisation;
        const auto mondeDe = [&](int m, bool vi) -> int32_t* {
          if (!TOrbData::MondeValide(m)) return nullptr;
          return vi ? &t.VI[static_cast<size_t>(m)] : &t.VP[static_cast<size_t>(m)];
        };
        // Each stype credits the receiver the evaluation would credit. Unlisted stypes only
        // deduct.
        if (type == 11) switch (stype) {
            case 1: recoit = mondeDe(N(1), false); break;
            case 2: recoit = mondeDe(N(1), true); break;
            case 3: case 4: case 7: recoit = vaisseauxFlotte(N(3), false); break;
            case 5: recoit = mondeDe(mondeFlotte, true); break;
            case 6: recoit = mondeDe(mondeFlotte, false); break;
            case 8: case 10: case 11: case 12: recoit = vaisseauxFlotte(N(3), true); break;
            case 9: recoit = vaisseauxFlotte(N(1), true); break;
            default: break;
          }
        if (recoit) *recoit += nombre;
      }
    }
  }
  // 15. A move of an empty fleet.
  if (type == 14 && stype == 11 && TOrbData::FlotteValide(N(1)) && t.VCFl[static_cast<size_t>(N(1))] == 0 &&
      t.VTFl[static_cast<size_t>(N(1))] == 0)
    avertit(" -> La flotte est vide");
  // 16. Giving away the home world.
  if (libre() && type == 20 && stype == 2 && jn >= 1 && jn <= MaxJou && N(1) != 0 && N(1) == d.jou(jn).Md)
    avertit(" -> Vous offrez votre monde de départ");
  return gravite;
}

void TVerifOrdres::LitMarqueur(const std::string& ligne) {
  // Marker comments flag a fleet as doing nothing or a world's production as correct; every other
  // comment is ignored.
  const bool rien = ContientSansCasse(ligne, MarqueurRien);
  if (!rien && !ContientSansCasse(ligne, MarqueurProdOK)) return;
  const size_t pv = ligne.find(';'), virgule = ligne.find(',');
  size_t debut = 1;
  // Parsing starts after the first ',' when it precedes the first ';', otherwise after the ';',
  // otherwise at byte 1.
  if (virgule != std::string::npos && (pv == std::string::npos || virgule < pv))
    debut = virgule + 1;
  else if (pv != std::string::npos)
    debut = pv + 1;
  TOrdre& mots = FMarqueur;
  // The min keeps a separator at the very end from reading past the line.
  TOrbOrdres::ParseOrdre(std::string_view(ligne).substr(std::min(debut, ligne.size())), mots);
  const int n = mots.O[1];
  if (rien) {
    // The first word must be F or M with a valid number, and the marker must be the third word.
    if (mots.Ch[1] == "F" && mots.Ch[3] == MarqueurRien && TOrbData::FlotteValide(n))
      Tables.FOrdreExcl[static_cast<size_t>(n)] = true;
  } else if (mots.Ch[1] == "M" && mots.Ch[3] == MarqueurProdOK && TOrbData::MondeValide(n)) {
    Tables.MProdOK[static_cast<size_t>(n)] = true;
  }
}

TResultatsVerif TVerifOrdres::Verifie(const std::vector<std::string>& Lignes) {
  Efface();
  TResultatsVerif resultats;
  const int jn = Data.NoJou();
  // Without a valid player number the result is empty, with not even the summary.
  if (jn < 1 || jn > MaxJou) return resultats;

  // Seeds the running ship tables; worlds are bounded by NbMonde, fleets by MaxFlotte.
  for (int m = 1; m <= std::min<int>(Data.NbMonde(), MaxMonde); ++m) {
    Tables.VI[static_cast<size_t>(m)] = Data.M(m).VI;
    Tables.VP[static_cast<size_t>(m)] = Data.M(m).VP;
  }
  for (int f = 1; f <= MaxFlotte; ++f) {
    Tables.VCFl[static_cast<size_t>(f)] = Data.F(f).NbVC;
    Tables.VTFl[static_cast<size_t>(f)] = Data.F(f).NbVT;
  }

  TOrdre o;
  for (size_t i = 0; i < Lignes.size(); ++i) {
    const std::string& ligne = Lignes[i];
    // Blank lines are neither checked nor counted.
    if (Trim(ligne).empty()) continue;
    // ligne[0] is tested untrimmed, so a comment indented by a space goes to the parser.
    if (ligne[0] == ';' || ligne[0] == '#') {
      LitMarqueur(ligne);
      continue;
    }
    int32_t auteur = jn;
    // auteur is passed by reference; any change to it is not read here.
    Analyseur.Traite(ligne, o, auteur);
    // The words of the plain split stand in for those of the treated order,
    // as views: the split copies nothing.
    TOrbOrdres::DecoupeMots(ligne, FMots);
    // Any line with a word counts, even one in error.
    if (FMots.Nb >= 1) ++OrdresEcrits;
    // The line is copied only when it is listed.
    FConstats.clear();
    TGravite gravite = TGravite::Aucune;
    // Controle runs only on orders the parser accepted. Syntax and number errors replace any
    // finding.
    if (o.Erreur == 0) gravite = Controle(FConstats, o, jn, FMots);
    if (o.Erreur == errSyntaxe) {
      gravite = TGravite::Erreur;
      FConstats = " -> Erreur de syntaxe";
    } else if (o.Erreur >= errMondeInexistant && o.Erreur <= errJoueurInexistant) {
      gravite = TGravite::Erreur;
      FConstats = " -> Erreur dans un numéro";
    }
    // An order line never starts with "?" or "!" (no model does), so the
    // marked lines are those listed.
    if (gravite == TGravite::Aucune) continue;
    // A line carrying "@OK@" is left out of the list unless it is a syntax error.
    if (ligne.find("@OK@") != std::string::npos && o.Erreur != errSyntaxe) continue;
    std::string texte;
    texte.reserve(4 + ligne.size() + FConstats.size());
    texte += gravite == TGravite::Erreur ? PrefixeErreur : PrefixeAvertissement;
    texte += ligne;
    texte += FConstats;
    // The tag is the line's index in the editor, used later to select it.
    resultats.push_back({static_cast<int>(i), std::move(texte)});
  }

  // Fleets left without an exclusive order, by world then fleet.
  std::vector<std::string> flottes;
  char tampon[100];
  for (int f = 1; f <= MaxFlotte; ++f)
    if (Data.F(f).Proprio == jn && !Tables.FOrdreExcl[static_cast<size_t>(f)]) {
      const int m = Data.F(f).Localisation;
      // "%.4d" pads to four digits, so sorting the strings orders by world, then fleet. Example:
      // world 12, fleet 3 gives "0012 0003 F_3 (M_12) ...", and substr(10) keeps "F_3 (M_12) ...".
      std::snprintf(tampon, sizeof tampon, "%.4d %.4d F_%d (M_%d) n'a pas reçu d'ordre exclusif", m, f, f, m);
      flottes.emplace_back(tampon);
    }
  std::sort(flottes.begin(), flottes.end());
  for (auto& l : flottes) resultats.push_back({TagFlotteSansOrdre, PrefixeAvertissement + l.substr(10)});

  int produit = 0, disponible = 0;
  for (int m = 1; m <= MaxMonde; ++m) {
    if (Data.M(m).Proprio != jn) continue;
    const int depense = Tables.UPProduites[static_cast<size_t>(m)];
    const int libre = Data.ME(m).IndLibre;
    produit += depense;
    disponible += libre;
    // A world marked correct gets no mismatch row, yet its spending still counts in the totals.
    if (Tables.MProdOK[static_cast<size_t>(m)]) continue;
    if (depense < libre)
      resultats.push_back({TagProduction,
                           FormatNombres("??? M_%-3d : Vous n'avez pas utilisé toute votre production (%d/%d)", m,
                                         depense, libre)});
    else if (depense > libre)
      resultats.push_back({TagProduction, FormatNombres("!!! M_%-3d : Vous avez dépensé %d UP alors que le monde ne "
                                                        "peut en produire que %d",
                                                        m, depense, libre)});
  }

  const auto resume = [&](std::string texte) { resultats.push_back({TagResume, std::move(texte)}); };
  if (OrdresEcrits == 0)
    resume("pas d'ordre écrit.");
  else if (OrdresEcrits == 1)
    resume("1 ordre écrit.");
  else
    resume(FormatNombres("%d ordres écrits.", OrdresEcrits));
  resume(FormatNombres("Vous avez produit %d UP sur %d", produit, disponible));
  for (int k = 1; k <= NbTechno; ++k)
    if (Tables.TechInvestie[static_cast<size_t>(k)] > 0)
      resume("Vous avez investi " + std::to_string(Tables.TechInvestie[static_cast<size_t>(k)]) + " UP en " +
             NomsTechno[k]);
  int espionnage = 0;
  for (int k = 1; k <= NbEspionnage; ++k) espionnage += Tables.Espionnage[static_cast<size_t>(k)];
  // Lists each spy kind that received UP, with the error percentage for that amount.
  if (espionnage > 0) {
    resume("Espionnage :");
    for (int k = 1; k <= NbEspionnage; ++k) {
      const int up = Tables.Espionnage[static_cast<size_t>(k)];
      if (up > 0)
        resume("  " + std::to_string(up) + " UP en " + NomsEspionnage[k] + " -> Erreur = " +
               std::to_string(PourcentageErreurEspionnage(up)) + "%");
    }
  }
  return resultats;
}

TResultatsVerif VerifieOrdres(const TOrbData& Data, const std::vector<std::string>& Lignes) {
  return TVerifOrdres(Data).Verifie(Lignes);
}

// ---- The results list ---------------------------------------------------

TLigneAffichee LigneAffichee(const TLigneResultat& Ligne) {
  TLigneAffichee r;
  r.Tag = Ligne.Tag;
  const std::string& s = Ligne.Texte;
  // Rows starting with '?' or '!' are findings; others, such as the summary, are information.
  const bool marquee = !s.empty() && (s[0] == '?' || s[0] == '!');
  const size_t fleche = s.find(Fleche);
  if (!marquee) {
    r.Icone = TIconeResultat::Information;
    r.Ordre = s.substr(0, fleche);
    if (fleche != std::string::npos) r.Erreur = s.substr(fleche + Fleche.size());
    return r;
  }
  r.Icone = s[0] == '!' ? TIconeResultat::Erreur : TIconeResultat::Avertissement;
  const std::string legende = s.substr(0, fleche);
  // Drops the first four characters; "!!! M_3 : ..." without an arrow keeps "M_3 : ...".
  r.Ordre = legende.size() > 4 ? legende.substr(4) : std::string();
  if (fleche != std::string::npos) r.Erreur = s.substr(fleche + Fleche.size());
  return r;
}

std::vector<TLigneAffichee> LignesAffichees(const TResultatsVerif& Resultats) {
  std::vector<TLigneAffichee> r;
  r.reserve(Resultats.size());
  for (const auto& l : Resultats) r.push_back(LigneAffichee(l));
  return r;
}

int NumeroApres(std::string_view Texte, std::string_view Prefixe) {
  const size_t p = Texte.find(Prefixe);
  if (p == std::string_view::npos) return 0;
  std::string_view reste = Texte.substr(p + Prefixe.size());
  // The number ends at the first space and must start with a digit. Example: "F_12 (M_3) ..."
  // after "F_" gives 12; a failed conversion gives 0.
  reste = reste.substr(0, std::min(reste.find(' '), reste.size()));
  int32_t n = 0;
  if (reste.empty() || reste[0] < '0' || reste[0] > '9' || !ConvertitEntier(reste, n)) return 0;
  return n;
}

int MondeMarqueurAuDessus(const std::vector<std::string>& Lignes, int Index) {
  // Scans upward from Index, inclusive, to the nearest "@M_". The first such line decides, giving
  // 0 if its number is unreadable.
  for (int i = std::min(Index, static_cast<int>(Lignes.size()) - 1); i >= 0; --i) {
    const std::string& l = Lignes[static_cast<size_t>(i)];
    const size_t p = l.find("@M_");
    if (p == std::string::npos) continue;
    const size_t fin = l.find('@', p + 3);
    int32_t n = 0;
    const std::string_view chiffres = std::string_view(l).substr(p + 3, fin == std::string::npos ? 0 : fin - p - 3);
    if (chiffres.empty() || chiffres[0] < '0' || chiffres[0] > '9' || !ConvertitEntier(chiffres, n)) return 0;
    return n;
  }
  return 0;
}

TSelectionResultat SelectionResultat(const TOrbData& Data, const TLigneAffichee& Ligne,
                                     const std::vector<std::string>& LignesEditeur) {
  TSelectionResultat s;
  if (Ligne.Tag >= 0) {
    // The editor may have lost lines since the check: such a row leads nowhere.
    if (Ligne.Tag >= static_cast<int>(LignesEditeur.size())) return s;
    s.LigneEditeur = Ligne.Tag;
    s.Monde = MondeMarqueurAuDessus(LignesEditeur, Ligne.Tag);
    s.Entrees = emModifierOrdre;
    // "Mark as good" is offered only while the line lacks the marker.
    if (LignesEditeur[static_cast<size_t>(Ligne.Tag)].find(MarqueurOK) == std::string::npos) s.Entrees |= emMarquerBon;
  } else if (Ligne.Tag == TagFlotteSansOrdre) {
    const int f = NumeroApres(Ligne.Ordre, "F_");
    // Selects the world where the state places the fleet now.
    s.Monde = s.BlocEditeur = TOrbData::FlotteValide(f) ? Data.F(f).Localisation : 0;
    s.Entrees = emMarquerRien;
  } else if (Ligne.Tag == TagProduction) {
    const int m = NumeroApres(Ligne.Ordre, "M_");
    s.Monde = s.BlocEditeur = TOrbData::MondeValide(m) ? m : 0;
    s.Entrees = emMarquerProdOK;
  }
  return s;
}

std::string LigneMarqueeBonne(const std::string& LigneEditeur) {
  if (LigneEditeur.find(MarqueurOK) != std::string::npos) return LigneEditeur;
  // Appends the marker at most once; a line that has it returns unchanged.
  return LigneEditeur + " " + MarqueurOK;
}

namespace {
std::string_view PremierMot(std::string_view s) {
  s = Trim(s);
  // Example: "F_3 (M_12) n'a pas..." gives "F_3".
  return s.substr(0, std::min(s.find(' '), s.size()));
}

// Built by appends: GCC 12 warns wrongly on the sum of literals and views.
std::string LigneMarqueur(std::string_view Legende, std::string_view Marqueur) {
  std::string l(";");
  l += PremierMot(Legende);
  l += ' ';
  l += Marqueur;
  return l;
}
}  // namespace

std::string LigneMarqueurRien(std::string_view Legende) { return LigneMarqueur(Legende, MarqueurRien); }

std::string LigneMarqueurProdOK(std::string_view Legende) { return LigneMarqueur(Legende, MarqueurProdOK); }

// ---- TrouveMondeSurCR -----------------------------------------------------

int LigneMondeCR(const std::vector<std::string>& CompteRendu, int NoMonde) {
  // A number below 1 finds nothing.
  if (NoMonde < 1) return -1;
  char chiffres[12];
  const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, NoMonde).ptr;
  const std::string_view numero(chiffres, static_cast<size_t>(fin - chiffres));
  // "M", "d" for a home world, "_" or "#" for a bombed world, the number,
  // then no further digit: a home world's number may run into the column
  // of its links ("Md_1024(") and a bombed home world reads "Md#12".
  for (size_t i = 0; i < CompteRendu.size(); ++i) {
    std::string_view l = CompteRendu[i];
    if (!l.starts_with('M')) continue;
    l.remove_prefix(l.starts_with("Md") ? 2 : 1);
    if (!l.starts_with('_') && !l.starts_with('#')) continue;
    l.remove_prefix(1);
    // Example for 12: "M_12 ..." and "Md#12" match, while "M_120" does not.
    if (l.starts_with(numero) && (l.size() == numero.size() || l[numero.size()] < '0' || l[numero.size()] > '9'))
      return static_cast<int>(i);
  }
  return -1;
}

bool PeutCentrerSurMonde(const TOrbData& Data, int NoMonde) {
  // Centering needs a radar and a world whose X is nonzero.
  return TOrbData::MondeValide(NoMonde) && Data.Radar() > 0 && Data.M(NoMonde).X != 0;
}

// ---- Simulation -------------------------------------------------------------

TResultatSimulation SimuleEvaluation(const TOrbData& Data, const std::vector<std::string>& Lignes,
                                     int EtapeStop) {
  // Simulation needs an ORX data file opened by a player.
  if (Data.TypeFicDonnees() != tfd_ORX || Data.NoJou() == 0) throw EOrbErreur(MsgSimulationSansORX);
  // An editor without lines simulates no orders: the evaluation would
  // otherwise take the orders file saved on disk instead.
  const std::vector<std::string> ordres = Lignes.empty() ? std::vector<std::string>{""} : Lignes;
  TResultatSimulation r;
  try {
    // The evaluation writes into r.Etat, not into Data. Any std::exception is rethrown as
    // EOrbErreur with the cause appended.
    r.Etat = EvalueDonnees(Data, ordres, EtapeStop, true);
    GenereCompteRendu(*r.Etat, &Data, Data.NoJou(), r.CompteRendu);
    r.Etat->RempliInfoSupLight(PlanSansCR);
  } catch (const std::exception& e) {
    throw EOrbErreur(std::string("La simulation de l'évaluation a échoué : ") + e.what() +
                     "\nLa partie ouverte n'a pas été modifiée.");
  }
  return r;
}

}  // namespace orb
