#include "eval/evaltransfoviind.h"

namespace orb {

void TEvalTransfoVIInd::Init() {}
void TEvalTransfoVIInd::Finalise() {}
void TEvalTransfoVIInd::EvalueOrdre() {}

}  // namespace orb
