#pragma once
#include <string>

#include "eval/orbeval.h"

namespace orb {

// The random action of the Thing (the last treasure), on its world or on
// its holder, once a turn and never in a simulation.
class TEvalActionChose : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int EtapeEval() const override { return 16; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;

private:
  // Carries out the Thing's action and returns its account.
  std::string Action();
  std::string Teleporte();
  std::string ChangeTechno(int j);
};

}  // namespace orb
