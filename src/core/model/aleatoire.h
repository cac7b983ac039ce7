#pragma once
#include <cstdint>

namespace orb {

// The game's 32-bit linear congruential generator. Every draw of an evaluation
// goes through one object of this class, so a seeded turn is reproducible.
class TAleatoire {
public:
  explicit TAleatoire(uint32_t graine = 0) : FEtat(graine) {}

  void Initialise(uint32_t graine) { FEtat = graine; }
  // Mixes a high-resolution clock with the previous draw.
  void InitialiseHorloge();
  uint32_t Etat() const { return FEtat; }

  // Integer draw in [0, n); 0 when n is not positive.
  int32_t Random(int32_t n) {
    Avance();
    if (n <= 0) return 0;
    return static_cast<int32_t>((static_cast<uint64_t>(FEtat) * static_cast<uint32_t>(n)) >> 32);
  }
  // Real draw in [0, 1).
  double RandomReel() {
    Avance();
    return static_cast<double>(FEtat) * (1.0 / 4294967296.0);
  }

private:
  void Avance() { FEtat = FEtat * 134775813u + 1u; }
  uint32_t FEtat;
};

}  // namespace orb
