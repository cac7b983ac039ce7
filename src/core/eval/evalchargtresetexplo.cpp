#include "eval/evalchargtresetexplo.h"

namespace orb {

void TEvalChargTresEtExplo::Init() {}
void TEvalChargTresEtExplo::Finalise() {}
void TEvalChargTresEtExplo::EvalueOrdre() {}

}  // namespace orb
