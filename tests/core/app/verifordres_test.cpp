/*
 * Checks the order checker and the evaluation simulator. The Verif fixture builds a small player-1
 * state through essai::Banc and runs VerifieOrdres on editor lines. Each finding carries a tag
 * that is the index of the editor line, or one of the tags for fleets without orders, production
 * or the summary. Further tests cover the error code set by Traite2, the production and espionage
 * summary, and the @OK@, @RIEN@ and @PRODOK@ markers. They also cover how a finding is split and
 * where a selected finding leads in the editor and report. The Simulation fixture runs
 * SimuleEvaluation on a copied archive and checks that the open game and its folder stay
 * unchanged.
 */
#include "app/verifordres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../eval/banc.h"
#include "../model/aidestest.h"
#include "model/orberreur.h"
#include "model/orbdata.h"
#include "model/ouvrepartie.h"

namespace orb {
namespace {

// Player 1 (Empereur, home world 1) sees ten worlds:
//   1 (his, links 2 4)  2 (neutral, links 1 3 7)  3 (links 2 4)  4 (links 1 3)
//   5 (player 2's)      6 (neutral)               7 and 8: links unknown
// Fleets: 1 his on 1 (3 VC), 2 player 2's on 1 (5 VC), 3 neutral on 1,
// 4 his on 2 (empty), 5 his on 1 (2 VT), 6 his on 7 (1 VC), 7 his on 5 (2 VC),
// 8 his on 1 (empty). Treasures: 1 his on world 1, 2 player 2's on world 1,
// 3 his carried by fleet 5, 4 his on world 3.
class Verif : public ::testing::Test {
protected:
  // Class 1 pays 4 UP per industry, where classes 2 and 7 pay 5. RAD 1 lets the map centre on
  // world 1. With EvalDEP at 3, a path of four steps is refused and the same path passes at 4.
  Verif() {
    TOrbData& d = *D;
    d.SetNoJou(1);
    d.FTypeFicDonnees = tfd_ORX;
    d.jou(1).Classe = 1;
    d.jou(1).Md = 1;
    d.jou(1).RAD = 1;
    d.EvalDEP = 3;
    // Only worlds 1 to 4 get links, so the links of worlds 7 and 8 stay unknown to the checker.
    Lie(1, {2, 4});
    Lie(2, {1, 3, 7});
    Lie(3, {2, 4});
    Lie(4, {1, 3});
    d.M(1).Proprio = 1;
    d.M(1).VI = 1;
    // Giving world 1 a place is what PeutCentrerSurMonde needs; world 2 has none.
    d.M(1).X = 3;
    // The 20 free industries are world 1's production, as in "0/20" and "ne peut en produire que
    // 20".
    d.ME(1).IndLibre = 20;
    d.M(5).Proprio = 2;
    // The arguments are fleet, owner, world, then VC and VT. Owner 0 makes fleet 3 neutral.
    B.Flotte(1, 1, 1, 3);
    B.Flotte(2, 2, 1, 5);
    B.Flotte(3, 0, 1, 4);
    B.Flotte(4, 1, 2);
    B.Flotte(5, 1, 1, 0, 2);
    B.Flotte(6, 1, 7, 1);
    B.Flotte(7, 1, 5, 2);
    B.Flotte(8, 1, 1);
    // A status of 0 puts the treasure on the world given last. Status 1 makes that number a fleet,
    // so treasure 3 is carried by fleet 5.
    Tresor(1, 1, 0, 1);
    Tresor(2, 2, 0, 1);
    Tresor(3, 1, 1, 5);
    Tresor(4, 1, 0, 3);
  }

  void Lie(int m, std::initializer_list<int> liens) {
    // Connect slots are numbered from 1, one slot per listed neighbour.
    int k = 1;
    for (int l : liens) D->M(m).Connect[static_cast<size_t>(k++)] = static_cast<uint16_t>(l);
  }
  void Tresor(int t, int proprio, int statut, int lieu) {
    // The helper takes the status before the place, while the treasure record holds owner, place,
    // then status.
    D->T(t) = {static_cast<uint16_t>(proprio), static_cast<uint16_t>(lieu), static_cast<uint16_t>(statut)};
  }

  TResultatsVerif Verifie(const std::vector<std::string>& lignes) { return VerifieOrdres(*D, lignes); }

  // The finding of the editor's line `ligne`, "" when the line is not listed.
  static std::string Constat(const TResultatsVerif& r, int ligne) {
    for (const auto& l : r)
      if (l.Tag == ligne) return l.Texte;
    return {};
  }
  static std::vector<std::string> AvecTag(const TResultatsVerif& r, int tag) {
    std::vector<std::string> v;
    for (const auto& l : r)
      if (l.Tag == tag) v.push_back(l.Texte);
    return v;
  }

