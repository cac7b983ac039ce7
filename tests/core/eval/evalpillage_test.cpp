/*
 * Exercises the pillage step through the test bench. Each case sets world owners, populations and
 * pillage counters, then queues pillage orders (sub-type 0) or naming orders (sub-type 1). It runs
 * TEvalPillage and checks each order's error code and the state left behind. A successful pillage
 * of world 1 here takes 3 inhabitants, sets the world's RecupPi to 5 and counts the world for the
 * player. A world already pillaged refuses later orders with 23. A name is taken from the owner
 * only and is cut at 70 characters.
 */
#include "eval/evalpillage.h"

#include <string>

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

constexpr int Pil = toPillage;

TEST(Pillage, LesRefus) {
  struct Cas {
    bool interdit;
    int proprio, ancien;
    bool pilleur;  // the owner declared player 1 a pillager
    bool dejaPille;
    int recupPi;
    int code;
  };
  // Read row by row: a ban gives 52 whoever owns the world. An owner other than player 1 gives 4,
  // unless player 1 is the former owner and the new owner declared it a pillager. An earlier
  // pillage gives 23, and a RecupPi of 2 or 5 gives 24 while 1 passes.
  const Cas cas[] = {
      {true, 1, 1, false, false, 0, 52},
      {true, 2, 2, false, false, 0, 52},
      {false, 2, 2, true, false, 0, 4},   // player 1 never owned it
      {false, 2, 1, false, false, 0, 4},  // lost this turn, no leave
      {false, 2, 1, true, false, 0, 0},   // lost this turn, with leave
      {false, 1, 1, false, true, 0, 23},
      {false, 1, 1, false, false, 2, 24},
      {false, 1, 1, false, false, 5, 24},
      {false, 1, 1, false, false, 1, 0},
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    d.PillagesInterdits = c.interdit;
    d.M(1).Proprio = static_cast<uint16_t>(c.proprio);
    d.M(1).Pop = 9;
    d.ME(1).AncienProprio = static_cast<uint16_t>(c.ancien);
    if (c.pilleur) d.DeclarePilleur(2, 1);
    d.SetPille(1, c.dejaPille);
    d.SetRecupPi(1, c.recupPi);
    b.Ordre(Pil, 0, 1, {1});
    b.Lance<TEvalPillage>();
    // On success Pop goes from 9 to 6 and RecupPi becomes 5 whatever it was; a refusal leaves both
    // as they were set.
    const bool fait = c.code == 0;
    EXPECT_EQ(b.Erreur(Pil, 0), c.code) << c.proprio << " " << c.recupPi;
    EXPECT_EQ(d.jou(1).NbMdesPilles, fait ? 1u : 0u) << c.proprio << " " << c.recupPi;
    EXPECT_EQ(d.GetNbPi(1), fait ? 1 : 0) << c.proprio << " " << c.recupPi;
    EXPECT_EQ(d.GetRecupPi(1), fait ? 5 : c.recupPi) << c.proprio << " " << c.recupPi;
    EXPECT_EQ(d.M(1).Pop, fait ? 6 : 9) << c.proprio << " " << c.recupPi;
  }
}

TEST(Pillage, UnPillageReussi) {
  Banc b;
  TOrbData& d = b.D();
  b.Classe(1, clPirate);
  d.M(1).Proprio = 1;
  d.M(1).Pop = 10;
  // World 2 was pillaged seven times already and is a TN world.
  d.M(2).Proprio = 1;
  d.M(2).Pop = 15;
  d.SetTN(2, true);
  d.SetNbPi(2, 7);
  d.SetRecupPi(2, 1);
  b.Ordre(Pil, 0, 1, {1});
  b.Ordre(Pil, 0, 1, {2});
  // The third order targets world 1 again after the first one pillaged it this turn, and gets the
  // same 23 as the dejaPille flag.
  b.Ordre(Pil, 0, 1, {1});
  b.Lance<TEvalPillage>();
  EXPECT_EQ(b.Erreur(Pil, 0), 0);
  EXPECT_EQ(b.Erreur(Pil, 1), 0);
  EXPECT_EQ(b.Erreur(Pil, 2), 23);
  EXPECT_TRUE(d.IsPille(1));
  EXPECT_EQ(d.GetNbPi(1), 1);
  EXPECT_EQ(d.GetRecupPi(1), 5);
  EXPECT_EQ(d.M(1).Pop, 7);
  EXPECT_EQ(d.ME(1).PopMoins, 3);
  EXPECT_EQ(d.GetNbPi(2), 7);
  EXPECT_EQ(d.GetRecupPi(2), 5);
  EXPECT_TRUE(d.IsTN(2));
  EXPECT_FALSE(d.IsBombe(2));
  // World 2 loses 5 of its 15 inhabitants where world 1 loses 3 of 10, and world 2's count of 7
  // pillages is not raised.
  EXPECT_EQ(d.M(2).Pop, 10);
  EXPECT_EQ(d.jou(1).NbMdesPilles, 2u);
  EXPECT_EQ(d.jou(1).DifMdesPilles, 1u);
  // 80 for a first pillage, 20 from the fifth on.
  EXPECT_EQ(d.jou(1).Score, 100);
  EXPECT_EQ(d.DetailScores()[1][scPillages], 100);
}

