#pragma once
#include "eval/orbeval.h"

namespace orb {

// Diplomatic declarations, fleet peace flags and waivers of passage fire.
class TEvalDeclaration : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return toDeclaration; }
  int EtapeEval() const override { return 1; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
