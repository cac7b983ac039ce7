#include "eval/evalcombat.h"

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

constexpr int Combat = toCombat;

// The orders' intent alone, without the fights that follow.
class SansResolution : public TEvalCombat {
public:
  using TEvalCombat::TEvalCombat;

protected:
  void Finalise() override {}
};

// Players at full strength: CA and CD 100 make every coefficient 1.
void Joueurs(TOrbData& d) {
  for (int j = 1; j <= d.NbJou(); ++j) {
    TJoueur& p = d.jou(j);
    p.CA = 100;
    p.CD = 100;
    p.CAR = 1;
    p.DEP = 7;
    p.Classe = clEmpereur;
  }
}

void Flotte(TOrbData& d, int f, int proprio, int monde, int vc, int vt = 0) {
  TFlotte& fl = d.F(f);
  fl.Proprio = static_cast<uint8_t>(proprio);
  fl.Localisation = static_cast<uint16_t>(monde);
  fl.NbVC = static_cast<uint16_t>(vc);
  fl.NbVT = static_cast<uint16_t>(vt);
}

// ---- Recording the orders ----

struct CasOrdre {
  int stype, auteur;
  std::initializer_list<int> nombres;
  int code;
  int tirIndustries = 1;
  bool bombesInterdites = false;
};

// World 1 (player 1: 4 VP, no VI) links to 2; world 2 (player 1: 3 VI, no
// VP). Fleets: 1 (player 1, 2 VC) and 2 (player 2) on 1, 3 (player 2) on 3,
// 4 (player 1, no ship) on 1, 6 (player 1) on 1 already firing.
class Ordres : public ::testing::Test {
protected:
  Banc b;
  void SetUp() override {
    TOrbData& d = b.D();
    Joueurs(d);
    d.AjouteConnexion({1, 2}, true);
    d.M(1).Proprio = 1;
    d.M(1).VP = 4;
    d.M(2).Proprio = 1;
    d.M(2).VI = 3;
    d.M(3).Proprio = 2;
    Flotte(d, 1, 1, 1, 2);
    Flotte(d, 2, 2, 1, 3);
    Flotte(d, 3, 2, 3, 1);
    Flotte(d, 4, 1, 1, 0);
    Flotte(d, 6, 1, 1, 1);
    d.FE(6).OrdrExcl = TEvalCombat::xFlotte;
  }
};

TEST_F(Ordres, LesVerificationsDansLOrdre) {
  const CasOrdre cas[] = {
      {1, 2, {1}, 4},          // not the author's world
      {2, 1, {2}, 8},          // no VP
      {3, 1, {1, 2}, 7},       // no VI
      {4, 1, {1, 3}, 11},      // the fleet is elsewhere
      {4, 1, {1, 2}, 0},       //
      {131, 1, {2, 3}, 11},    //
      {5, 1, {1}, 52, 0},      // fire at industries forbidden
      {5, 1, {1}, 0, 1},       //
      {5, 1, {1}, 52, 2},      // 2: not on a teammate's world (one's own)
      {5, 2, {2}, 0, 2},       //
      {6, 2, {1}, 5},          // not the author's fleet
      {6, 1, {6}, 20},         // already an exclusive order
      {7, 1, {4}, 0},          // firing needs no ship to be recorded
      {8, 1, {1, 3}, 11},      // the target is elsewhere
      {9, 1, {1}, 52, 1, true},
      {9, 1, {1}, 22},         // no bomb on board
      {10, 1, {1, 2}, 2},      // not a Robotron
      {11, 1, {1, 3}, 6},      // 1 is not linked to 3
      {11, 2, {1, 2}, 5},      //
      {11, 1, {6, 2}, 20},     //
      {11, 1, {4, 2}, 10},     // no ship
      {11, 1, {1, 2, 5}, 0},   // only the first world is checked here
  };
  for (const auto& c : cas) {
    Banc b2;
    b.Data->AssignTo(*b2.Data);
    b2.D().TirIndustries = c.tirIndustries;
    b2.D().BombesInterdites = c.bombesInterdites;
    b2.Ordre(Combat, c.stype, c.auteur, c.nombres);
    b2.Lance<SansResolution>();
    EXPECT_EQ(b2.Erreur(Combat, 0), c.code) << c.stype << " " << *c.nombres.begin();
  }
}

