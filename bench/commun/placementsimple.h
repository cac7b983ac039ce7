/*
 * Places worlds by brute force on a TOrbDataPlan. Construit rebuilds the grid G from the worlds
 * that have a cell: the world number goes in its own cell, and -1 goes on the cells crossed by its
 * straight links. Place scans every free cell for the shortest, least bad spot and moves one world
 * there. PlaceMondesPlan repeats passes over the map and keeps the best positions seen. Both
 * public passes rebuild G first, so they can be called in either order.
 */
#pragma once
// The placement rules written the plain way, on the map geometry as it
// stands: every free cell with every connection, each segment walked cell by
// cell and each cell looked up among all the worlds. It is the reference that
// the placement engine must match position for position, and the measure of
// how much faster the engine is.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "map/orbdataplan.h"
#include "model/aleatoire.h"

namespace orbbench {

using namespace orb;

class TPlacementSimple {
public:
  // Only a reference is kept; the TOrbDataPlan must outlive this object, and every placement
  // writes straight into it.
  explicit TPlacementSimple(TOrbDataPlan& d) : D(d) {}

  // Worlds are placed in list order, so each one sees the cells and traces of those placed before
  // it.
  void PlaceMondes(const std::vector<int>& liste) {
    Construit();
    for (int a : liste) Place(a);
  }

  void PlaceMondesPlan() {
    Construit();
    int64_t L = LongueurPlan(), K = MauvaisesPlan(), minL = L, minK = K;
    std::vector<std::pair<int, int>> meilleur = Positions();
    int stagnations = 0;
    // Each pass walks the map row by row; a world that moves is followed by a re-placement of each
    // of its linked worlds.
    for (int passe = 1; passe <= 30; ++passe) {
      for (int y = 1; y <= D.FMap.LongY; ++y)
        for (int x = 1; x <= D.FMap.LongX; ++x) {
          const int e = D.CoordMondeToNumMonde(x, y);
          // Place returns true only when the world moved to a free cell, so its neighbours are
          // revisited only after a real move.
          if (e == 0 || !Place(e)) continue;
          for (int s = 1; s <= MaxConnect && D.M(e).Connect[s] != 0; ++s) Place(D.M(e).Connect[s]);
        }
      // minL and minK are updated before L and K are recomputed, so they hold the best values from
      // before this pass. A pass that lowers either one resets the count, and three passes in a
      // row without a gain end the loop.
      minL = std::min(minL, L);
      minK = std::min(minK, K);
      L = LongueurPlan();
      K = MauvaisesPlan();
      // Ties on K also take the snapshot, so the later of two equally bad layouts is kept.
      if (K <= minK) meilleur = Positions();
      stagnations = (L < minL || K < minK) ? 0 : stagnations + 1;
      if (stagnations >= 3) break;
    }
    // The best snapshot is written back, which may be an earlier pass than the last one.
    for (int m = 1; m <= D.NbMonde(); ++m) {
      D.M(m).X = static_cast<uint8_t>(meilleur[m].first);
      D.M(m).Y = static_cast<uint8_t>(meilleur[m].second);
    }
  }

  int64_t MauvaisesPlan() const {
    int64_t k = 0;
    for (int m = 1; m <= D.NbMonde(); ++m)
      k += D.CountConnexionAngleNotMultiple45(m) + D.CountConnexionSurvoleAutreMonde(m);
    return k;
  }

  int64_t LongueurPlan() const {
    int64_t l = 0;
    for (int m = 1; m <= D.NbMonde(); ++m)
      if (EstPlace(m)) l += Longueur(m, D.M(m).X, D.M(m).Y);
    return l;
  }

private:
  // Coordinates start at 1; a 0 on either axis means the world has no cell.
  bool EstPlace(int m) const { return D.M(m).X != 0 && D.M(m).Y != 0; }
  // G is indexed [x][y] and sized LongX+1 by LongY+1, so index 0 is unused.
  int& No(int x, int y) { return G[static_cast<size_t>(x)][static_cast<size_t>(y)]; }

  // Per link, the cost is the larger of the two deltas, plus one if the link crosses another world
  // and one if it is off a 45° multiple. For example, dx=3, dy=1 with no crossing costs 3+1=4.
  int64_t Longueur(int a, int x, int y) const {
    int64_t total = 0;
    for (int s = 1; s <= MaxConnect && D.M(a).Connect[s] != 0; ++s) {
      const TMonde& w = D.M(D.M(a).Connect[s]);
      int l = std::max(std::abs(D.DeltaX(w.X, x)), std::abs(D.DeltaY(w.Y, y)));
      if (D.IsConnexionSurvoleAutreMonde(w.X, w.Y, x, y)) ++l;
      if (!D.IsConnexionAngleMultiple45(w.X, w.Y, x, y)) ++l;
      if (l > 0) total += l;
    }
    return total;
  }

  int Mauvaises(int a, int x, int y) const {
    return D.CountConnexionAngleNotMultiple45(a, x, y) + D.CountConnexionSurvoleAutreMonde(a, x, y);
  }

