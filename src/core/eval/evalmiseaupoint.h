#pragma once
#include "eval/orbeval.h"

namespace orb {

// The end-of-turn update of the state.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalMiseAuPoint : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int EtapeEval() const override { return 100; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