TEST_F(Ordres, CeQuiEstNote) {
  TOrbData& d = b.D();
  d.M(3).Proprio = 2;
  Flotte(d, 7, 1, 3, 5);
  d.SetTransporteBombe(7, true);
  Flotte(d, 8, 1, 3, 1);
  Flotte(d, 9, 1, 1, 1);
  b.Ordre(Combat, 1, 1, {1});      // VP of 1 at the converts
  b.Ordre(Combat, 2, 1, {1});      // the VP have already an order
  b.Ordre(Combat, 131, 1, {2, 2});  // VI of 2: fleet 2 is not there
  b.Ordre(Combat, 8, 1, {1, 2});
  b.Ordre(Combat, 6, 1, {1});      // fleet 1 has already fired
  b.Ordre(Combat, 9, 1, {7});
  b.Ordre(Combat, 134, 1, {8});    // conditional fire at the population of 3
  b.Ordre(Combat, 133, 1, {9});    // industries forbidden, the fleet is marked all the same
  b.Ordre(Combat, 11, 1, {9, 2});  // so it cannot move
  d.TirIndustries = 0;
  b.Lance<SansResolution>();
  EXPECT_EQ(b.Erreur(Combat, 0), 0);
  EXPECT_EQ(b.Erreur(Combat, 1), 19);
  EXPECT_EQ(b.Erreur(Combat, 2), 11);
  EXPECT_EQ(b.Erreur(Combat, 4), 20);
  EXPECT_EQ(b.Erreur(Combat, 7), 52);
  EXPECT_EQ(b.Erreur(Combat, 8), 20);
  EXPECT_EQ(d.ME(1).ActionVP, 1);
  EXPECT_EQ(d.ME(2).ActionVI, 0);
  EXPECT_EQ(d.FE(1).OrdrExcl, 1);
  EXPECT_EQ(d.FE(1).Cible, 2);
  EXPECT_EQ(d.FE(1).Victime, 2);
  EXPECT_EQ(d.FE(7).OrdrExcl, 6);
  EXPECT_EQ(d.FE(7).Victime, 2);
  EXPECT_EQ(d.FE(8).OrdrExcl, 3 + 128);
  EXPECT_EQ(d.FE(8).Victime, 2);
  EXPECT_EQ(d.FE(9).OrdrExcl, 128);
}

TEST_F(Ordres, UnDebarquementLimiteAuxVC) {
  TOrbData& d = b.D();
  d.jou(1).Classe = clRobotron;
  b.Ordre(Combat, 10, 1, {1, 5});  // 2 VC carry 4 robots
  b.Ordre(Combat, 10, 1, {4, 1});  // no VC: nothing lands
  b.Lance<SansResolution>();
  EXPECT_EQ(b.Erreur(Combat, 0), 10);
  EXPECT_EQ(d.FE(1).OrdrExcl, 5);
  EXPECT_EQ(d.FE(1).NbRob, 4);
  EXPECT_EQ(b.Erreur(Combat, 1), 10);
  EXPECT_EQ(d.FE(4).OrdrExcl, 0);
}

// ---- Coefficients ----

TEST(Coefficients, VueDUnJoueurEtJihad) {
  Banc b;
  TOrbData& d = b.D();
  Joueurs(d);
  d.jou(2).ATT = 0;
  d.jou(2).DEF = 0;
  d.jou(2).CA = 80;
  d.jou(2).CD = 50;
  d.jou(3).Classe = clMissionnaire;
  d.jou(3).Jihad = 2;
  d.jou(3).ATT = 3;
  d.jou(3).CA = 61;
  Flotte(d, 1, 2, 1, 4);
  Flotte(d, 2, 3, 1, 4);
  Flotte(d, 3, 0, 1, 4);
  d.F(1).MP = 2;  // half its hold
  TEvalCombat c(d, *b.OldData, b.Ordres, b.Alea);
  // The referee sees every player's real capacities.
  EXPECT_DOUBLE_EQ(c.CoefAttaqueFlotte(1, 1), 0.8);
  EXPECT_DOUBLE_EQ(c.CoefDefenseFlotte(1), 0.5 * 1.5);
  EXPECT_DOUBLE_EQ(c.CoefAttaqueFlotte(2, 1), 0.61);
  EXPECT_DOUBLE_EQ(c.CoefAttaqueFlotte(2, 2), 0.89);  // level 7 against the jihad: 88.6
  EXPECT_DOUBLE_EQ(c.CoefAttaqueFlotte(3, 2), 0.5);
  EXPECT_DOUBLE_EQ(c.CoefDefenseFlotte(3), 1);
  EXPECT_DOUBLE_EQ(c.PuissanceFeu(2, 1), 0.61 * 4);
  // Player 1's view knows nothing of player 2's weapons.
  d.SetNoJou(1);
  EXPECT_DOUBLE_EQ(c.CoefAttaqueFlotte(1, 1), 0);
  EXPECT_DOUBLE_EQ(c.CoefDefenseFlotte(1), 1);
  d.M(1).Proprio = 2;
  EXPECT_DOUBLE_EQ(c.CoefDefenseMonde(1), 1);
  d.SetNoJou(2);
  EXPECT_DOUBLE_EQ(c.CoefAttaqueFlotte(1, 1), 0.8);
  EXPECT_DOUBLE_EQ(c.CoefDefenseMonde(1), 0.5);
  // A moving fleet defends at half strength; VT at 0.7 whatever the level.
  d.SetNoJou(0);
  Flotte(d, 4, 1, 1, 2, 2);
  d.FE(4).OrdrExcl = TEvalCombat::xMouvement;
  EXPECT_DOUBLE_EQ(c.CoefDefenseFlotte(4), (2 + 1.4) / 4 / 2);
  // VT of a player without cargo level carry nothing: no division by zero.
  Flotte(d, 5, 1, 1, 0, 3);
  d.jou(1).CAR = 0;
  EXPECT_DOUBLE_EQ(c.CoefDefenseFlotte(5), 0.7);
}

