#include "eval/evalemigration.h"

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

constexpr int Emi = toEmigration;
enum { eP = 1, eC, eN, eR, dN, dC, dR, dP };

// World 1 (player 1: 50 people of whom 10 converts of player 2, 30 free
// industries) is linked to 2 (empty) and 3 (TN). World 4 (player 2, 20
// people) and world 6 (player 2, empty) are not linked to 1. Fleet 1
// (player 1) lies at 2, fleet 2 (player 1) at 4, fleet 3 (player 1) at 6.
class Emigration : public ::testing::Test {
protected:
  Banc b;
  void SetUp() override {
    TOrbData& d = b.D();
    d.EmigrationSansHasard = true;
    d.AjouteConnexion({1, 2}, true);
    d.AjouteConnexion({1, 3}, true);
    TMonde& w = d.M(1);
    w.Proprio = 1;
    w.Pop = 50;
    w.Conv = 10;
    w.ProprConv = 2;
    w.MP = 100;
    w.MaxPop = 200;
    d.ME(1).IndLibre = 30;
    d.ME(1).PopLibre = 40;
    d.M(2).MaxPop = 100;
    d.SetTN(3, true);
    d.M(4).Proprio = 2;
    d.M(4).Pop = 20;
    d.M(4).MaxPop = 100;
    d.M(6).Proprio = 2;
    d.M(6).MaxPop = 100;
    const int lieux[] = {2, 4, 6};
    for (int f = 1; f <= 3; ++f) b.Flotte(f, 1, lieux[f - 1]).N = 30;
  }
};

TEST_F(Emigration, LesRefus) {
  struct Cas {
    int stype, auteur, a, q, m2;
    int code;
  };
  const Cas cas[] = {
      {eN, 2, 1, 5, 2, 4},   // not the author's world
      {eN, 1, 1, 5, 4, 6},   // not linked
      {dN, 2, 1, 5, 0, 5},   // not the author's fleet
      {dN, 1, 2, 5, 0, 48},  // world 4 is peopled and its owner did not allow it
  };
  for (const auto& c : cas) {
    Banc b2;
    b.Data->AssignTo(*b2.Data);
    b2.Ordre(Emi, c.stype, c.auteur, {c.a, c.q, c.m2});
    b2.Lance<TEvalEmigration>();
    EXPECT_EQ(b2.Erreur(Emi, 0), c.code) << c.stype << " " << c.a;
    EXPECT_TRUE(b2.D().M(1) == b.D().M(1));
    EXPECT_TRUE(b2.D().M(2) == b.D().M(2));
    EXPECT_TRUE(b2.D().M(4) == b.D().M(4));
    EXPECT_EQ(b2.D().F(1).N, 30);
    EXPECT_EQ(b2.D().F(2).N, 30);
    EXPECT_FALSE(b2.D().EstConnu(4, 1));
  }
}

