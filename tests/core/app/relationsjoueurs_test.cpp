#include "app/relationsjoueurs.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/orbdata.h"
#include "model/ouvrepartie.h"

namespace orb {
namespace {

TEST(RelationsJoueurs, IconesEtClasses) {
  struct Cas {
    int classe, confiance, icone;
  };
  const Cas cas[] = {
      {0, 3, 0}, {0, 9, 0}, {3, 3, 3}, {3, 4, 10}, {3, 1000, 10}, {3, 2, 17}, {7, 0, 21}, {1, 3, 1}, {8, 3, 0},
  };
  for (const Cas& c : cas) EXPECT_EQ(IconeClasse(c.classe, c.confiance), c.icone) << c.classe << "/" << c.confiance;
  EXPECT_EQ(NomClasseListe(0), "Inconnue");
  EXPECT_EQ(NomClasseListe(6), "Missionnaire");
}

// Player 1 knows Lyra (2: class Pirate, ATT 4, DEF 2, declared him an ally
// and a population loader) and Véga (3: class Marchand) by name.
class EditionRelations : public ::testing::Test {
protected:
  std::unique_ptr<TOrbData> ouvert = OuvrePartie(ORB_TEST_DATA "/flottes/FLO0105.ORX");
};

TEST_F(EditionRelations, Lignes) {
  TEditionRelations e(*ouvert);
  const auto lignes = e.Lignes();
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].Joueur, 2);
  EXPECT_EQ(lignes[0].Icone, 3);
  EXPECT_EQ(lignes[0].Cellules,
            (std::array<std::string, 8>{"Lyra:2", "3", "4", "2", "Allié", "Non", "Oui", "Non"}));
  EXPECT_EQ(lignes[1].Cellules,
            (std::array<std::string, 8>{"Véga:3", "3", "0", "0", "Ennemi", "Non", "Non", "Non"}));
}

TEST_F(EditionRelations, LesDetailsVontDansLaCopie) {
  TEditionRelations e(*ouvert);
  TDetailsJoueur d = e.Details(2);
  EXPECT_EQ(d, (TDetailsJoueur{3, 3, 4, 2, true, false, true, false}));
  d = {6, 5, 10, 5, false, true, false, true};
  e.AppliqueDetails(2, d);
  e.SetConfianceMax(7);  // the field goes from 0 to 3
  EXPECT_EQ(e.Details(2), d);
  EXPECT_EQ(e.ConfianceMax(), 3);
  // The capacities follow the levels; the row and its icon follow the details.
  EXPECT_EQ(e.Copie().jou(2).CA, 118);
  EXPECT_EQ(e.Copie().jou(2).CD, 66);
  const auto l = e.Lignes()[0];
  EXPECT_EQ(l.Icone, 13);  // Missionnaire, enemy
  EXPECT_EQ(l.Cellules, (std::array<std::string, 8>{"Lyra:2", "5", "10", "5", "Ennemi", "Oui", "Non", "Oui"}));
  // Neither the player himself nor a player unknown by name is edited.
  const TDetailsJoueur avant = e.Details(1);
  e.AppliqueDetails(1, d);
  EXPECT_EQ(e.Details(1), avant);

  // Annuler: the open game has not moved.
  EXPECT_EQ(ouvert->jou(2).Classe, 3);
  EXPECT_EQ(ouvert->jou(2).ATT, 4u);
  EXPECT_EQ(ouvert->Confiance[2], 3);
  EXPECT_TRUE(ouvert->EstAllie(2, 1));
  EXPECT_FALSE(ouvert->EstChargeur(2, 1));
  EXPECT_EQ(ouvert->ConfianceVaisseaux(), 0);

  // OK: the changes come back, and nothing else of the open game is undone.
  ouvert->M(1).Pop = 77;
  e.Valide(*ouvert);
  TEditionRelations relu(*ouvert);
  EXPECT_EQ(relu.Details(2), d);
  EXPECT_EQ(relu.Details(3), e.Details(3));
  EXPECT_EQ(ouvert->jou(2).CA, 118);
  EXPECT_EQ(ouvert->jou(2).CD, 66);
  EXPECT_EQ(ouvert->ConfianceVaisseaux(), 3);
  EXPECT_EQ(ouvert->M(1).Pop, 77);
}

}  // namespace
}  // namespace orb
