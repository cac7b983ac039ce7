#pragma once
#include "eval/orbeval.h"

namespace orb {

// Unloading MP from fleets.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalDechargeMP : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return 8; }
  int EtapeEval() const override { return 8; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