TEST_F(Emigration, LesQuantitesSontPlafonnees) {
  struct Cas {
    int stype, q;
    int code;
    int part;                         // what left world 1
    int pop1, conv1;                  // world 1 afterwards
    int pop2, conv2, proprConv2, proprio2;  // world 2 afterwards
  };
  const Cas cas[] = {
      // 50 people, then 30 free industries; 6 of the 30 are converts.
      {eP, 60, 12, 30, 20, 4, 30, 6, 2, 1},
      // Only 10 converts; they stay player 2's and bring him the world.
      {eC, 20, 13, 10, 40, 0, 10, 10, 2, 2},
      // 40 natives, then 30 free industries.
      {eN, 45, 12, 30, 20, 10, 30, 0, 0, 1},
      {eN, 5, 0, 5, 45, 10, 5, 0, 0, 1},
  };
  for (const auto& c : cas) {
    Banc b2;
    b.Data->AssignTo(*b2.Data);
    b2.Ordre(Emi, c.stype, 1, {1, c.q, 2});
    b2.Lance<TEvalEmigration>();
    const TOrbData& d = b2.D();
    EXPECT_EQ(b2.Erreur(Emi, 0), c.code) << c.stype << " " << c.q;
    EXPECT_EQ(d.M(1).Pop, c.pop1) << c.stype << " " << c.q;
    EXPECT_EQ(d.M(1).Conv, c.conv1) << c.stype << " " << c.q;
    EXPECT_EQ(d.M(1).MP, 100 - c.part) << c.stype << " " << c.q;
    EXPECT_EQ(d.ME(1).IndLibre, 30 - c.part) << c.stype << " " << c.q;
    EXPECT_EQ(d.ME(1).PopLibre, 40 - c.part) << c.stype << " " << c.q;
    EXPECT_EQ(d.M(2).Pop, c.pop2) << c.stype << " " << c.q;
    EXPECT_EQ(d.M(2).Conv, c.conv2) << c.stype << " " << c.q;
    EXPECT_EQ(d.M(2).ProprConv, c.proprConv2) << c.stype << " " << c.q;
    EXPECT_EQ(d.M(2).Proprio, c.proprio2) << c.stype << " " << c.q;
    EXPECT_TRUE(d.IsCapture(2));
    EXPECT_EQ(d.ME(2).AncienProprio, 0);
    EXPECT_EQ(d.ME(2).PopLibre, c.pop2);
    EXPECT_TRUE(d.EstConnu(2, 1));
  }
}

TEST_F(Emigration, DixRobotsPourSix) {
  TOrbData& d = b.D();
  d.M(1).Pop = 0;
  d.M(1).Conv = 0;
  d.M(1).Robot = 6;
  b.Ordre(Emi, eR, 1, {1, 10, 2});
  b.Lance<TEvalEmigration>();
  EXPECT_EQ(b.Erreur(Emi, 0), 30);
  EXPECT_EQ(d.M(1).Robot, 0);
  EXPECT_EQ(d.M(1).MP, 94);
  // Nobody to fight: the six robots hold world 2 for player 1.
  EXPECT_EQ(d.M(2).Robot, 6);
  EXPECT_EQ(d.M(2).Proprio, 1);
  EXPECT_EQ(d.ME(2).RobMoins, 0);
  EXPECT_EQ(d.ME(2).PopLibre, 0);
}

TEST_F(Emigration, TousLesArrivantsDUnMondeTNSontPerdus) {
  TOrbData& d = b.D();
  d.F(1).Localisation = 3;
  b.Ordre(Emi, dN, 1, {1, 5});
  b.Ordre(Emi, eN, 1, {1, 4, 3});
  b.Ordre(Emi, dN, 1, {1, 7});  // after the emigration: it stays
  b.Lance<TEvalEmigration>();
  EXPECT_EQ(b.Erreur(Emi, 1), 0);
  EXPECT_EQ(d.F(1).N, 18);
  EXPECT_EQ(d.M(1).Pop, 46);
  EXPECT_EQ(d.M(3).Pop, 7);
  EXPECT_TRUE(d.EstConnu(3, 1));
}

