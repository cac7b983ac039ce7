#include "eval/evalchargemp.h"

namespace orb {

void TEvalChargeMP::Init() {}
void TEvalChargeMP::Finalise() {}
void TEvalChargeMP::EvalueOrdre() {}

}  // namespace orb
