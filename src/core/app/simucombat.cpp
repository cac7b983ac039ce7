/*
 * Keeps the simulator's typed values and results in public fields. Prend turns the text of an edit
 * into a bounded field and recomputes the matching rating when a level changes. Tir reads those
 * fields to fill B and the losses and remainders. Tir uses the CAtt and CDef that Prend last set,
 * so both levels must be taken before the first fire.
 */
#include "app/simucombat.h"

#include <algorithm>

#include "eval/feu.h"
#include "model/orbutils.h"

namespace orb {

int32_t TSimuCombat::Prend(TChamp champ, std::string_view texte) {
  switch (champ) {
    case chATT:
      ATT = std::min(EntierOuDefaut(texte, 0), 100);
      CAtt = CapaciteAttaque(ATT);
      return ATT;
    case chDEF:
      DEF = std::min(EntierOuDefaut(texte, 0), 100);
      CDef = CapaciteDefense(DEF);
      return DEF;
    case chCAR:
      CAR = EntierOuDefaut(texte, 1);
      // A carrying capacity of 0 or less becomes 1.
      if (CAR <= 0) CAR = 1;
      return CAR;
    case chCargT: return CargT = EntierOuDefaut(texte, 0);
    case chVCAtt: return VCAtt = EntierOuDefaut(texte, 0);
    case chVTAtt: return VTAtt = EntierOuDefaut(texte, 0);
    case chVCDef: return VCDef = EntierOuDefaut(texte, 0);
    case chVTDef: return VTDef = EntierOuDefaut(texte, 0);
  }
  return 0;
}

void TSimuCombat::Tir(bool embuscade, bool fuite) {
  // Typed figures may be anything a 32-bit integer holds: sums and products
  // are taken wide.
  double puissance = PuissanceFeu(CAtt / 100.0, VCAtt, VTAtt);
  // An ambush doubles the firepower; a flight, below, halves the damage taken.
  if (embuscade) puissance *= 2;

  const double vaisseaux = static_cast<double>(VTDef) + VCDef;
  const double capacite = static_cast<double>(CAR) * VTDef + VCDef;
  // A defender without ships or without room takes the plain defence rating.
  double degats = vaisseaux < 1 || capacite < 1 ? CDef / 100.0
                                                : CoefDegatsFlotte(CDef / 100.0, VCDef, VTDef, CargT / capacite);
  if (fuite) degats /= 2;

  B = Destruction(puissance, degats);
  // Destruction hits the VC first, then the VT, each capped at what is there. For example, B = 7
  // with 5 VC and 10 VT gives VCD = 5 and VTD = 2.
  if (B > VCDef) {
    VCD = VCDef;
    VTD = std::min<int64_t>(B - VCDef, VTDef);
  } else {
    VCD = B;
    VTD = 0;
  }
  VCR = VCDef - VCD;
  VTR = VTDef - VTD;
  // The cargo left cannot exceed what the survivors hold: CAR per VT plus one per VC.
  CargR = std::min<int64_t>(CargT, static_cast<int64_t>(CAR) * VTR + VCR);
}

}  // namespace orb