TEST_F(Emigration, DechargementDePopulation) {
  struct Cas {
    int stype, q;
    int code;
    int n, c, r;     // left in the fleet
    int pop, conv;   // world 5 afterwards
  };
  // World 5 (player 1, 95 people, room for 100 + 10); the fleet carries
  // 30 natives, 10 converts and 5 robots.
  const Cas cas[] = {
      {dN, 20, 41, 15, 10, 5, 110, 0},
      {dC, 12, 26, 30, 0, 5, 105, 10},
      {dR, 8, 32, 30, 10, 0, 75, 0},  // five robots kill twenty
      {dR, 3, 0, 30, 10, 2, 83, 0},
      // All 40 people asked, room for 15: 3 of them converts.
      {dP, 0, 41, 18, 7, 5, 110, 3},
  };
  for (const auto& c : cas) {
    Banc b2;
    TOrbData& d = b2.D();
    b.Data->AssignTo(d);
    d.M(5).Proprio = 1;
    d.M(5).Pop = 95;
    d.M(5).MaxPop = 100;
    d.ME(5).PopLibre = 95;
    d.F(1).Localisation = 5;
    d.F(1).C = 10;
    d.F(1).R = 5;
    b2.Ordre(Emi, c.stype, 1, {1, c.q});
    b2.Lance<TEvalEmigration>();
    EXPECT_EQ(b2.Erreur(Emi, 0), c.code) << c.stype << " " << c.q;
    EXPECT_EQ(d.F(1).N, c.n) << c.stype << " " << c.q;
    EXPECT_EQ(d.F(1).C, c.c) << c.stype << " " << c.q;
    EXPECT_EQ(d.F(1).R, c.r) << c.stype << " " << c.q;
    EXPECT_EQ(d.M(5).Pop, c.pop) << c.stype << " " << c.q;
    EXPECT_EQ(d.M(5).Conv, c.conv) << c.stype << " " << c.q;
    EXPECT_EQ(d.M(5).ProprConv, c.conv > 0 ? 1 : 0) << c.stype << " " << c.q;
    EXPECT_EQ(d.M(5).Robot, 0) << c.stype << " " << c.q;
    EXPECT_EQ(d.M(5).Proprio, 1) << c.stype << " " << c.q;
    EXPECT_EQ(d.ME(5).PopLibre, c.pop) << c.stype << " " << c.q;
  }
}

TEST_F(Emigration, DechargerChezUnAutre) {
  struct Cas {
    bool permis;
    int flotte, monde;
    int code, pop;
  };
  const Cas cas[] = {
      {false, 2, 4, 48, 20},
      {true, 2, 4, 0, 25},
      {false, 3, 6, 0, 5},  // an empty world needs no permission
  };
  for (const auto& c : cas) {
    Banc b2;
    TOrbData& d = b2.D();
    b.Data->AssignTo(d);
    if (c.permis) d.DeclareDechargeurPop(2, 1);
    b2.Ordre(Emi, dN, 1, {c.flotte, 5});
    b2.Lance<TEvalEmigration>();
    EXPECT_EQ(b2.Erreur(Emi, 0), c.code) << c.flotte;
    EXPECT_EQ(d.M(c.monde).Pop, c.pop) << c.flotte;
    EXPECT_EQ(d.M(c.monde).Proprio, 2) << c.flotte;  // the people join the owner
    EXPECT_FALSE(d.IsCapture(c.monde)) << c.flotte;
  }
}

TEST_F(Emigration, DeuxPeuplesEgauxSurUnMondeVide) {
  struct Cas {
    bool sansHasard;
    uint32_t graine;
    int proprio;
  };
  // The first real draw is 0.0000 with seed 0 and 0.6276 with seed 20;
  // each player brought half of the people.
  const Cas cas[] = {{true, 0, 0}, {false, 0, 1}, {false, 20, 2}};
  for (const auto& c : cas) {
    Banc b2;
    TOrbData& d = b2.D();
    b.Data->AssignTo(d);
    d.EmigrationSansHasard = c.sansHasard;
    b2.Alea.Initialise(c.graine);
    b2.Flotte(4, 2, 2).N = 30;
    b2.Ordre(Emi, dN, 1, {1, 10});
    b2.Ordre(Emi, dN, 2, {4, 10});
    b2.Lance<TEvalEmigration>();
    EXPECT_EQ(d.M(2).Pop, 20) << c.graine;
    EXPECT_EQ(d.M(2).Proprio, c.proprio) << c.graine;
    EXPECT_EQ(d.IsCapture(2), c.proprio != 0) << c.graine;
  }
}

// World 8 (player 2: 20 people of whom 8 converts of player 3, a treasure)
// receives the 12 robots of player 1 from world 9.
class RobotsEmigres : public ::testing::Test {
protected:
  Banc b;
  void SetUp() override {
    TOrbData& d = b.D();
    d.AjouteConnexion({8, 9}, true);
    b.Classe(1, clRobotron);
    b.Classe(3, clMissionnaire);
    TMonde& cible = d.M(8);
    cible.Proprio = 2;
    cible.Pop = 20;
    cible.Conv = 8;
    cible.ProprConv = 3;
    d.ME(8).PopLibre = 20;
    d.ME(8).AncienProprio = 2;
    TMonde& source = d.M(9);
    source.Proprio = 1;
    source.Robot = 12;
    source.MP = 20;
    d.ME(9).IndLibre = 20;
    d.ME(9).PopLibre = 20;
    d.T(5).Localisation = 8;
    d.T(5).Proprio = 2;
  }
};

