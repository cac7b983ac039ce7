#include "eval/evalcadeau.h"

namespace orb {

void TEvalCadeau::Init() {}
void TEvalCadeau::Finalise() {}
void TEvalCadeau::EvalueOrdre() {}

}  // namespace orb