TEST(Coefficients, PerteVaisseaux) {
  Banc b;
  TOrbData& d = b.D();
  Joueurs(d);
  Flotte(d, 1, 1, 1, 3, 4);
  TEvalCombat c(d, *b.OldData, b.Ordres, b.Alea);
  c.PerteVaisseaux(1, 5);  // VC first
  EXPECT_EQ(d.F(1).NbVC, 0);
  EXPECT_EQ(d.F(1).NbVT, 2);
  EXPECT_EQ(d.F(1).Proprio, 1);
  c.PerteVaisseaux(1, 3);
  EXPECT_EQ(d.F(1).NbVT, 0);
  EXPECT_EQ(d.F(1).Proprio, 0);
}

// ---- Fire ----

// World 1 belongs to player 1, world 3 to player 2; fleet 1 (player 1) and
// fleet 2 (player 2) stand on both worlds' orbits as each case places them.
class Tirs : public ::testing::Test {
protected:
  Banc b;
  void SetUp() override {
    TOrbData& d = b.D();
    Joueurs(d);
    d.M(1).Proprio = 1;
    d.M(1).Pop = 10;
    d.M(3).Proprio = 2;
    d.M(3).Pop = 10;
  }
};

struct CasTirVP {
  int action;
  int vp, pop, conv, robot;
  int pop2, conv2, robot2;
  int tuees;
};

TEST_F(Tirs, LesVPTirentSurLeurPropreMonde) {
  const CasTirVP cas[] = {
      {1, 5, 10, 3, 0, 7, 0, 0, 3},  // at most all the converts
      {1, 2, 10, 3, 0, 8, 1, 0, 2},  //
      {2, 3, 10, 8, 0, 8, 8, 0, 2},  // the natives only
      {2, 3, 0, 0, 5, 0, 0, 2, 0},   // no population: the robots
  };
  for (const auto& c : cas) {
    Banc b2;
    b.Data->AssignTo(*b2.Data);
    TOrbData& d = b2.D();
    TMonde& w = d.M(1);
    w.VP = static_cast<uint16_t>(c.vp);
    w.Pop = static_cast<uint16_t>(c.pop);
    w.Conv = static_cast<uint16_t>(c.conv);
    w.Robot = static_cast<uint16_t>(c.robot);
    w.ProprConv = 2;
    b2.Classe(2, clMissionnaire);
    b2.Ordre(Combat, c.action, 1, {1});
    b2.Lance<TEvalCombat>();
    EXPECT_EQ(w.Pop, c.pop2) << c.action << " " << c.vp;
    EXPECT_EQ(w.Conv, c.conv2);
    EXPECT_EQ(w.Robot, c.robot2);
    EXPECT_EQ(w.ProprConv, c.conv2 > 0 ? 2 : 0);
    EXPECT_EQ(d.jou(1).PopTuees, static_cast<uint64_t>(c.tuees));
    EXPECT_EQ(d.ME(1).PopMoins + d.ME(1).ConvMoins, c.tuees);
    // Converts killed: martyrs for the missionary, a loss for the killer.
    const int martyrs = c.action == 1 ? c.tuees : 0;
    EXPECT_EQ(d.jou(2).Score, 2 * martyrs);
    EXPECT_EQ(d.jou(1).Score, -c.tuees);
  }
}

