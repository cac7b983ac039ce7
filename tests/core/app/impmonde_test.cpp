#include "app/impmonde.h"

#include <gtest/gtest.h>

namespace orb {
namespace {

TEST(ImpMonde, CouleursDesLignes) {
  const auto c = ContenuImpMonde({"M_12 \"Orion\" I=5 P=20(60)", "\"Monde piégé\"", "### Flottes", "\""},
                                 {"F_3 M_4", "F_3 Z Z Z"});
  ASSERT_EQ(c.Compte.size(), 4u);
  EXPECT_EQ(c.Compte[0].Couleur, ciNoir);
  EXPECT_EQ(c.Compte[1].Texte, "Monde piégé");
  EXPECT_EQ(c.Compte[1].Couleur, ciRouge);
  EXPECT_EQ(c.Compte[2].Couleur, ciGris);
  EXPECT_EQ(c.Compte[3].Texte, "");  // a lone quote shows nothing
  ASSERT_EQ(c.Ordres.size(), 2u);
  EXPECT_EQ(c.Ordres[0].Couleur, ciVert);
  EXPECT_EQ(c.Ordres[1].Couleur, ciMarron);
  EXPECT_EQ(c.RangRegle(), 4);
  EXPECT_EQ(c.NbRangs(), 7);

  const auto sansOrdres = ContenuImpMonde({"M_1"}, {});
  EXPECT_EQ(sansOrdres.RangRegle(), -1);
  EXPECT_EQ(sansOrdres.NbRangs(), 1);
}

TEST(ImpMonde, TailleEtPlace) {
  // Ten pixels a character, rows of 15.
  const auto largeur = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };
  const auto c = ContenuImpMonde({"abc", "\"abcdefgh\""}, {"F_1 M_2"});
  const TRectImp t = TailleImpMonde(c, largeur, 15);
  EXPECT_EQ(t.L, 83);           // the quoted line without its quotes
  EXPECT_EQ(t.H, 4 * 15 + 5);   // two report lines, the rule, one order, a third of a row

  const TRectImp ecran{1920, 0, 1280, 1024};  // the second monitor
  struct Cas {
    int x, y, attX, attY;
  };
  for (const Cas& p : {Cas{2500, 500, 2459, 468}, Cas{1925, 10, 1920, 0}, Cas{3199, 1023, 3117, 959}}) {
    const TRectImp r = PlaceImpMonde(t, p.x, p.y, ecran);
    EXPECT_EQ(r.X, p.attX) << p.x;
    EXPECT_EQ(r.Y, p.attY) << p.y;
  }
  const TRectImp grand = PlaceImpMonde({0, 0, 2000, 100}, 2500, 500, ecran);
  EXPECT_EQ(grand.X, 1920);
}

}  // namespace
}  // namespace orb
