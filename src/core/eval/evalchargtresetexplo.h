#pragma once
#include "eval/orbeval.h"

namespace orb {

// Loading treasures and exploring.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalChargTresEtExplo : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return 13; }
  int EtapeEval() const override { return 12; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
