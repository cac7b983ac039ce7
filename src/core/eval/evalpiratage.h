#pragma once
#include "eval/orbeval.h"
#include "model/flottesparmonde.h"

namespace orb {

// Piracy: a player whose combat ships overwhelm everybody else's forces on a
// world takes every fleet there that he does not count as an ally.
class TEvalPiratage : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int EtapeEval() const override { return 19; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;

private:
  void ScanneMonde(int i);

  // No fleet moves during the step: indexed once.
  TFlottesParMonde FFlottes;
};

}  // namespace orb