  essai::Banc B{2, 10, 10};
  // A reference to the bench's data, so changes made through D change the state the bench holds.
  std::unique_ptr<TOrbData>& D = B.Data;
};

struct CasLigne {
  std::vector<std::string> Lignes;  // the last one is the line looked at
  std::string Attendu;              // "" when it must not be listed
};

TEST_F(Verif, RulesOfTheSemanticCheck) {
  const std::vector<CasLigne> cas = {
      // 1. someone else's fleet: an error, a warning for a gift
      {{"F_2 M_4"}, "!!! F_2 M_4 -> Vous n'êtes pas propriétaire de la flotte"},
      {{"F_2 C : 2"}, "??? F_2 C : 2 -> Vous n'êtes pas propriétaire de la flotte"},
      // 2. someone else's world; neutral, gift and pillage only warn
      {{"M_5 C 3 VI"}, "!!! M_5 C 3 VI -> Vous n'êtes pas propriétaire du monde"},
      {{"M_6 C 3 VI"}, "??? M_6 C 3 VI -> Vous n'êtes pas propriétaire du monde"},
      {{"M_5 P"}, "??? M_5 P -> Vous n'êtes pas propriétaire du monde"},
      {{"M_5 C : 2"}, "??? M_5 C : 2 -> Vous n'êtes pas propriétaire du monde"},
      // 3. two exclusive orders for one fleet
      {{"F_1 M_2", "F_1 * P"}, "!!! F_1 * P -> La flotte 1 a déjà reçu un ordre exclusif"},
      {{"F_1 C : 2", "F_1 M_2"}, "!!! F_1 M_2 -> La flotte 1 a déjà reçu un ordre exclusif"},
      {{"F_1 D 2 MP", "F_1 M_2"}, ""},
      // 4. a world's ships
      {{"VI M_5 S M_6"}, "!!! VI M_5 S M_6 -> Vous n'êtes pas propriétaire du monde"},
      {{"VP M_6 * C"}, "??? VP M_6 * C -> Vous n'êtes pas propriétaire du monde"},
      // 5. moves: links, a path leaving the known map, DEP
      {{"F_1 M_2 M_3"}, ""},
      {{"F_1 M_3"}, "!!! F_1 M_3 -> Les mondes 1 et 3 ne sont pas connectés"},
      {{"F_1 M_3 M_1"},
       "!!! F_1 M_3 M_1 -> Les mondes 1 et 3 ne sont pas connectés -> Les mondes 3 et 1 ne sont pas connectés"},
      {{"F_1 MM 2 7 8"}, ""},
      {{"F_1 M_2 M_3 M_4 M_1"}, "!!! F_1 M_2 M_3 M_4 M_1 -> Vous n'avez pas assez en DEP"},
      // 6. probes and emigration
      {{"VI M_1 S M_2"}, ""},
      {{"VI M_1 S M_3"}, "!!! VI M_1 S M_3 -> Les mondes 1 et 3 ne sont pas connectés"},
      {{"F_1 S M_3"}, "!!! F_1 S M_3 -> Les mondes 1 et 3 ne sont pas connectés"},
      {{"M_1 E 5 P M_3"}, "!!! M_1 E 5 P M_3 -> Les mondes 1 et 3 ne sont pas connectés"},
      {{"F_6 S M_2"}, ""},  // world 7's links unknown, but world 2 leads to it
      {{"F_6 S M_4"}, "!!! F_6 S M_4 -> Les mondes 7 et 4 ne sont pas connectés"},
      {{"F_6 S M_8"}, ""},  // neither world's links known
      {{"F_1 D 2 P"}, ""},  // unloading is no emigration
      // 7. ships handed to a fleet
      {{"F_1 T 1 VC F_3"}, "??? F_1 T 1 VC F_3 -> La flotte 3 est neutre !"},
      {{"F_1 T 1 VC F_2"}, "??? F_1 T 1 VC F_2 -> La flotte 2 appartient à un autre joueur !"},
      {{"F_1 T 1 VC F_5"}, ""},
      {{"F_1 T 1 VC F_4"}, "!!! F_1 T 1 VC F_4 -> Les flottes 1 et 4 ne se trouvent pas sur le même monde"},
      {{"M_1 T 1 VI F_4"}, "!!! M_1 T 1 VI F_4 -> La flotte 4 ne se trouve pas sur le monde 1"},
      {{"M_1 T 1 VI VT F_2"}, "??? M_1 T 1 VI VT F_2 -> La flotte 2 appartient à un autre joueur !"},
      // 8. VC given to the world of the fleet; a lack on a fleet is a warning
      {{"F_7 T 1 VC VP"}, "??? F_7 T 1 VC VP -> Le Monde 5 appartient à un autre joueur !"},
      {{"F_4 T 1 VC VI"}, "??? F_4 T 1 VC VI -> Le monde 2 est neutre ! -> Pas assez de VC sur la flotte"},
      // 9. treasures
      {{"T_2 F_1"}, "!!! T_2 F_1 -> Vous ne possédez pas le trésor"},
      {{"T_1 F_2"}, "??? T_1 F_2 -> La flotte de destination ne vous appartient pas"},
      {{"T_3 F_1"},
       "??? T_3 F_1 -> Vous n'êtes pas antiquaire. Il faut que le destinataire le soit ou bien avoir largué "
       "le trésor au préalable sur le monde"},
      {{"T_4 F_1"}, "!!! T_4 F_1 -> Le trésor 4 et la flotte 1 ne se trouvent pas sur le même monde"},
      {{"T_1 F_5"}, ""},
      // 10. ships built into a fleet
      {{"M_1 C 2 VC F_4"}, "!!! M_1 C 2 VC F_4 -> La flotte 4 ne se trouve pas sur le monde 1"},
      {{"M_1 C 2 VT F_3"}, "??? M_1 C 2 VT F_3 -> La flotte 3 est neutre !"},
      // 11. fire at a fleet
      {{"F_1 * F_4"}, "!!! F_1 * F_4 -> Les flottes 1 et 4 ne se trouvent pas sur le même monde"},
      {{"VI M_1 * F_4"}, "!!! VI M_1 * F_4 -> La flotte 4 ne se trouve pas sur le monde 1"},
      {{"F_1 ? F_5"}, "??? F_1 ? F_5 -> La flotte vous appartient (Mazo ?)"},
      {{"VP M_1 * F_2"}, ""},
      // 13/15. ships built, then moved; an empty fleet warns whatever else
      {{"F_8 M_2"}, "??? F_8 M_2 -> La flotte est vide"},
      {{"M_1 C 2 VC F_8", "F_8 M_2"}, ""},
      {{"M_1 T 4 R F_8", "F_8 M_2"}, ""},
      {{"M_1 T 1 R F_8", "F_8 M_2"}, "??? F_8 M_2 -> La flotte est vide"},  // half a ship is none
      {{"F_2 M_3"}, "!!! F_2 M_3 -> Vous n'êtes pas propriétaire de la flotte"},
      {{"F_4 M_4"}, "!!! F_4 M_4 -> Les mondes 2 et 4 ne sont pas connectés -> La flotte est vide"},
      // 14. ships used
      {{"VI M_1 S M_2", "VI M_1 S M_4"}, "!!! VI M_1 S M_4 -> Pas assez de VI sur le monde"},
      {{"VP M_1 S M_2"}, "!!! VP M_1 S M_2 -> Pas assez de VP sur le monde"},
      {{"M_1 T 1 VI VP", "VP M_1 S M_2"}, ""},
      {{"M_1 C 1 VP", "VP M_1 S M_2"}, ""},
      {{"F_8 S M_2"}, "??? F_8 S M_2 -> Pas assez de VC sur la flotte"},
      {{"F_1 T 3 VC F_8", "F_1 S M_2"}, "??? F_1 S M_2 -> Pas assez de VC sur la flotte"},
      {{"F_1 T 3 VC F_8", "F_8 M_2"}, ""},
      {{"F_5 T 3 VT F_8"}, "??? F_5 T 3 VT F_8 -> Pas assez de VT sur la flotte"},
      // turned into VT, the ships stay in the fleet as the evaluation keeps them
      {{"F_1 T 3 VC VT", "F_1 M_2"}, ""},
      {{"F_1 T 3 VC VT", "F_1 T 1 VC F_8"}, "??? F_1 T 1 VC F_8 -> Pas assez de VC sur la flotte"},
      {{"M_1 T 1 VI VT F_8", "F_8 M_2"}, ""},
      {{"F_1 T 2 VC VI", "VI M_1 S M_2", "VI M_1 S M_4"}, ""},
      {{"F_1 T 2 VC VP", "VI M_1 S M_2", "VI M_1 S M_4"}, "!!! VI M_1 S M_4 -> Pas assez de VI sur le monde"},
      // 16. the home world given away
      {{"M_1 C : 2"}, "??? M_1 C : 2 -> Vous offrez votre monde de départ"},
      // the parser's verdicts, and acknowledged lines
      {{"M_1 X Y"}, "!!! M_1 X Y -> Erreur de syntaxe"},
      {{"M_1 X Y ;@OK@"}, "!!! M_1 X Y ;@OK@ -> Erreur de syntaxe"},
      {{"M_99 C 1 VI"}, "!!! M_99 C 1 VI -> Erreur dans un numéro"},
      {{"M_99 C 1 VI ;@OK@"}, ""},
      {{"F_1 M_3 ;@OK@"}, ""},
      {{"F_2 M_4 ;@OK@"}, ""},
  };
  for (const auto& c : cas) {
    const auto r = Verifie(c.Lignes);
    // An empty Attendu means the last line has no finding at all.
    EXPECT_EQ(Constat(r, static_cast<int>(c.Lignes.size()) - 1), c.Attendu) << c.Lignes.back();
  }
}

TEST_F(Verif, ErrorCodeOfTheCheck) {
  TVerifOrdres v(*D);
  // Runs on an empty editor first, which resets the tables before Traite2 is driven by hand.
  v.Verifie({});
  const TOrbOrdres analyseur(D.get());
  struct Cas {
    std::string Ligne;
    int Erreur;
  };
  // A warning leaves the order valid, but for the lacks of a fleet and the
  // treasure of a non-Antiquaire, which would fail.
  for (const Cas& c : std::vector<Cas>{{"F_1 T 1 VC F_3", 0},
                                       {"F_8 S M_2", 1},
                                       {"T_3 F_1", 1},
                                       {"M_5 C 3 VI", 1},
                                       {"F_1 M_2", 0}}) {
    TOrdre o;
    int32_t jn = 1;
    // Traite fills the order for player 1, and ParseOrdre gives the line's words, which are copied
    // into it before Traite2. The error code of 1 comes only from errors, from a lack of ships on
    // a fleet, or from a treasure moved by a non-Antiquaire.
    analyseur.Traite(c.Ligne, o, jn);
    TOrdre mots;
    TOrbOrdres::ParseOrdre(c.Ligne, mots);
    o.Ch = mots.Ch;
    std::string st = c.Ligne;
    v.Traite2(st, o, 1);
    EXPECT_EQ(o.Erreur, c.Erreur) << c.Ligne;
  }
}

TEST_F(Verif, AnAntiquaireMovesTreasuresBetweenFleets) {
  // Class 4 may move the treasure carried by fleet 5 straight to fleet 1, with no warning.
  D->jou(1).Classe = 4;
  EXPECT_EQ(Constat(Verifie({"T_3 F_1"}), 0), "");
}

TEST_F(Verif, RaisingDepClearsTheError) {
  // The path 1-2-3-4-1 has four steps, one more than the three DEP.
  const std::vector<std::string> l = {"F_1 M_2 M_3 M_4 M_1"};
  EXPECT_NE(Constat(Verifie(l), 0), "");
  D->EvalDEP = 4;
  EXPECT_EQ(Constat(Verifie(l), 0), "");
}

TEST_F(Verif, EmptyEditorGivesTheSummaryAndTheRemarks) {
  // Blank and comment-only lines are no orders. Each of the player's fleets with no exclusive
  // order is listed by world, empty fleet 8 included, while fleets 2 and 3 are not his. After them
  // come the unused production of world 1 and the summary.
  const auto r = Verifie({"", "; Monde 1 (@M_1@)", "   "});
  const TResultatsVerif attendu = {
      {TagFlotteSansOrdre, "??? F_1 (M_1) n'a pas reçu d'ordre exclusif"},
      {TagFlotteSansOrdre, "??? F_5 (M_1) n'a pas reçu d'ordre exclusif"},
      {TagFlotteSansOrdre, "??? F_8 (M_1) n'a pas reçu d'ordre exclusif"},
      {TagFlotteSansOrdre, "??? F_4 (M_2) n'a pas reçu d'ordre exclusif"},
      {TagFlotteSansOrdre, "??? F_7 (M_5) n'a pas reçu d'ordre exclusif"},
      {TagFlotteSansOrdre, "??? F_6 (M_7) n'a pas reçu d'ordre exclusif"},
      {TagProduction, "??? M_1   : Vous n'avez pas utilisé toute votre production (0/20)"},
      {TagResume, "pas d'ordre écrit."},
      {TagResume, "Vous avez produit 0 UP sur 20"},
  };
  EXPECT_EQ(r, attendu);
}

TEST_F(Verif, ProductionSpendingAndSummary) {
  D->M(4).Proprio = 1;
  D->ME(4).IndLibre = 5;
  D->M(2).Proprio = 1;
  D->ME(2).IndLibre = 3;
  // The expected totals are as follows. M_1 spends 12+4+2+1+2 = 21 of 20, M_4 spends 4+3 = 7 of 5,
  // and M_2 spends 1+3 = 4 of 3. That makes 32 of 20+5+3 = 28; M_6 counts for no world of his, and
  // M_5 spends nothing.
  const auto r = Verifie({
      "M_1 C 3 I",        // 3 industries as Empereur: 12 UP
      "M_1 T 24 R I",     // robots into industries: no UP
      "M_1 C 4 DEP",      // 4
      "M_1 C 2 CAR",      // 2
      "M_1 C 1 E 1",      // 1 in kind 1
      "M_1 C 2 E P",      // letter form, kind 2
      "M_4 C 4 E 2",      // kind 2 again: 6 in all
      "M_4 C 3 E IA",     // 3 in kind 9
      "M_2 E 1 P M_1",    // emigration: 1
      "M_2 C 3 P",        // population limit: 3
      "M_6 C 9 VI",       // on a world not his: spent, but not counted as his
      "M_5 C 9 VI",       // an error: nothing spent
  });
  EXPECT_EQ(AvecTag(r, TagProduction),
            (std::vector<std::string>{"!!! M_1   : Vous avez dépensé 21 UP alors que le monde ne peut en produire que 20",
                                      "!!! M_2   : Vous avez dépensé 4 UP alors que le monde ne peut en produire que 3",
                                      "!!! M_4   : Vous avez dépensé 7 UP alors que le monde ne peut en produire que 5"}));
  // The error line M_5 still counts as written, giving 12. Espionage is summed by kind, so kind 2
  // gets 2+4 = 6 UP. Each sum maps to its error rate: 1 gives 50%, 6 gives 2% and 3 gives 20%.
  EXPECT_EQ(AvecTag(r, TagResume), (std::vector<std::string>{
                                        "12 ordres écrits.",
                                        "Vous avez produit 32 UP sur 28",
                                        "Vous avez investi 4 UP en DEP",
                                        "Vous avez investi 2 UP en CAR",
                                        "Espionnage :",
                                        "  1 UP en Capacités minières -> Erreur = 50%",
                                        "  6 UP en Populations -> Erreur = 2%",
                                        "  3 UP en Industries actives -> Erreur = 20%",
                                    }));
}

TEST_F(Verif, IndustryCostByClass) {
  // Three industries cost 12 UP for class 1 and 15 UP for the others.
  for (int classe : {1, 2, 7}) {
    D->jou(1).Classe = static_cast<uint16_t>(classe);
    TVerifOrdres v(*D);
    v.Verifie({"M_1 C 3 I"});
    EXPECT_EQ(v.Tables.UPProduites[1], classe == 1 ? 12 : 15) << classe;
  }
}

TEST_F(Verif, EspionageErrorPercentages) {
  // The error falls as more UP are spent and is 0 from 7 UP on.
  const int attendu[] = {100, 50, 30, 20, 10, 5, 2, 0, 0, 0};
  for (int up = 0; up <= 9; ++up) EXPECT_EQ(PourcentageErreurEspionnage(up), attendu[up]) << up;
  EXPECT_EQ(AvecTag(Verifie({"M_1 C 7 E 5"}), TagResume).back(), "  7 UP en Flottes -> Erreur = 0%");
}

TEST_F(Verif, OrdersWrittenCount) {
  EXPECT_EQ(AvecTag(Verifie({"F_1 M_2"}), TagResume)[0], "1 ordre écrit.");
  // The syntax error "ABC" counts as a written order, and the comment does not.
  EXPECT_EQ(AvecTag(Verifie({"F_1 M_2", "ABC", "; rien"}), TagResume)[0], "2 ordres écrits.");
}

TEST_F(Verif, MarkersWrittenByTheMenuAreReadBack) {
  // Reads the menu's markers back. LigneMarqueeBonne appends " ;@OK@" and leaves an already marked
  // line as it is. A marker line for each fleet without an order and for the production warning
  // then silences those findings. The marker lines are comments, so three orders remain and the
  // production figure is still 0 of 20.
  std::vector<std::string> lignes = {"; Monde 1 (@M_1@)", "F_1 M_3", "F_5 M_2", "F_8 D MP"};
  auto r = Verifie(lignes);
  const auto lignesAffichees = LignesAffichees(r);
  // "Marquer l'ordre comme bon" on the faulty move.
  const auto erreur = std::find_if(lignesAffichees.begin(), lignesAffichees.end(),
                                   [](const TLigneAffichee& l) { return l.Tag == 1; });
  ASSERT_NE(erreur, lignesAffichees.end());
  lignes[1] = LigneMarqueeBonne(lignes[1]);
  EXPECT_EQ(lignes[1], "F_1 M_3 ;@OK@");
  EXPECT_EQ(LigneMarqueeBonne(lignes[1]), lignes[1]);
  // "Marquer la flotte comme ne faisant rien" and "... production ... correcte".
  for (const auto& l : lignesAffichees) {
    if (l.Tag == TagFlotteSansOrdre) lignes.push_back(LigneMarqueurRien(l.Ordre));
    if (l.Tag == TagProduction) lignes.push_back(LigneMarqueurProdOK(l.Ordre));
  }
  EXPECT_NE(std::find(lignes.begin(), lignes.end(), ";F_8 @RIEN@"), lignes.end());
  EXPECT_NE(std::find(lignes.begin(), lignes.end(), ";M_1 @PRODOK@"), lignes.end());
  r = Verifie(lignes);
  EXPECT_EQ(r, (TResultatsVerif{{TagResume, "3 ordres écrits."}, {TagResume, "Vous avez produit 0 UP sur 20"}}));
}

TEST_F(Verif, MarkerForms) {
  struct Cas {
    std::string Ligne;
    bool Rien;  // fleet 8 marked, else not
  };
  // A marker line begins with ";" or "#", may have text before the fleet, and accepts lowercase
  // and a space as in "f 8". A word between the fleet and @RIEN@, a world, or a fleet without a
  // number is not read as a marker.
  for (const Cas& c : std::vector<Cas>{{";F_8 @RIEN@", true},
                                       {"; f 8 @rien@", true},
                                       {"#F_8 @RIEN@", true},
                                       {"#x,F_8 @RIEN@;", true},
                                       {";F_8 RIEN @RIEN@", false},
                                       {";M_8 @RIEN@", false},
                                       {";F_x @RIEN@", false}}) {
    TVerifOrdres v(*D);
    v.Verifie({c.Ligne});
    EXPECT_EQ(v.Tables.FOrdreExcl[8], c.Rien) << c.Ligne;
  }
  TVerifOrdres v(*D);
  // Only the plain production marker sets MProdOK; on a line with @RIEN@, @PRODOK@ is not read.
  v.Verifie({";M_1 @PRODOK@", ";M_4 @RIEN@ @PRODOK@"});
  EXPECT_TRUE(v.Tables.MProdOK[1]);
  EXPECT_FALSE(v.Tables.MProdOK[4]);  // a "@RIEN@" line is read for its fleet only
}

TEST_F(Verif, NothingForAStateWithoutPlayer) {
  // With no player, Verifie returns nothing, yet it still clears UPProduites, which was set to 9
  // by hand.
  D->SetNoJou(0);
  TVerifOrdres v(*D);
  v.Tables.UPProduites[1] = 9;
  EXPECT_TRUE(v.Verifie({"M_1 C 3 I"}).empty());
  EXPECT_EQ(v.Tables.UPProduites[1], 0);
}

TEST(ListeResultats, RowsOfTheList) {
  const std::vector<std::pair<TLigneResultat, TLigneAffichee>> cas = {
      {{2, "!!! F_1 M_3 -> Les mondes 1 et 3 ne sont pas connectés -> Vous n'avez pas assez en DEP"},
       {2, TIconeResultat::Erreur, "F_1 M_3", "Les mondes 1 et 3 ne sont pas connectés -> Vous n'avez pas assez en DEP"}},
      {{TagFlotteSansOrdre, "??? F_3 (M_12) n'a pas reçu d'ordre exclusif"},
       {TagFlotteSansOrdre, TIconeResultat::Avertissement, "F_3 (M_12) n'a pas reçu d'ordre exclusif", ""}},
      {{TagResume, "  7 UP en Flottes -> Erreur = 0%"},
       {TagResume, TIconeResultat::Information, "  7 UP en Flottes", "Erreur = 0%"}},
      {{TagResume, "pas d'ordre écrit."}, {TagResume, TIconeResultat::Information, "pas d'ordre écrit.", ""}},
      {{TagResume, ""}, {TagResume, TIconeResultat::Information, "", ""}},
  };
  for (const auto& [ligne, attendu] : cas) EXPECT_EQ(LigneAffichee(ligne), attendu) << ligne.Texte;
}

TEST_F(Verif, WhereASelectedRowLeads) {
  const std::vector<std::string> editeur = {"; Monde 4 (@M_4@)", "F_1 M_3", "", "; Monde 2 \x1E(@M_2@)\x1F",
                                            "F_4 M_4 ;@OK@", "; Monde x (@M_x@)", "F_1 M_2"};
  struct Cas {
    TLigneAffichee Ligne;
    TSelectionResultat Attendu;
  };
  const std::vector<Cas> cas = {
      {{1, TIconeResultat::Erreur, "F_1 M_3", ""}, {4, 1, 0, emModifierOrdre | emMarquerBon}},
      {{4, TIconeResultat::Erreur, "F_4 M_4 ;@OK@", ""}, {2, 4, 0, emModifierOrdre}},
      {{6, TIconeResultat::Erreur, "F_1 M_2", ""}, {0, 6, 0, emModifierOrdre | emMarquerBon}},
      {{TagFlotteSansOrdre, TIconeResultat::Avertissement, "F_7 (M_5) n'a pas reçu", ""}, {5, -1, 5, emMarquerRien}},
      {{TagFlotteSansOrdre, TIconeResultat::Avertissement, "F_x (M_5) n'a pas reçu", ""}, {0, -1, 0, emMarquerRien}},
      {{TagProduction, TIconeResultat::Avertissement, "M_4   : Vous n'avez pas", ""}, {4, -1, 4, emMarquerProdOK}},
      {{TagResume, TIconeResultat::Information, "1 ordre écrit.", ""}, {0, -1, 0, 0}},
      {{7, TIconeResultat::Erreur, "F_1 M_9", ""}, {0, -1, 0, 0}},  // past the editor's end
  };
  for (const auto& c : cas) {
    const auto s = SelectionResultat(*D, c.Ligne, editeur);
    EXPECT_EQ(s.Monde, c.Attendu.Monde) << c.Ligne.Ordre;
    EXPECT_EQ(s.LigneEditeur, c.Attendu.LigneEditeur) << c.Ligne.Ordre;
    EXPECT_EQ(s.BlocEditeur, c.Attendu.BlocEditeur) << c.Ligne.Ordre;
    EXPECT_EQ(s.Entrees, c.Attendu.Entrees) << c.Ligne.Ordre;
  }
  EXPECT_EQ(LigneMarqueurRien("F_7 (M_5) n'a pas reçu d'ordre exclusif"), ";F_7 @RIEN@");
  EXPECT_EQ(LigneMarqueurProdOK("M_4   : Vous n'avez pas utilisé"), ";M_4 @PRODOK@");
}

TEST(TrouveMondeSurCR, ReportLineOfAWorld) {
  // LigneMondeCR returns the index of the first report line whose prefix carries that exact number
  // at the start of the line. "  M_3" with leading spaces and "M_30" do not match 3, so 3 finds
  // "M#3" at index 3, and 7 finds "Md_7" before "M_7". A number without a line gives -1.
  const std::vector<std::string> cr = {"M_12   x",  "  M_3  (1)", "M_30   (2)", "M#3    (4)", "Md_3   (5)", "Md_7   (1)",
                                       "M_7    (2)", "Md#9   (3)", "Md_1024(1)", "Mx_5  (1)",  "M_5"};
  const std::vector<std::pair<int, int>> cas = {{12, 0}, {3, 3}, {7, 5}, {9, 7}, {1024, 8}, {5, 10}, {1, -1}, {0, -1}};
  for (const auto& [monde, ligne] : cas) EXPECT_EQ(LigneMondeCR(cr, monde), ligne) << monde;
}

TEST_F(Verif, MapCentresOnlyOnAPlacedWorldWithRadar) {
  // Centring needs both a known place for the world and a radar.
  EXPECT_TRUE(PeutCentrerSurMonde(*D, 1));
  EXPECT_FALSE(PeutCentrerSurMonde(*D, 2));  // no known place
  EXPECT_FALSE(PeutCentrerSurMonde(*D, 0));
  D->jou(1).RAD = 0;
  EXPECT_FALSE(PeutCentrerSurMonde(*D, 1));
}

// Every part of a state that an evaluation could touch.
void AttendMemeEtat(const TOrbData& a, const TOrbData& b) {
  // Par, Par2 and Evt are compared with == because EXPECT_EQ would also need them printable.
  EXPECT_TRUE(a.Par == b.Par);
  EXPECT_TRUE(a.Par2 == b.Par2);
  EXPECT_TRUE(a.Evt == b.Evt);
  EXPECT_EQ(a.FNomMondes, b.FNomMondes);
  EXPECT_EQ(a.Ordres().DumpOrdres(), b.Ordres().DumpOrdres());
  EXPECT_EQ(a.LogEval, b.LogEval);
  EXPECT_EQ(a.Tour(), b.Tour());
  EXPECT_EQ(a.NoJou(), b.NoJou());
  EXPECT_EQ(a.Seed, b.Seed);
  EXPECT_EQ(a.EvalDEP, b.EvalDEP);
  EXPECT_EQ(a.FileName(), b.FileName());
}

class Simulation : public ::testing::Test {
protected:
  // The test archive seen as player 1's data file, in a folder of its own.
  Simulation() {
    // The archive is copied into a temporary folder under a player-file name and opened from
    // there. So any file the simulation writes would show in the folder, and the archive itself is
    // not touched.
    std::filesystem::copy_file(std::string(ORB_TEST_DATA) + "/eval/EVA03.ork", Dossier / "EVA0103.orx");
    D = OuvrePartie(Dossier / "EVA0103.orx");
    D->FTypeFicDonnees = tfd_ORX;
    D->SetNoJou(1);
    // A fixed seed makes the simulated turn repeatable.
    D->Seed = 5;
    // Avant keeps a copy of the state to compare with after each simulation.
    D->AssignTo(Avant);
  }
  orbtest::DossierTemp Dossier;
  std::unique_ptr<TOrbData> D;
  TOrbData Avant;
};

TEST_F(Simulation, RunsOnACopyAndGivesTheReport) {
  const auto fichiers = [&] {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(Dossier.Chemin)) v.push_back(e.path().string());
    return v;
  };
  const auto avantFichiers = fichiers();
  // Both stop steps must give the next turn and a report. In the report the "XYZ" line comes back
  // with its syntax error, and the line of the home world can be found. The open game must stay as
  // it was.
  for (int stop : {EtapeStopSimulation, EtapeStopIntermediaire}) {
    const auto r = SimuleEvaluation(*D, {"M_1 C 2 VI", "XYZ"}, stop);
    ASSERT_TRUE(r.Etat);
    EXPECT_EQ(r.Etat->Tour(), D->Tour() + 1);
    ASSERT_FALSE(r.CompteRendu.empty());
    EXPECT_NE(r.CompteRendu[0].find("Compte rendu"), std::string::npos);
    // The failed line comes back in the report with its message.
    EXPECT_NE(std::find(r.CompteRendu.begin(), r.CompteRendu.end(), "XYZ <- Erreur de syntaxe"), r.CompteRendu.end());
    // The report view finds the player's home world in it.
    const int md = LigneMondeCR(r.CompteRendu, D->jou(1).Md);
    ASSERT_GE(md, 0);
    EXPECT_TRUE(r.CompteRendu[static_cast<size_t>(md)].starts_with("Md_" + std::to_string(D->jou(1).Md)));
    AttendMemeEtat(*D, Avant);
  }
  EXPECT_EQ(fichiers(), avantFichiers);  // nothing saved
}

TEST_F(Simulation, IntermediateStopsBeforeCombat) {
  const auto complet = SimuleEvaluation(*D, {}, EtapeStopSimulation);
  const auto partiel = SimuleEvaluation(*D, {}, EtapeStopIntermediaire);
  // Scoring runs only at the end of a whole turn.
  EXPECT_FALSE(complet.Etat->Par2.DetailScores == partiel.Etat->Par2.DetailScores &&
               complet.Etat->Par.M == partiel.Etat->Par.M);
}

TEST_F(Simulation, EmptyEditorIgnoresTheSavedOrdersFile) {
  // The saved orders file is ignored; only the editor's lines, empty here, become the orders.
  orbtest::Ecrit(D->GetNomFicOrdres(), "M_1 C 2 VI\n");
  const auto r = SimuleEvaluation(*D, {}, EtapeStopSimulation);
  EXPECT_EQ(r.Etat->Ordres().DumpOrdres(), TListeOrdres().DumpOrdres());
}

TEST_F(Simulation, NeedsAPlayerDataFile) {
  // An archive of type ORK, or an ORX file with no player, makes the simulation throw EOrbErreur
  // with MsgSimulationSansORX.
  for (auto [type, jou] : {std::pair{tfd_ORK, 1}, std::pair{tfd_ORX, 0}}) {
    D->FTypeFicDonnees = type;
    D->SetNoJou(jou);
    try {
      SimuleEvaluation(*D, {}, 0);
      ADD_FAILURE() << "pas d'erreur";
    } catch (const EOrbErreur& e) {
      EXPECT_STREQ(e.what(), MsgSimulationSansORX);
    }
  }
}

TEST_F(Simulation, ABrokenEarlierTurnNeitherFailsNorTouchesTheOpenGame) {
  // A damaged file of an earlier turn counts as a missing turn: the
  // simulation still runs, and the open game stays as it was.
  orbtest::Ecrit(Dossier / "EVA0102.orx", "[GENERAL]\nTour=2\n[M_2]\nM=3x\n");
  const auto r = SimuleEvaluation(*D, {"M_1 C 2 VI"}, 0);
  ASSERT_TRUE(r.Etat);
  EXPECT_FALSE(r.CompteRendu.empty());
  AttendMemeEtat(*D, Avant);
}

}  // namespace
}  // namespace orb
