#pragma once
#include <memory>

#include "eval/evaldechargemp.h"

namespace orb {

// Unloading MP as PC: at the end of the step each PC may deconvert one
// convert of the world, drawn among the unloaders in proportion to their PC.
// It takes the quantity as unloading MP does.
class TEvalDechargePC : public TEvalDechargeMP {
public:
  using TEvalDechargeMP::TEvalDechargeMP;
  int TypeOrdre() const override { return toDechargePC; }
  int EtapeEval() const override { return 9; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;

private:
  // MP unloaded as PC this turn: [world][player].
  std::unique_ptr<TTableMPDech> PCDech = std::make_unique<TTableMPDech>();
};

}  // namespace orb
