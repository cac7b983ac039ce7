#pragma once
#include "eval/orbeval.h"

namespace orb {

// Loading MP and population onto fleets.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalChargeMP : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return 12; }
  int EtapeEval() const override { return 13; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
