#pragma once
#include "eval/orbeval.h"

namespace orb {

// Building industries.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalContructionIndustrie : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return 6; }
  int EtapeEval() const override { return 6; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
