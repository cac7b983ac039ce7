/*
 * Geometry tests for the wrap-around map: whether a connection between two cells lies on a
 * multiple of 45 degrees, whether it passes over another world's cell, how many of a world's
 * connections fail either test, whether worlds share a cell and which world stands on a given
 * cell. The coordinate overloads do the work; the world-number overloads read the worlds' X and Y
 * and pass them on.
 */
#include "map/orbdataplan.h"

#include <algorithm>
#include <cstdlib>

namespace orb {

namespace {
int Signe(int v) { return (v > 0) - (v < 0); }
}  // namespace

bool TOrbDataPlan::IsConnexionAngleMultiple45(int md1, int md2) const {
  return IsConnexionAngleMultiple45(M(md1).X, M(md1).Y, M(md2).X, M(md2).Y);
}

bool TOrbDataPlan::IsConnexionAngleMultiple45(int x1, int y1, int x2, int y2) const {
  const int dx = DeltaX(x1, x2), dy = DeltaY(y1, y2);
  // dx and dy are the shortest wrapped steps, so on a 10-wide map going from x=1 to x=9 gives dx =
  // -2, not 8.
  return dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy);
}

bool TOrbDataPlan::IsConnexionSurvoleAutreMonde(int md1, int md2) const {
  return IsConnexionSurvoleAutreMonde(M(md1).X, M(md1).Y, M(md2).X, M(md2).Y);
}

bool TOrbDataPlan::IsConnexionSurvoleAutreMonde(int x1, int y1, int x2, int y2) const {
  if (!IsConnexionAngleMultiple45(x1, y1, x2, y2)) return false;
  const int dx = DeltaX(x1, x2), dy = DeltaY(y1, y2);
  const int sx = Signe(dx), sy = Signe(dy);
  // n is the number of cells strictly between the ends; for dx = 3, dy = -3 the cells at steps 1
  // and 2 are checked, stepping one cell diagonally each time.
  const int n = std::max(std::abs(dx), std::abs(dy)) - 1;
  for (int g = 1; g <= n; ++g)
    if (CoordMondeToNumMonde(ModuloX(x1 + sx * g), ModuloY(y1 + sy * g)) != 0) return true;
  return false;
}

template <class Test>
int TOrbDataPlan::CompteConnexions(int md, int x, int y, Test test) const {
  int n = 0;
  for (int c = 1; c <= MaxConnect; ++c) {
    const int w = M(md).Connect[static_cast<size_t>(c)];
    // Connection slots start at 1 and the list ends at the first 0.
    if (w == 0) break;
    if (test(x, y, M(w).X, M(w).Y)) ++n;
  }
  return n;
}

int TOrbDataPlan::CountConnexionAngleNotMultiple45(int md) const {
  return EstPlace(md) ? CountConnexionAngleNotMultiple45(md, M(md).X, M(md).Y) : 0;
}

int TOrbDataPlan::CountConnexionAngleNotMultiple45(int md, int x, int y) const {
  return CompteConnexions(md, x, y, [this](int x1, int y1, int x2, int y2) {
    return !IsConnexionAngleMultiple45(x1, y1, x2, y2);
  });
}

int TOrbDataPlan::CountConnexionSurvoleAutreMonde(int md) const {
  return EstPlace(md) ? CountConnexionSurvoleAutreMonde(md, M(md).X, M(md).Y) : 0;
}

int TOrbDataPlan::CountConnexionSurvoleAutreMonde(int md, int x, int y) const {
  return CompteConnexions(md, x, y, [this](int x1, int y1, int x2, int y2) {
    return IsConnexionSurvoleAutreMonde(x1, y1, x2, y2);
  });
}

bool TOrbDataPlan::isMondeSuperpose(int NoMonde) const {
  const TMonde& m = M(NoMonde);
  for (int o = 1; o <= NbMonde(); ++o)
    if (o != NoMonde && EstPlace(o) && M(o).X == m.X && M(o).Y == m.Y) return true;
  return false;
}

int TOrbDataPlan::CoordMondeToNumMonde(int X, int Y) const {
  // A 0 coordinate means unplaced, so it never matches; an empty map finds nothing.
  if (X == 0 || Y == 0 || FMap.LongX <= 0 || FMap.LongY <= 0) return 0;
  const int x = Modulo(X, FMap.LongX), y = Modulo(Y, FMap.LongY);
  // Scanning downwards returns the highest-numbered world when several share the cell.
  for (int m = NbMonde(); m >= 1; --m)
    if (M(m).X == x && M(m).Y == y) return m;
  return 0;
}

}  // namespace orb