TEST_F(Tirs, MondeEtFlottesSurDesFlottes) {
  TOrbData& d = b.D();
  b.Classe(1, clRobotron);
  d.M(1).VP = 4;
  d.M(1).VI = 1;
  d.jou(2).CD = 50;
  Flotte(d, 1, 1, 1, 4, 2);   // fires 4 + 0.6
  Flotte(d, 2, 2, 1, 20);     // target: 10 MP in a hold of 20
  d.F(2).MP = 10;
  b.Ordre(Combat, 4, 1, {1, 2});
  b.Ordre(Combat, 3, 1, {1, 2});
  b.Ordre(Combat, 8, 1, {1, 2});
  b.Lance<TEvalCombat>();
  // Defence 0.5 x 1.5 = 0.75: VP 3, VI 1, fleet ceil(5 x 0.75) = 4.
  EXPECT_EQ(d.FE(2).VaisMoins, 8);
  EXPECT_EQ(d.F(2).NbVC, 12);
  EXPECT_EQ(d.jou(1).Score, 16);
  EXPECT_EQ(d.ME(1).ActionVP, 3);
  EXPECT_EQ(d.ME(1).ActionVI, 3);
}

TEST_F(Tirs, UneFlotteSurUnMonde) {
  struct Cas {
    int vi, vp;
    int vi2, vp2;
  };
  const Cas cas[] = {
      {1, 6, 0, 2},  // half of 5 is more than the VI: all the VI, the rest on the VP
      {4, 1, 0, 0},  // the VP take one, the VI the other four
      {9, 9, 7, 6},  // 2 on the VI, 3 on the VP
  };
  for (const auto& c : cas) {
    Banc b2;
    b.Data->AssignTo(*b2.Data);
    TOrbData& d = b2.D();
    d.M(3).VI = static_cast<uint16_t>(c.vi);
    d.M(3).VP = static_cast<uint16_t>(c.vp);
    Flotte(d, 1, 1, 3, 5);
    b2.Ordre(Combat, 7, 1, {1});
    b2.Lance<TEvalCombat>();
    EXPECT_EQ(d.M(3).VI, c.vi2) << c.vi << " " << c.vp;
    EXPECT_EQ(d.M(3).VP, c.vp2) << c.vi << " " << c.vp;
  }
}

TEST_F(Tirs, SurLaPopulationEtLesIndustries) {
  TOrbData& d = b.D();
  b.Classe(1, clRobotron);
  b.Classe(3, clMissionnaire);
  d.TirIndustries = 1;
  d.jou(2).CD = 50;
  d.M(3).VP = 1;
  d.M(3).Conv = 5;
  d.M(3).ProprConv = 3;
  d.M(3).VI = 2;
  d.M(3).Ind = 10;
  Flotte(d, 1, 1, 3, 6);
  Flotte(d, 2, 1, 3, 7);
  b.Ordre(Combat, 6, 1, {1});
  b.Ordre(Combat, 5, 1, {2});
  b.Lance<TEvalCombat>();
  TMonde& w = d.M(3);
  // 6 shots x 0.5 = 3: one VP, then two inhabitants; draws 0.0000 <= 5/10
  // and 0.0314 <= 4/9 kill converts.
  EXPECT_EQ(w.VP, 0);
  EXPECT_EQ(w.Pop, 8);
  EXPECT_EQ(w.Conv, 3);
  EXPECT_EQ(d.ME(3).PopMoins, 2);
  EXPECT_EQ(d.jou(1).PopTuees, 2u);
  EXPECT_EQ(d.jou(3).Score, 4);
  // ceil(7 x 0.5) = 4: the two VI, then two industries.
  EXPECT_EQ(w.VI, 0);
  EXPECT_EQ(w.Ind, 8);
  // Robotron: 2 a ship (VP 1), 2 a killed (2), 2 an industry and a VI (4).
  EXPECT_EQ(d.jou(1).Score, 2 + 4 + 8);
}