TEST_F(RobotsEmigres, LesRobotsPrennentLeMonde) {
  struct Cas {
    int jihad;
    int martyrs;
  };
  // Player 3's converts die as martyrs, unless his holy war is against one
  // of those who fought here.
  const Cas cas[] = {{0, 16}, {1, 0}, {2, 16}};
  for (const auto& c : cas) {
    Banc b2;
    TOrbData& d = b2.D();
    b.Data->AssignTo(d);
    d.jou(3).Jihad = static_cast<uint16_t>(c.jihad);
    b2.Ordre(Emi, eR, 1, {9, 12, 8});
    b2.Lance<TEvalEmigration>();
    EXPECT_EQ(b2.Erreur(Emi, 0), 0);
    EXPECT_EQ(d.M(9).Robot, 0);
    EXPECT_EQ(d.ME(9).PopLibre, 8);
    const TMonde& w = d.M(8);
    const TMondeEvt& e = d.ME(8);
    // 5 robots die killing 20 people; the rest are counted as 7.
    EXPECT_EQ(w.Pop, 0);
    EXPECT_EQ(w.Conv, 0);
    EXPECT_EQ(w.Robot, 7);
    EXPECT_EQ(e.PopMoins, 20);
    EXPECT_EQ(e.ConvMoins, 8);
    EXPECT_EQ(e.RobMoins, 5);
    EXPECT_EQ(e.PopLibre, 0);
    EXPECT_EQ(w.Proprio, 1);
    EXPECT_EQ(e.AncienProprio, 2);
    EXPECT_TRUE(d.IsCapture(8));
    EXPECT_EQ(d.T(5).Proprio, 1);
    // 20 killed × 7 / 12 robots, twice for a Robotron.
    EXPECT_EQ(d.jou(1).PopTuees, 11u);
    EXPECT_EQ(d.jou(1).Score, 22);
    EXPECT_EQ(d.DetailScores()[1][scPopulationsTuees], 22);
    EXPECT_EQ(d.jou(3).Score, c.martyrs) << c.jihad;
    EXPECT_EQ(d.DetailScores()[3][scMartyrs], c.martyrs) << c.jihad;
  }
}

TEST_F(RobotsEmigres, DeuxArmeesEgalesVidentLeMonde) {
  TOrbData& d = b.D();
  d.AjouteConnexion({8, 10}, true);
  d.M(9).Robot = 8;
  TMonde& autre = d.M(10);
  autre.Proprio = 4;
  autre.Robot = 8;
  autre.MP = 20;
  d.ME(10).IndLibre = 20;
  b.Ordre(Emi, eR, 1, {9, 8, 8});
  b.Ordre(Emi, eR, 4, {10, 8, 8});
  b.Lance<TEvalEmigration>();
  const TMonde& w = d.M(8);
  EXPECT_EQ(w.Pop, 0);
  EXPECT_EQ(w.Conv, 0);
  EXPECT_EQ(w.Robot, 0);
  EXPECT_EQ(d.ME(8).PopMoins, 20);
  EXPECT_EQ(d.ME(8).ConvMoins, 8);
  EXPECT_EQ(d.ME(8).RobMoins, 16);
  EXPECT_EQ(d.ME(8).PopLibre, 0);
  // Nothing is left to hold.
  EXPECT_EQ(w.Proprio, 2);
  EXPECT_FALSE(d.IsCapture(8));
  EXPECT_EQ(d.T(5).Proprio, 2);
}

