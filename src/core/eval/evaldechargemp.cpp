/*
 * Moves MP from a fleet onto the world where it lies and records how much each player unloaded per
 * world. Init clears that record for the step. QuantiteDechargee is also used by the PC-unloading
 * subclass.
 */
#include "eval/evaldechargemp.h"

namespace orb {

void TEvalDechargeMP::Init() {
  for (int m = 1; m <= Data.NbMonde(); ++m)
    for (int j = 1; j <= Data.NbJou(); ++j) (*MPDech)[static_cast<size_t>(m)][static_cast<size_t>(j)] = 0;
}

void TEvalDechargeMP::Finalise() {}

int TEvalDechargeMP::QuantiteDechargee() {
  const TFlotte& flotte = Data.F(O.O[1]);
  if (flotte.Proprio != O.Auteur) {
    SignaleErreur(errFlotteNonPossedee);
    return -1;
  }
  int q = O.O[2] == 0 ? flotte.MP : O.O[2];
  if (flotte.MP < q) {
    SignaleErreur(errPasAssezMPFlotte);
    // The shortfall is reported but OK is set back, so the order still unloads all the fleet
    // holds: asking for 30 from a fleet with 20 unloads 20.
    OK = true;
    q = flotte.MP;
  }
  return q;
}

void TEvalDechargeMP::EvalueOrdre() {
  const int q = QuantiteDechargee();
  if (q < 0) return;
  TFlotte& flotte = Data.F(O.O[1]);
  const int w = flotte.Localisation;
  Data.M(w).MP = static_cast<uint16_t>(Data.M(w).MP + q);
  (*MPDech)[w][flotte.Proprio] += q;
  flotte.MP = static_cast<uint16_t>(flotte.MP - q);
}

}  // namespace orb
