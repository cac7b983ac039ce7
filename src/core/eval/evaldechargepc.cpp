#include "eval/evaldechargepc.h"

namespace orb {

void TEvalDechargePC::Init() {}
void TEvalDechargePC::Finalise() {}
void TEvalDechargePC::EvalueOrdre() {}

}  // namespace orb
