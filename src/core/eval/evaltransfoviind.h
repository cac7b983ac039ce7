#pragma once
#include "eval/orbeval.h"

namespace orb {

// Turning the VI of a world into industries.
// Its rules are not written yet: the step takes its place in the sequence
// and changes nothing.
class TEvalTransfoVIInd : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return 7; }
  int EtapeEval() const override { return 7; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
