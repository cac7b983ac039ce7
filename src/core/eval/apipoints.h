#pragma once
// Every point rule of the game. Each addition goes to the player's running
// Score and to one category of the turn's DetailScores.
#include <array>
#include <cstdint>
#include <memory>

#include "eval/orbeval.h"

namespace orb {

class TAleatoire;
class TOrbData;

inline constexpr int NbFamillesNom = 13;
inline constexpr int NbFamillesAdj = 14;
inline constexpr int DernierTresorFamille = 182;

// Treasures of each family lying on each world: [world 0..1024][family].
using TEnumFamilleNomTres = std::array<std::array<uint8_t, NbFamillesNom + 1>, MaxMonde + 1>;
using TEnumFamilleAdjTres = std::array<std::array<uint8_t, NbFamillesAdj + 1>, MaxMonde + 1>;

// Player classes.
enum : int {
  clInconnue = 0,
  clEmpereur,
  clMarchand,
  clPirate,
  clAntiquaire,
  clRobotron,
  clMissionnaire,
  clExplorateur
};

// Score categories (columns of DetailScores).
enum : int {
  scPopulations = 1,
  scIndustries,
  scCapacitesMinieres,
  scFlottes,
  scMondes,
  scMondesConvertis,
  scConvertis,
  scMondesRobotises,
  scTresors,
  scTresorsMaudits,
  scPillages,
  scMartyrs,
  scPopulationsTuees,
  scVaisseauxDetruits,
  scLargageBombe,
  scLaChose,
  scMPDechargees,
  scPCDecharges,
  scMalusVaisseauxDetruits,
  scMalusPopulationsTuees,
  scNouvellesRencontres,
  scMondesLocalises,
  scBonusLocalisation,
  scMondesObserves,
  scBonusObservation,
  scExploration,
  scObservationMondesDepart,
  scMusees,
  scFamillesTresors,
  scBonusFinPartie,
  scDeconversion,
  scIndustriesDetruites
};

// Points of a family by the number of its treasures on one world (0..15).
extern const std::array<int32_t, 16> PointsFamille;
// Pillage points by the world's pillage count 1..5.
extern const std::array<int32_t, 6> PointsPillage;
// Favourite family of each class 1..7.
extern const std::array<int32_t, NbClasses + 1> FamilleFavorite;

int NoFamilleNom(int tr);  // 1..13 for treasures 1..182
int NoFamilleAdj(int tr);  // 1..14 for treasures 1..182

class TAPIPoints {
public:
  TAPIPoints(TOrbData& Data, TAleatoire& Alea);

  void CompteFamillesTresors();
  // Value of treasure tr for class cl.
  static int8_t PointTres(int tr, int cl);

  // End-of-turn holdings.
  void PtsPop(int32_t j);
  void PtsInd(int32_t j);
  void PtsCM(int32_t j);
  void PtsFlottes(int32_t j);
  void PtsMondes(int32_t j);
  void PtsMondesConv(int32_t j);
  void PtsConv(int32_t j);
  void PtsMondesRob(int32_t j);
  void PtsTresors(int32_t j);

  // Acts.
  void PtsPillages(int32_t j, int32_t md, int32_t nbPi);
  void PtsMartyrs(int32_t Agresseur, int32_t Victime, int32_t NbPop);
  void PtsPopTuees(int32_t Agresseur, int32_t Victime, int32_t NbPop, int32_t NoMonde);
  void PtsVaissDetr(int32_t Agresseur, int32_t Victime, int32_t NbVaiss, int32_t NoMonde);
  void PtsIndDetr(int32_t Agresseur, int32_t Victime, int32_t NbInd, int32_t NoMonde);
  void PtsBombes(int32_t Agresseur, int32_t Victime, int32_t NoMonde);
  void PtsChose(int32_t j, int32_t Points);
  void PtsMPDech(int32_t md, const TLigneMPDech& nbMP);
  void PtsPCDech(int32_t j, int32_t n);
  void PtsDeconv(int32_t j, int32_t n);
  void PtsNouvContact(int32_t j, int32_t j2);
  void PtsMondeObserve(int32_t j, int32_t md, int32_t NbSimultane, int32_t& NbExploDecouvreMd);
  void PtsMondeLocalise(int32_t j, int32_t md);
  void PtsMdepObserve(int32_t j, int32_t md, int32_t NbExploDecouvreMd);
  void PtsMEVA(int32_t j, int32_t md, double NbVC);
  void PtsPE(int32_t j, int32_t md, int32_t NbExplo);

  // The end-of-game bonus the player would receive now.
  int32_t Bonus(int32_t j) const;
  void AjouteBonus();

  const TEnumFamilleNomTres& TotNomTres() const { return *FTotNomTres; }
  const TEnumFamilleAdjTres& TotAdjTres() const { return *FTotAdjTres; }

private:
  int Classe(int32_t j) const;
  bool EstClasse(int32_t j, int cl) const { return j != 0 && Classe(j) == cl; }
  // Adds to Score and to the category; nothing for a player outside the table.
  void Ajoute(int32_t j, int categorie, int32_t montant);
  // The jihad-or-corrupted rule of a missionary's kills.
  bool TueurLegitime(int32_t Agresseur, int32_t Victime, int32_t NoMonde) const;
  // Family points of a world, each family's points divided by diviseur.
  int32_t PointsFamillesMonde(int md, int diviseur) const;
  // Sums valeur over the worlds or the fleets that player j owns.
  template <class F>
  int64_t SurMondesDe(int32_t j, F valeur) const;
  template <class F>
  int64_t SurFlottesDe(int32_t j, F valeur) const;
  template <class F>
  void Possession(int32_t j, int cl, int categorie, F calcul);

  TOrbData& Data;
  TAleatoire& Alea;
  std::unique_ptr<TEnumFamilleNomTres> FTotNomTres;
  std::unique_ptr<TEnumFamilleAdjTres> FTotAdjTres;
};

}  // namespace orb
