/*
 * Tests how declaration orders are evaluated, using the Banc bench from banc.h. Each case sets up
 * state through b.D(), queues orders with b.Ordre(Decl, subtype, author, args), runs
 * b.Lance<TEvalDeclaration>() and then checks the data. Per-order error codes are read with
 * b.Erreur(Decl, i), where i is the order's position in queuing order. The subtypes covered are
 * relation pairs, holy war, waiver of fire, peace and war for fleets, and the ban on diplomacy.
 */
#include "eval/evaldeclaration.h"

#include <functional>

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

constexpr int Decl = toDeclaration;

// poser is the subtype that sets a relation and oter the one that removes it. Teste asks whether
// the first player holds the relation toward the second, and Nom labels failure messages.
struct CasRelation {
  int poser, oter;
  std::function<bool(const TOrbData&, int, int)> Teste;
  const char* Nom;
};

TEST(Declaration, RelationsEnversUnJoueurConnuDeNom) {
  const CasRelation cas[] = {
      {1, 2, [](const TOrbData& d, int a, int b) { return d.EstAllie(a, b); }, "allié"},
      {3, 4, [](const TOrbData& d, int a, int b) { return d.EstChargeur(a, b); }, "chargeur"},
      {9, 10, [](const TOrbData& d, int a, int b) { return d.EstChargeurDePop(a, b); }, "chargeur pop"},
      {11, 12, [](const TOrbData& d, int a, int b) { return d.EstDechargeurDePop(a, b); }, "déchargeur pop"},
      {13, 14, [](const TOrbData& d, int a, int b) { return d.EstPilleur(a, b); }, "pilleur"},
  };
  for (const auto& c : cas) {
    Banc b;
    b.D().ConnuDeNom(1, 2, true);
    b.Ordre(Decl, c.poser, 1, {2});
    // The first order succeeds and the second fails with code 1, because only a player known by
    // name can be a target.
    b.Ordre(Decl, c.poser, 1, {3});  // player 3 is unknown to 1
    b.Lance<TEvalDeclaration>();
    EXPECT_TRUE(c.Teste(b.D(), 1, 2)) << c.Nom;
    // A relation is one-way, so declaring it toward 2 gives nothing from 2 back toward 1.
    EXPECT_FALSE(c.Teste(b.D(), 2, 1)) << c.Nom;
    EXPECT_FALSE(c.Teste(b.D(), 1, 3)) << c.Nom;
    EXPECT_EQ(b.Erreur(Decl, 0), 0) << c.Nom;
    EXPECT_EQ(b.Erreur(Decl, 1), 1) << c.Nom;

    // A fresh bench checks that a removal in the same run cancels the earlier setting. Removing
    // toward the unknown player 3 still fails with 1.
    Banc b2;
    b2.D().ConnuDeNom(1, 2, true);
    b2.Ordre(Decl, c.poser, 1, {2});
    b2.Ordre(Decl, c.oter, 1, {2});
    b2.Ordre(Decl, c.oter, 1, {3});
    b2.Lance<TEvalDeclaration>();
    EXPECT_FALSE(c.Teste(b2.D(), 1, 2)) << c.Nom;
    EXPECT_EQ(b2.Erreur(Decl, 1), 0) << c.Nom;
    EXPECT_EQ(b2.Erreur(Decl, 2), 1) << c.Nom;
  }
}

// jihadAvant and tourChgt seed player 1's Jihad and TourChgtJihad. code is the expected error for
// a holy war on cible, ordered at turn tour.
struct CasJihad {
  int classe;
  int cible;
  int jihadAvant, tourChgt;
  int tour;
  int code;
};

