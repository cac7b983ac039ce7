/*
 * Puts a treasure carried by a fleet down on that fleet's world, where it then belongs to the
 * world's owner.
 */
#include "eval/evaldechargetresor.h"

namespace orb {

void TEvalDechargeTresor::Init() {}
void TEvalDechargeTresor::Finalise() {}

void TEvalDechargeTresor::EvalueOrdre() {
  TTresor& tresor = Data.T(O.O[1]);
  const int w = tresor.Localisation == 0 ? 0 : Data.F(tresor.Localisation).Localisation;
  // A treasure with Localisation 0 is not on any fleet, so the order is dropped without a code.
  if (w == 0) return;
  if (tresor.Proprio != O.Auteur) SignaleErreur(errTresorNonPossede);
  if (OK && tresor.Statut == 0) SignaleErreur(errTresorPasSurFlotte);
  if (!OK) return;
  tresor.Statut = 0;
  tresor.Localisation = static_cast<uint16_t>(w);
  tresor.Proprio = Data.M(w).Proprio;
}

}  // namespace orb
