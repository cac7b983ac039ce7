#pragma once
#include "eval/evalconstruction.h"

namespace orb {

// Turning the VI of a world into industries.
class TEvalTransfoVIInd : public TEvalProduction {
public:
  using TEvalProduction::TEvalProduction;
  int TypeOrdre() const override { return toTransfoVIInd; }
  int EtapeEval() const override { return 7; }

protected:
  void EvalueOrdre() override;
};

}  // namespace orb
