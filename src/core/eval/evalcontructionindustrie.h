#pragma once
#include "eval/evalconstruction.h"

namespace orb {

// Building industries, with production or out of robots.
class TEvalContructionIndustrie : public TEvalProduction {
public:
  using TEvalProduction::TEvalProduction;
  int TypeOrdre() const override { return toConstructionIndustrie; }
  int EtapeEval() const override { return 6; }

protected:
  void EvalueOrdre() override;
};

}  // namespace orb
