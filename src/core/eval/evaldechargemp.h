#pragma once
#include "eval/orbeval.h"

namespace orb {

// Unloading MP from fleets onto their worlds. The amounts unloaded are kept
// per world and player for the scoring of the loading step.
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
