#pragma once
#include <array>

#include "eval/orbeval.h"

namespace orb {

// Transfers of ships between the defences of a world and fleets. Sources
// lose their ships at once, destinations receive them at the end of the step,
// so that ships received this turn cannot be transferred again.
class TEvalTransfert : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return toTransfert; }
  int EtapeEval() const override { return 11; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;

private:
  std::array<int32_t, MaxMonde + 1> TabVI{}, TabVP{};
  std::array<int32_t, MaxFlotte + 1> TabFlotteVC{}, TabFlotteVT{};
};

}  // namespace orb
