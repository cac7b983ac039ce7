#include "eval/evalcapture.h"

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

struct Flotte {
  int proprio, vc, vt;
  bool paix;
};

struct CasMonde {
  const char* nom;
  int proprio, vi, pop, conv, robot;
  Flotte flottes[2];
  bool robotron, allie;  // player 1 a Robotron; 1 and 3 allied to 2
  int proprioApres;
  bool capture;
};

// World 1 and up to two fleets (1 and 2) on it; player 1 always has a fleet
// of 5 VC there (fleet 3).
TEST(Capture, QuiPrendLeMonde) {
  const CasMonde cas[] = {
      {"seul", 2, 0, 10, 0, 0, {}, false, false, 1, true},
      {"tout converti", 2, 0, 10, 10, 0, {}, false, false, 2, false},
      {"robots", 2, 0, 10, 0, 4, {}, false, false, 2, false},
      {"robots pour un Robotron", 2, 0, 10, 0, 4, {}, true, false, 1, true},
      {"désert", 2, 0, 0, 0, 0, {}, false, false, 2, false},
      {"allié", 2, 0, 10, 0, 0, {}, false, true, 2, false},
      {"défendu", 2, 3, 10, 0, 0, {}, false, false, 2, false},
      {"disputé", 2, 0, 10, 0, 0, {{3, 1, 0, false}}, false, false, 0, false},
      {"disputé désert", 2, 0, 0, 0, 0, {{3, 0, 1, false}}, false, false, 0, false},
      {"disputé tout converti", 2, 0, 10, 10, 0, {{3, 1, 0, false}}, false, false, 2, false},
      {"disputé robots", 2, 0, 10, 0, 4, {{3, 1, 0, false}}, true, false, 2, false},
      {"disputé entre alliés", 2, 0, 10, 0, 0, {{3, 1, 0, false}}, false, true, 2, false},
      {"la paix ne compte pas", 2, 0, 10, 0, 0, {{3, 9, 0, true}}, false, false, 1, true},
      {"sans propriétaire", 0, 0, 10, 0, 0, {}, false, false, 1, true},
      {"défenses de personne", 0, 2, 10, 0, 0, {}, false, false, 0, false},
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    TMonde& w = d.M(1);
    w.Proprio = static_cast<uint16_t>(c.proprio);
    w.VI = static_cast<uint16_t>(c.vi);
    w.Pop = static_cast<uint16_t>(c.pop);
    w.Conv = static_cast<uint16_t>(c.conv);
    w.Robot = static_cast<uint16_t>(c.robot);
    if (c.robotron) b.Classe(1, clRobotron);
    if (c.allie) {
      d.DeclareAllie(1, 2);
      d.DeclareAllie(3, 2);
    }
    for (int k = 0; k < 2; ++k) {
      const Flotte& f = c.flottes[k];
      b.Flotte(k + 1, f.proprio, f.proprio != 0 ? 1 : 0, f.vc, f.vt);
      d.SetPaix(k + 1, f.paix);
    }
    b.Flotte(3, 1, 1, 5);
    d.T(4).Localisation = 1;
    d.T(4).Proprio = static_cast<uint16_t>(c.proprio);
    b.Lance<TEvalCapture>();
    EXPECT_EQ(w.Proprio, c.proprioApres) << c.nom;
    EXPECT_EQ(d.IsCapture(1), c.capture) << c.nom;
    EXPECT_EQ(d.T(4).Proprio, c.capture ? 1 : c.proprio) << c.nom;
  }
}

// World 2 (player 3, 10 people, a treasure) holds the 5 VC of player 1
// (fleet 1), the empty fleet 2 of player 3 at peace carrying treasure 7 and
// the empty fleet 3 of player 1. World 3 holds nothing but the empty fleet 4
// of player 2; world 4 the fleets 5 and 6 of players 1 and 3 with ships and
// the empty fleet 7 of player 2.
TEST(Capture, LesFlottesVides) {
  Banc b;
  TOrbData& d = b.D();
  d.M(2).Proprio = 3;
  d.M(2).Pop = 10;
  const int flottes[][4] = {
      // owner, world, VC, VT
      {1, 2, 5, 0}, {3, 2, 0, 0}, {1, 2, 0, 0}, {2, 3, 0, 0}, {1, 4, 2, 0}, {3, 4, 0, 1}, {2, 4, 0, 0},
  };
  for (int k = 1; k <= 7; ++k) {
    const int* f = flottes[k - 1];
    b.Flotte(k, f[0], f[1], f[2], f[3]);
  }
  d.SetPaix(2, true);
  d.T(7).Statut = 1;
  d.T(7).Localisation = 2;
  d.T(7).Proprio = 3;
  d.T(8).Localisation = 2;
  d.T(8).Proprio = 3;
  b.Lance<TEvalCapture>();

  EXPECT_EQ(d.M(2).Proprio, 1);
  EXPECT_EQ(d.T(8).Proprio, 1);
  EXPECT_EQ(d.F(2).Proprio, 1);
  EXPECT_TRUE(d.isCapturee(2));
  EXPECT_FALSE(d.isPaix(2));
  EXPECT_EQ(d.T(7).Proprio, 1);
  EXPECT_EQ(d.F(3).Proprio, 1);
  EXPECT_FALSE(d.isCapturee(3));

  EXPECT_EQ(d.F(4).Proprio, 0);
  EXPECT_EQ(d.F(7).Proprio, 0);
  EXPECT_EQ(d.F(5).Proprio, 1);
  EXPECT_EQ(d.F(6).Proprio, 3);
  for (int k : {1, 4, 5, 6, 7}) EXPECT_FALSE(d.isCapturee(k)) << k;
}

TEST(CaptureEvaluation, LeMondeEstPrisAuCoursDuTour) {
  Banc b;
  TOrbData& d = b.D();
  d.M(2).Proprio = 3;
  d.M(2).Pop = 10;
  d.M(2).MaxPop = 10;
  b.Flotte(1, 1, 2, 5);
  auto r = b.Evalue({}, 17);
  EXPECT_EQ(r->M(2).Proprio, 1);
  EXPECT_TRUE(r->IsCapture(2));
  EXPECT_EQ(r->ME(2).AncienProprio, 3);
}

}  // namespace
}  // namespace orb
