/*
 * Raises an owned world's MaxPop by the units Productibles allows out of the O[2] asked, spending
 * cout for each.
 */
#include "eval/evallimitepopulation.h"

namespace orb {

void TEvalLimitePopulation::EvalueOrdre() {
  const int m = O.O[1];
  VerifieProprio(m);
  const int cout = CoutAuteur(CoutLimitePop);
  if (!OK) return;
  const int q = Productibles(m, O.O[2], cout);
  Data.M(m).MaxPop = static_cast<uint16_t>(Data.M(m).MaxPop + q);
  Depense(m, cout * q);
}

}  // namespace orb
