#include "eval/evalcapture.h"

namespace orb {

void TEvalCapture::Init() {}
void TEvalCapture::Finalise() {}
void TEvalCapture::EvalueOrdre() {}

}  // namespace orb
