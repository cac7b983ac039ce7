#pragma once
#include "eval/orbeval.h"

namespace orb {

// Emigration between worlds and unloading of population.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalEmigration : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return 5; }
  int EtapeEval() const override { return 5; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
