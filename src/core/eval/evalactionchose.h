#pragma once
#include "eval/orbeval.h"

namespace orb {

// The special action of the Thing.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalActionChose : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int EtapeEval() const override { return 16; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
