#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "eval/orbeval.h"

namespace orb {

// The fleets standing on each world, by ascending number, built in one pass
// so that a walk over worlds and their fleets stays linear.
class TFlottesParMonde {
public:
  // Keeps the fleets for which garde(f) is true.
  template <class G>
  void Construit(const TOrbData& d, G garde) {
    const int nbMonde = d.NbMonde();
    FDebut.assign(static_cast<size_t>(nbMonde) + 2, 0);
    FFlottes.clear();
    for (int f = 1; f <= d.NbFlotte(); ++f) {
      const int m = d.F(f).Localisation;
      if (m >= 1 && m <= nbMonde && garde(f)) ++FDebut[static_cast<size_t>(m) + 1];
    }
    for (size_t m = 1; m < FDebut.size(); ++m) FDebut[m] += FDebut[m - 1];
    FFlottes.resize(static_cast<size_t>(FDebut.back()));
    std::vector<int> place(FDebut.begin(), FDebut.end() - 1);
    for (int f = 1; f <= d.NbFlotte(); ++f) {
      const int m = d.F(f).Localisation;
      if (m >= 1 && m <= nbMonde && garde(f)) FFlottes[static_cast<size_t>(place[static_cast<size_t>(m)]++)] = f;
    }
  }
  std::span<const int> Sur(int m) const {
    if (m < 1 || static_cast<size_t>(m) + 1 >= FDebut.size()) return {};
    const auto debut = static_cast<size_t>(FDebut[static_cast<size_t>(m)]);
    const auto fin = static_cast<size_t>(FDebut[static_cast<size_t>(m) + 1]);
    return std::span<const int>(FFlottes).subspan(debut, fin - debut);
  }

private:
  std::vector<int> FDebut;  // [m] first index in FFlottes, [m + 1] past the last
  std::vector<int> FFlottes;
};

// Fire, bombs, robot landings and fleet moves. The orders only record their
// intent; everything happens in Finalise, fire first, then moves, then the
// robots' fights and the bombs, then the losses.
class TEvalCombat : public TEvalEtape {
public:
  TEvalCombat(TOrbData& Data, TOrbData& OldData, TListeOrdres& Ordres, TAleatoire& Alea);
  int TypeOrdre() const override { return 14; }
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
  static int64_t Plafond(double x) { return static_cast<int64_t>(std::ceil(x)); }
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
