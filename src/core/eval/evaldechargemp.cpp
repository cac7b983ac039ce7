#include "eval/evaldechargemp.h"

namespace orb {

void TEvalDechargeMP::Init() {}
void TEvalDechargeMP::Finalise() {}
void TEvalDechargeMP::EvalueOrdre() {}

}  // namespace orb
