#include "app/simupop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

TEST(SimuPopulation, LesRealsSontPortesDeTourEnTour) {
  // 12.1 shows as 12 and 14.641 as 15.
  EXPECT_THAT(SimulePopulation(10, 0, 50, 0),
              ElementsAre("Tour 0 : P=10(50)", "Tour 1 : P=11(50)", "Tour 2 : P=12(50)", "Tour 3 : P=13(50)",
                          "Tour 4 : P=15(50)", "Tour 5 : P=16(50)", "Tour 6 : P=18(50)", "Tour 7 : P=19(50)",
                          "Tour 8 : P=21(50)", "Tour 9 : P=24(50)", "Tour 10 : P=26(50)"));
}

TEST(SimuPopulation, LesConvertisRattrapentLaPopulation) {
  EXPECT_THAT(SimulePopulation(20, 4, 30, 7),
              ElementsAre("Tour 7 : P=20(30)/4C", "Tour 8 : P=22(30)/5C", "Tour 9 : P=24(30)/6C",
                          "Tour 10 : P=27(30)/8C", "Tour 11 : P=29(30)/10C", "Tour 12 : P=30(30)/12C",
                          "Tour 13 : P=30(30)/15C", "Tour 14 : P=30(30)/19C", "Tour 15 : P=30(30)/24C",
                          "Tour 16 : P=30C(30)", "Tour 17 : P=30C(30)"));
}

TEST(SimuPopulation, CasLimites) {
  // Wholly converted: "C" right after the population on every line.
  const auto converti = SimulePopulation(8, 8, 100, 3);
  EXPECT_THAT(converti, SizeIs(11));
  EXPECT_EQ(converti[0], "Tour 3 : P=8C(100)");
  EXPECT_EQ(converti[1], "Tour 4 : P=9C(100)");  // 8.8
  EXPECT_EQ(converti[10], "Tour 13 : P=21C(100)");  // 8 x 1.1^10 = 20.75

  // More converts than people: as typed, then held to the population.
  EXPECT_THAT(SimulePopulation(5, 9, 5, 1), ElementsAre("Tour 1 : P=5(5)/9C", "Tour 2 : P=5C(5)", "Tour 3 : P=5C(5)",
                                                        "Tour 4 : P=5C(5)", "Tour 5 : P=5C(5)", "Tour 6 : P=5C(5)",
                                                        "Tour 7 : P=5C(5)", "Tour 8 : P=5C(5)", "Tour 9 : P=5C(5)",
                                                        "Tour 10 : P=5C(5)", "Tour 11 : P=5C(5)"));

  // Already at the maximum: the same P on all eleven lines.
  const auto plein = SimulePopulation(40, 0, 40, 0);
  EXPECT_THAT(plein, SizeIs(11));
  for (size_t i = 0; i < plein.size(); ++i) EXPECT_EQ(plein[i], "Tour " + std::to_string(i) + " : P=40(40)");

  // Exact halves go to the even neighbour: 2.5 converts show 2, 12.5 show
  // 12 and 7.5 show 8.
  EXPECT_EQ(SimulePopulation(100, 2, 1000, 0)[1], "Tour 1 : P=110(1000)/2C");
  EXPECT_EQ(SimulePopulation(100, 10, 1000, 0)[1], "Tour 1 : P=110(1000)/12C");
  EXPECT_EQ(SimulePopulation(100, 6, 1000, 0)[1], "Tour 1 : P=110(1000)/8C");

  // Nothing to simulate.
  EXPECT_THAT(SimulePopulation(0, 0, 10, 0), IsEmpty());
  EXPECT_THAT(SimulePopulation(10, 0, 0, 0), IsEmpty());
  EXPECT_THAT(SimulePopulation(-5, 0, 10, 0), IsEmpty());
}

}  // namespace
}  // namespace orb
