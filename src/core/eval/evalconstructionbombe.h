/*
 * Declares the step that evaluates bomb-building orders. It runs as evaluation step 15 and keeps
 * no state between orders.
 */
#pragma once
#include "eval/orbeval.h"

namespace orb {

// Building the bomb.
class TEvalConstructionBombe : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return toConstructionBombe; }
  int EtapeEval() const override { return 15; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
