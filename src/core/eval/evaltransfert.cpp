#include "eval/evaltransfert.h"

namespace orb {

void TEvalTransfert::Init() {}
void TEvalTransfert::Finalise() {}
void TEvalTransfert::EvalueOrdre() {}

}  // namespace orb
