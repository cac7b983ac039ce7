#pragma once
#include "eval/orbeval.h"

namespace orb {

// Capture of worlds.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalCapture : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int EtapeEval() const override { return 17; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
