#pragma once
#include "eval/orbeval.h"

namespace orb {

// Unloading a treasure from its fleet onto the fleet's world.
class TEvalDechargeTresor : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return toDechargeTresor; }
  int EtapeEval() const override { return 10; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