TEST(Pillage, DejaPilleParUnAutre) {
  Banc b;
  TOrbData& d = b.D();
  d.M(1).Proprio = 2;
  d.M(1).Pop = 3;
  d.ME(1).AncienProprio = 1;
  d.DeclarePilleur(2, 1);
  b.Ordre(Pil, 0, 2, {1});
  // Player 2, the new owner, pillages first, so player 1's order, though allowed, finds the world
  // already pillaged.
  b.Ordre(Pil, 0, 1, {1});
  b.Lance<TEvalPillage>();
  EXPECT_EQ(b.Erreur(Pil, 0), 0);
  EXPECT_EQ(b.Erreur(Pil, 1), 23);
  EXPECT_EQ(d.jou(2).NbMdesPilles, 1u);
  EXPECT_EQ(d.jou(1).NbMdesPilles, 0u);
}

TEST(Pillage, NommerUnMonde) {
  // 71 characters, the first an accented letter of two bytes.
  const std::string long71 = "É" + std::string(70, 'a');
  // long71 is 72 bytes and long70 drops the last 'a', so the accepted length is 70 characters, 71
  // bytes.
  const std::string long70 = long71.substr(0, long71.size() - 1);
  struct Cas {
    int auteur;
    std::string nom;
    int code;
    std::string apres;
  };
  const Cas cas[] = {
      {1, "Avalon", 0, "Avalon"},
      {2, "Avalon", 4, "Terre"},
      {1, long70, 0, long70},
      {1, long71, 49, long70},  // stored cut, still reported
      {2, long71, 49, "Terre"},
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    d.M(3).Proprio = 1;
    d.SetNomMondes(3, "Terre");
    b.Ordre(Pil, 1, c.auteur, {3});
    // The bench builds orders from numbers only, so the name is put in DataCh by reading the order
    // back and storing it again.
    TOrdre o = b.Ordres.GetOrdre(Pil, 0);
    o.DataCh = c.nom;
    b.Ordres.SetOrdre(Pil, 0, o);
    b.Lance<TEvalPillage>();
    EXPECT_EQ(b.Erreur(Pil, 0), c.code) << c.auteur << " " << c.nom;
    EXPECT_EQ(d.GetNomMondes(3), c.apres) << c.auteur << " " << c.nom;
  }
}

TEST(PillageEvaluation, OrdresLusEtExecutes) {
  Banc b;
  TOrbData& d = b.D();
  d.M(1).Proprio = 1;
  d.M(1).Pop = 9;
  d.M(1).MaxPop = 9;
  d.SetNomMondes(1, "Terre");
  // Both orders are parsed from text here; 18 is the pillage stage in the sequence table, and the
  // name change and the pillage both take effect.
  auto r = b.Evalue({"M_1 P", "M_1 = \"Avalon\""}, 18);
  ASSERT_EQ(r->Ordres().Count(Pil), 2);
  EXPECT_EQ(r->Ordres().GetOrdre(Pil, 0).Erreur, 0);
  EXPECT_EQ(r->Ordres().GetOrdre(Pil, 1).Erreur, 0);
  EXPECT_EQ(r->M(1).Pop, 6);
  EXPECT_TRUE(r->IsPille(1));
  EXPECT_EQ(r->GetNomMondes(1), "Avalon");
}

}  // namespace
}  // namespace orb
