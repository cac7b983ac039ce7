#pragma once
#include <array>

#include "eval/orbeval.h"

namespace orb {

// Loading MP and population onto fleets. Population is loaded at once; MP is
// asked for, and served at the end of the step: from the fleet owner's own
// world first, then, on other owners' worlds, shared at random in proportion
// to what each fleet asks, so that the order of the orders favours no one.
class TEvalChargeMP : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return toChargeMP; }
  int EtapeEval() const override { return 13; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;

private:
  // Stores the code and goes on with q reduced to the most allowed.
  void Plafonne(int& q, int maximum, int code);

  std::array<int32_t, MaxFlotte + 1> DemandeMPFlotte{};
};

}  // namespace orb
