#pragma once
#include "eval/evalconstruction.h"

namespace orb {

// Raising the population limit of worlds.
class TEvalLimitePopulation : public TEvalProduction {
public:
  using TEvalProduction::TEvalProduction;
  int TypeOrdre() const override { return toLimitePopulation; }
  int EtapeEval() const override { return 4; }

protected:
  void EvalueOrdre() override;
};

}  // namespace orb