TEST_F(Tirs, OrdresConditionnels) {
  for (const bool menace : {false, true}) {
    Banc b2;
    b.Data->AssignTo(*b2.Data);
    TOrbData& d = b2.D();
    d.M(1).VP = 2;
    Flotte(d, 1, 1, 1, 3);
    Flotte(d, 2, 2, 1, 10);
    Flotte(d, 3, 2, 1, 1);
    b2.Ordre(Combat, 132, 1, {1, 2});  // VP M_1 ? F_2
    b2.Ordre(Combat, 136, 1, {1, 2});  // F_1 ? F_2
    if (menace) b2.Ordre(Combat, 7, 2, {3});  // fleet 3 of player 2 fires at world 1
    b2.Lance<TEvalCombat>();
    // Fleet 3: ceil(1 x 1) = 1 on the VP of 1.
    EXPECT_EQ(d.F(2).NbVC, menace ? 10 - 2 - 3 : 10);
    EXPECT_EQ(d.ME(1).ActionVP, menace ? 3 : 0);
    EXPECT_EQ(d.FE(1).OrdrExcl, menace ? 1 : 0);
    EXPECT_EQ(d.M(1).VP, menace ? 1 : 2);
  }
}

// A conditional fire at the population answers any order aimed at its
// author, even a conditional one; a conditional fire at the world does not.
TEST_F(Tirs, ConditionnelSurLaPopulation) {
  for (const int stype : {134, 135}) {
    Banc b2;
    b.Data->AssignTo(*b2.Data);
    TOrbData& d = b2.D();
    Flotte(d, 1, 1, 3, 4);
    Flotte(d, 2, 2, 3, 1);
    b2.Ordre(Combat, 136, 2, {2, 1});  // F_2 ? F_1, never set off
    b2.Ordre(Combat, stype, 1, {1});
    b2.Lance<TEvalCombat>();
    const bool tire = stype == 134;
    EXPECT_EQ(d.M(3).Pop, tire ? 6 : 10) << stype;
    EXPECT_EQ(d.FE(1).OrdrExcl, tire ? 3 : 0) << stype;
    EXPECT_EQ(d.FE(2).OrdrExcl, 0) << stype;
    EXPECT_EQ(d.F(1).NbVC, 4) << stype;
  }
}

// ---- Moves ----

// A line of worlds 1-2-3-4-5; world 6 (TN) hangs on 1. Fleet 1 (player 1,
// 10 VC) leaves from 1.
class Mouvements : public ::testing::Test {
protected:
  Banc b{5};
  void SetUp() override {
    TOrbData& d = b.D();
    Joueurs(d);
    for (int m = 1; m < 5; ++m) d.AjouteConnexion({m, m + 1}, true);
    d.AjouteConnexion({1, 6}, true);
    d.AjouteConnexion({7, 8}, true);
    d.SetTN(6, true);
    for (int m = 1; m <= 6; ++m) d.SetAVuConnect(m, 4, true);
    Flotte(d, 1, 1, 1, 10);
  }
  void Lance() {
    b.Data->AssignTo(*b.OldData);
    b.Lance<TEvalCombat>();
  }
};

TEST_F(Mouvements, LeDEPLimiteLesSauts) {
  TOrbData& d = b.D();
  d.jou(1).DEP = 2;
  b.Ordre(Combat, 11, 1, {1, 2, 3, 4, 5});
  Lance();
  EXPECT_EQ(b.Erreur(Combat, 0), 38);
  EXPECT_EQ(d.F(1).Localisation, 3);
  EXPECT_EQ(d.FE(1).Chemin[1], 1);
  EXPECT_EQ(d.FE(1).Chemin[2], 2);
  EXPECT_EQ(d.FE(1).Chemin[3], 3);
  EXPECT_EQ(d.FE(1).Chemin[4], 0);
  EXPECT_TRUE(d.EstConnu(2, 1));
  EXPECT_TRUE(d.EstConnu(3, 1));
  EXPECT_FALSE(d.EstConnu(4, 1));
}

TEST_F(Mouvements, ErreursEnRoute) {
  struct Cas {
    std::initializer_list<int> route;
    int code, arrivee;
  };
  const Cas cas[] = {
      {{1, 2, 4, 5}, 6, 2},  // 2 is not linked to 4: the rest is skipped
      {{1, 2, 3}, 0, 3},
  };
  for (const auto& c : cas) {
    Banc b2;
    b.Data->AssignTo(*b2.Data);
    b2.Data->AssignTo(*b2.OldData);
    b2.Ordre(Combat, 11, 1, c.route);
    b2.Lance<TEvalCombat>();
    EXPECT_EQ(b2.Erreur(Combat, 0), c.code);
    EXPECT_EQ(b2.D().F(1).Localisation, c.arrivee);
  }
}

