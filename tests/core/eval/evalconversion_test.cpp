#include "eval/evalconversion.h"

#include <gtest/gtest.h>

#include "banc.h"
#include "generateur_reference.h"

namespace orb {
namespace {

using essai::Banc;
using essai::EtatApres;

// World 1 (player 2, Duree 5) holds 20 converts of player 1. Both players
// are Missionnaires: player 1 has 40 VC there, player 2 has 20.
TEST(Conversion, LeMissionnaireLePlusFortGardeSeulSesConvertis) {
  struct Cas {
    int pop;
    int conv, proprio;
  };
  // Powers 60 (40 VC + 20 converts) and 20 convert 35 and 5; 5 is under a
  // third of 35 and drops out.
  const Cas cas[] = {{100, 35, 2}, {30, 30, 1}};
  for (const auto& c : cas) {
    Banc b(2, 3, 2);
    TOrbData& d = b.D();
    b.Classe(1, clMissionnaire);
    b.Classe(2, clMissionnaire);
    TMonde& w = d.M(1);
    w.Proprio = 2;
    w.Pop = static_cast<uint16_t>(c.pop);
    w.Conv = 20;
    w.ProprConv = 1;
    w.Duree = 5;
    b.Flotte(1, 1, 1, 40);
    b.Flotte(2, 2, 1, 20);
    b.Lance<TEvalConversion>();
    EXPECT_EQ(w.ProprConv, 1) << c.pop;
    EXPECT_EQ(w.Conv, c.conv) << c.pop;
    EXPECT_EQ(w.Proprio, c.proprio) << c.pop;
    const bool change = c.proprio != 2;
    EXPECT_EQ(d.IsCapture(1), change) << c.pop;
    EXPECT_EQ(w.Duree, change ? 0 : 5) << c.pop;
    // Three worlds by two players, and one world with converts.
    EXPECT_EQ(b.Alea.Etat(), EtatApres(0, 3 * 2 + 1)) << c.pop;
  }
}

TEST(Conversion, TirageDesRestesEtDuVainqueur) {
  struct Cas {
    uint32_t graine;
    int proprConv, conv;
  };
  // Powers 121 and 82: 30 and 20, plus one each when the draw below 4 is
  // under 1 and 2. Seed 0 draws 0, 0 then 0.861: 31 against 21, player 1
  // weighs 36/52. Seed 1 draws 0, 3 then 0.203: 31 against 20.
  const Cas cas[] = {{0, 2, 21}, {1, 1, 31}};
  for (const auto& c : cas) {
    Banc b(2, 1, 2);
    TOrbData& d = b.D();
    b.Alea.Initialise(c.graine);
    b.Classe(1, clMissionnaire);
    b.Classe(2, clMissionnaire);
    d.M(1).Pop = 200;
    b.Flotte(1, 1, 1, 121);
    b.Flotte(2, 2, 1, 82);
    b.Lance<TEvalConversion>();
    EXPECT_EQ(d.M(1).ProprConv, c.proprConv) << c.graine;
    EXPECT_EQ(d.M(1).Conv, c.conv) << c.graine;
    EXPECT_EQ(d.M(1).Proprio, 0) << c.graine;
  }
}

TEST(Conversion, SousLaMoitieDeLaMoyenneOnEstEcarte) {
  struct Cas {
    uint32_t graine;
    int proprConv;
  };
  // 30, 30 and 12 converts: 12 is over a third of 30 but not over half the
  // mean 24, so it drops out; the two others weigh 1/2 each. The real draw
  // is 0.203 with seed 0 and 0.554 with seed 5.
  const Cas cas[] = {{0, 1}, {5, 2}};
  for (const auto& c : cas) {
    Banc b(3, 1, 3);
    b.Alea.Initialise(c.graine);
    b.D().M(1).Pop = 100;
    const int vc[] = {120, 120, 48};
    for (int j = 1; j <= 3; ++j) {
      b.Classe(j, clMissionnaire);
      b.Flotte(j, j, 1, vc[j - 1]);
    }
    b.Lance<TEvalConversion>();
    EXPECT_EQ(b.D().M(1).ProprConv, c.proprConv) << c.graine;
    EXPECT_EQ(b.D().M(1).Conv, 30) << c.graine;
  }
}

TEST(Conversion, CeQuiCompteDansLaPuissance) {
  Banc b(3, 2, 2);
  TOrbData& d = b.D();
  b.Classe(1, clMissionnaire);
  b.Classe(2, clMarchand);
  // World 1: the converts of player 3 (no class) grow by a quarter; the VP
  // of a Marchand, a Missionnaire fleet at peace and a Marchand fleet
  // convert nobody.
  TMonde& w1 = d.M(1);
  w1.Proprio = 2;
  w1.VP = 40;
  w1.Pop = 100;
  w1.Conv = 40;
  w1.ProprConv = 3;
  b.Flotte(1, 1, 1, 100);
  d.SetPaix(1, true);
  b.Flotte(2, 2, 1, 100);
  // World 2: the VP of a Missionnaire owner convert.
  TMonde& w2 = d.M(2);
  w2.Proprio = 1;
  w2.VP = 8;
  w2.Pop = 10;
  b.Lance<TEvalConversion>();
  EXPECT_EQ(w1.ProprConv, 3);
  EXPECT_EQ(w1.Conv, 50);
  EXPECT_EQ(w1.Proprio, 2);
  EXPECT_EQ(w2.ProprConv, 1);
  EXPECT_EQ(w2.Conv, 2);
  EXPECT_FALSE(d.IsCapture(1));
  EXPECT_FALSE(d.IsCapture(2));
}

TEST(ConversionEvaluation, LesMissionnairesConvertissentAuCoursDuTour) {
  Banc b(2, 3, 2);
  TOrbData& d = b.D();
  b.Classe(1, clMissionnaire);
  d.M(1).Pop = 100;
  d.M(1).MaxPop = 100;
  d.M(1).Conv = 20;
  d.M(1).ProprConv = 1;
  b.Flotte(1, 1, 1, 40);
  auto r = b.Evalue({}, 16);
  EXPECT_EQ(r->M(1).Conv, 35);
  EXPECT_EQ(r->M(1).ProprConv, 1);
}

}  // namespace
}  // namespace orb
