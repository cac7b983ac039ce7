#pragma once
#include "eval/orbeval.h"

namespace orb {

// Fire, bombs, robot landings and fleet moves.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalCombat : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return 14; }
  int EtapeEval() const override { return 14; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
