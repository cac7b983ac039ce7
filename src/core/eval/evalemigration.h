#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "eval/evaletapeconflitsconversion.h"

namespace orb {

// Emigration between worlds and unloading of population. Arrivals are only
// collected while the orders run; each world that received some is settled
// at the end: robots fight the population, the new owner is chosen and the
// converts of several players are sorted out.
class TEvalEmigration : public TEvalEtapeConflitsConversion {
public:
  using TEvalEtapeConflitsConversion::TEvalEtapeConflitsConversion;
  int TypeOrdre() const override { return toEmigration; }
  int EtapeEval() const override { return 5; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;

private:
  // [player 0..32][world 1..1024]
  using TArrivees = std::array<std::array<uint16_t, MaxMonde + 1>, MaxJou + 1>;

  void Emigre();
  void Decharge();
  // Caps q to max (0 when negative), stores the code and goes on with what
  // there is.
  void Plafonne(int32_t& q, int32_t max, int code);
  // The people already on world w or arriving there.
  int32_t PopulationAttendue(int w) const;
  void Regle(int d);

  std::unique_ptr<TArrivees> FNouvN = std::make_unique<TArrivees>();
  std::unique_ptr<TArrivees> FNouvC = std::make_unique<TArrivees>();
  std::unique_ptr<TArrivees> FNouvR = std::make_unique<TArrivees>();
  TArrivees& NouvN = *FNouvN;  // natives, by the player who sent them
  TArrivees& NouvC = *FNouvC;  // converts, by the player they belong to
  TArrivees& NouvR = *FNouvR;  // robots, by their player
  std::array<uint8_t, MaxMonde + 1> Emig{};  // 1: to settle
};

}  // namespace orb