// With a previous war changed at turn 10, turn 14 is refused with 3 and turn 15 is accepted. A
// Jihad of 0 applies no delay.
TEST(Declaration, Jihad) {
  const CasJihad cas[] = {
      {clMissionnaire, 2, 0, 0, 3, 0},
      {clPirate, 2, 0, 0, 3, 2},        // only a missionary
      {clMissionnaire, 1, 0, 0, 3, 9},  // not against oneself
      {clMissionnaire, 3, 0, 0, 3, 1},  // 3 is unknown
      {clMissionnaire, 2, 4, 10, 14, 3},
      {clMissionnaire, 2, 4, 10, 15, 0},
      {clMissionnaire, 2, 0, 10, 11, 0},  // no jihad yet: no delay
      {clPirate, 1, 4, 10, 11, 2},        // the class is checked first
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    b.Classe(1, c.classe);
    d.ConnuDeNom(1, 2, true);
    d.jou(1).Jihad = static_cast<uint16_t>(c.jihadAvant);
    d.jou(1).TourChgtJihad = static_cast<uint16_t>(c.tourChgt);
    d.SetTour(c.tour);
    b.Ordre(Decl, 5, 1, {c.cible});
    b.Lance<TEvalDeclaration>();
    EXPECT_EQ(b.Erreur(Decl, 0), c.code) << c.classe << " " << c.cible << " tour " << c.tour;
    // A success stores the target and the current turn, and a refusal leaves both fields as they
    // were.
    if (c.code == 0) {
      EXPECT_EQ(d.jou(1).Jihad, c.cible);
      EXPECT_EQ(d.jou(1).TourChgtJihad, c.tour);
    } else {
      EXPECT_EQ(d.jou(1).Jihad, c.jihadAvant);
      EXPECT_EQ(d.jou(1).TourChgtJihad, c.tourChgt);
    }
  }
}

TEST(Declaration, RenoncementAuTirDePassage) {
  Banc b;
  b.Ordre(Decl, 6, 2, {5});
  b.Ordre(Decl, 6, 3, {0});
  b.Lance<TEvalDeclaration>();
  const auto& e = *b.Embuscade;
  // Embuscade holds one bit per player, bit (player - 1), for each world. Player 3's argument 0
  // sets 0b100 on all ten worlds, and player 2's world 5 adds 0b010.
  for (int m = 1; m <= 10; ++m) EXPECT_EQ(e[static_cast<size_t>(m)], m == 5 ? 0b110 : 0b100) << m;
  EXPECT_EQ(b.Erreur(Decl, 0), 0);
  EXPECT_EQ(b.Erreur(Decl, 1), 0);
}

TEST(Declaration, PaixEtGuerreDesFlottesDeLAuteur) {
  Banc b;
  b.D().F(3).Proprio = 1;
  b.D().F(4).Proprio = 1;
  b.D().SetPaix(4, true);
  b.Ordre(Decl, 7, 1, {3});
  b.Ordre(Decl, 8, 1, {4});
  // Fleet 3 belongs to player 1, so player 2's war order on it is refused with 5.
  b.Ordre(Decl, 8, 2, {3});  // not player 2's fleet
  b.Lance<TEvalDeclaration>();
  EXPECT_TRUE(b.D().isPaix(3));
  EXPECT_FALSE(b.D().isPaix(4));
  EXPECT_EQ(b.Erreur(Decl, 0), 0);
  EXPECT_EQ(b.Erreur(Decl, 1), 0);
  EXPECT_EQ(b.Erreur(Decl, 2), 5);
}

TEST(Declaration, DiplomatieInterdite) {
  // Player 1 plays alone; players 2 and 4 form a team.
  Banc b;
  TOrbData& d = b.D();
  d.DiploInterdite = true;
  d.jou(2).Equipe.Add("4");
  b.Classe(1, clMissionnaire);
  d.ConnuDeNom(1, 2, true);
  d.ConnuDeNom(2, 1, true);
  d.F(1).Proprio = 1;
  d.F(2).Proprio = 2;
  b.Ordre(Decl, 1, 1, {2});  // alliance: refused
  b.Ordre(Decl, 5, 1, {2});  // jihad: allowed
  b.Ordre(Decl, 7, 1, {1});  // peace, alone: refused
  b.Ordre(Decl, 7, 2, {2});  // peace, in a team: allowed
  b.Ordre(Decl, 6, 2, {3});  // waiver of fire: refused
  b.Ordre(Decl, 1, 2, {1});  // alliance in a team: refused
  b.Lance<TEvalDeclaration>();
  // Code 52 marks the orders that the ban refuses: the alliance, the peace of a lone player, the
  // waiver of fire and the alliance of a team member. Holy war and peace within a team pass.
  const int attendu[] = {52, 0, 52, 0, 52, 52};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(b.Erreur(Decl, i), attendu[i]) << i;
  EXPECT_FALSE(d.EstAllie(1, 2));
  EXPECT_FALSE(d.EstAllie(2, 1));
  EXPECT_EQ(d.jou(1).Jihad, 2);
  EXPECT_FALSE(d.isPaix(1));
  EXPECT_TRUE(d.isPaix(2));
  EXPECT_EQ((*b.Embuscade)[3], 0);
}

}  // namespace
}  // namespace orb
