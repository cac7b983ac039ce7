#include "eval/evalpillage.h"

namespace orb {

void TEvalPillage::Init() {}
void TEvalPillage::Finalise() {}
void TEvalPillage::EvalueOrdre() {}

}  // namespace orb
