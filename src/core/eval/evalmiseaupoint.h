#pragma once
#include <array>
#include <vector>

#include "eval/orbeval.h"
#include "model/flottesparmonde.h"

namespace orb {

// The end-of-turn update of the state: exploration and observation, growth
// and production, free industry, knowledge of names, contacts and map, and
// the espionage statistics.
class TEvalMiseAuPoint : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int EtapeEval() const override { return 100; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;

private:
  void Observation();
  void Possession();
  void Noms();
  void DureePossession();
  void MondesDuTour();
  void Croissance(int m);
  int32_t IndustrieLibre(int m) const;
  void Flottes();
  void NouvellesRencontres();
  void Vision();
  int NbJoueurs() const;
  // The fleets lying at a world.
  std::span<const int> FlottesEn(int m) const { return FFlottes.Sur(m); }

  TRelationJou ConNomDbl{};
  TFlottesParMonde FFlottes;
  // Per world, the players present with ships.
  std::vector<int32_t> FPresents;
};

}  // namespace orb
