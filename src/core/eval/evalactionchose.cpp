#include "eval/evalactionchose.h"

namespace orb {

void TEvalActionChose::Init() {}
void TEvalActionChose::Finalise() {}
void TEvalActionChose::EvalueOrdre() {}

}  // namespace orb