TEST(EmigrationRobots, LesRobotsDUnMondePeupleCombattentSaPopulation) {
  struct Cas {
    int pop, robot;
    int popApres, robotApres, proprio;
    int popMoins, robMoins, popLibre, popTuees;
  };
  const Cas cas[] = {
      {100, 10, 60, 0, 1, 40, 10, 60, 40},  // each robot kills four
      {20, 5, 0, 0, 0, 20, 5, 20, 20},      // both sides wiped out
      {21, 6, 0, 0, 0, 21, 6, 21, 21},      // 6 robots stand up to 21 people
      // The robots win: 5 die killing 20, 1 is left; the killing is shared
      // out by what is left of the robots.
      {20, 6, 0, 1, 1, 20, 5, 0, 3},
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    TMonde& w = d.M(6);
    w.Proprio = 1;
    w.Pop = static_cast<uint16_t>(c.pop);
    w.Robot = static_cast<uint16_t>(c.robot);
    d.ME(6).PopLibre = static_cast<uint16_t>(c.pop);
    b.Lance<TEvalEmigration>();
    EXPECT_EQ(w.Pop, c.popApres) << c.pop << " " << c.robot;
    EXPECT_EQ(w.Robot, c.robotApres) << c.pop << " " << c.robot;
    EXPECT_EQ(w.Proprio, c.proprio) << c.pop << " " << c.robot;
    EXPECT_EQ(d.ME(6).PopMoins, c.popMoins) << c.pop << " " << c.robot;
    EXPECT_EQ(d.ME(6).RobMoins, c.robMoins) << c.pop << " " << c.robot;
    EXPECT_EQ(d.ME(6).PopLibre, c.popLibre) << c.pop << " " << c.robot;
    EXPECT_EQ(d.jou(1).PopTuees, static_cast<uint64_t>(c.popTuees)) << c.pop << " " << c.robot;
    // A player of no class loses a point per person killed.
    EXPECT_EQ(d.DetailScores()[1][scMalusPopulationsTuees], -c.popTuees) << c.pop << " " << c.robot;
  }
}

TEST(EmigrationRobots, LesRestesNeDescendentPasSousZero) {
  // Production already spent this turn: the deaths and the emigrants' cost
  // leave no free population rather than wrap around.
  Banc b;
  TOrbData& d = b.D();
  d.AjouteConnexion({6, 7}, true);
  TMonde& w = d.M(6);
  w.Proprio = 1;
  w.Pop = 100;
  w.Robot = 10;
  w.MP = 5;
  d.ME(6).PopLibre = 30;
  d.ME(6).IndLibre = 20;
  b.Ordre(Emi, eN, 1, {6, 8, 7});
  b.Lance<TEvalEmigration>();
  EXPECT_EQ(b.Erreur(Emi, 0), 0);
  EXPECT_EQ(w.MP, 0);
  EXPECT_EQ(w.Pop, 52);  // 92 left, 40 killed by the robots
  EXPECT_EQ(d.ME(6).PopLibre, 0);
  EXPECT_EQ(d.ME(7).PopLibre, 8);
}

TEST(EmigrationEvaluation, OrdresLusEtRegles) {
  Banc b;
  TOrbData& d = b.D();
  d.AjouteConnexion({1, 2}, true);
  d.M(1).Proprio = 1;
  d.M(1).Pop = 40;
  d.M(1).MaxPop = 100;
  d.M(1).MP = 50;
  d.ME(1).IndLibre = 20;
  d.M(2).MaxPop = 100;
  b.Flotte(1, 1, 2).N = 8;
  auto r = b.Evalue({"M_1 E 5 N M_2", "F_1 D 3 N"}, 5);
  ASSERT_EQ(r->Ordres().Count(Emi), 2);
  EXPECT_EQ(r->Ordres().GetOrdre(Emi, 0).Erreur, 0);
  EXPECT_EQ(r->Ordres().GetOrdre(Emi, 1).Erreur, 0);
  EXPECT_EQ(r->M(1).Pop, 35);
  EXPECT_EQ(r->M(1).MP, 45);
  EXPECT_EQ(r->F(1).N, 5);
  EXPECT_EQ(r->M(2).Pop, 8);
  EXPECT_EQ(r->M(2).Proprio, 1);
}

}  // namespace
}  // namespace orb
