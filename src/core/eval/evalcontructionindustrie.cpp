#include "eval/evalcontructionindustrie.h"

namespace orb {

void TEvalContructionIndustrie::Init() {}
void TEvalContructionIndustrie::Finalise() {}
void TEvalContructionIndustrie::EvalueOrdre() {}

}  // namespace orb
