/*
 * Tests the turn evaluation in three parts: the fixed sequence of 26 step classes with the order
 * type and stage each reports, and the frame TEvalEtape gives a step (Init, each order of its
 * type, then Finalise). The third part is the driver, TOrbEval and EvalueDonnees, which reads
 * orders from lines or from the orders file and runs the steps up to a stop stage. Unless
 * simulating, the driver writes the next turn's archive. The Evaluation fixture builds a turn-3
 * state in a fresh temporary folder, and the tests use it as the caller's state.
 */
#include "eval/orbeval.h"

#include <filesystem>
#include <fstream>
#include <typeinfo>

#include <gtest/gtest.h>
#include <unistd.h>

#include "banc.h"
#include "model/ouvrepartie.h"
#include "eval/evalactionchose.h"
#include "eval/evalcadeau.h"
#include "eval/evalcapture.h"
#include "eval/evalchargemp.h"
#include "eval/evalchargtresetexplo.h"
#include "eval/evalcombat.h"
#include "eval/evalconstruction.h"
#include "eval/evalconstructionbombe.h"
#include "eval/evalcontructionindustrie.h"
#include "eval/evalconversion.h"
#include "eval/evaldechargemp.h"
#include "eval/evaldechargepc.h"
#include "eval/evaldechargetresor.h"
#include "eval/evaldeclaration.h"
#include "eval/evalemigration.h"
#include "eval/evalinit.h"
#include "eval/evallimitepopulation.h"
#include "eval/evalmiseaupoint.h"
#include "eval/evalnotecadeauxflottes.h"
#include "eval/evalordresspeciaux.h"
#include "eval/evalpiratage.h"
#include "eval/evalpillage.h"
#include "eval/evalpoints.h"
#include "eval/evalsondage.h"
#include "eval/evaltransfert.h"
#include "eval/evaltransfoviind.h"
#include "model/orberreur.h"

