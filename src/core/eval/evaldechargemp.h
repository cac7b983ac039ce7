#pragma once
#include "eval/orbeval.h"

namespace orb {

// Unloading MP from fleets onto their worlds. The amounts unloaded are kept
// per world and player for the scoring of the loading step.
class TEvalDechargeMP : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return toDechargeMP; }
  int EtapeEval() const override { return 8; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;

  // The MP that the order's fleet unloads: all of it when no quantity is
  // given, at most what it holds (code 14, the order goes on with that).
  // -1 when the author does not own the fleet (code 5).
  int QuantiteDechargee();
};

}  // namespace orb
