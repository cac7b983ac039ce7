#include "app/numerojoueur.h"

#include <gtest/gtest.h>

#include "model/orbdata.h"

namespace orb {
namespace {

// Player 3 of 6 knows 1 and 5 by name: 2, 4 and 6 are free.
class NumeroJoueur : public ::testing::Test {
protected:
  TOrbData d;
  void SetUp() override {
    d.Par.NbJou = 6;
    d.SetNoJou(3);
    d.ConnuDeNom(3, 1, true);
    d.ConnuDeNom(3, 5, true);
  }
};

TEST_F(NumeroJoueur, PremierEtDernier) {
  EXPECT_EQ(PremierNumeroLibre(d), 2);
  EXPECT_EQ(DernierNumeroLibre(d), 6);
  for (int n : {2, 4, 6}) d.ConnuDeNom(3, n, true);
  EXPECT_EQ(PremierNumeroLibre(d), -1);
  EXPECT_EQ(DernierNumeroLibre(d), -1);
}

TEST_F(NumeroJoueur, LesFlechesSautentAuNumeroLibre) {
  struct Cas {
    int nouveau;
    bool monte;
    int attendu;
  };
  const Cas cas[] = {
      {2, true, 2},    // free: accepted
      {3, true, 4},    // the player himself: on to 4
      {3, false, 2},   // downwards: back to 2
      {5, true, 6},    // known by name
      {5, false, 4},
      {1, false, -1},  // nothing free below: the control stays
      {7, true, -1},   // beyond the players
      {0, false, -1},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(NumeroLibreVers(d, c.nouveau, c.monte), c.attendu) << c.nouveau << (c.monte ? " haut" : " bas");
}

TEST_F(NumeroJoueur, SaisieDansLEdit) {
  struct Cas {
    const char* texte;
    int valeur;
    bool refuse;
  };
  const Cas cas[] = {
      {"4", 4, false},
      {"5", 5, false},  // a known number is for the import to refuse, with its own message
      {"9", 6, true},   // above: the last free number
      {"0", 2, true},   // below: the first
      {"-2", 2, true},
      {"deux", 2, true},  // no number counts as 0
      {"", 2, true},
  };
  for (const Cas& c : cas) {
    const TSaisieNumero s = SaisieNumeroJoueur(d, c.texte);
    EXPECT_EQ(s.Valeur, c.valeur) << c.texte;
    EXPECT_EQ(s.Refuse, c.refuse) << c.texte;
  }
}

}  // namespace
}  // namespace orb