namespace orb {
namespace {

namespace fs = std::filesystem;
using essai::Banc;

// ---- The sequence ----

struct EtapeAttendue {
  const std::type_info& Classe;
  int TypeOrdre, EtapeEval;
};

// Two pairs break the plain order: treasure loading (type 13) runs at stage 12 before MP loading
// (type 12) at 13, and the fleet-gift note shares type 20 with gifts while running at stage 13.
// Steps of type -1 read no orders of their own, and the last two share stage 100.
TEST(SequenceEtapes, VingtSixClassesDansLOrdreDuTour) {
  const EtapeAttendue attendu[NbEtapesEval] = {
      {typeid(TEvalInit), -1, -1},
      {typeid(TEvalOrdresSpeciaux), 0, 0},
      {typeid(TEvalDeclaration), 1, 1},
      {typeid(TEvalSondage), 2, 2},
      {typeid(TEvalConstruction), 3, 3},
      {typeid(TEvalLimitePopulation), 4, 4},
      {typeid(TEvalEmigration), 5, 5},
      {typeid(TEvalContructionIndustrie), 6, 6},
      {typeid(TEvalTransfoVIInd), 7, 7},
      {typeid(TEvalDechargeMP), 8, 8},
      {typeid(TEvalDechargePC), 9, 9},
      {typeid(TEvalDechargeTresor), 10, 10},
      {typeid(TEvalTransfert), 11, 11},
      {typeid(TEvalChargTresEtExplo), 13, 12},
      {typeid(TEvalChargeMP), 12, 13},
      {typeid(TEvalNoteCadeauxFlottes), 20, 13},
      {typeid(TEvalCombat), 14, 14},
      {typeid(TEvalConstructionBombe), 15, 15},
      {typeid(TEvalActionChose), -1, 16},
      {typeid(TEvalConversion), -1, 16},
      {typeid(TEvalCapture), -1, 17},
      {typeid(TEvalPillage), 18, 18},
      {typeid(TEvalPiratage), -1, 19},
      {typeid(TEvalCadeau), 20, 20},
      {typeid(TEvalMiseAuPoint), -1, 100},
      {typeid(TEvalPoints), -1, 100},
  };
  Banc b;
  for (int i = 0; i < NbEtapesEval; ++i) {
    // Each entry builds its step from the same data, old data, orders and random source; typeid of
    // the dereferenced step gives its dynamic class.
    auto e = SequenceEtapes[static_cast<size_t>(i)](*b.Data, *b.OldData, b.Ordres, b.Alea);
    const TEvalEtape& etape = *e;
    EXPECT_EQ(typeid(etape), attendu[i].Classe) << "étape " << i + 1;
    EXPECT_EQ(e->TypeOrdre(), attendu[i].TypeOrdre) << "étape " << i + 1;
    EXPECT_EQ(e->EtapeEval(), attendu[i].EtapeEval) << "étape " << i + 1;
  }
}

// ---- The frame of a step ----

class EtapeTemoin : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  // Type 3 is the construction type, which the counts with toConstruction below rely on.
  int TypeOrdre() const override { return 3; }
  std::vector<std::string> Trace;

protected:
  void Init() override { Trace.push_back("Init"); }
  void Finalise() override {
    Trace.push_back("Finalise");
    EcritLog("fin");
  }
  // Order 2 is refused, so OK is false and nothing follows. Order 3 is refused, then allowed on,
  // so it keeps error 12 yet adds its follow-up. Each follow-up carries 90 plus its number.
  void EvalueOrdre() override {
    Trace.push_back(std::to_string(O.O[1]) + (OK ? "+" : "-"));
    if (O.O[1] == 2) SignaleErreur(7);
    if (O.O[1] == 3) {  // refused, then carried out partly
      SignaleErreur(12);
      OK = true;
    }
    if (!OK) return;
    TOrdre suite = O;
    suite.O[1] = static_cast<uint16_t>(90 + O.O[1]);
    ListeOrdres.Add(suite);
  }
};

TEST(EvalueOrdres, ChaqueOrdreDuTypeUneFoisEntreInitEtFinalise) {
  Banc b;
  for (int n = 1; n <= 3; ++n) b.Ordre(3, 1, 1, {n});
  b.Ordre(4, 0, 1, {8});  // another type
  EtapeTemoin e(*b.Data, *b.OldData, b.Ordres, b.Alea);
  e.Partage(false, *b.MPDech, *b.Embuscade, b.Contact, b.Espions);
  e.EvalueOrdres();
  // OK is true again for every order; the orders added meanwhile wait.
  EXPECT_EQ(e.Trace, (std::vector<std::string>{"Init", "1+", "2+", "3+", "Finalise"}));
  EXPECT_EQ(b.Erreur(3, 0), 0);
  EXPECT_EQ(b.Erreur(3, 1), 7);
  EXPECT_EQ(b.Erreur(3, 2), 12);
  // The three orders, then the follow-ups 91 and 93 appended after them and not evaluated in this
  // pass.
  ASSERT_EQ(b.Ordres.Count(toConstruction), 5);
  EXPECT_EQ(b.Ordres.GetOrdre(toConstruction, 3).O[1], 91);
  EXPECT_EQ(b.Ordres.GetOrdre(toConstruction, 4).O[1], 93);
  EXPECT_EQ(b.D().LogEval, std::vector<std::string>{"fin"});
}

// ---- The driver ----

class Evaluation : public ::testing::Test {
protected:
  fs::path Dossier;
  std::unique_ptr<TOrbData> Etat = std::make_unique<TOrbData>();

