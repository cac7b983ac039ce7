#include "eval/evaldechargetresor.h"

namespace orb {

void TEvalDechargeTresor::Init() {}
void TEvalDechargeTresor::Finalise() {}
void TEvalDechargeTresor::EvalueOrdre() {}

}  // namespace orb
