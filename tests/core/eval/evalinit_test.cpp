#include "eval/evalinit.h"

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

class DebutDeTour : public ::testing::Test {
protected:
  Banc b{4, 10, 4};
  void SetUp() override {
    TOrbData& d = b.D();
    for (int m = 1; m <= 10; ++m) d.M(m).MaxPop = 100;
    // Free industry of the first turn.
    Monde(1, 0, 6, 0, 10, 8);
    Monde(2, 0, 12, 0, 10, 20);
    d.M(2).Robot = 4;
    // A black hole.
    Monde(3, 2, 7, 3, 0, 0);
    d.M(3).Robot = 5;
    d.M(3).ProprConv = 2;
    d.SetTN(3, true);
    // Overpopulated worlds, and one exactly at its limit.
    Monde(7, 1, 15, 6, 0, 0);
    d.M(7).MaxPop = 10;
    Monde(8, 1, 10, 0, 0, 0);
    d.M(8).MaxPop = 10;
    Monde(9, 1, 4, 4, 0, 0);
    d.M(9).MaxPop = 1;

    d.jou(1).Md = 4;
    d.M(4).PotExplo = 250;
    d.M(5).Proprio = 3;
    d.F(2).Proprio = 2;
    d.F(2).Localisation = 6;
    Tresor(1, 1, 5, 0);
    Tresor(2, 1, 2, 1);
    Tresor(3, 4, 0, 0);

    for (int m = 1; m <= 10; ++m) (*b.Embuscade)[static_cast<size_t>(m)] = 5;
    d.DetailScores()[2][7] = 12;
    d.Contact()[3] = 1;
  }
  void Monde(int m, int proprio, int pop, int conv, int ind, int mp) {
    TMonde& w = b.D().M(m);
    w.Proprio = static_cast<uint16_t>(proprio);
    w.Pop = static_cast<uint16_t>(pop);
    w.Conv = static_cast<uint16_t>(conv);
    w.Ind = static_cast<uint16_t>(ind);
    w.MP = static_cast<uint16_t>(mp);
  }
  void Tresor(int t, int proprio, int loc, int statut) {
    b.D().T(t) = {static_cast<uint16_t>(proprio), static_cast<uint16_t>(loc), static_cast<uint16_t>(statut)};
  }
};

TEST_F(DebutDeTour, PremierTour) {
  b.Lance<TEvalInit>();
  TOrbData& d = b.D();
  EXPECT_EQ(d.Tour(), 1);
  EXPECT_EQ(d.ME(1).IndLibre, 6);  // the free population is the limit
  EXPECT_EQ(d.ME(2).IndLibre, 4);  // robots work in place of the population

  EXPECT_EQ(d.M(3).Robot, 0);
  EXPECT_EQ(d.M(3).Conv, 0);
  EXPECT_EQ(d.M(3).Proprio, 0);
  EXPECT_EQ(d.M(3).ProprConv, 0);
  EXPECT_EQ(d.M(3).Pop, 7);

  EXPECT_EQ(d.M(4).PotExplo, 350);
  EXPECT_EQ(d.T(1).Proprio, 3);  // the owner of its world
  EXPECT_EQ(d.T(2).Proprio, 2);  // the owner of the fleet carrying it
  EXPECT_EQ(d.T(3).Proprio, 4);  // an empty slot is left alone
  EXPECT_TRUE(d.EstConnu(6, 2));
  for (int m = 1; m <= 10; ++m) EXPECT_EQ((*b.Embuscade)[static_cast<size_t>(m)], 0);
  EXPECT_EQ(d.DetailScores()[2][7], 0);
  EXPECT_EQ(d.Contact()[3], 0);
}

TEST_F(DebutDeTour, SurpopulationTireeAvecLeGenerateur) {
  // Seed 0: the draws below 2 are 0 0 1 0 0 for world 7, none for world 8
  // (at its limit), then 1 0 0 for world 9.
  b.Lance<TEvalInit>();
  TOrbData& d = b.D();
  EXPECT_EQ(d.M(7).Pop, 11);
  EXPECT_EQ(d.M(7).Conv, 5);  // 4 x 6 / 15
  EXPECT_EQ(d.ME(7).PopMoins, 4);
  EXPECT_EQ(d.ME(7).ConvMoins, 1);
  EXPECT_EQ(d.M(8).Pop, 10);
  EXPECT_EQ(d.ME(8).PopMoins, 0);
  EXPECT_EQ(d.M(9).Pop, 2);
  EXPECT_EQ(d.M(9).Conv, 2);  // 2 x 4 / 4
  EXPECT_EQ(d.ME(9).PopMoins, 2);
  EXPECT_EQ(d.ME(9).ConvMoins, 2);
}

TEST_F(DebutDeTour, ApresLePremierTourLIndustrieLibreResteCelleDuTourPrecedent) {
  b.D().SetTour(4);
  b.D().ME(1).IndLibre = 3;
  b.Lance<TEvalInit>();
  EXPECT_EQ(b.D().Tour(), 5);
  EXPECT_EQ(b.D().ME(1).IndLibre, 3);
}

}  // namespace
}  // namespace orb
