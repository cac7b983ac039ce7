#pragma once
#include "eval/orbeval.h"

namespace orb {

// Every treasure takes the owner of the world it lies on or of the fleet
// that carries it.
void ReattribueTresors(TOrbData& Data);

// Opens the new turn and applies the automatic start-of-turn effects.
class TEvalInit : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int EtapeEval() const override { return -1; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
