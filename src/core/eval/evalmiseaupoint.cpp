#include "eval/evalmiseaupoint.h"

namespace orb {

void TEvalMiseAuPoint::Init() {}
void TEvalMiseAuPoint::Finalise() {}
void TEvalMiseAuPoint::EvalueOrdre() {}

}  // namespace orb
