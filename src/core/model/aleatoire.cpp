/*
 * Seeds the generator from the high-resolution clock, XOR-folding both 32-bit clock halves with
 * one fresh draw.
 */
#include "model/aleatoire.h"

#include <chrono>

namespace orb {

void TAleatoire::InitialiseHorloge() {
  const auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  const uint32_t precedent = static_cast<uint32_t>(Random(0x7fffffff));
  FEtat = static_cast<uint32_t>(t) ^ static_cast<uint32_t>(static_cast<uint64_t>(t) >> 32) ^ precedent;
}

}  // namespace orb
