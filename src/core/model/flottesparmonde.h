#pragma once
#include <algorithm>
#include <span>
#include <vector>

#include "model/orbdata.h"

namespace orb {

// The fleets standing on each world, by ascending number, built in one pass
// so that a walk over worlds and their fleets stays linear.
class TFlottesParMonde {
public:
  // Keeps the fleets for which garde(f) is true.
  template <class G>
  void Construit(const TOrbData& d, G garde) {
    const int nbMonde = std::min<int>(d.NbMonde(), MaxMonde);
    const int nbFlotte = std::min<int>(d.NbFlotte(), MaxFlotte);
    FDebut.assign(static_cast<size_t>(nbMonde) + 2, 0);
    FFlottes.clear();
    for (int f = 1; f <= nbFlotte; ++f) {
      const int m = d.F(f).Localisation;
      if (m >= 1 && m <= nbMonde && garde(f)) ++FDebut[static_cast<size_t>(m) + 1];
    }
    for (size_t m = 1; m < FDebut.size(); ++m) FDebut[m] += FDebut[m - 1];
    FFlottes.resize(static_cast<size_t>(FDebut.back()));
    std::vector<int> place(FDebut.begin(), FDebut.end() - 1);
    for (int f = 1; f <= nbFlotte; ++f) {
      const int m = d.F(f).Localisation;
      if (m >= 1 && m <= nbMonde && garde(f)) FFlottes[static_cast<size_t>(place[static_cast<size_t>(m)]++)] = f;
    }
  }
  void Construit(const TOrbData& d) {
    Construit(d, [](int) { return true; });
  }
  // Worlds 1..NbMondes() are indexed.
  int NbMondes() const { return FDebut.empty() ? 0 : static_cast<int>(FDebut.size()) - 2; }
  std::span<const int> Sur(int m) const {
    if (m < 1 || static_cast<size_t>(m) + 1 >= FDebut.size()) return {};
    const auto debut = static_cast<size_t>(FDebut[static_cast<size_t>(m)]);
    const auto fin = static_cast<size_t>(FDebut[static_cast<size_t>(m) + 1]);
    return std::span<const int>(FFlottes).subspan(debut, fin - debut);
  }

private:
  std::vector<int> FDebut;  // [m] first index in FFlottes, [m + 1] past the last
  std::vector<int> FFlottes;
};

}  // namespace orb
