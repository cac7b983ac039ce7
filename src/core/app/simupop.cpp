#include "app/simupop.h"

#include <cmath>

namespace orb {

namespace {

constexpr int NbToursSimules = 10;
constexpr double CroissancePop = 1.1;
constexpr double CroissanceConv = 1.25;

// Halves go to the even neighbour (the default rounding mode).
int64_t ArrondiPair(double x) { return static_cast<int64_t>(std::nearbyint(x)); }

std::string Ligne(int64_t tour, double p, double c, int32_t maxPop) {
  const int64_t P = ArrondiPair(p);
  const int64_t C = ArrondiPair(c);
  std::string l = "Tour ";
  l += std::to_string(tour);
  l += " : P=";
  l += std::to_string(P);
  if (P == C) l += 'C';
  l += '(';
  l += std::to_string(maxPop);
  l += ')';
  if (P != C && C > 0) {
    l += '/';
    l += std::to_string(C);
    l += 'C';
  }
  return l;
}

}  // namespace

std::vector<std::string> SimulePopulation(int32_t Pop, int32_t Conv, int32_t MaxPop, int32_t Tour) {
  std::vector<std::string> lignes;
  if (Pop < 1 || MaxPop < 1) return lignes;
  // The real values are carried from turn to turn; only the lines round them.
  double p = Pop;
  double c = Conv;
  int64_t tour = Tour;
  lignes.push_back(Ligne(tour, p, c, MaxPop));
  for (int i = 0; i < NbToursSimules; ++i) {
    ++tour;
    p *= CroissancePop;
    if (p > MaxPop) p = MaxPop;
    c *= CroissanceConv;
    if (c > p) c = p;
    lignes.push_back(Ligne(tour, p, c, MaxPop));
  }
  return lignes;
}

}  // namespace orb
