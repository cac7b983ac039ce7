#include "eval/evalcontructionindustrie.h"

namespace orb {

void TEvalContructionIndustrie::EvalueOrdre() {
  const int m = O.O[1];
  TMonde& w = Data.M(m);
  if (O.STypeO == 0) {
    VerifieProprio(m);
    const int cout = CoutAuteur(CoutIndustrie);
    if (!OK) return;
    const int q = Productibles(m, O.O[2], cout);
    w.Ind = static_cast<uint16_t>(w.Ind + q);
    Depense(m, cout * q);
  } else if (O.STypeO == 1) {
    VerifieRobotron();
    VerifieProprio(m);
    if (!OK) return;
    const int q = RobotsUtilises(m, O.O[2], 12, 36, true);
    w.Ind = static_cast<uint16_t>(w.Ind + q / 12);
    w.Robot = static_cast<uint16_t>(w.Robot - q);
    // Robots hold a world alone: the natives left do not keep it.
    if (w.Robot == 0) w.Proprio = 0;
  }
}

}  // namespace orb