TEST_F(Mouvements, ConnexionInconnueDeTous) {
  TOrbData& d = b.D();
  Flotte(d, 2, 1, 7, 3);
  Banc b2;
  d.AssignTo(*b2.Data);
  b.Ordre(Combat, 11, 1, {2, 8});
  Lance();
  EXPECT_EQ(b.Erreur(Combat, 0), 51);
  EXPECT_EQ(d.F(2).Localisation, 7);

  // A simulation does not ask for it.
  b2.Ordre(Combat, 11, 1, {2, 8});
  TEvalCombat etape(*b2.Data, *b2.OldData, b2.Ordres, b2.Alea);
  etape.Partage(true, *b2.MPDech, *b2.Embuscade, b2.Contact, b2.Espions);
  etape.EvalueOrdres();
  EXPECT_EQ(b2.Erreur(Combat, 0), 0);
  EXPECT_EQ(b2.D().F(2).Localisation, 8);
}

TEST_F(Mouvements, TirsDePassage) {
  TOrbData& d = b.D();
  d.jou(1).DEP = 3;
  b.Classe(2, clRobotron);
  b.Classe(3, clRobotron);
  d.M(1).Proprio = 2;  // the starting world never fires
  d.M(1).VP = 5;
  d.M(2).Proprio = 2;
  d.M(2).VP = 1;
  Flotte(d, 9, 2, 1, 5);  // on the starting world
  Flotte(d, 2, 3, 2, 1);  // fires: 2 ships
  Flotte(d, 3, 3, 2, 5);  // at peace
  d.SetPaix(3, true);
  Flotte(d, 4, 4, 3, 5);  // gave up passage fire on 3
  (*b.Embuscade)[3] = BitJou(4);
  Flotte(d, 5, 5, 3, 5);  // allied to the mover
  d.DeclareAllie(5, 1);
  Flotte(d, 6, 2, 3, 5);  // busy with a gift
  d.FE(6).OrdrExcl = TEvalCombat::xCadeau;
  Flotte(d, 7, 2, 3, 1);  // fires: 2 ships
  Flotte(d, 8, 2, 4, 5);  // on the last world: no fire
  b.Ordre(Combat, 11, 1, {1, 2, 3, 4});
  Lance();
  EXPECT_EQ(b.Erreur(Combat, 0), 0);
  // Each shooter: ceil(ceil(2 x 1) x 0.5 x 2) = 2.
  EXPECT_EQ(d.F(1).Localisation, 4);
  EXPECT_EQ(d.F(1).NbVC, 10 - 2 - 2 - 2);
  EXPECT_EQ(d.ME(2).ActionVP, 4);
  EXPECT_EQ(d.ME(1).ActionVP, 0);
  for (int g : {2, 7}) EXPECT_TRUE(d.isFlotteEmbuscade(g)) << g;
  for (int g : {3, 4, 5, 6, 8, 9}) EXPECT_FALSE(d.isFlotteEmbuscade(g)) << g;
  EXPECT_EQ(d.jou(2).Score, 2 * 4);
  EXPECT_EQ(d.jou(3).Score, 2 * 2);
}

TEST_F(Mouvements, UneFlotteDetruiteEnRoute) {
  TOrbData& d = b.D();
  Flotte(d, 2, 2, 2, 20);
  b.Ordre(Combat, 11, 1, {1, 2, 3, 4});
  Lance();
  EXPECT_EQ(b.Erreur(Combat, 0), 10);
  EXPECT_EQ(d.F(1).Localisation, 2);
  // Never more shots than ships: the empty fleet keeps its owner.
  EXPECT_EQ(d.F(1).NbVC, 0);
  EXPECT_EQ(d.F(1).Proprio, 1);
}

TEST_F(Mouvements, UnMondeTNRejetteLaFlotte) {
  TOrbData& d = b.D();
  d.F(1).NbVC = 50;
  b.Ordre(Combat, 11, 1, {1, 6, 1, 2});
  Lance();
  // Draws: world 0 + 1 = 1 (not TN), then 3: round(50 x 4 / 100) = 2 lost;
  // the rest of the route is dropped without complaint.
  EXPECT_EQ(b.Erreur(Combat, 0), 0);
  EXPECT_EQ(d.F(1).Localisation, 1);
  EXPECT_EQ(d.F(1).NbVC, 48);
  EXPECT_EQ(d.FE(1).Chemin[2], 6);
  EXPECT_EQ(d.FE(1).Chemin[3], 0);
}

