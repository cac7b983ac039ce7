#include "eval/evalconstruction.h"

namespace orb {

void TEvalConstruction::Init() {}
void TEvalConstruction::Finalise() {}
void TEvalConstruction::EvalueOrdre() {}

}  // namespace orb
