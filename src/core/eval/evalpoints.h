#pragma once
#include "eval/orbeval.h"

namespace orb {

// Points for what each player holds at the end of the turn, and the
// end-of-game bonus.
class TEvalPoints : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int EtapeEval() const override { return 100; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
