#pragma once
#include "eval/orbeval.h"

namespace orb {

// Probes that make a neighbouring world known.
class TEvalSondage : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return toSondage; }
  int EtapeEval() const override { return 2; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
