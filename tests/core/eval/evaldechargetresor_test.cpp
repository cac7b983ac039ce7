#include "eval/evaldechargetresor.h"

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

constexpr int DechTres = toDechargeTresor;

struct CasTresor {
  int auteur;
  int statut, localisation;  // of treasure 9 before the order
  int code;
  bool decharge;
};

// Fleet 1 (player 1) lies on world 4, owned by player 2; fleet 2 has no
// world.
TEST(DechargeTresor, SurLeMondeDeLaFlotte) {
  const CasTresor cas[] = {
      {1, 1, 1, 0, true},
      {3, 1, 1, 15, false},  // not the author's treasure
      {1, 0, 1, 16, false},  // on world 1 already: not on a fleet
      {1, 1, 2, 0, false},   // its fleet is nowhere: nothing, and no fault
      {3, 0, 2, 0, false},   // the same test comes before the owner's
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    d.M(4).Proprio = 2;
    b.Flotte(1, 1, 4);
    d.F(2).Proprio = 1;
    TTresor& t = d.T(9);
    t.Proprio = 1;
    t.Statut = static_cast<uint16_t>(c.statut);
    t.Localisation = static_cast<uint16_t>(c.localisation);
    b.Ordre(DechTres, 0, c.auteur, {9});
    b.Lance<TEvalDechargeTresor>();
    EXPECT_EQ(b.Erreur(DechTres, 0), c.code) << c.auteur << " " << c.statut << " " << c.localisation;
    if (c.decharge) {
      EXPECT_EQ(t.Statut, 0);
      EXPECT_EQ(t.Localisation, 4);
      EXPECT_EQ(t.Proprio, 2);  // the world's owner
    } else {
      EXPECT_EQ(t.Statut, c.statut);
      EXPECT_EQ(t.Localisation, c.localisation);
      EXPECT_EQ(t.Proprio, 1);
    }
  }
}

}  // namespace
}  // namespace orb
