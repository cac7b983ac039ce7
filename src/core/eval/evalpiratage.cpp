#include "eval/evalpiratage.h"

namespace orb {

void TEvalPiratage::Init() {}
void TEvalPiratage::Finalise() {}
void TEvalPiratage::EvalueOrdre() {}

}  // namespace orb
