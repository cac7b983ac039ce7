#include "eval/evaldechargepc.h"

#include "eval/apipoints.h"

namespace orb {

void TEvalDechargePC::Init() { *PCDech = {}; }

void TEvalDechargePC::EvalueOrdre() {
  // An empty fleet short of MP keeps its code 14 and does nothing either.
  const int q = QuantiteDechargee();
  if (q <= 0) return;
  const int f = O.O[1];
  TFlotte& flotte = Data.F(f);
  const int w = flotte.Localisation;
  (*PCDech)[w][flotte.Proprio] += q;
  ++Data.ME(w).PC;
  flotte.MP = static_cast<uint16_t>(flotte.MP - q);
  Data.SetDPC(f, true);
}

void TEvalDechargePC::Finalise() {
  const int nbJou = Data.NbJou();
  for (int m = 1; m <= Data.NbMonde(); ++m) {
    TLigneMPDech& pc = (*PCDech)[m];
    int n = 0;
    for (int j = 1; j <= nbJou; ++j)
      if (pc[j] > 0) n += pc[j];
    if (n == 0) continue;
    TMonde& monde = Data.M(m);
    ++monde.PC;
    while (n > 0 && monde.Conv > 0) {
      const double seuil = Alea.RandomReel() * n;
      const int j = IndiceCumule(&pc[1], nbJou, seuil) + 1;
      if (j == 0) break;
      --pc[j];
      --n;
      if (Alea.Random(2) == 0) {
        --monde.Conv;
        Points->PtsDeconv(j, 1);
      } else {
        Points->PtsPCDech(j, 1);
      }
    }
    // The PC left once no convert remains still count for their unloaders.
    if (n > 0)
      for (int j = 1; j <= nbJou; ++j)
        if (pc[j] > 0) Points->PtsPCDech(j, pc[j]);
  }
}

}  // namespace orb
