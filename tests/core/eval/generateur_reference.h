#pragma once
// The game's generator written out again from its definition (each draw sets
// the state to state x 134775813 + 1 modulo 2^32), so that a test states how
// many draws it expects instead of quoting a final state.
#include <cstdint>

namespace orb::essai {

constexpr uint32_t MultiplicateurLcg = 134775813u;

// The state after n draws from graine.
constexpr uint32_t EtatApres(uint32_t graine, int n) {
  for (; n > 0; --n) graine = graine * MultiplicateurLcg + 1u;
  return graine;
}

// The multiplier is odd, so it has an inverse modulo 2^32 (Newton's iteration
// doubles the correct low bits at each step, from 3).
constexpr uint32_t InverseMultiplicateurLcg() {
  uint32_t x = MultiplicateurLcg;
  for (int i = 0; i < 5; ++i) x *= 2u - MultiplicateurLcg * x;
  return x;
}
static_assert(MultiplicateurLcg * InverseMultiplicateurLcg() == 1u);

// The state n draws before etat: EtatAvant(0, 1) makes the next draw exactly 0.
constexpr uint32_t EtatAvant(uint32_t etat, int n) {
  for (; n > 0; --n) etat = (etat - 1u) * InverseMultiplicateurLcg();
  return etat;
}

}  // namespace orb::essai