TEST_F(Mouvements, LesPertesDuTirAvantLeDepart) {
  TOrbData& d = b.D();
  d.M(1).Proprio = 2;
  d.M(1).VP = 3;
  b.Ordre(Combat, 4, 2, {1, 1});
  b.Ordre(Combat, 11, 1, {1, 2});
  Lance();
  // Moving: defence 0.5, so ceil(3 x 0.5) = 2 lost before leaving.
  EXPECT_EQ(d.F(1).Localisation, 2);
  EXPECT_EQ(d.F(1).NbVC, 8);
  EXPECT_EQ(d.FE(1).VaisMoins, 0);
}

// ---- Robots and bombs ----

TEST(Robots, CombatsSurLeMonde) {
  struct Cas {
    int pop, robots, proprio;
    int proprio2, pop2, robot2, popMoins, robMoins;
  };
  const Cas cas[] = {
      {40, 12, 2, 1, 0, 2, 40, 10},  // 10 < 12: the robots win with 2 left
      {40, 8, 2, 2, 8, 0, 32, 8},    // the population wins
      {8, 2, 2, 0, 0, 0, 8, 2},      // even: nobody keeps the world
      {0, 4, 0, 1, 0, 4, 0, 0},      // an empty world
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    Joueurs(d);
    b.Classe(1, clRobotron);
    d.M(3).Proprio = static_cast<uint16_t>(c.proprio);
    d.M(3).Pop = static_cast<uint16_t>(c.pop);
    d.M(3).Duree = 5;
    d.ME(3).AncienProprio = static_cast<uint16_t>(c.proprio);
    Flotte(d, 1, 1, 3, 10);
    b.Ordre(Combat, 10, 1, {1, c.robots});
    b.Lance<TEvalCombat>();
    const TMonde& w = d.M(3);
    EXPECT_EQ(w.Proprio, c.proprio2) << c.pop << " " << c.robots;
    EXPECT_EQ(w.Pop, c.pop2) << c.pop << " " << c.robots;
    EXPECT_EQ(w.Robot, c.robot2) << c.pop << " " << c.robots;
    EXPECT_EQ(d.ME(3).PopMoins, c.popMoins) << c.pop << " " << c.robots;
    EXPECT_EQ(d.ME(3).RobMoins, c.robMoins) << c.pop << " " << c.robots;
    EXPECT_EQ(d.IsCapture(3), c.proprio2 == 1 && c.proprio != 1);
    EXPECT_EQ(w.Duree, d.IsCapture(3) ? 0 : 5);
    // Two robots a VC.
    EXPECT_EQ(d.F(1).NbVC, 10 - c.robots / 2);
  }
}

// Player 1 is a Robotron; the others are at full strength.
class Robotron : public ::testing::Test {
protected:
  Banc b;
  TOrbData& d = b.D();
  void SetUp() override {
    Joueurs(d);
    b.Classe(1, clRobotron);
  }
};

TEST_F(Robotron, PointsDeLaConquete) {
  d.M(3).Proprio = 2;
  d.M(3).Pop = 40;
  Flotte(d, 1, 1, 3, 10);
  b.Ordre(Combat, 10, 1, {1, 12});
  b.Lance<TEvalCombat>();
  // All 40 killed count for the only landing player; its kill count takes
  // the robots it has left: 40 x 2 / 12.
  EXPECT_EQ(d.jou(1).Score, 80);
  EXPECT_EQ(d.jou(1).PopTuees, 6u);
}

TEST_F(Robotron, LesVaisseauxPerdusPerdentLeursRobots) {
  d.M(3).Proprio = 2;
  d.M(3).VP = 2;
  d.M(3).Pop = 40;
  Flotte(d, 1, 1, 3, 4);
  b.Ordre(Combat, 10, 1, {1, 7});
  b.Ordre(Combat, 4, 2, {3, 1});
  b.Lance<TEvalCombat>();
  // 2 ships shot down: 3 robots land and use 2 more ships.
  EXPECT_EQ(d.FE(1).NbRob, 3);
  EXPECT_EQ(d.FE(1).VaisMoins, 4);
  EXPECT_EQ(d.F(1).NbVC, 0);
  EXPECT_EQ(d.M(3).Pop, 28);
}

TEST_F(Robotron, UnMondeDisputeParDeuxJoueurs) {
  b.Classe(2, clRobotron);
  d.M(3).Proprio = 3;
  d.M(3).Pop = 4;
  Flotte(d, 1, 1, 3, 5);
  Flotte(d, 2, 2, 3, 5);
  b.Ordre(Combat, 10, 1, {1, 6});
  b.Ordre(Combat, 10, 2, {2, 6});
  b.Lance<TEvalCombat>();
  EXPECT_EQ(d.M(3).Proprio, 0);
  EXPECT_EQ(d.M(3).Robot, 0);
  EXPECT_EQ(d.M(3).Pop, 0);
  EXPECT_EQ(d.ME(3).RobMoins, 12);
}

