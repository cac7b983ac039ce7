/*
 * Probes make world O[2] known to the author. Subtypes 1 and 2 spend one VI or VP of the author's
 * world O[1] connected to it; subtype 3 spends one VC of the author's fleet O[1] from a connected
 * location. The checks run in order: the first failure is reported and nothing is spent.
 */
#include "eval/evalsondage.h"

namespace orb {

void TEvalSondage::Init() {}
void TEvalSondage::Finalise() {}

void TEvalSondage::EvalueOrdre() {
  const int auteur = O.Auteur;
  if (O.STypeO == 1 || O.STypeO == 2) {
    const int m1 = O.O[1], m2 = O.O[2];
    TMonde& source = Data.M(m1);
    const bool parVI = O.STypeO == 1;
    if (source.Proprio != auteur) SignaleErreur(errMondeNonPossede);
    if (OK && !Data.Connect(m1, m2)) SignaleErreur(errMondesNonConnectes);
    if (OK && (parVI ? source.VI : source.VP) < 1) SignaleErreur(parVI ? errPasAssezVI : errPasAssezVP);
    if (!OK) return;
    Data.DevientConnu(m2, auteur);
    if (parVI)
      --source.VI;
    else
      --source.VP;
  } else if (O.STypeO == 3) {
    const int f = O.O[1], m = O.O[2];
    TFlotte& flotte = Data.F(f);
    if (flotte.Proprio != auteur) SignaleErreur(errFlotteNonPossedee);
    if (OK && !Data.Connect(flotte.Localisation, m)) SignaleErreur(errMondesNonConnectes);
    if (OK && flotte.NbVC < 1) SignaleErreur(errPasAssezVaisseaux);
    if (!OK) return;
    Data.DevientConnu(m, auteur);
    --flotte.NbVC;
  }
}

}  // namespace orb
