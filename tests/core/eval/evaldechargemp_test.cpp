#include "eval/evaldechargemp.h"

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

constexpr int Dech = toDechargeMP;

struct CasDechargeMP {
  int auteur, quantite;
  int code, decharge;
};

// Fleet 1 (player 1, 3 MP) lies on world 2, which player 3 owns.
TEST(DechargeMP, QuantiteEtProprietaire) {
  const CasDechargeMP cas[] = {
      {1, 2, 0, 2},
      {1, 0, 0, 3},   // all of it
      {1, 5, 14, 3},  // more than the fleet holds: what there is
      {2, 2, 5, 0},   // not the author's fleet
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    d.M(2).Proprio = 3;
    d.M(2).MP = 10;
    b.Flotte(1, 1, 2);
    d.F(1).MP = 3;
    b.Ordre(Dech, 0, c.auteur, {1, c.quantite});
    b.Lance<TEvalDechargeMP>();
    EXPECT_EQ(b.Erreur(Dech, 0), c.code) << c.auteur << " " << c.quantite;
    EXPECT_EQ(d.F(1).MP, 3 - c.decharge) << c.quantite;
    EXPECT_EQ(d.M(2).MP, 10 + c.decharge) << c.quantite;
    EXPECT_EQ((*b.MPDech)[2][1], c.decharge) << c.quantite;
  }
}

TEST(DechargeMP, LeTableauDuTourEstRemisAZeroPuisCumule) {
  Banc b;
  TOrbData& d = b.D();
  (*b.MPDech)[7][4] = 50;  // left from an earlier evaluation
  b.Flotte(1, 2, 5);
  d.F(1).MP = 6;
  b.Flotte(2, 2, 5);
  b.Flotte(3, 3, 5);
  b.Ordre(Dech, 0, 2, {1, 2});
  b.Ordre(Dech, 0, 2, {1, 1});
  b.Ordre(Dech, 0, 2, {2, 0});  // an empty fleet unloads nothing, and it is no fault
  b.Ordre(Dech, 0, 3, {3, 0});
  b.Lance<TEvalDechargeMP>();
  EXPECT_EQ((*b.MPDech)[7][4], 0);
  EXPECT_EQ((*b.MPDech)[5][2], 3);
  EXPECT_EQ((*b.MPDech)[5][3], 0);
  EXPECT_EQ(d.M(5).MP, 3);
  EXPECT_EQ(d.F(1).MP, 3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(b.Erreur(Dech, i), 0) << i;
}

}  // namespace
}  // namespace orb
