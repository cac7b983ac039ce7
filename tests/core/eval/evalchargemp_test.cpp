#include "eval/evalchargemp.h"

#include <array>

#include <gtest/gtest.h>

#include "banc.h"
#include "generateur_reference.h"

namespace orb {
namespace {

using essai::Banc;
using essai::EtatApres;
using essai::EtatAvant;

constexpr int Charge = toChargeMP;
constexpr int MP = 0, N = 1, C = 2, R = 3, P = 4;

// A fleet's MP, N, C, R; a world's MP, Pop, Conv, Robot.
using Cargo = std::array<int, 4>;

struct CasCharge {
  int stype, auteur, flotte, quantite;
  bool chargeur, chargeurPop;  // declared by player 2 towards player 1
  int code, stypeApres;
  Cargo flotteApres, mondeApres;
};

// Player 1's fleets have room for 20. Fleet 1 is on player 1's world 2
// (MP 30, Pop 20 of which 5 of player 1's converts, 4 robots); fleet 2 on
// player 2's world 3 (MP 8, Pop 10 of which 4 converts of player 3, 2
// robots); fleet 3 on player 1's world 5 (Pop 10, 4 converts of player 3);
// fleet 4 on world 6 of nobody (MP 10).
void Prepare(Banc& b, bool chargeur, bool chargeurPop) {
  TOrbData& d = b.D();
  const int monde[] = {0, 2, 3, 5, 6};
  for (int f = 1; f <= 4; ++f) {
    b.Flotte(f, 1, monde[f], 20);
  }
  auto pose = [&](int m, int proprio, int mp, int pop, int conv, int proprConv, int robot) {
    TMonde& w = d.M(m);
    w.Proprio = static_cast<uint16_t>(proprio);
    w.MP = static_cast<uint16_t>(mp);
    w.Pop = static_cast<uint16_t>(pop);
    w.Conv = static_cast<uint16_t>(conv);
    w.ProprConv = static_cast<uint8_t>(proprConv);
    w.Robot = static_cast<uint16_t>(robot);
  };
  pose(2, 1, 30, 20, 5, 1, 4);
  pose(3, 2, 8, 10, 4, 3, 2);
  pose(5, 1, 0, 10, 4, 3, 0);
  pose(6, 0, 10, 0, 0, 0, 0);
  if (chargeur) d.DeclareChargeur(2, 1);
  if (chargeurPop) d.DeclareChargeurPop(2, 1);
}

TEST(ChargeMP, SortesDeChargementEtVerifications) {
  const CasCharge cas[] = {
      // From one's own world.
      {MP, 1, 1, 6, false, false, 0, MP, {6, 0, 0, 0}, {24, 20, 5, 4}},
      {MP, 1, 1, 0, false, false, 0, MP, {20, 0, 0, 0}, {10, 20, 5, 4}},   // as much as fits
      {MP, 1, 1, 25, false, false, 10, MP, {20, 0, 0, 0}, {10, 20, 5, 4}},
      {N, 1, 1, 5, false, false, 0, N, {0, 5, 0, 0}, {30, 15, 5, 4}},
      {N, 1, 1, 0, false, false, 0, N, {0, 15, 0, 0}, {30, 5, 5, 4}},      // all the natives
      {N, 1, 1, 18, false, false, 13, N, {0, 15, 0, 0}, {30, 5, 5, 4}},
      {C, 1, 1, 3, false, false, 0, C, {0, 0, 3, 0}, {30, 17, 2, 4}},
      {C, 1, 1, 7, false, false, 29, C, {0, 0, 5, 0}, {30, 15, 0, 4}},
      {R, 1, 1, 3, false, false, 0, R, {0, 0, 0, 3}, {30, 20, 5, 1}},
      {R, 1, 1, 6, false, false, 30, R, {0, 0, 0, 4}, {30, 20, 5, 0}},
      {P, 1, 1, 10, false, false, 0, P, {0, 8, 2, 0}, {30, 10, 3, 4}},     // 5 x 10 / 20 converts
      {P, 1, 1, 25, false, false, 10, P, {0, 15, 5, 0}, {30, 0, 0, 4}},    // room for 20 only
      {P, 1, 1, 0, false, false, 0, P, {0, 15, 5, 0}, {30, 0, 0, 4}},
      {MP, 2, 1, 6, false, false, 5, MP, {0, 0, 0, 0}, {30, 20, 5, 4}},
      // From player 2's world, whose converts are player 3's.
      {MP, 1, 2, 5, false, false, 17, MP, {0, 0, 0, 0}, {8, 10, 4, 2}},
      {MP, 1, 2, 5, false, true, 17, MP, {0, 0, 0, 0}, {8, 10, 4, 2}},
      {MP, 1, 2, 5, true, false, 0, MP, {5, 0, 0, 0}, {3, 10, 4, 2}},
      {MP, 1, 2, 10, true, false, 18, MP, {8, 0, 0, 0}, {0, 10, 4, 2}},
      {N, 1, 2, 2, true, false, 47, N, {0, 0, 0, 0}, {8, 10, 4, 2}},
      {N, 1, 2, 2, false, true, 0, N, {0, 2, 0, 0}, {8, 8, 4, 2}},
      {R, 1, 2, 1, false, true, 0, R, {0, 0, 0, 1}, {8, 10, 4, 1}},
      {C, 1, 2, 1, false, true, 27, C, {0, 0, 0, 0}, {8, 10, 4, 2}},
      {P, 1, 2, 4, false, true, 0, N, {0, 4, 0, 0}, {8, 6, 4, 2}},         // natives only
      {P, 1, 2, 0, false, true, 13, N, {0, 6, 0, 0}, {8, 4, 4, 2}},
      // From one's own world, whose converts are player 3's.
      {C, 1, 3, 1, false, false, 27, C, {0, 0, 0, 0}, {0, 10, 4, 0}},
      {P, 1, 3, 5, false, false, 0, N, {0, 5, 0, 0}, {0, 5, 4, 0}},
      // From a world of nobody.
      {MP, 1, 4, 3, false, false, 17, MP, {0, 0, 0, 0}, {10, 0, 0, 0}},
      {N, 1, 4, 1, false, false, 47, N, {0, 0, 0, 0}, {10, 0, 0, 0}},
  };
  for (const auto& c : cas) {
    Banc b;
    Prepare(b, c.chargeur, c.chargeurPop);
    b.Ordre(Charge, c.stype, c.auteur, {c.flotte, c.quantite});
    b.Lance<TEvalChargeMP>();
    const TOrbData& d = b.D();
    const TFlotte& f = d.F(c.flotte);
    const TMonde& w = d.M(f.Localisation);
    const auto trace = ::testing::Message() << "sous-type " << c.stype << " auteur " << c.auteur << " F_"
                                            << c.flotte << " x " << c.quantite;
    EXPECT_EQ(b.Erreur(Charge, 0), c.code) << trace;
    EXPECT_EQ(b.Ordres.GetOrdre(Charge, 0).STypeO, c.stypeApres) << trace;
    EXPECT_EQ((Cargo{f.MP, f.N, f.C, f.R}), c.flotteApres) << trace;
    EXPECT_EQ((Cargo{w.MP, w.Pop, w.Conv, w.Robot}), c.mondeApres) << trace;
  }
}

TEST(ChargeMP, LaDemandeEnAttenteReduitLaPlace) {
  // Room for 20: 12 MP asked, then 10 N fit only as 8.
  Banc b;
  Prepare(b, false, false);
  b.Ordre(Charge, MP, 1, {1, 12});
  b.Ordre(Charge, N, 1, {1, 10});
  b.Ordre(Charge, MP, 1, {1, 0});  // no room left at all
  b.Lance<TEvalChargeMP>();
  EXPECT_EQ(b.Erreur(Charge, 0), 0);
  EXPECT_EQ(b.Erreur(Charge, 1), 10);
  EXPECT_EQ(b.Erreur(Charge, 2), 0);
  const TOrbData& d = b.D();
  EXPECT_EQ(d.F(1).MP, 12);
  EXPECT_EQ(d.F(1).N, 8);
  EXPECT_EQ(d.M(2).MP, 18);
}

// World 7 of player 4 (12 MP, 10 industries) has declared players 1, 2 and 3
// loaders. Player 4's fleet 4 asks 5 and is served first; fleets 1, 2, 3 of
// players 1, 2, 3 ask 10 each and share the 7 left.
class PartageMP : public ::testing::Test {
protected:
  Banc b;
  void SetUp() override {
    TOrbData& d = b.D();
    d.M(7).Proprio = 4;
    d.M(7).MP = 12;
    d.M(7).Ind = 10;
    for (int f = 1; f <= 4; ++f) {
      b.Flotte(f, f, 7, 10);
      if (f < 4) d.DeclareChargeur(4, f);
    }
  }
};

TEST_F(PartageMP, ProprietaireDAbordPuisTirageAuProrata) {
  TOrbData& d = b.D();
  b.Classe(1, clMarchand);
  (*b.MPDech)[7][1] = 10;  // player 1 unloaded 10 MP there this turn
  for (int f = 1; f <= 3; ++f) b.Ordre(Charge, MP, f, {f, 10});
  b.Ordre(Charge, MP, 4, {4, 5});
  b.Lance<TEvalChargeMP>();
  // Seed 0: the seven draws x x 30, 29... pick fleets 1, 1, 3, 1, 2, 3, 2.
  EXPECT_EQ(d.F(4).MP, 5);
  EXPECT_EQ(d.F(1).MP, 3);
  EXPECT_EQ(d.F(2).MP, 2);
  EXPECT_EQ(d.F(3).MP, 2);
  EXPECT_EQ(d.M(7).MP, 0);
  EXPECT_EQ((*b.MPDech)[7][1], 7);
  EXPECT_EQ((*b.MPDech)[7][2], -2);
  EXPECT_EQ((*b.MPDech)[7][3], -2);
  EXPECT_EQ((*b.MPDech)[7][4], 0);  // nothing counted on one's own world
  // The merchant's net 7 MP unloaded: 7 x 7, below the cap of 2 x Ind.
  EXPECT_EQ(d.DetailScores()[1][scMPDechargees], 49);
  EXPECT_EQ(d.jou(1).Score, 49);
  EXPECT_EQ(b.Alea.Etat(), EtatApres(0, 7));
}

TEST_F(PartageMP, AssezPourTousSansTirage) {
  TOrbData& d = b.D();
  b.Ordre(Charge, MP, 1, {1, 4});
  b.Ordre(Charge, MP, 2, {2, 8});
  b.Lance<TEvalChargeMP>();
  EXPECT_EQ(d.F(1).MP, 4);
  EXPECT_EQ(d.F(2).MP, 8);
  EXPECT_EQ(d.M(7).MP, 0);
  EXPECT_EQ(b.Alea.Etat(), 0u);
}

TEST_F(PartageMP, UneDemandeServieNEstPlusTiree) {
  // From this state the draws are 0.151 (fleet 1, whose one MP is then
  // granted), then exactly 0, which must go to fleet 2.
  TOrbData& d = b.D();
  d.M(7).MP = 3;
  b.Alea.Initialise(EtatAvant(0, 2));
  b.Ordre(Charge, MP, 1, {1, 1});
  b.Ordre(Charge, MP, 2, {2, 5});
  b.Lance<TEvalChargeMP>();
  EXPECT_EQ(d.F(1).MP, 1);
  EXPECT_EQ(d.F(2).MP, 2);
  EXPECT_EQ((*b.MPDech)[7][1], -1);
}

// One order of each cargo kind, read from text and run through the turn up
// to the phase before combat.
TEST(Cargaison, UnTourJusquAvantLeCombat) {
  Banc b;
  TOrbData& d = b.D();
  d.SetNoJou(1);
  d.Seed = 0;
  d.MEVAPourTous = true;
  TMonde& w = d.M(1);
  w.Proprio = 1;
  w.Pop = 10;
  w.MaxPop = 20;
  w.MP = 5;
  w.VI = 4;
  b.Flotte(1, 1, 1, 5);
  d.F(1).MP = 3;
  d.T(9) = {1, 1, 1};   // on fleet 1
  d.T(10) = {1, 1, 0};  // on world 1
  const std::vector<std::string> ordres = {
      "F_1 D 2 MP", "F_1 D 1 PC",   "T_9 M",      "M_1 T 2 VI F_1",
      "T_10 F_1",   "F_1 E 1 VC P", "F_1 C 3 N",
  };
  auto r = EvalueDonnees(d, ordres, 13, true);
  for (int t : {8, 9, 10, 11, 12, 13}) {
    ASSERT_EQ(r->Ordres().Count(t), t == 13 ? 2 : 1) << t;
    for (int i = 0; i < r->Ordres().Count(t); ++i) EXPECT_EQ(r->Ordres().GetOrdre(t, i).Erreur, 0) << t;
  }
  const TMonde& m = r->M(1);
  const TFlotte& f = r->F(1);
  EXPECT_EQ(f.MP, 0);
  EXPECT_EQ(m.MP, 7);
  EXPECT_EQ(m.PC, 1);
  EXPECT_EQ(r->ME(1).PC, 1);
  EXPECT_EQ(r->T(9).Statut, 0);
  EXPECT_EQ(r->T(9).Localisation, 1);
  EXPECT_EQ(r->T(10).Statut, 1);
  EXPECT_EQ(r->T(10).Localisation, 1);
  EXPECT_EQ(m.VI, 2);
  EXPECT_EQ(f.NbVC, 6);  // 5 + 2 transferred - 1 exploring
  EXPECT_EQ(m.NbExplo, 1);
  EXPECT_EQ(m.MaxPop, 25);
  EXPECT_EQ(f.N, 3);
  EXPECT_EQ(m.Pop, 7);
}

}  // namespace
}  // namespace orb
