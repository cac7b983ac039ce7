#pragma once
#include "eval/orbeval.h"

namespace orb {

// Unloading MP as PC.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalDechargePC : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return 9; }
  int EtapeEval() const override { return 9; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
