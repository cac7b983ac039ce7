#include "app/listeflottes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/orbdata.h"
#include "model/ouvrepartie.h"

namespace orb {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Player 1 (team 1 and 3) on 4 worlds. Fleets: 1 own on 4 (3+2T, 12 MP and
// 3 N, treasures 7 and 12); 2 neutral on 2 (2T); 3 of player 2 on 2 (5 VC);
// 4 own on 1 (no ship); 5 own, nowhere; 6 of teammate 3 on 2 (1+1T, 2 C);
// 7 own on 4 (10 VC, treasures 1 to 4 and 100); 8 own on 1 (20 VC, a cargo
// of every kind).
class ListeFlottes : public ::testing::Test {
protected:
  std::unique_ptr<TOrbData> d = OuvrePartie(ORB_TEST_DATA "/flottes/FLO0105.ORX");
};

TEST_F(ListeFlottes, FlottesEtOrdre) {
  struct Cas {
    TFiltreFlottes filtre;
    int cle;
    std::vector<int> flottes;
  };
  const TFiltreFlottes tout{true, true, true};
  const Cas cas[] = {
      {{}, cleMonde, {4, 8, 1, 7}},  // stable: fleet order within a world
      {{}, cleFlotte, {1, 4, 7, 8}},
      {{}, cleVaisseaux, {4, 1, 7, 8}},
      {{}, 3, {1, 4, 7, 8}},  // no key: fleet order
      {{}, 4, {1, 4, 7, 8}},
      {{false, true, false}, cleFlotte, {2}},
      {{false, false, true}, cleFlotte, {3, 6}},  // a teammate is another player
      {tout, cleMonde, {4, 8, 2, 3, 6, 1, 7}},
      {tout, cleVaisseaux, {4, 2, 6, 1, 3, 7, 8}},  // 1 and 3 have 5 ships each
      {{false, false, false}, cleFlotte, {}},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(FlottesListees(*d, c.filtre, c.cle), c.flottes)
        << c.filtre.Tiennes << c.filtre.Neutres << c.filtre.Alien << " clé " << c.cle;
}

TEST_F(ListeFlottes, UneArchiveMontreToutesLesFlottesSituees) {
  const auto archive = OuvrePartie(ORB_TEST_DATA "/lecture/PARTIE03.ORK");
  for (const TFiltreFlottes f : {TFiltreFlottes{}, TFiltreFlottes{false, false, false}})
    EXPECT_EQ(FlottesListees(*archive, f, cleFlotte), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ListeFlottes, Cellules) {
  const TFiltreFlottes tout{true, true, true};
  EXPECT_THAT(GrilleFlottes(*d, tout, cleFlotte),
              ElementsAre(EnteteFlottes, TLigneFlottes{"1", "4", "3+2T", "12,3N", "7, 12"},
                          // Strangers' holds are hidden as in the report; a teammate's are not.
                          TLigneFlottes{"2", "2", "2T", "?", ""}, TLigneFlottes{"3", "2", "5", "?", ""},
                          TLigneFlottes{"4", "1", "-", "", ""}, TLigneFlottes{"6", "2", "1+1T", "2C", ""},
                          TLigneFlottes{"7", "4", "10", "", "1, 2, 3, 4, 100"},
                          TLigneFlottes{"8", "1", "20", "150,20N,30C,4R", ""}));
  struct Cas {
    int vc, vt;
    const char* texte;
  };
  for (const Cas c : {Cas{3, 2, "3+2T"}, Cas{0, 2, "2T"}, Cas{5, 0, "5"}, Cas{0, 0, "-"}})
    EXPECT_EQ(TexteVaisseaux(c.vc, c.vt), c.texte);
}

TEST_F(ListeFlottes, TexteSauve) {
  EXPECT_THAT(TexteListeFlottes(GrilleFlottes(*d, {}, cleMonde)),
              ElementsAre("Liste des flottes", "-----------------", "",
                          "Flotte  Monde Vaisseaux Cargaison  Trésors",
                          "     4      1         -                   ",
                          "     8      1        20150,20N,30         ",
                          "     1      4      3+2T     12,3N    7, 12",
                          "     7      4        10          1, 2, 3, "));
  // No box ticked: the header and one empty row.
  const auto vide = GrilleFlottes(*d, {false, false, false}, cleMonde);
  EXPECT_THAT(vide, ElementsAre(EnteteFlottes, TLigneFlottes{}));
  EXPECT_THAT(TexteListeFlottes(vide), ElementsAre("Liste des flottes", "-----------------", "",
                                                   "Flotte  Monde Vaisseaux Cargaison  Trésors", std::string(42, ' ')));
  // Accented text is cut and aligned by characters, not bytes.
  EXPECT_THAT(TexteListeFlottes({{"é", "àààààààà", "", "", ""}}),
              ElementsAreArray({"Liste des flottes", "-----------------", "",
                                "     éààààààà                             "}));
}

TEST_F(ListeFlottes, Stats) {
  const TStatsFlottes s = StatsFlottes(*d);
  EXPECT_EQ(TexteStatsFlottes(s),
            "Statistiques des flottes :\n\nFlottes possédées : 4\nFlottes neutres : 1\nFlottes aliens : 2\n"
            "Total flottes visibles : 7\nTotal flottes partie: 8");
}

}  // namespace
}  // namespace orb
