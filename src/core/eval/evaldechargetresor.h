#pragma once
#include "eval/orbeval.h"

namespace orb {

// Unloading treasures onto worlds.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalDechargeTresor : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return 10; }
  int EtapeEval() const override { return 10; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
