#include "eval/bot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banc.h"
#include "eval/evalordresspeciaux.h"
#include "generateur_reference.h"

namespace orb {
namespace {

using essai::Banc;
using essai::EtatApres;

// Automatic player 1. World 1 (his: 2 VI, 1 VP, 7 of free industry) holds
// fleet 5 of player 2 and his own fleet 4. World 3 (his) is linked to 2, 5
// and 7 and holds his fleet 1 alone. World 4 of player 2 (1 VI, 5 industries)
// holds his fleet 2, fleets 3 (player 2) and 6 (player 3), an ownerless
// fleet 8 and fleet 9 of player 3 without ships. His fleet 7 has no ships.
class Marvin : public ::testing::Test {
protected:
  Banc b;
  TOrbData& d = b.D();
  void SetUp() override {
    d.M(1) = TMonde{.Proprio = 1, .VI = 2, .VP = 1};
    d.ME(1).IndLibre = 7;
    d.M(3).Proprio = 1;
    for (int v : {2, 5, 7}) d.AjouteConnexion({3, v}, false);
    d.M(4) = TMonde{.Proprio = 2, .Ind = 5, .VI = 1};
    auto flotte = [&](int f, int loc, int proprio, int vc, int vt) {
      d.F(f) = TFlotte{.Localisation = static_cast<uint16_t>(loc), .NbVC = static_cast<uint16_t>(vc),
                       .NbVT = static_cast<uint16_t>(vt), .Proprio = static_cast<uint8_t>(proprio)};
    };
    flotte(1, 3, 1, 1, 0);
    flotte(2, 4, 1, 3, 0);
    flotte(3, 4, 2, 0, 1);
    flotte(4, 1, 1, 1, 0);
    flotte(5, 1, 2, 1, 0);
    flotte(6, 4, 3, 2, 0);
    flotte(7, 6, 1, 0, 0);
    flotte(8, 4, 0, 4, 0);
    flotte(9, 4, 3, 0, 0);
  }
};

TEST_F(Marvin, ConstruitTireEtSePromene) {
  // Draws from seed 3: below 1, 1, 3 (gives 2: the third neighbour), 4 (gives
  // 1: the second of M, I, F 3, F 6) and 1.
  b.Alea.Initialise(3);
  b.Ordre(1, 1, 1, {2});  // replaced
  b.Ordre(1, 1, 2, {1});  // another player's order stays
  TBotMarvin bot(d, 1, b.Ordres, b.Alea);
  bot.Action();
  const std::vector<std::string> attendu = {"M 1 C 7 VI", "VI M 1 * F 5", "VP M 1 * F 5",
                                            "F 1 M 7",    "F 2 * I",      "F 4 * F 5"};
  EXPECT_EQ(bot.OrdresBot, attendu);
  EXPECT_EQ(b.Alea.Etat(), EtatApres(3, 5));  // the five draws above
  int nb = 0;
  for (int t = 1; t < NbTypesOrdres; ++t)
    for (const TOrdre& o : b.Ordres.Liste(t)) {
      EXPECT_NE(t, TypeOrdreInvalide) << o.OrdreCh;
      if (o.Auteur == 1) ++nb;
    }
  EXPECT_EQ(nb, 6);
  ASSERT_EQ(b.Ordres.Count(toDeclaration), 1);
  EXPECT_EQ(b.Ordres.GetOrdre(toDeclaration, 0).Auteur, 2);
}

TEST_F(Marvin, RienAFaireRienAEcrire) {
  b.Ordre(1, 1, 5, {2});
  TBotMarvin bot(d, 5, b.Ordres, b.Alea);
  bot.Action();
  EXPECT_TRUE(bot.OrdresBot.empty());
  for (int t = 1; t < NbTypesOrdres; ++t)
    for (const TOrdre& o : b.Ordres.Liste(t)) EXPECT_NE(o.Auteur, 5);
  EXPECT_EQ(b.Alea.Etat(), 0u);
}

TEST_F(Marvin, SansVoisinEtSansVaisseaux) {
  // Player 3: fleet 6 alone on world 6, which has no connection; fleet 9
  // has no ship but stands before enemies on world 4: M, I, F 2, F 3.
  // Draws from seed 1: below 0, then below 4 gives 3.
  b.Alea.Initialise(1);
  d.F(6).Localisation = 6;
  d.F(7).Localisation = 5;
  TBotMarvin bot(d, 3, b.Ordres, b.Alea);
  bot.Action();
  EXPECT_EQ(bot.OrdresBot, (std::vector<std::string>{"F 6 M 0", "F 9 * F 3"}));
  ASSERT_EQ(b.Ordres.Count(TypeOrdreInvalide), 1);
  EXPECT_EQ(b.Ordres.GetOrdre(TypeOrdreInvalide, 0).Erreur, errMondeInexistant);
}

TEST(OrdresSpeciaux, UnBotInconnuLaisseUnOrdreInvalide) {
  Banc b;
  b.Ordre(0, 1, 1, {2});
  b.Ordre(1, 1, 1, {2});
  b.Ordre(1, 1, 2, {1});
  b.Ordre(0, 2, 2, {1});  // no such subtype: nothing
  b.Lance<TEvalOrdresSpeciaux>();
  EXPECT_EQ(b.Erreur(0, 0), 0);
  EXPECT_EQ(b.Ordres.Count(toSpeciaux), 2);
  ASSERT_EQ(b.Ordres.Count(toDeclaration), 1);
  EXPECT_EQ(b.Ordres.GetOrdre(toDeclaration, 0).Auteur, 2);
  ASSERT_EQ(b.Ordres.Count(TypeOrdreInvalide), 1);
  const TOrdre o = b.Ordres.GetOrdre(TypeOrdreInvalide, 0);
  EXPECT_EQ(o.Auteur, 1);
  EXPECT_EQ(o.Erreur, errSyntaxe);
}

TEST(OrdresSpeciaux, LesOrdresDuBotSontEvaluesDansLeTour) {
  Banc b;
  TOrbData& d = b.D();
  d.Seed = 0;
  d.SetNoJou(1);
  d.M(1) = TMonde{.Proprio = 2, .Ind = 9, .Pop = 9, .MP = 9};
  d.ME(1).IndLibre = 5;  // carried into the new turn
  d.SetTour(3);
  auto r = EvalueDonnees(d, {"BOT 2", "M 1 C 1 VI", "@Begin Player 02", "BOT 1", "@End"}, 0, true);
  const TListeOrdres& o = r->Ordres();
  EXPECT_EQ(o.Count(toSpeciaux), 2);
  ASSERT_EQ(o.Count(TypeOrdreInvalide), 1);
  EXPECT_EQ(o.GetOrdre(TypeOrdreInvalide, 0).Auteur, 1);
  EXPECT_EQ(o.GetOrdre(TypeOrdreInvalide, 0).Erreur, errSyntaxe);
  // Player 1's own order is gone; the automatic player 2 builds on world 1.
  ASSERT_EQ(o.Count(toConstruction), 1);
  EXPECT_EQ(o.GetOrdre(toConstruction, 0).Auteur, 2);
  EXPECT_EQ(o.GetOrdre(toConstruction, 0).O[2], 5);
}

}  // namespace
}  // namespace orb
