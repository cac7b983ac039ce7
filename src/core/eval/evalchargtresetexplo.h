#pragma once
#include <array>
#include <memory>

#include "eval/orbeval.h"

namespace orb {

// Loading treasures onto fleets, and exploration: the VC sent out this turn
// are gathered per world and player, and the explorations a world can still
// take are drawn among them at the end of the step.
class TEvalChargTresEtExplo : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return toChargTresEtExplo; }
  int EtapeEval() const override { return 12; }

  // Explorations a world can take in all.
  static constexpr int MaxExplo = 8;

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;

private:
  // Ships sent this turn: [world 0..1024][player 0..32].
  using TTableExplo = std::array<std::array<uint8_t, MaxJou + 1>, MaxMonde + 1>;

  void ChargeTresor();
  void Explore();

  std::unique_ptr<TTableExplo> ExploP = std::make_unique<TTableExplo>();
  std::unique_ptr<TTableExplo> ExploCM = std::make_unique<TTableExplo>();
};

}  // namespace orb
