#pragma once
#include "eval/orbeval.h"

namespace orb {

// Construction on worlds: ships, robots, spies and technology.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalConstruction : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return 3; }
  int EtapeEval() const override { return 3; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
