#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "eval/orbeval.h"
#include "model/flottesparmonde.h"

namespace orb {

// Fire, bombs, robot landings and fleet moves. The orders only record their
// intent; everything happens in Finalise, fire first, then moves, then the
// robots' fights and the bombs, then the losses.
class TEvalCombat : public TEvalEtape {
public:
  TEvalCombat(TOrbData& Data, TOrbData& OldData, TListeOrdres& Ordres, TAleatoire& Alea);
  int TypeOrdre() const override { return toCombat; }
  int EtapeEval() const override { return 14; }

  // The damage rules, shared with the combat simulator.
  double CoefAttaqueFlotte(int f, int cible) const { return CoefAttaque(Data.F(f).Proprio, cible); }
  double CoefAttaqueMonde(int m, int cible) const { return CoefAttaque(Data.M(m).Proprio, cible); }
  double CoefDefenseFlotte(int f) const;
  double CoefDefenseMonde(int m) const;
  // VT fire at 0.3 whatever the technology.
  double PuissanceFeu(int f, int cible) const;
  // Ships lost: VC first, then VT; a fleet that loses them all loses its owner.
  void PerteVaisseaux(int f, int n);

  // World event actions and fleet exclusive orders.
  enum : int { aAucune = 0, aConvertis = 1, aNatifs = 2, aFlotte = 3, aPassage = 4 };
  enum : int {
    xAucun = 0,
    xFlotte = 1,
    xMonde = 2,
    xPopulation = 3,
    xIndustries = 4,
    xRobots = 5,
    xBombe = 6,
    xMouvement = 7,
    xCadeau = 8
  };
  static constexpr int Conditionnel = 128;

  using TTableVaisseaux = std::array<uint16_t, MaxMonde + 1>;
  using TTableBombes = std::array<std::array<int32_t, MaxJou + 1>, MaxMonde + 1>;
  const TTableVaisseaux& GetVPMoins() const { return VPMoins; }
  const TTableVaisseaux& GetVIMoins() const { return VIMoins; }
  const TTableBombes& GetBombeLarguee() const { return *BombeLarguee; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;

private:
  // How the fleets of a world's owner must aim at a player to set off a
  // conditional order.
  enum TMenace { mFerme, mPopulation, mIndustries };

  double CoefAttaque(int proprio, int cible) const;
  int Vaisseaux(int f) const { return Data.F(f).NbVC + Data.F(f).NbVT; }
  bool Allie(int j, int autre) const { return autre == j || Data.EstAllie(j, autre); }
  void AjoutePopTuees(int j, int n);

  void OrdreMonde(int st, bool conditionnel);
  void OrdreFlotte(int st, bool conditionnel);

  void ResoutTirs();
  void TirMondeSurFlotte(int m, uint16_t& action, int cible, int nb);
  void TirSurFlotte(int f);
  // Fire of the given power at a fleet; its losses wait in VaisMoins.
  void TireSurFlotte(int tireur, int cible, double puissance);
  void TirSurMonde(int f);
  void TirSurPopulation(int f);
  void TirSurIndustries(int f);
  bool FlotteMenace(int m, int proprio, int j, TMenace menace) const;
  bool MondeTireSur(int m, int j) const;
  // The shots of fleet f at world e once past the world's defence.
  int64_t TirsSurMonde(int f, int e) const;

  void ResoutMouvements();
  void Deplace();
  bool Saut(int f, int j, int w);
  void TirsDePassage(int f, int m);
  void Ejecte(int f);

  void ResoutRobots();
  void AppliquePertes();

  TTableVaisseaux VPMoins{};
  TTableVaisseaux VIMoins{};
  std::unique_ptr<TTableBombes> BombeLarguee;
  TFlottesParMonde FlottesSur;
};

}  // namespace orb
