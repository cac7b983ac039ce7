#pragma once
// The damage rule of fire at a fleet, one for the turn evaluation and the
// combat simulator, so that the simulator's figures are the turn's.
#include <cmath>
#include <cstdint>

namespace orb {

// A VT fires at 0.3 whatever the technology, and takes damage at 0.7.
inline constexpr double FeuVT = 0.3;
inline constexpr double DegatsVT = 0.7;

// Ceil of x, kept within ±2^53 (0 for NaN): typed figures of any size give
// counts that sums and products with 32-bit numbers still hold.
inline int64_t PlafondBorne(double x) {
  constexpr double Borne = 9007199254740992.0;  // 2^53
  if (!(x == x)) return 0;
  const double c = std::ceil(x);
  if (c >= Borne) return static_cast<int64_t>(Borne);
  if (c <= -Borne) return -static_cast<int64_t>(Borne);
  return static_cast<int64_t>(c);
}

// Firepower of nbVC VC firing at coefAttaque and nbVT VT.
inline double PuissanceFeu(double coefAttaque, double nbVC, double nbVT) {
  return coefAttaque * nbVC + FeuVT * nbVT;
}

// Damage factor of a fleet whose VC resist at coefDefense (the defence
// rating / 100), loaded at charge (content / capacity): full holds double it.
// The caller guards the fleet without ships.
inline double CoefDegatsFlotte(double coefDefense, double nbVC, double nbVT, double charge) {
  return (coefDefense * nbVC + DegatsVT * nbVT) / (nbVC + nbVT) * (charge + 1);
}

// Ships destroyed by a fire of that power on a target of that damage factor:
// the shots are whole before the target's factor applies.
inline int64_t Destruction(double puissance, double coefDegats) {
  return PlafondBorne(static_cast<double>(PlafondBorne(puissance)) * coefDegats);
}

}  // namespace orb
