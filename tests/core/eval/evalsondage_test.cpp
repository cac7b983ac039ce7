#include "eval/evalsondage.h"

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

constexpr int Sonde = toSondage;

struct CasSonde {
  int stype, auteur;
  int a, b;  // world or fleet, then the world probed
  int code;
};

// World 1 (player 1: 2 VI, 1 VP) is linked to 2; world 4 (player 1, no
// ships) is linked to 5. Fleet 1 (player 1, 1 VC) lies at 1, fleet 2
// (player 1, VT only) at 4.
class Sondes : public ::testing::Test {
protected:
  Banc b;
  void SetUp() override {
    TOrbData& d = b.D();
    d.AjouteConnexion({1, 2}, true);
    d.AjouteConnexion({4, 5}, true);
    d.M(1).Proprio = 1;
    d.M(1).VI = 2;
    d.M(1).VP = 1;
    d.M(4).Proprio = 1;
    d.F(1).Proprio = 1;
    d.F(1).Localisation = 1;
    d.F(1).NbVC = 1;
    d.F(2).Proprio = 1;
    d.F(2).Localisation = 4;
    d.F(2).NbVT = 3;
  }
};

TEST_F(Sondes, LesVerificationsDansLOrdre) {
  const CasSonde cas[] = {
      {1, 2, 1, 3, 4},   // not the author's world (and not linked)
      {1, 1, 1, 3, 6},   // not linked
      {1, 1, 4, 5, 7},   // no VI
      {2, 1, 4, 5, 8},   // no VP
      {3, 2, 1, 3, 5},   // not the author's fleet
      {3, 1, 1, 3, 6},   // the fleet's world is not linked
      {3, 1, 2, 5, 10},  // no VC
  };
  for (const auto& c : cas) {
    Banc b2;
    b.Data->AssignTo(*b2.Data);
    b2.Ordre(Sonde, c.stype, c.auteur, {c.a, c.b});
    b2.Lance<TEvalSondage>();
    EXPECT_EQ(b2.Erreur(Sonde, 0), c.code) << c.stype << " " << c.a << " " << c.b;
    const TOrbData& d = *b2.Data;
    EXPECT_EQ(d.M(1).VI, 2);
    EXPECT_EQ(d.M(1).VP, 1);
    EXPECT_EQ(d.F(1).NbVC, 1);
    EXPECT_EQ(d.F(2).NbVT, 3);
    for (int m = 1; m <= 10; ++m) EXPECT_FALSE(d.EstConnu(m, c.auteur)) << m;
  }
}

TEST_F(Sondes, UneSondeReussieCouteUnVaisseau) {
  b.Ordre(Sonde, 1, 1, {1, 2});
  b.Ordre(Sonde, 2, 1, {1, 2});
  b.Ordre(Sonde, 2, 1, {1, 2});  // the only VP is spent
  b.Ordre(Sonde, 3, 1, {1, 2});
  b.Lance<TEvalSondage>();
  TOrbData& d = b.D();
  EXPECT_EQ(b.Erreur(Sonde, 0), 0);
  EXPECT_EQ(b.Erreur(Sonde, 1), 0);
  EXPECT_EQ(b.Erreur(Sonde, 2), 8);
  EXPECT_EQ(b.Erreur(Sonde, 3), 0);
  EXPECT_TRUE(d.EstConnu(2, 1));
  EXPECT_FALSE(d.EstConnu(2, 2));
  EXPECT_EQ(d.M(1).VI, 1);
  EXPECT_EQ(d.M(1).VP, 0);
  EXPECT_EQ(d.F(1).NbVC, 0);
}

}  // namespace
}  // namespace orb