TEST_F(Robotron, UneBombeNeLaisseQueSaMarque) {
  TMonde& w = d.M(5);
  w.Proprio = 2;
  w.Pop = 10;
  w.MaxPop = 50;
  w.VP = 2;
  w.VI = 3;
  w.Ind = 5;
  w.MP = 7;
  w.PlusMP = 4;
  w.Duree = 9;
  d.SetNbPi(5, 2);
  Flotte(d, 1, 1, 5, 1);
  d.SetTransporteBombe(1, true);
  b.Ordre(Combat, 9, 1, {1});
  b.Lance<TEvalCombat>();
  EXPECT_EQ(w.Statut, 0x80);
  EXPECT_EQ(w, [] {
    TMonde v;
    v.Statut = 0x80;
    return v;
  }());
  EXPECT_FALSE(d.isTransporteBombe(1));
  EXPECT_EQ(d.ME(5).PopMoins, 10);
  EXPECT_EQ(d.jou(1).PopTuees, 10u);
  // Robotron: 2 x 10 killed, 2 x 5 ships, 2 x 5 industries, 200 for the bomb.
  EXPECT_EQ(d.jou(1).Score, 20 + 10 + 10 + 200);
}

// ---- Through the whole turn ----

TEST(CombatComplet, UnTourAvecChaqueSorteDOrdre) {
  TOrbData d;
  d.Par.NbJou = 2;
  d.Par.NbMonde = 4;
  d.Par.NbFlotte = 6;
  d.SetNomPartie("ESS");
  d.Seed = 0;
  for (int j = 1; j <= 2; ++j) {
    d.jou(j).Pseudo = "J" + std::to_string(j);
    d.jou(j).Equipe.Add(std::to_string(j));
  }
  Joueurs(d);
  d.jou(2).Classe = clRobotron;
  d.AjouteConnexion({1, 2}, true);
  d.AjouteConnexion({2, 3}, true);
  d.M(1).Proprio = 1;
  d.M(1).Pop = 20;
  d.M(1).MaxPop = 20;
  d.M(1).VP = 3;
  d.M(2).Proprio = 2;
  d.M(2).Pop = 12;
  d.M(2).MaxPop = 12;
  d.M(4).Proprio = 1;
  d.M(4).Pop = 10;
  d.M(4).MaxPop = 10;
  Flotte(d, 1, 1, 1, 6);  // moves 1 -> 2 -> 3
  Flotte(d, 2, 2, 1, 5);  // target of the VP of 1 and of fleet 3
  Flotte(d, 3, 1, 1, 2);
  Flotte(d, 4, 2, 2, 4);  // lands 8 robots on its own world
  Flotte(d, 5, 2, 4, 1);  // bombs world 4
  d.SetTransporteBombe(5, true);
  const std::vector<std::string> lignes = {
      "@Begin Player 01", "F_1 M_2 M_3", "VP M_1 * F_2", "F_3 * F_2", "@End",
      "@Begin Player 02", "F_4 T 8 R",   "F_5 L BOMBE",  "@End",
  };
  auto r = EvalueDonnees(d, lignes, 14, true);
  const TListeOrdres& o = r->Ordres();
  ASSERT_EQ(o.Count(Combat), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(o.GetOrdre(Combat, i).Erreur, 0) << i;
  // Fleet 4 of player 2 did not fire (it landed robots): fleet 1 crosses 2 unharmed.
  EXPECT_EQ(r->F(1).Localisation, 3);
  EXPECT_EQ(r->F(1).NbVC, 6);
  // 3 by the VP, 2 by fleet 3.
  EXPECT_EQ(r->F(2).NbVC, 0);
  // 8 robots against 12 inhabitants of player 2's own world: P4 = 3 < 8.
  EXPECT_EQ(r->M(2).Proprio, 2);
  EXPECT_EQ(r->M(2).Pop, 0);
  EXPECT_EQ(r->M(2).Robot, 2 * 5 + 3 - 8);  // 8 - round(8 x 3 / 8) = 5 left
  EXPECT_EQ(r->F(4).NbVC, 0);
  EXPECT_EQ(r->M(4).Statut, 0x80);
  EXPECT_EQ(r->M(4).Proprio, 0);
}

}  // namespace
}  // namespace orb