  void SetUp() override {
    static int n = 0;
    // The process id and a counter give each test its own folder.
    Dossier = fs::temp_directory_path() / ("orbeval_" + std::to_string(getpid()) + "_" + std::to_string(++n));
    fs::create_directories(Dossier);
    Banc b(3, 10, 10);
    TOrbData& d = *b.Data;
    d.RenameFile((Dossier / "ESS03.ork").string());
    d.SetTour(3);
    d.Par.TourFinal = 30;
    d.FTypeFicDonnees = tfd_ORK;
    d.SetNoJou(1);
    // Two fleets of one ship each on world 1 give this Pirate 10 points after a full turn.
    d.jou(2).Classe = 3;  // a Pirate: 5 points a fleet at the end of the turn
    // A ship each: a fleet without ships on a world where nobody has
    // forces loses its owner.
    d.F(1).Proprio = 2;
    d.F(1).Localisation = 1;
    d.F(1).NbVC = 1;
    d.F(2).Proprio = 2;
    d.F(2).Localisation = 1;
    d.F(2).NbVC = 1;
    d.M(7).Proprio = 1;
    d.M(7).Pop = 15;
    d.M(7).Conv = 6;
    // A Pop of 15 over a MaxPop of 10 leaves 5 above the limit, and the seed decides how many of
    // them die.
    d.M(7).MaxPop = 10;
    d.ConnuDeNom(1, 2, true);
    d.Seed = 0;
    // Etat is a copy of the bench's data and stands for the caller's state, which the tests check
    // is left unchanged.
    d.AssignTo(*Etat);
  }
  void TearDown() override { fs::remove_all(Dossier); }

  std::vector<std::string> Fichiers() const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(Dossier)) r.push_back(e.path().filename().string());
    return r;
  }
};

TEST_F(Evaluation, DerniereEtapeDeLaSequence) {
  // Each pair gives a stop stage and the number of steps run, which is every step whose stage is
  // at most the stop. So 13 runs through the fleet-gift note (16 steps) and 99 stops before the
  // two stage-100 steps (24). -1 runs only the init, and 0 or 100 run all 26.
  const std::pair<int, int> cas[] = {{13, 16}, {14, 17}, {99, 24}, {0, 26}, {100, 26}, {-1, 1}};
  for (const auto& [stop, nombre] : cas) {
    TOrbEval e(*Etat, {}, stop, true);
    EXPECT_EQ(e.EvalueEtapes(), nombre) << stop;
  }
}

TEST_F(Evaluation, AvantLeCombatRienNEstCompte) {
  // The turn is already 4 at stop 13. The Pirate's fleet points come only with the stage-100
  // points step, so stop 99 still scores 0.
  auto r = EvalueDonnees(*Etat, {}, 13, true);
  EXPECT_EQ(r->Tour(), 4);
  EXPECT_EQ(r->jou(2).Score, 0);
  auto complet = EvalueDonnees(*Etat, {}, 0, true);
  EXPECT_EQ(complet->jou(2).Score, 10);
  auto presque = EvalueDonnees(*Etat, {}, 99, true);
  EXPECT_EQ(presque->jou(2).Score, 0);
}

TEST_F(Evaluation, LeJournalEtLEtatDeLAppelant) {
  auto r = EvalueDonnees(*Etat, {}, 0, true);
  ASSERT_GE(r->LogEval.size(), 2u);
  // The journal opens with the game and the turn being produced, then a blank line, while the
  // caller's Etat keeps turn 3, its population and an empty journal.
  EXPECT_EQ(r->LogEval[0], "Évaluation Orbalis, partie ESS, tour 4");
  EXPECT_EQ(r->LogEval[1], "");
  EXPECT_EQ(Etat->Tour(), 3);
  EXPECT_EQ(Etat->M(7).Pop, 15);
  EXPECT_TRUE(Etat->LogEval.empty());
}

TEST_F(Evaluation, UneGraineFixeDonneLeMemeTour) {
  // Seed 0: four of the five inhabitants over the limit die.
  auto r1 = EvalueDonnees(*Etat, {}, 0, true);
  auto r2 = EvalueDonnees(*Etat, {}, 0, true);
  // Pop 15 becomes 11 and Conv 6 becomes 5, and a second run with the same seed repeats the
  // population and the journal.
  EXPECT_EQ(r1->M(7).Pop, 11);
  EXPECT_EQ(r1->M(7).Conv, 5);
  EXPECT_EQ(r2->M(7).Pop, 11);
  EXPECT_EQ(r2->LogEval, r1->LogEval);

  Etat->Seed = 1;  // draws 0 1 0 0 1: three die
  EXPECT_EQ(EvalueDonnees(*Etat, {}, 0, true)->M(7).Pop, 12);
}

