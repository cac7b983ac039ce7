#include "eval/evalemigration.h"

namespace orb {

void TEvalEmigration::Init() {}
void TEvalEmigration::Finalise() {}
void TEvalEmigration::EvalueOrdre() {}

}  // namespace orb
