#pragma once
#include "eval/orbeval.h"

namespace orb {

// Pillage and naming of worlds.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalPillage : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return 18; }
  int EtapeEval() const override { return 18; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
