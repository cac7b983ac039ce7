#include "eval/evaltransfert.h"

#include <array>
#include <initializer_list>

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

constexpr int Transf = toTransfert;

// World 1 (player 1: 5 VI, 4 VP); fleet 1 (player 1: 6 VC, 3 VT) and fleet 2
// (player 3: 1 VC) on world 1; fleet 3 (player 1) on world 2.
void Prepare(Banc& b, bool marchand) {
  TOrbData& d = b.D();
  b.Classe(1, marchand ? clMarchand : clEmpereur);
  d.M(1).Proprio = 1;
  d.M(1).VI = 5;
  d.M(1).VP = 4;
  b.Flotte(1, 1, 1, 6);
  d.F(1).NbVT = 3;
  b.Flotte(2, 3, 1, 1);
  b.Flotte(3, 1, 2);
}

// World 1's VI and VP, fleet 1's VC and VT, fleet 2's VC and VT.
using Etat = std::array<int, 6>;
constexpr Etat Depart = {5, 4, 6, 3, 1, 0};

Etat Lit(const TOrbData& d) {
  return {d.M(1).VI, d.M(1).VP, d.F(1).NbVC, d.F(1).NbVT, d.F(2).NbVC, d.F(2).NbVT};
}

struct CasTransfert {
  int stype, auteur;
  bool marchand;
  std::initializer_list<int> nombres;
  int code;
  Etat apres;
};

TEST(Transfert, ChaqueSorteAvecSesVerifications) {
  const CasTransfert cas[] = {
      {1, 1, false, {1, 2}, 0, {3, 6, 6, 3, 1, 0}},
      {1, 1, false, {1, 7}, 7, {0, 9, 6, 3, 1, 0}},  // what there is
      {1, 2, false, {1, 2}, 4, Depart},
      {2, 1, false, {1, 3}, 0, {8, 1, 6, 3, 1, 0}},
      {2, 1, false, {1, 9}, 8, {9, 0, 6, 3, 1, 0}},
      {3, 1, false, {1, 2, 2}, 0, {3, 4, 6, 3, 3, 0}},
      {3, 1, false, {1, 2, 3}, 11, Depart},  // fleet 3 is elsewhere
      {3, 1, false, {1, 6, 3}, 11, Depart},  // a short stock does not save it
      {4, 1, false, {1, 2, 2}, 0, {5, 2, 6, 3, 3, 0}},
      {4, 1, false, {1, 5, 2}, 8, {5, 0, 6, 3, 5, 0}},
      {4, 2, false, {1, 2, 2}, 4, Depart},
      {5, 1, false, {1, 2}, 0, {7, 4, 4, 3, 1, 0}},
      {5, 1, false, {1, 8}, 10, {11, 4, 0, 3, 1, 0}},
      {5, 2, false, {1, 2}, 5, Depart},
      {6, 1, false, {1, 2}, 0, {5, 6, 4, 3, 1, 0}},
      {7, 1, false, {1, 2, 2}, 0, {5, 4, 4, 3, 3, 0}},
      {7, 1, false, {1, 2, 1}, 50, Depart},
      {7, 1, false, {1, 2, 3}, 11, Depart},
      {7, 3, false, {2, 1, 1}, 0, {5, 4, 7, 3, 0, 0}},  // to another player's fleet
      {8, 1, false, {1, 2, 2}, 0, {5, 4, 6, 1, 1, 2}},
      {8, 1, false, {1, 2, 1}, 0, Depart},  // to itself: nothing moves in effect
      {8, 1, false, {1, 4, 2}, 10, {5, 4, 6, 0, 1, 3}},
      {9, 1, true, {1, 2}, 0, {5, 4, 4, 5, 1, 0}},
      {9, 1, false, {1, 2}, 2, Depart},
      {10, 1, true, {1, 2, 2}, 0, {5, 4, 4, 3, 1, 2}},
      {10, 1, true, {1, 2, 3}, 11, Depart},
      {10, 1, false, {1, 2, 2}, 2, Depart},
      {11, 1, true, {1, 2, 2}, 0, {3, 4, 6, 3, 1, 2}},
      {11, 2, false, {1, 2, 2}, 2, Depart},  // the class is checked first
      {11, 2, true, {1, 2, 2}, 4, Depart},
      {12, 1, true, {1, 2, 2}, 0, {5, 2, 6, 3, 1, 2}},
      {12, 1, true, {1, 2, 3}, 11, Depart},
  };
  for (const auto& c : cas) {
    Banc b;
    Prepare(b, c.marchand);
    b.Classe(2, c.marchand ? clMarchand : clEmpereur);
    b.Ordre(Transf, c.stype, c.auteur, c.nombres);
    b.Lance<TEvalTransfert>();
    EXPECT_EQ(b.Erreur(Transf, 0), c.code) << "sous-type " << c.stype << " auteur " << c.auteur;
    EXPECT_EQ(Lit(b.D()), c.apres) << "sous-type " << c.stype << " auteur " << c.auteur;
  }
}

TEST(Transfert, LesVaisseauxRecusNeRepartentPasAuMemeTour) {
  Banc b;
  Prepare(b, false);
  b.Ordre(Transf, 3, 1, {1, 3, 2});  // 3 VI of world 1 into fleet 2
  b.Ordre(Transf, 5, 3, {2, 4});     // fleet 2 holds only its own VC yet
  b.Ordre(Transf, 5, 1, {1, 6});
  b.Ordre(Transf, 3, 1, {1, 4, 2});  // the 6 VC given back to world 1 are not there yet
  b.Lance<TEvalTransfert>();
  EXPECT_EQ(b.Erreur(Transf, 0), 0);
  EXPECT_EQ(b.Erreur(Transf, 1), 10);
  EXPECT_EQ(b.Erreur(Transf, 2), 0);
  EXPECT_EQ(b.Erreur(Transf, 3), 7);
  // World 1: 5 - 3 + 1 - 2 + 6; fleet 2: 1 + 3 - 1 + 2.
  EXPECT_EQ(Lit(b.D()), (Etat{7, 4, 0, 3, 5, 0}));
}

TEST(Transfert, LaCargaisonEnTropEstPerdue) {
  // Player 1 has CAR 2: fleet 1 carries 6 + 3 x 2 = 12, full of MP. Giving
  // 4 VC away leaves room for 8; fleet 2 is not touched.
  Banc b;
  Prepare(b, false);
  TOrbData& d = b.D();
  d.jou(1).CAR = 2;
  d.F(1).MP = 12;
  d.F(2).N = 1;
  b.Ordre(Transf, 5, 1, {1, 4});
  b.Lance<TEvalTransfert>();
  EXPECT_EQ(d.F(1).MP, 8);
  EXPECT_EQ(d.F(2).N, 1);
  EXPECT_EQ(d.M(1).VI, 9);
}

}  // namespace
}  // namespace orb