  std::vector<std::pair<int, int>> Positions() const {
    std::vector<std::pair<int, int>> p(D.NbMonde() + 1u);
    for (int m = 1; m <= D.NbMonde(); ++m) p[m] = {D.M(m).X, D.M(m).Y};
    return p;
  }

  // Only links on a 45° multiple are traced, on the cells strictly between the ends. With dx=dy=3
  // that is g=1 and g=2. Erasing clears only -1 marks and never a world number.
  void Trace(int m, bool efface) {
    const int mx = D.M(m).X, my = D.M(m).Y;
    for (int s = 1; s <= MaxConnect && D.M(m).Connect[s] != 0; ++s) {
      const TMonde& w = D.M(D.M(m).Connect[s]);
      if (!D.IsConnexionAngleMultiple45(mx, my, w.X, w.Y)) continue;
      const int dx = D.DeltaX(mx, w.X), dy = D.DeltaY(my, w.Y);
      const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
      for (int g = 1; g < std::max(std::abs(dx), std::abs(dy)); ++g) {
        int& no = No(D.ModuloX(mx + sx * g), D.ModuloY(my + sy * g));
        if (efface && no == -1) no = 0;
        if (!efface && no == 0) no = -1;
      }
    }
  }

  void Construit() {
    G.assign(D.FMap.LongX + 1u, std::vector<int>(D.FMap.LongY + 1u, 0));
    for (int m = 1; m <= D.NbMonde(); ++m) {
      if (!EstPlace(m)) continue;
      No(D.M(m).X, D.M(m).Y) = m;
      Trace(m, false);
    }
  }

  bool Place(int a) {
    if (a == 0) return false;
    // A world with no cell starts from the thresholds 8 bad links and length 32.
    int bx = 0, by = 0, bad = 8;
    int64_t len = 32;
    if (EstPlace(a)) {
      bx = D.M(a).X;
      by = D.M(a).Y;
      len = Longueur(a, bx, by);
      bad = Mauvaises(a, bx, by);
    }
    for (int x = 1; x <= D.FMap.LongX; ++x)
      for (int y = 1; y <= D.FMap.LongY; ++y) {
        if (No(x, y) != 0) continue;
        const int64_t f = Longueur(a, x, y);
        const int g = Mauvaises(a, x, y);
        // A cell is taken when it is no more than 10% longer than the current best and no worse.
        // len then becomes f, so with len 20 a cell of 22 passes and raises the bar. Later cells
        // in the scan win ties.
        if (f <= 1.1 * static_cast<double>(len) && g <= bad) {
          bad = g;
          len = f;
          bx = x;
          by = y;
        }
      }
    // If no cell qualified, the world falls back to (1,1), which the next check rejects when it is
    // occupied or traced.
    if (bx == 0 || by == 0) bx = by = 1;
    if (No(bx, by) != 0) return false;
    // The old traces and cell are cleared before the move; the cell is cleared only if it still
    // holds this world.
    if (EstPlace(a)) {
      Trace(a, true);
      if (No(D.M(a).X, D.M(a).Y) == a) No(D.M(a).X, D.M(a).Y) = 0;
    }
    No(bx, by) = a;
    D.M(a).X = static_cast<uint8_t>(bx);
    D.M(a).Y = static_cast<uint8_t>(by);
    Trace(a, false);
    return true;
  }

  TOrbDataPlan& D;
  std::vector<std::vector<int>> G;
};

// nbMonde worlds on a longX × longY map, each linked both ways to worlds drawn
// at random until it has `liens` of them (or the draws run out); about
// `placesPourMille` worlds in a thousand keep a random cell, the others none.
inline std::unique_ptr<TOrbDataPlan> CarteAPlacer(int nbMonde, int longX, int longY, int liens, uint32_t graine,
                                                  int placesPourMille = 0) {
  auto d = std::make_unique<TOrbDataPlan>();
  TAleatoire a(graine);
  d->Par.NbMonde = static_cast<uint16_t>(nbMonde);
  d->FMap.LongX = static_cast<int16_t>(longX);
  d->FMap.LongY = static_cast<int16_t>(longY);
  for (int m = 1; m <= nbMonde; ++m)
    for (int essai = 0; essai < 4 * liens && d->M(m).Connect[static_cast<size_t>(liens)] == 0; ++essai) {
      const int w = 1 + a.Random(nbMonde);
      // A world never links to itself, nor to a world whose last link slot is already used.
      if (w != m && d->M(w).Connect[MaxConnect] == 0) d->AjouteConnexion({m, w}, true);
    }
  for (int m = 1; m <= nbMonde; ++m)
    if (a.Random(1000) < placesPourMille) {
      d->M(m).X = static_cast<uint8_t>(1 + a.Random(longX));
      d->M(m).Y = static_cast<uint8_t>(1 + a.Random(longY));
    }
  return d;
}

}  // namespace orbbench
