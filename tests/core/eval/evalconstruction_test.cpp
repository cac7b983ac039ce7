/*
 * Tests for the construction evaluators on a Banc bench: each test sets up worlds, fleets and
 * player classes, queues orders, runs one evaluator through Lance and checks the error code of
 * each order and the counters it changed. Table-driven tests copy the fixture's data into a fresh
 * Banc for every case, so one case's orders never carry into the next. Refusals are checked for
 * side effects as well as codes. The last test feeds text orders through EvalueDonnees and checks
 * the combined result of a whole turn across the construction, population-limit, industry and
 * VI-to-industry stages.
 */
#include "eval/evalconstruction.h"

#include <gtest/gtest.h>

#include "banc.h"
#include "eval/evalcontructionindustrie.h"
#include "eval/evallimitepopulation.h"
#include "eval/evaltransfoviind.h"

namespace orb {
namespace {

using essai::Banc;

constexpr int Constr = toConstruction;

// World 1 belongs to player 1 (a Robotron) with 6 free production units, 40
// MP and 20 free workers; world 2 to player 2. Fleet 1 lies at 1, fleet 2 at 2.
class Construction : public ::testing::Test {
protected:
  // Shared bench that SetUp fills; a test either uses it directly or copies its data into a
  // per-case Banc.
  Banc b;
  void SetUp() override {
    TOrbData& d = b.D();
    b.Classe(1, clRobotron);
    b.Classe(2, clEmpereur);
    d.M(1).Proprio = 1;
    d.M(1).MP = 40;
    d.M(1).Robot = 10;
    d.ME(1).IndLibre = 6;
    d.ME(1).PopLibre = 20;
    d.M(2).Proprio = 2;
    d.M(2).MP = 40;
    d.ME(2).IndLibre = 6;
    d.ME(2).PopLibre = 20;
    d.F(1).Localisation = 1;
    d.F(2).Localisation = 2;
  }
};

// One refused order: its sub-type, its author, the numbers it carries and the error code it must
// get.
struct CasRefus {
  int stype, auteur;
  std::initializer_list<int> nombres;
  int code;
};

TEST_F(Construction, LesRefusNeChangentRien) {
  const CasRefus cas[] = {
      {1, 2, {1, 3, 1}, 4},     // VC on another's world
      {14, 1, {1, 3, 2}, 11},   // the fleet is elsewhere
      {2, 2, {1, 3}, 4},        // VI
      {3, 2, {1, 3}, 4},        // VP
      {4, 2, {2, 3}, 2},        // robots: class first
      {4, 1, {2, 3}, 4},        // then the world
      {5, 1, {1, 3, 10}, 40},   // no spies of category 10
      {5, 1, {1, 3, 0}, 40},    //
      {17, 2, {1, 3}, 4},       // spies on another's world
      {6, 2, {2, 4}, 2},        // robots into VI: class first
      {7, 1, {2, 4}, 4},        // then the world
      {15, 1, {1, 4, 2}, 11},   // the fleet is elsewhere
      {9, 2, {1, 3}, 4},        // technology
  };
  for (const auto& c : cas) {
    Banc b2;
    // Each case starts from a copy of the fixture, so the comparison below can use b as the
    // untouched reference.
    b.Data->AssignTo(*b2.Data);
    b2.Ordre(Constr, c.stype, c.auteur, c.nombres);
    b2.Lance<TEvalConstruction>();
    EXPECT_EQ(b2.Erreur(Constr, 0), c.code) << c.stype;
    // A refused order must leave the parameters, the events and the spy table exactly as they
    // were.
    EXPECT_TRUE(b2.Data->Par == b.Data->Par) << c.stype;
    EXPECT_TRUE(b2.Data->Evt == b.Data->Evt) << c.stype;
    EXPECT_EQ(b2.Espions, TTableEspions{}) << c.stype;
  }
}

TEST_F(Construction, VaisseauxDansLaLimiteDeLaProduction) {
  TOrbData& d = b.D();
  // The numbers are world, quantity and receiving fleet: 2 VC go to fleet 1, which lies at world
  // 1.
  b.Ordre(Constr, 1, 1, {1, 2, 1});
  b.Ordre(Constr, 14, 1, {1, 1, 1});
  b.Ordre(Constr, 3, 1, {1, 1});
  b.Ordre(Constr, 2, 1, {1, 10});  // 2 units left: 2 VI, code 12
  b.Ordre(Constr, 3, 1, {1, 1});   // nothing left
  b.Lance<TEvalConstruction>();
  // The first three orders use 4 of the 6 units, the VI order gets the remaining 2 instead of 10
  // and so ends with code 12, and the last VP order finds nothing left and also gets 12.
  const int attendu[] = {0, 0, 0, 12, 12};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(b.Erreur(Constr, i), attendu[i]) << i;
  EXPECT_EQ(d.F(1).NbVC, 2);
  EXPECT_EQ(d.F(1).NbVT, 1);
  EXPECT_EQ(d.M(1).VP, 1);
  EXPECT_EQ(d.M(1).VI, 2);
  EXPECT_EQ(d.ME(1).IndLibre, 0);
  EXPECT_EQ(d.ME(1).PopLibre, 14);
  // Each unit spent here also takes one free worker and one MP: 6 units move PopLibre from 20 to
  // 14 and MP from 40 to 34.
  EXPECT_EQ(d.M(1).MP, 34);
}

TEST_F(Construction, LesCompteursNeDescendentPasSousZero) {
  // The free industries of the turn may exceed what the world still holds.
  TOrbData& d = b.D();
  // Only 2 MP and 3 free workers against 5 units spent: the order still succeeds, and MP and
  // PopLibre stop at 0 instead of going negative.
  d.M(1).MP = 2;
  d.ME(1).PopLibre = 3;
  b.Ordre(Constr, 2, 1, {1, 5});
  b.Lance<TEvalConstruction>();
  EXPECT_EQ(b.Erreur(Constr, 0), 0);
  EXPECT_EQ(d.M(1).VI, 5);
  EXPECT_EQ(d.M(1).MP, 0);
  EXPECT_EQ(d.ME(1).PopLibre, 0);
  EXPECT_EQ(d.ME(1).IndLibre, 1);
}

TEST_F(Construction, EspionsParCategorie) {
  // Player 1 asks for 2 spies of category 4 on world 1, paying one unit each, so world 1 keeps 4
  // of its 6 units.
  b.Ordre(Constr, 5, 1, {1, 2, 4});
  for (int st = 16; st <= 24; ++st) b.Ordre(Constr, st, 2, {2, 1});  // the last three lack units
  // This repeat of sub-type 18 comes after world 2's six units are spent, so it is refused like
  // the last three of the loop.
  b.Ordre(Constr, 18, 2, {2, 1});
  b.Lance<TEvalConstruction>();
  TTableEspions attendu{};
  attendu[1][4] = 2;
  // The six orders that fit give player 2 one spy in each of categories 1 to 6.
  for (int cat = 1; cat <= 6; ++cat) attendu[2][static_cast<size_t>(cat)] = 1;
  EXPECT_EQ(b.Espions, attendu);
  // Order 6 is the sixth single-spy order of player 2, the last one that still finds a unit.
  EXPECT_EQ(b.Erreur(Constr, 6), 0);
  for (int i = 7; i <= 10; ++i) EXPECT_EQ(b.Erreur(Constr, i), 12) << i;
  EXPECT_EQ(b.D().ME(1).IndLibre, 4);
  EXPECT_EQ(b.D().ME(2).IndLibre, 0);
}

// One robot-against-population case: the author, the world and its robots, population and converts
// before the order, the quantity asked, then the expected code, counters, owner, free units, the
// owner's score and the score category it lands in.
struct CasCombat {
  int auteur, monde, robots, pop, conv, q;
  int code, popApres, convApres, robotsApres, proprioApres, libreApres;
  int scoreProprio, categorie;
};

// Player 3, a missionary, owns the converts; they count as martyrs.
TEST_F(Construction, RobotsContrePopulation) {
  const CasCombat cas[] = {
      // 3 robots built kill the 10 inhabitants (not 12) and lose 3 (10 / 4 = 2.5).
      {1, 1, 0, 10, 4, 3, 0, 0, 0, 0, 0, 3, 20, scPopulationsTuees},
      // A refused order still leaves robots and population fighting: 12 of
      // 30 killed, 4 of them converts; 30 / 4 = 7.5 > 3 robots lost.
      {2, 2, 3, 30, 10, 5, 2, 18, 6, 0, 2, 6, -12, scMalusPopulationsTuees},
  };
  for (const auto& c : cas) {
    Banc b2;
    b.Data->AssignTo(*b2.Data);
    TOrbData& d = b2.D();
    b2.Classe(3, clMissionnaire);
    TMonde& w = d.M(c.monde);
    w.Robot = static_cast<uint16_t>(c.robots);
    w.Pop = static_cast<uint16_t>(c.pop);
    w.Conv = static_cast<uint16_t>(c.conv);
    w.ProprConv = 3;
    // The owner is read before the run because the first case leaves the world without an owner,
    // yet the score is checked on whoever held it.
    const int proprio = w.Proprio;
    b2.Ordre(Constr, 4, c.auteur, {c.monde, c.q});
    b2.Lance<TEvalConstruction>();
    EXPECT_EQ(b2.Erreur(Constr, 0), c.code) << c.auteur;
    EXPECT_EQ(w.Pop, c.popApres) << c.auteur;
    EXPECT_EQ(w.Conv, c.convApres) << c.auteur;
    EXPECT_EQ(w.Robot, c.robotsApres) << c.auteur;
    EXPECT_EQ(w.Proprio, c.proprioApres) << c.auteur;
    EXPECT_EQ(d.ME(c.monde).PopMoins, c.pop - c.popApres) << c.auteur;
    // Both cases end with 3 robots lost, whether built by the order or already on the world.
    EXPECT_EQ(d.ME(c.monde).RobMoins, 3) << c.auteur;
    EXPECT_EQ(d.ME(c.monde).IndLibre, c.libreApres) << c.auteur;
    EXPECT_EQ(d.jou(proprio).Score, c.scoreProprio) << c.auteur;
    EXPECT_EQ(d.DetailScores()[static_cast<size_t>(proprio)][static_cast<size_t>(c.categorie)], c.scoreProprio);
    // Both cases kill 4 converts, and their owner, player 3, gets 8 martyr points in each.
    EXPECT_EQ(d.jou(3).Score, 8) << c.auteur;
    EXPECT_EQ(d.DetailScores()[3][scMartyrs], 8) << c.auteur;
  }
}

// Robots turned into ships: sub-type, robots and natives on world 1, quantity asked, then the
// expected code, ships built, robots left and owner after.
struct CasRobotsVaisseaux {
  int stype, robotsMonde, pop, q;
  int code, vaisseaux, robotsReste, proprio;
};

TEST_F(Construction, RobotsEnVaisseaux) {
  const CasRobotsVaisseaux cas[] = {
      {6, 10, 0, 7, 35, 3, 4, 1},  // odd: 6 robots used
      {7, 10, 0, 10, 0, 5, 0, 0},  // no robot nor inhabitant left
      {7, 10, 2, 10, 0, 5, 0, 1},  // the natives keep the world
      {15, 5, 0, 9, 30, 2, 0, 0},  // all 5 robots, 2 ships
  };
  for (const auto& c : cas) {
    Banc b2;
    b.Data->AssignTo(*b2.Data);
    TOrbData& d = b2.D();
    d.M(1).Robot = static_cast<uint16_t>(c.robotsMonde);
    d.M(1).Pop = static_cast<uint16_t>(c.pop);
    // The third number names fleet 1, used by sub-type 15, which puts the ships in the fleet.
    b2.Ordre(Constr, c.stype, 1, {1, c.q, 1});
    b2.Lance<TEvalConstruction>();
    EXPECT_EQ(b2.Erreur(Constr, 0), c.code) << c.stype << " " << c.q;
    // Sub-type 6 builds VI, 7 builds VP and 15 builds VC in fleet 1, so the count is read from the
    // matching counter.
    const int vaisseaux = c.stype == 6 ? d.M(1).VI : c.stype == 7 ? d.M(1).VP : d.F(1).NbVC;
    EXPECT_EQ(vaisseaux, c.vaisseaux) << c.stype << " " << c.q;
    EXPECT_EQ(d.M(1).Robot, c.robotsReste) << c.stype << " " << c.q;
    EXPECT_EQ(d.M(1).Proprio, c.proprio) << c.stype << " " << c.q;
    // Turning robots into ships costs no production units, so world 1 keeps all 6.
    EXPECT_EQ(d.ME(1).IndLibre, 6) << "no production used";
  }
}

// One technology investment: sub-type, the class's price per level and level limit for that
// technology, the player's level and units already acquired, free units and quantity asked, then
// the expected code and values after.
struct CasTechno {
  int stype;
  int prix, limite, niveau, acquis, libre, q;
  int code, niveauApres, acquisApres, libreApres;
};

TEST_F(Construction, InvestissementTechnologique) {
  // With price 10, case 5 starts at 9 of 10 acquired: 1 unit completes level 2, the other 5 stay
  // acquired, and since 10 were asked the code is 12.
  const CasTechno cas[] = {
      {8, 10, 0, 3, 4, 20, 17, 0, 5, 1, 3},     // 6 + 10 + 1
      {9, 10, 5, 4, 0, 40, 30, 34, 5, 0, 30},   // stops at the limit, 10 spent
      {10, 10, 5, 5, 2, 40, 30, 33, 5, 2, 40},  // already at the limit
      {11, 10, 0, 1, 0, 6, 25, 12, 1, 6, 0},    // only 6 units
      {12, 10, 0, 1, 9, 6, 10, 12, 2, 5, 0},    // 12 stays after a partial level
      {13, 0, 0, 1, 0, 6, 3, 2, 1, 0, 6},       // no price and no limit: refused
      {13, 0, 3, 1, 0, 6, 3, 34, 3, 0, 6},      // no price under a limit: free levels
  };
  for (const auto& c : cas) {
    Banc b2;
    b.Data->AssignTo(*b2.Data);
    TOrbData& d = b2.D();
    // The technology index is the sub-type minus 7, so sub-types 8 to 13 each address their own
    // technology.
    const int t = c.stype - 7;
    d.Par.TechClasse[static_cast<size_t>(t)][clRobotron] = static_cast<uint8_t>(c.prix);
    d.Par.MaxTech[static_cast<size_t>(t)][clRobotron] = static_cast<uint8_t>(c.limite);
    d.jou(1).Techno(t) = static_cast<uint64_t>(c.niveau);
    d.jou(1).TechnoReste(t) = static_cast<uint64_t>(c.acquis);
    d.ME(1).IndLibre = static_cast<uint16_t>(c.libre);
    b2.Ordre(Constr, c.stype, 1, {1, c.q});
    b2.Lance<TEvalConstruction>();
    EXPECT_EQ(b2.Erreur(Constr, 0), c.code) << c.stype;
    EXPECT_EQ(d.jou(1).Techno(t), static_cast<uint64_t>(c.niveauApres)) << c.stype;
    EXPECT_EQ(d.jou(1).TechnoReste(t), static_cast<uint64_t>(c.acquisApres)) << c.stype;
    EXPECT_EQ(d.ME(1).IndLibre, c.libreApres) << c.stype;
    // Each unit invested also takes one MP from world 1, so MP falls by exactly the units spent.
    EXPECT_EQ(d.M(1).MP, 40 - (c.libre - c.libreApres)) << c.stype;
  }
}

// At price 2, order 9 buys one ATT level with 2 units and order 10 buys two DEF levels with 4; the
// test expects CA to rise by 5 and CD to fall by 10.
TEST_F(Construction, AttaqueEtDefenseSuiventLeNiveau) {
  TOrbData& d = b.D();
  d.Par.TechClasse[tATT][clRobotron] = 2;
  d.Par.TechClasse[tDEF][clRobotron] = 2;
  d.jou(1).ATT = 1;
  d.jou(1).CA = 50;
  d.jou(1).CD = 100;
  d.jou(1).DEF = 0;
  b.Ordre(Constr, 9, 1, {1, 2});
  b.Ordre(Constr, 10, 1, {1, 4});
  b.Lance<TEvalConstruction>();
  EXPECT_EQ(d.jou(1).ATT, 2u);
  EXPECT_EQ(d.jou(1).CA, 55);
  EXPECT_EQ(d.jou(1).DEF, 2u);
  EXPECT_EQ(d.jou(1).CD, 90);
}

// ---- Population limit, industries, VI into industries ----

struct CasCout {
  // Class, free units (or VI, in the VI test) and quantity, then the expected code, industries
  // built and units left.
  int classe, libre, q;
  int code, construits, libreApres;
};

TEST(ConstructionIndustrie, CoutSelonLaClasse) {
  // An Empereur builds 3 industries with 12 units (4 each); a Marchand affords only 2 with 12 (5
  // each), keeps 2 and gets code 12; an Explorateur builds 1 with 5.
  const CasCout cas[] = {
      {clEmpereur, 12, 3, 0, 3, 0},
      {clMarchand, 12, 3, 12, 2, 2},
      {clExplorateur, 5, 1, 0, 1, 0},
      {clInconnue, 12, 1, 2, 0, 12},  // no cost known for that class
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    b.Classe(1, c.classe);
    d.M(1).Proprio = 1;
    d.M(1).MP = 20;
    d.ME(1).IndLibre = static_cast<uint16_t>(c.libre);
    d.ME(1).PopLibre = 20;
    b.Ordre(6, 0, 1, {1, c.q});
    b.Ordre(6, 0, 2, {1, 1});  // not player 2's world
    b.Lance<TEvalContructionIndustrie>();
    EXPECT_EQ(b.Erreur(6, 0), c.code) << c.classe;
    EXPECT_EQ(b.Erreur(6, 1), 4) << c.classe;
    EXPECT_EQ(d.M(1).Ind, c.construits) << c.classe;
    EXPECT_EQ(d.ME(1).IndLibre, c.libreApres) << c.classe;
    // Each unit spent also takes one free worker, so PopLibre falls by the units used.
    EXPECT_EQ(d.ME(1).PopLibre, 20 - (c.libre - c.libreApres)) << c.classe;
  }
}

TEST(LimitePopulation, UneUniteParHabitant) {
  Banc b;
  TOrbData& d = b.D();
  b.Classe(1, clPirate);
  d.M(1).Proprio = 1;
  d.M(1).MaxPop = 50;
  d.M(1).MP = 20;
  d.ME(1).IndLibre = 5;
  d.ME(1).PopLibre = 5;
  // Player 1 raises MaxPop by 3, then asks 8 with only 2 units left; player 2's order on world 1
  // is refused with code 4.
  b.Ordre(4, 0, 1, {1, 3});
  b.Ordre(4, 0, 1, {1, 8});
  b.Ordre(4, 0, 2, {1, 1});
  b.Lance<TEvalLimitePopulation>();
  EXPECT_EQ(b.Erreur(4, 0), 0);
  EXPECT_EQ(b.Erreur(4, 1), 12);
  EXPECT_EQ(b.Erreur(4, 2), 4);
  // 3 + 2 units give MaxPop 55 and take 5 MP, leaving no free units or workers.
  EXPECT_EQ(d.M(1).MaxPop, 55);
  EXPECT_EQ(d.M(1).MP, 15);
  EXPECT_EQ(d.ME(1).IndLibre, 0);
  EXPECT_EQ(d.ME(1).PopLibre, 0);
}

// Robots turned into industries: class, robots and natives on world 1, robots offered, then the
// expected code, industries, robots left and owner.
struct CasRobotsIndustries {
  int classe, robots, pop, q;
  int code, ind, robotsReste, proprio;
};

TEST(ConstructionIndustrie, RobotsEnIndustries) {
  const CasRobotsIndustries cas[] = {
      {clRobotron, 40, 0, 30, 36, 2, 16, 1},
      {clRobotron, 30, 0, 40, 30, 2, 6, 1},   // 24 of the 30 robots
      {clRobotron, 24, 5, 24, 0, 2, 0, 0},    // no robot left: lost despite natives
      {clPirate, 24, 0, 24, 2, 0, 24, 1},
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    b.Classe(1, c.classe);
    d.M(1).Proprio = 1;
    d.M(1).Robot = static_cast<uint16_t>(c.robots);
    d.M(1).Pop = static_cast<uint16_t>(c.pop);
    b.Ordre(6, 1, 1, {1, c.q});
    b.Lance<TEvalContructionIndustrie>();
    EXPECT_EQ(b.Erreur(6, 0), c.code) << c.robots << " " << c.q;
    EXPECT_EQ(d.M(1).Ind, c.ind) << c.robots << " " << c.q;
    EXPECT_EQ(d.M(1).Robot, c.robotsReste) << c.robots << " " << c.q;
    EXPECT_EQ(d.M(1).Proprio, c.proprio) << c.robots << " " << c.q;
  }
}

// The VI test reuses CasCout with libre holding the world's VI.
TEST(TransfoVIInd, VIParIndustrieSelonLaClasse) {
  const CasCout cas[] = {
      // libre stands for the VI of the world here
      {clEmpereur, 10, 2, 0, 2, 2},
      {clEmpereur, 10, 3, 7, 2, 2},
      {clMissionnaire, 10, 2, 0, 2, 0},
      {clMarchand, 10, 2, 7, 1, 4},
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    b.Classe(1, c.classe);
    d.M(1).Proprio = 1;
    d.M(1).VI = static_cast<uint16_t>(c.libre);
    d.ME(1).IndLibre = 3;
    b.Ordre(7, 0, 1, {1, c.q});
    b.Ordre(7, 0, 2, {1, 1});
    b.Lance<TEvalTransfoVIInd>();
    EXPECT_EQ(b.Erreur(7, 0), c.code) << c.classe << " " << c.q;
    EXPECT_EQ(b.Erreur(7, 1), 4);
    EXPECT_EQ(d.M(1).Ind, c.construits) << c.classe << " " << c.q;
    EXPECT_EQ(d.M(1).VI, c.libreApres) << c.classe << " " << c.q;
    // VI conversions spend no production units.
    EXPECT_EQ(d.ME(1).IndLibre, 3);
  }
}

// ---- Through the whole evaluation ----

TEST(ConstructionEvaluee, OrdresDuTour) {
  Banc b(2, 5, 5);
  TOrbData& d = b.D();
  d.SetTour(3);
  d.SetNoJou(1);
  d.Seed = 0;
  b.Classe(1, clEmpereur);
  d.M(1).Proprio = 1;
  d.M(1).Pop = 25;
  d.M(1).MaxPop = 30;
  d.M(1).MP = 30;
  d.M(1).VI = 4;
  d.ME(1).IndLibre = 22;
  d.F(1).Proprio = 1;
  d.F(1).Localisation = 1;
  d.Par.TechClasse[tRAD][clEmpereur] = 5;
  // Ships, spies and technology come first (8 units), then the population
  // limit (3), then 2 industries (8 units of the 12 asked), then the VI.
  const std::vector<std::string> lignes = {"M_1 C 3 I",   "M_1 C 2 VC F_1", "M_1 C 1 E CM",
                                           "M_1 C 3 P",   "M_1 C 2 RAD",    "VI M_1 C 1 I",
                                           "M_1 C 3 VP"};
  // The turn spends 8 + 3 + 8 of the 22 units, leaving 3, and the same 19 units come out of MP: 30
  // becomes 11.
  auto r = EvalueDonnees(d, lignes, 9, true);
  EXPECT_EQ(r->F(1).NbVC, 2);
  EXPECT_EQ(r->jou(1).RADreste, 2u);
  EXPECT_EQ(r->M(1).VP, 3);
  EXPECT_EQ(r->M(1).MaxPop, 33);
  // Two industries come from units and a third from the 4 VI an Empereur needs per industry, which
  // leaves VI at 0.
  EXPECT_EQ(r->M(1).Ind, 3);
  EXPECT_EQ(r->M(1).VI, 0);
  EXPECT_EQ(r->ME(1).IndLibre, 3);
  EXPECT_EQ(r->ME(1).PopLibre, 6);
  EXPECT_EQ(r->M(1).MP, 11);
  const TListeOrdres& o = r->Ordres();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(o.GetOrdre(toConstruction, i).Erreur, 0) << i;
  EXPECT_EQ(o.GetOrdre(toLimitePopulation, 0).Erreur, 0);
  EXPECT_EQ(o.GetOrdre(toConstructionIndustrie, 0).Erreur, errPasAssezIndustries);
  EXPECT_EQ(o.GetOrdre(toTransfoVIInd, 0).Erreur, 0);
}

}  // namespace
}  // namespace orb
