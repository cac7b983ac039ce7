#pragma once
#include "eval/orbeval.h"
#include "model/flottesparmonde.h"

namespace orb {

// Capture of worlds and of empty fleets by the player who alone has forces
// on a world; ships without owner and undefended worlds set free.
class TEvalCapture : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int EtapeEval() const override { return 17; }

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
