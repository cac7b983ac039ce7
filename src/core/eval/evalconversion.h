#pragma once
#include "eval/evaletapeconflitsconversion.h"

namespace orb {

// The Missionnaires convert populations: on every world the conversion power
// of each player turns into converts, and only one player's converts
// survive there.
class TEvalConversion : public TEvalEtapeConflitsConversion {
public:
  using TEvalEtapeConflitsConversion::TEvalEtapeConflitsConversion;
  int EtapeEval() const override { return 16; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
