#include "eval/evalconstructionbombe.h"

namespace orb {

void TEvalConstructionBombe::Init() {}
void TEvalConstructionBombe::Finalise() {}
void TEvalConstructionBombe::EvalueOrdre() {}

}  // namespace orb
