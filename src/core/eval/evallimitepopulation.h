#pragma once
#include "eval/orbeval.h"

namespace orb {

// Raising the population limit of worlds.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalLimitePopulation : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return 4; }
  int EtapeEval() const override { return 4; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