TEST_F(Evaluation, OrdresLusAvecLeurAuteurEtLeurCode) {
  const std::vector<std::string> lignes = {
      "A : 2",             // the state's own player, who knows 2
      "@Begin Player 03",  //
      "E : 1",             // player 3 does not know 1
      "@End",              //
      "Z",                 // no author
      "",                  //
      "   ; un commentaire",
      "n'importe quoi",    //
      "M_500 C 5 VI",      // no such world
  };
  // Without a header an order belongs to the state's player (1), between @Begin Player 03 and @End
  // to player 3, and after @End to nobody (0). Blank and comment lines give no order. Unreadable
  // text and an order on a missing world are kept under TypeOrdreInvalide with their error.
  auto r = EvalueDonnees(*Etat, lignes, 0, true);
  const TListeOrdres& o = r->Ordres();
  ASSERT_EQ(o.Count(toDeclaration), 3);
  EXPECT_EQ(o.GetOrdre(toDeclaration, 0).Auteur, 1);
  EXPECT_EQ(o.GetOrdre(toDeclaration, 0).Erreur, 0);
  EXPECT_EQ(o.GetOrdre(toDeclaration, 1).Auteur, 3);
  EXPECT_EQ(o.GetOrdre(toDeclaration, 1).Erreur, errJoueurInconnu);
  EXPECT_EQ(o.GetOrdre(toDeclaration, 2).Auteur, 0);
  EXPECT_TRUE(r->EstAllie(1, 2));
  ASSERT_EQ(o.Count(TypeOrdreInvalide), 2);
  EXPECT_EQ(o.GetOrdre(TypeOrdreInvalide, 0).Erreur, errSyntaxe);
  EXPECT_EQ(o.GetOrdre(TypeOrdreInvalide, 1).Erreur, errMondeInexistant);
  // Type 1 is the declaration type counted above; no other type receives an order.
  for (int t = 0; t < NbTypesOrdres; ++t) {
    if (t != 1 && t != TypeOrdreInvalide) {
      EXPECT_EQ(o.Count(t), 0) << t;
    }
  }
}

TEST_F(Evaluation, SansLignesLesOrdresDuFichierDOrdres) {
  {
    // With no lines given, the orders come from ESSOrdresTour04.txt in the game's folder; the
    // lines end in CRLF and the comment line yields no order.
    std::ofstream f(Dossier / "ESSOrdresTour04.txt", std::ios::binary);
    f << "; ordres du tour 4\r\nA : 2\r\nZ 4\r\n";
  }
  auto r = EvalueDonnees(*Etat, {}, 0, true);
  ASSERT_EQ(r->Ordres().Count(toDeclaration), 2);
  EXPECT_EQ(r->Ordres().GetOrdre(toDeclaration, 1).OrdreCh, "Z 4");
  EXPECT_TRUE(r->EstAllie(1, 2));
}

TEST_F(Evaluation, UneSimulationNEcritRien) {
  // The last argument true makes a simulation: neither a full run nor one stopped at 13 leaves a
  // file.
  EvalueDonnees(*Etat, {}, 0, true);
  EvalueDonnees(*Etat, {}, 13, true);
  EXPECT_TRUE(Fichiers().empty());
}

// The referee's state: orders come with their player's header.
const std::vector<std::string> OrdresJoueur1 = {"@Begin Player 01", "A : 2", "@End"};

TEST_F(Evaluation, UneEvaluationCompleteSauveLArchiveDuTourSuivant) {
  Etat->SetNoJou(0);
  // The referee's state (player 0) without simulation writes only ESS04.ork, which reads back with
  // turn 4, the score, the population and the order with its author.
  auto r = EvalueDonnees(*Etat, OrdresJoueur1, 0, false);
  EXPECT_EQ(Fichiers(), std::vector<std::string>{"ESS04.ork"});
  TOrbData relu((Dossier / "ESS04.ork").string());
  EXPECT_EQ(relu.Tour(), 4);
  EXPECT_EQ(relu.jou(2).Score, 10);
  EXPECT_EQ(relu.M(7).Pop, 11);
  ASSERT_EQ(relu.Ordres().Count(toDeclaration), 1);
  EXPECT_EQ(relu.Ordres().GetOrdre(toDeclaration, 0).Auteur, 1);
}

