#pragma once
#include "eval/orbeval.h"

namespace orb {

// Transfers of ships between worlds and fleets.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalTransfert : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return 11; }
  int EtapeEval() const override { return 11; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
