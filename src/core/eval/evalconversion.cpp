#include "eval/evalconversion.h"

namespace orb {

void TEvalConversion::Init() {}
void TEvalConversion::Finalise() {}
void TEvalConversion::EvalueOrdre() {}

}  // namespace orb