TEST_F(Evaluation, UneEvaluationNeRemplaceJamaisLeFichierLu) {
  // A state of turn 3 kept under the name of turn 4, the name its evaluation writes.
  Etat->SetNoJou(0);
  // The turn-3 state is saved as ESS04.ork, so evaluating it would write over the file it was read
  // from. That is refused with or without the replace flag, while a simulation passes. Saving the
  // result under the same name in other letter case is refused too; another name is written and
  // its path returned.
  const std::string lu = Etat->SauveEnORX(0, "", "ESS04.ork");
  const auto d = OuvrePartie(lu);
  const auto contenu = [&] {
    std::ifstream f(lu, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  };
  const std::string avant = contenu();
  EXPECT_THROW(EvalueDonnees(*d, OrdresJoueur1, 0, false), EOrbErreur);
  EXPECT_THROW(EvalueDonnees(*d, OrdresJoueur1, 0, false, true), EOrbErreur);
  const auto r = EvalueDonnees(*d, OrdresJoueur1, 0, true);
  EXPECT_THROW(SauveEtatEvalue(*r, d->FileName(), 0, Dossier.string(), "ess04.ORK"), EOrbErreur);
  EXPECT_EQ(contenu(), avant);
  EXPECT_EQ(Fichiers(), std::vector<std::string>{"ESS04.ork"});
  EXPECT_EQ(SauveEtatEvalue(*r, d->FileName(), 0, Dossier.string(), "AUTRE.ork"), (Dossier / "AUTRE.ork").string());
}

TEST_F(Evaluation, DepuisLeFichierDeLaPartie) {
  Etat->SetNoJou(0);
  Etat->SauveEnORX(0, "", "");
  // The driver opens ESS03.ork in the folder to evaluate turn 4; ESS02.ork, never written there,
  // makes the constructor throw.
  TOrbEval e("ESS03.ork", 4, Dossier.string(), true);
  EXPECT_EQ(e.Data->Tour(), 3);
  auto r = e.EvalueTour();
  EXPECT_EQ(r->Tour(), 4);
  EXPECT_EQ(r->M(7).Pop, 11);

  EXPECT_THROW(TOrbEval("ESS02.ork", 3, Dossier.string(), true), EOrbErreur);
}

// The next turn's archive already there is kept unless the caller says to
// replace it; a player's view never becomes an archive. Both are refused
// before the turn is played.
TEST_F(Evaluation, UneEvaluationNeRemplaceLArchiveSuivanteQueSurDemande) {
  Etat->SetNoJou(0);
  const std::string suivante = (Dossier / "ESS04.ork").string();
  {
    std::ofstream f(suivante, std::ios::binary);
    // A stub archive whose world 7 has no population, so a replaced file shows Pop 11.
    f << "[GENERAL]\r\nNomPartie=ESS\r\nTour=4\r\n";
  }
  try {
    EvalueDonnees(*Etat, OrdresJoueur1, 0, false);
    ADD_FAILURE() << "remplacée";
  } catch (const ERemplacementRefuse& e) {
    EXPECT_EQ(std::string(e.what()), suivante + " existe déjà : l'évaluation du tour 4 ne le remplace que sur demande");
  }
  EXPECT_EQ(TOrbData(suivante).M(7).Pop, 0);
  EvalueDonnees(*Etat, OrdresJoueur1, 0, false, true);
  EXPECT_EQ(TOrbData(suivante).M(7).Pop, 11);

  fs::remove(suivante);
  // With the file removed, a player's state (player 1) is refused even with the replace flag, and
  // nothing is written.
  Etat->SetNoJou(1);
  EXPECT_THROW(EvalueDonnees(*Etat, {"A : 2"}, 0, false, true), EOrbErreur);
  EXPECT_EQ(Fichiers(), std::vector<std::string>{});
}

}  // namespace
}  // namespace orb
