#include "eval/evalcombat.h"

namespace orb {

void TEvalCombat::Init() {}
void TEvalCombat::Finalise() {}
void TEvalCombat::EvalueOrdre() {}

}  // namespace orb
