#pragma once
// The game state seen as a wrap-around map: the arithmetic of the torus and
// the tests that tell whether a drawing of the connections stays readable
// (every segment at a multiple of 45 degrees, over no other world).
#include "model/orbdata.h"

namespace orb {

class TOrbDataPlan : public TOrbData {
public:
  using TOrbData::TOrbData;

  // Brought into 1..LongX (resp. 1..LongY); unchanged when the size is not positive.
  int ModuloX(int X) const { return Modulo(X, FMap.LongX); }
  int ModuloY(int Y) const { return Modulo(Y, FMap.LongY); }
  // Shortest signed step from the first coordinate to the second, across the edge if shorter.
  int DeltaX(int X1, int X2) const { return Delta(X1, X2, FMap.LongX); }
  int DeltaY(int Y1, int Y2) const { return Delta(Y1, Y2, FMap.LongY); }

  bool IsConnexionAngleMultiple45(int md1, int md2) const;
  bool IsConnexionAngleMultiple45(int x1, int y1, int x2, int y2) const;
  // The end cells are not looked at; a segment off the 45-degree grid never counts.
  bool IsConnexionSurvoleAutreMonde(int md1, int md2) const;
  bool IsConnexionSurvoleAutreMonde(int x1, int y1, int x2, int y2) const;

  // Over md's connections, md standing at its own cell (0 when unplaced) or at (x, y).
  int CountConnexionAngleNotMultiple45(int md) const;
  int CountConnexionAngleNotMultiple45(int md, int x, int y) const;
  bool HasConnexionAngleNotMultiple45(int md, int x, int y) const {
    return CountConnexionAngleNotMultiple45(md, x, y) != 0;
  }
  int CountConnexionSurvoleAutreMonde(int md) const;
  int CountConnexionSurvoleAutreMonde(int md, int x, int y) const;

  // Another placed world stands on NoMonde's cell.
  bool isMondeSuperpose(int NoMonde) const;
  // The highest-numbered world on the (wrapped) cell, 0 when none.
  int CoordMondeToNumMonde(int X, int Y) const;

  // The same arithmetic for any side n; the placement sizes its grid itself.
  // Inline: the placement calls them for every cell it tries.
  static int Modulo(int v, int n) {
    if (n <= 0) return v;
    // Same result as adding or subtracting n until in range, without the loop.
    int r = v % n;
    if (r <= 0) r += n;
    return r;
  }
  static int Delta(int a, int b, int n) {
    int d = b - a;
    if (d > n / 2) d -= n;
    if (d < -(n / 2)) d += n;
    return d;
  }

private:
  bool EstPlace(int md) const { return M(md).X != 0 && M(md).Y != 0; }
  template <class Test>
  int CompteConnexions(int md, int x, int y, Test test) const;
};

}  // namespace orb
