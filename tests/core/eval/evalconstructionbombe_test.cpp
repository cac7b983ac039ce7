/*
 * Tests for bomb construction: a fleet's owner turns 25 of its VC into a bomb the fleet then
 * carries. Each case runs the evaluator on a fresh Banc and checks the error code, the VC left and
 * the bomb flag; further tests check the cargo that no longer fits and two bomb orders in a full
 * turn.
 */
#include "eval/evalconstructionbombe.h"

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

constexpr int Bombe = toConstructionBombe;

struct CasBombe {
  bool interdites;
  int auteur, vc;
  int code, vcApres;
};

TEST(ConstructionBombe, VingtCinqVCPourUneBombe) {
  // 25 VC make one bomb and 40 leave 15; 24 are too few (code 37), another player's fleet gets
  // code 5, and a ban on bombs is reported before the owner check.
  const CasBombe cas[] = {
      {false, 1, 25, 0, 0},
      {false, 1, 40, 0, 15},
      {false, 1, 24, 37, 24},
      {false, 2, 40, 5, 40},
      {true, 2, 40, 52, 40},  // forbidden comes first
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    d.BombesInterdites = c.interdites;
    d.F(1).Proprio = 1;
    d.F(1).NbVC = static_cast<uint16_t>(c.vc);
    b.Ordre(Bombe, 0, c.auteur, {1});
    b.Lance<TEvalConstructionBombe>();
    EXPECT_EQ(b.Erreur(Bombe, 0), c.code) << c.vc << " " << c.auteur;
    EXPECT_EQ(d.F(1).NbVC, c.vcApres) << c.vc << " " << c.auteur;
    // The fleet carries a bomb only when the order succeeded.
    EXPECT_EQ(d.isTransporteBombe(1), c.code == 0) << c.vc << " " << c.auteur;
  }
}

TEST(ConstructionBombe, LaCargaisonEnTropEstPerdue) {
  // 27 VC carry 1 MP and 3 natives; 2 VC are left to carry them. Seed 0 draws
  // 0.0000000002 x 4 (an MP is lost), then 0.0314 x 3 (a native).
  Banc b;
  TOrbData& d = b.D();
  d.F(1).Proprio = 1;
  d.F(1).NbVC = 27;
  d.F(1).MP = 1;
  d.F(1).N = 3;
  b.Ordre(Bombe, 0, 1, {1});
  b.Lance<TEvalConstructionBombe>();
  EXPECT_EQ(d.F(1).NbVC, 2);
  EXPECT_EQ(d.F(1).MP, 0);
  EXPECT_EQ(d.F(1).N, 2);
}

// With 30 VC, the first bomb order uses 25 and the second finds only 5 left, so it fails with
// errPasAssezVC.
TEST(ConstructionBombe, DansLEvaluation) {
  Banc b(2, 5, 5);
  TOrbData& d = b.D();
  d.SetTour(3);
  d.SetNoJou(1);
  d.Seed = 0;
  d.F(1).Proprio = 1;
  d.F(1).Localisation = 1;
  d.F(1).NbVC = 30;
  auto r = EvalueDonnees(d, {"F_1 C BOMBE", "F_1 C BOMBE"}, 15, true);
  EXPECT_EQ(r->F(1).NbVC, 5);
  EXPECT_TRUE(r->isTransporteBombe(1));
  EXPECT_EQ(r->Ordres().GetOrdre(Bombe, 0).Erreur, 0);
  EXPECT_EQ(r->Ordres().GetOrdre(Bombe, 1).Erreur, errPasAssezVC);
}

}  // namespace
}  // namespace orb
