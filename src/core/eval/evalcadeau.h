#pragma once
#include "eval/orbeval.h"

namespace orb {

// Gifts of fleets and worlds.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalCadeau : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return 20; }
  int EtapeEval() const override { return 20; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
