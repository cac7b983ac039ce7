#pragma once
#include "eval/orbeval.h"

namespace orb {

// Noting the fleets that are given away, before they move.
class TEvalNoteCadeauxFlottes : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return toCadeau; }
  int EtapeEval() const override { return 13; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;
};

}  // namespace orb
