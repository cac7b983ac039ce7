#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "aidescarte.h"
#include "map/orbdataplan.h"

using namespace orb;
using orbtest::Case;
using orbtest::Plan;

TEST(Plan, ModuloBringsIntoTheMapOnEachAxis) {
  auto d = Plan({}, 20, 15);
  const std::vector<std::pair<int, int>> enX = {{0, 20}, {21, 1}, {-25, 15}, {20, 20}, {1, 1}, {40, 20}, {41, 1}};
  for (auto [v, attendu] : enX) EXPECT_EQ(d->ModuloX(v), attendu) << v;
  EXPECT_EQ(d->ModuloY(16), 1);
  EXPECT_EQ(d->ModuloY(0), 15);
  EXPECT_EQ(d->ModuloY(20), 5);
}

TEST(Plan, WithoutSizeNothingWrapsAndNoCellHoldsAWorld) {
  auto d = Plan({{3, 4}}, 0, 0);
  EXPECT_EQ(d->ModuloX(-3), -3);
  EXPECT_EQ(d->ModuloY(27), 27);
  EXPECT_EQ(d->CoordMondeToNumMonde(3, 4), 0);
}

TEST(Plan, DeltaTakesTheShorterWayRoundAndKeepsTheHalfOnItsSide) {
  auto d = Plan({}, 20, 31);
  struct { int a, b, attendu; } enX[] = {
      {19, 2, 3}, {2, 19, -3}, {1, 11, 10}, {11, 1, -10}, {1, 12, -9}, {12, 1, 9}, {5, 5, 0}};
  for (auto c : enX) EXPECT_EQ(d->DeltaX(c.a, c.b), c.attendu) << c.a << "->" << c.b;
  // Odd size: the step never reaches half the size.
  struct { int a, b, attendu; } enY[] = {{1, 16, 15}, {1, 17, -15}, {16, 1, -15}, {17, 1, 15}};
  for (auto c : enY) EXPECT_EQ(d->DeltaY(c.a, c.b), c.attendu) << c.a << "->" << c.b;
}

TEST(Plan, AngleIsAMultipleOf45OnlyAlongAxesAndDiagonalsOfTheTorus) {
  auto d = Plan({});
  struct { int x1, y1, x2, y2; bool attendu; } cas[] = {
      {1, 1, 20, 20, true},   // one diagonal step across the corner
      {1, 1, 3, 2, false},
      {1, 1, 1, 9, true},
      {4, 7, 18, 7, true},
      {2, 2, 5, 5, true},
      {3, 4, 18, 19, true},   // (-5, -5) the short way
      {1, 1, 11, 5, false},
      {1, 1, 11, 11, true},
      {1, 1, 12, 12, true},
      {1, 1, 12, 11, false},  // (-9, 10)
  };
  for (auto c : cas)
    EXPECT_EQ(d->IsConnexionAngleMultiple45(c.x1, c.y1, c.x2, c.y2), c.attendu)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
}

TEST(Plan, SegmentPassesOverAWorldOnlyBetweenItsEnds) {
  struct { std::vector<Case> mondes; int x1, y1, x2, y2; bool attendu; } cas[] = {
      {{{4, 4}}, 2, 2, 5, 5, true},
      {{{3, 3}}, 2, 2, 5, 5, true},
      {{{5, 5}}, 2, 2, 5, 5, false},           // end cell
      {{{2, 2}}, 2, 2, 5, 5, false},           // start cell
      {{{4, 3}}, 2, 2, 5, 5, false},           // beside the line
      {{{2, 2}, {2, 1}}, 1, 1, 3, 2, false},   // not at 45 degrees: never counted
      {{{1, 10}}, 19, 10, 2, 10, true},        // across the edge
      {{{10, 10}}, 19, 10, 2, 10, false},      // the long way round is not the segment
      {{{20, 20}}, 1, 1, 18, 18, true},        // diagonal across the corner
      {{{10, 10}}, 1, 1, 20, 20, false},       // a single step crosses no cell
      {{{7, 9}}, 7, 3, 7, 11, true},
  };
  for (const auto& c : cas) {
    auto d = Plan(c.mondes);
    EXPECT_EQ(d->IsConnexionSurvoleAutreMonde(c.x1, c.y1, c.x2, c.y2), c.attendu)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

TEST(Plan, FormsOnWorldNumbersUseTheirCells) {
  auto d = Plan({{2, 2}, {5, 5}, {4, 4}, {3, 2}});
  EXPECT_TRUE(d->IsConnexionAngleMultiple45(1, 2));
  EXPECT_TRUE(d->IsConnexionSurvoleAutreMonde(1, 2));
  EXPECT_FALSE(d->IsConnexionSurvoleAutreMonde(1, 3));
  EXPECT_FALSE(d->IsConnexionAngleMultiple45(4, 2));
}

TEST(Plan, ConnectionCountsStopAtTheFirstEmptySlotAndSkipUnplacedWorlds) {
  // World 1 is linked to 2 (straight down, over 3), 3 (straight down), 4 (off
  // the grid), 5 (unplaced: its cell 0,0 is taken as it stands, a diagonal
  // over 7); slot 6 is empty, so 6 in slot 7 is never looked at.
  auto d = Plan({{0, 0}, {5, 9}, {5, 7}, {8, 6}, {0, 0}, {7, 6}, {3, 3}});
  d->M(1).Connect = {0, 2, 3, 4, 5, 0, 0, 6, 0};
  EXPECT_EQ(d->CountConnexionAngleNotMultiple45(1), 0);
  EXPECT_EQ(d->CountConnexionSurvoleAutreMonde(1), 0);
  EXPECT_EQ(d->CountConnexionAngleNotMultiple45(1, 5, 5), 1);
  EXPECT_EQ(d->CountConnexionSurvoleAutreMonde(1, 5, 5), 2);
  EXPECT_TRUE(d->HasConnexionAngleNotMultiple45(1, 5, 5));

  d->M(1).X = 5;
  d->M(1).Y = 5;
  EXPECT_EQ(d->CountConnexionAngleNotMultiple45(1), 1);
  EXPECT_EQ(d->CountConnexionSurvoleAutreMonde(1), 2);

  d->M(3).Connect = {0, 2};
  EXPECT_FALSE(d->HasConnexionAngleNotMultiple45(3, 5, 5));
  d->M(1).Connect = {};
  EXPECT_EQ(d->CountConnexionAngleNotMultiple45(1, 5, 5), 0);
}

TEST(Plan, WorldsOnOneCell) {
  // 1 and 2 share a cell; 4 and 5 are unplaced; 6 is half placed; 7 is
  // beyond the worlds in use.
  auto d = Plan({{3, 4}, {3, 4}, {7, 7}, {0, 0}, {0, 0}, {3, 0}, {8, 8}});
  d->Par.NbMonde = 6;
  EXPECT_TRUE(d->isMondeSuperpose(1));
  EXPECT_TRUE(d->isMondeSuperpose(2));
  EXPECT_FALSE(d->isMondeSuperpose(3));
  EXPECT_FALSE(d->isMondeSuperpose(4));
  EXPECT_FALSE(d->isMondeSuperpose(6));

  struct { int x, y, attendu; } cas[] = {
      {3, 4, 2}, {23, 24, 2}, {-17, 4, 2}, {7, 7, 3}, {27, -13, 3},
      {8, 8, 0}, {0, 4, 0}, {3, 0, 0}};
  for (auto c : cas) EXPECT_EQ(d->CoordMondeToNumMonde(c.x, c.y), c.attendu) << c.x << "," << c.y;
}
