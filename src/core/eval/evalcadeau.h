#pragma once
#include "eval/orbeval.h"

namespace orb {

// Gifts of fleets and worlds.
class TEvalCadeau : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return toCadeau; }
  int EtapeEval() const override { return 20; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;

private:
  void DonneFlotte(int f, int j);
  void DonneMonde(int m, int j);
  // Codes 1 and 52: the recipient must be known by name, and in the author's
  // team when diplomacy is forbidden.
  void VerifieDestinataire(int j);
};

}  // namespace orb
