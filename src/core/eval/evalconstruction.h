#pragma once
#include <array>

#include "eval/orbeval.h"

namespace orb {

// Costs by class 1..7 (entry 0 unused).
using TCoutClasse = std::array<int, NbClasses + 1>;
// Production units per industry built.
inline constexpr TCoutClasse CoutIndustrie{0, 4, 5, 5, 5, 5, 5, 5};
// Production units per unit of population limit.
inline constexpr TCoutClasse CoutLimitePop{0, 1, 1, 1, 1, 1, 1, 1};
// VI per industry made out of VI.
inline constexpr TCoutClasse CoutTransfoVI{0, 4, 6, 6, 6, 6, 5, 6};

// The checks and the spending shared by the steps that use a world's
// production. Each check stores its code and clears OK; a check made after a
// failed one does nothing.
class TEvalProduction : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;

protected:
  void Init() override {}
  void Finalise() override {}

  // Code 4 unless world m is the author's.
  void VerifieProprio(int m);
  // Code 2 unless the author is a Robotron.
  void VerifieRobotron();
  // The author's cost in the table; code 2 for a class without a cost.
  int CoutAuteur(const TCoutClasse& table);
  // How many of q items costing c units each world m can still produce:
  // fewer than q stores code 12 and the order goes on with them.
  int Productibles(int m, int q, int c);
  // Each unit takes one MP of the world, one free industry and one free worker.
  void Depense(int m, int n);
  // The robots of world m used to make items of `lot` robots each: code 30
  // when the world has fewer than q (all of them are used, or only whole lots
  // when parLots), otherwise code codeLot when q is no whole number of lots.
  int RobotsUtilises(int m, int q, int lot, int codeLot, bool parLots);
};

// Construction on worlds: ships, robots, spies and technology.
class TEvalConstruction : public TEvalProduction {
public:
  using TEvalProduction::TEvalProduction;
  int TypeOrdre() const override { return toConstruction; }
  int EtapeEval() const override { return 3; }

protected:
  void EvalueOrdre() override;

private:
  void ConstruitRobots(int m, int q);
  void Investit(int m, int t, int q);
};

}  // namespace orb
