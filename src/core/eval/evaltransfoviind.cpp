/*
 * Turns VI of an owned world into industry at cout VI each; when VI is short, converts what it
 * covers, e.g. VI 7 at cost 3 gives 2.
 */
#include "eval/evaltransfoviind.h"

namespace orb {

void TEvalTransfoVIInd::EvalueOrdre() {
  const int m = O.O[1];
  TMonde& w = Data.M(m);
  VerifieProprio(m);
  const int cout = CoutAuteur(CoutTransfoVI);
  if (!OK) return;
  int q = O.O[2];
  if (w.VI < cout * q) {
    SignaleErreur(errPasAssezVI);
    OK = true;
    q = w.VI / cout;
  }
  w.Ind = static_cast<uint16_t>(w.Ind + q);
  w.VI = static_cast<uint16_t>(w.VI - cout * q);
}

}  // namespace orb
