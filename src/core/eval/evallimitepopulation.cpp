#include "eval/evallimitepopulation.h"

namespace orb {

void TEvalLimitePopulation::Init() {}
void TEvalLimitePopulation::Finalise() {}
void TEvalLimitePopulation::EvalueOrdre() {}

}  // namespace orb
