/*
 * Checks the points step on a fixture of three players at turn 12 of 20. In mid-game the
 * end-of-game bonus only goes to the score details and the log; on the final turn it is added to
 * the score. The step is either driven directly, with Partage called before EvalueOrdres, or run
 * through the bench.
 */
#include "eval/evalpoints.h"

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

class EtapePoints : public ::testing::Test {
protected:
  Banc b{3, 10, 10};
  void SetUp() override {
    TOrbData& d = b.D();
    d.Par.TourFinal = 20;
    d.SetTour(12);
    d.jou(1).Pseudo = "Zoé";
    b.Classe(1, clAntiquaire);
    b.Classe(2, clPirate);
    b.Classe(3, clMarchand);
    d.M(4).Proprio = 1;
    // Five treasures of the first noun family on the Antiquaire's world 4,
    // then moved there during the turn: the families are counted anew.
    for (int t = 1; t <= 5; ++t) {
      d.T(t).Proprio = 1;
      d.T(t).Localisation = 9;
    }
    d.F(1).Proprio = 2;
    d.F(2).Proprio = 2;
    for (int t = 191; t <= 193; ++t) {  // three spell books
      d.T(t).Proprio = 3;
      d.T(t).Localisation = 1;
    }
    d.jou(2).Score = 40;
    d.LogEval.push_back("avant");
  }
  void Deplace() {
    // Called after SetUp, so the treasures are found on world 4 only in the current data.
    for (int t = 1; t <= 5; ++t) b.D().T(t).Localisation = 4;
  }
  int Detail(int j, int cat) { return b.D().DetailScores()[static_cast<size_t>(j)][static_cast<size_t>(cat)]; }
};

TEST_F(EtapePoints, PossessionsEtBonusPotentielEnCoursDePartie) {
  TEvalPoints etape(b.D(), *b.OldData, b.Ordres, b.Alea);
  Deplace();
  etape.Partage(false, *b.MPDech, *b.Embuscade, b.Contact, b.Espions);
  etape.EvalueOrdres();
  // 90 + 4 x 30 for the treasures, 100 / 10 for the family.
  EXPECT_EQ(Detail(1, scTresors), 210);
  EXPECT_EQ(Detail(1, scFamillesTresors), 10);
  EXPECT_EQ(b.D().jou(1).Score, 220);
  EXPECT_EQ(Detail(1, scBonusFinPartie), 100);
  EXPECT_EQ(Detail(2, scFlottes), 10);
  // The Pirate's 40 gains 10 for its two fleets, and the Marchand's 500 bonus stays out of its
  // score.
  EXPECT_EQ(b.D().jou(2).Score, 50);
  EXPECT_EQ(Detail(3, scTresors), 0);
  EXPECT_EQ(Detail(3, scBonusFinPartie), 500);
  EXPECT_EQ(b.D().jou(3).Score, 0);
  EXPECT_EQ(Detail(2, scBonusFinPartie), 0);

  // Each name is right-aligned to 30 characters: 27 spaces before the three-letter Zoé, 28 before
  // J3 for the player with no pseudonym. Player 2, with a bonus of 0, gets no line.
  const std::vector<std::string> log = {"avant",
                                        "",
                                        "Etat des bonus de fin de partie en l'état des choses :",
                                        std::string(27, ' ') + "Zoé :  100",
                                        std::string(28, ' ') + "J3 :  500",
                                        ""};
  EXPECT_EQ(b.D().LogEval, log);
}

TEST_F(EtapePoints, DernierTourLeBonusEstAjoute) {
  b.D().SetTour(20);
  Deplace();
  b.Lance<TEvalPoints>();
  // The 220 from treasures and families, plus the 100 bonus.
  EXPECT_EQ(b.D().jou(1).Score, 220 + 100);
  EXPECT_EQ(b.D().jou(3).Score, 500);
  EXPECT_EQ(b.D().jou(2).Score, 50);
  EXPECT_EQ(Detail(3, scBonusFinPartie), 500);
  ASSERT_FALSE(b.D().LogEval.empty());
  EXPECT_EQ(b.D().LogEval.back(), "La partie est terminée. Voir stat.");
}

}  // namespace
}  // namespace orb
