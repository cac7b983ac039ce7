/*
 * Turns 25 VC of a fleet into a bomb that the fleet carries. The checks run in order, and each
 * runs only while OK still holds. The fleet changes only when all of them pass, and its cargo is
 * then refitted to the smaller fleet.
 */
#include "eval/evalconstructionbombe.h"

namespace orb {

namespace {
constexpr int VCParBombe = 25;
}  // namespace

void TEvalConstructionBombe::Init() {}
void TEvalConstructionBombe::Finalise() {}

void TEvalConstructionBombe::EvalueOrdre() {
  const int f = O.O[1];
  TFlotte& flotte = Data.F(f);
  if (Data.BombesInterdites) SignaleErreur(errOrdreInterdit);
  if (OK && flotte.Proprio != O.Auteur) SignaleErreur(errFlotteNonPossedee);
  if (OK && flotte.NbVC < VCParBombe) SignaleErreur(errPasAssezVC);
  if (!OK) return;
  flotte.NbVC = static_cast<uint16_t>(flotte.NbVC - VCParBombe);
  Data.SetTransporteBombe(f, true);
  // Fewer ships may no longer carry the whole cargo.
  Data.UpdateContenuFlotte(f, Alea);
}

}  // namespace orb
