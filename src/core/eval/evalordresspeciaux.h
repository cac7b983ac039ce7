#pragma once
#include "eval/orbeval.h"

namespace orb {

// Runs the automatic players asked for by the special orders.
class TEvalOrdresSpeciaux : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return toSpeciaux; }
  int EtapeEval() const override { return 0; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
