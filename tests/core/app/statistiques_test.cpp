#include "app/statistiques.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/exporttable.h"
#include "model/ouvrepartie.h"

namespace {

using namespace orb;
// The demo game of examples/, beside the test data.
const std::string Demo = std::string(ORB_TEST_DATA) + "/../../examples/demo/";

struct Attendu {
  int Tour, Joueur;
  std::optional<int64_t> Score;
  int64_t Mondes, Pop, Ind, Flottes;
};

void Verifie(const TStatsHistorique& s, const Attendu& a) {
  SCOPED_TRACE("tour " + std::to_string(a.Tour) + ", joueur " + std::to_string(a.Joueur));
  const TStatsJoueurTour* l = s.Ligne(a.Tour, a.Joueur);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Valeurs[shScore], a.Score);
  EXPECT_EQ(l->Valeurs[shMondes], a.Mondes);
  EXPECT_EQ(l->Valeurs[shPopulation], a.Pop);
  EXPECT_EQ(l->Valeurs[shIndustries], a.Ind);
  EXPECT_EQ(l->Valeurs[shFlottes], a.Flottes);
}

std::vector<int> ToursDemo() {
  std::vector<int> t;
  for (int i = 0; i <= 10; ++i) t.push_back(i);
  return t;
}

// Figures counted in the archives' own text (score, owner, industries and
// population of each world, owner and place of each fleet).
TEST(Statistiques, RefereeArchivesGiveEveryPlayersTotals) {
  auto d = OuvrePartie(Demo + "DEMO10.ork");
  d->RempliHisto();
  const TStatsHistorique s = StatistiquesHistorique(*d);
  EXPECT_EQ(s.TourCourant, 10);
  EXPECT_EQ(s.Tours, ToursDemo());
  EXPECT_EQ(s.Joueurs, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(s.Lignes.size(), 11u * 8u);
  for (const Attendu& a : std::initializer_list<Attendu>{
           {0, 1, 0, 1, 50, 30, 12},
           {0, 8, 0, 1, 50, 30, 12},
           {5, 3, 290, 11, 362, 45, 13},
           {5, 5, -26, 12, 418, 51, 11},
           {10, 1, 821, 4, 275, 30, 2},
           {10, 4, 1710, 10, 436, 64, 17},
           {10, 8, -178, 8, 418, 34, 6},
       })
    Verifie(s, a);
}

// Player 1 sees his own figures whole, the others' scores never, and of
// their worlds only those his file of the turn marks as known.
TEST(Statistiques, PlayerSeesHimselfAndWhatHeKnowsOfTheOthers) {
  auto d = OuvrePartie(Demo + "DEMO0110.ORX");
  d->RempliHisto();
  const TStatsHistorique s = StatistiquesHistorique(*d);
  EXPECT_EQ(s.Tours, ToursDemo());
  EXPECT_EQ(s.Joueurs, (std::vector<int>{1, 3, 4, 6, 7, 8}));
  EXPECT_EQ(s.Ligne(10, 2), nullptr);
  for (const Attendu& a : std::initializer_list<Attendu>{
           {0, 1, 0, 1, 50, 30, 12},
           {5, 1, 352, 6, 235, 30, 9},
           {10, 1, 821, 4, 275, 30, 2},
           {5, 6, std::nullopt, 1, 11, 10, 2},
           {5, 8, std::nullopt, 1, 42, 2, 1},
           {10, 7, std::nullopt, 1, 20, 0, 5},
           {10, 3, std::nullopt, 0, 0, 0, 0},
       })
    Verifie(s, a);
}

// Without the history read, only the open turn is there: nothing is read behind the caller's back.
TEST(Statistiques, OnlyTheTurnsInMemory) {
  auto d = OuvrePartie(Demo + "DEMO0110.ORX");
  const TStatsHistorique s = StatistiquesHistorique(*d);
  EXPECT_EQ(s.Tours, std::vector<int>{10});
  Verifie(s, {10, 1, 821, 4, 275, 30, 2});
}

// The score export is the same figures, one row per turn and player.
TEST(Statistiques, ScoreExportRowsComeFromTheStatistics) {
  auto d = OuvrePartie(Demo + "DEMO10.ork");
  d->RempliHisto();
  const TTableau t = TableExport(*d, TTableExport::Scores);
  EXPECT_EQ(t.Colonnes, (std::vector<std::string>{"Tour", "Joueur", "Pseudo", "Score", "Mondes", "Population",
                                                  "Industries", "Flottes"}));
  ASSERT_EQ(t.Lignes.size(), 88u);
  const auto& derniere = t.Lignes.back();
  EXPECT_EQ(derniere[0], TCellule(int64_t{10}));
  EXPECT_EQ(derniere[1], TCellule(int64_t{8}));
  EXPECT_EQ(derniere[3], TCellule(int64_t{-178}));
  EXPECT_EQ(derniere[7], TCellule(int64_t{6}));
}

TEST(Export, CsvQuotingAndJsonNulls) {
  const TTableau t{{"Nom", "N", "Score"},
                   {{std::string("a,b \"c\" é"), int64_t{-3}, std::monostate{}},
                    {std::string("ligne\nsuivante"), int64_t{0}, int64_t{7}},
                    {std::string("\x1b[2J"), int64_t{1}, int64_t{2}}}};
  EXPECT_EQ(TexteCsv(t),
            "Nom,N,Score\r\n\"a,b \"\"c\"\" é\",-3,\r\n\"ligne\nsuivante\",0,7\r\n\uFFFD[2J,1,2\r\n");
  EXPECT_EQ(TexteJson(t),
            "[\n {\"Nom\": \"a,b \\\"c\\\" é\", \"N\": -3, \"Score\": null},\n"
            " {\"Nom\": \"ligne\\nsuivante\", \"N\": 0, \"Score\": 7},\n"
            " {\"Nom\": \"\\u001b[2J\", \"N\": 1, \"Score\": 2}\n]\n");
  EXPECT_EQ(TexteJson(TTableau{{"A"}, {}}), "[]\n");
  EXPECT_EQ(FormatDepuisNom("/tmp/x.CSV"), TFormatExport::Csv);
  EXPECT_EQ(FormatDepuisNom("scores.json"), TFormatExport::Json);
  EXPECT_EQ(FormatDepuisNom("scores.txt"), std::nullopt);
  EXPECT_EQ(FormatDepuisNom("csv"), std::nullopt);
}

}  // namespace
