#pragma once
#include "eval/orbeval.h"

namespace orb {

// Piracy of fleets.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalPiratage : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int EtapeEval() const override { return 19; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
