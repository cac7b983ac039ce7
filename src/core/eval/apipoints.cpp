/*
 * Applies the game's point rules to the shared TOrbData. The constructor counts, per world, the
 * family treasures lying there; PointsFamillesMonde reads these counts, so they show the state at
 * the last CompteFamillesTresors call. Holding rules go through Possession, so only the class
 * named by each rule gets a non-zero amount, while act rules work out an amount from the event and
 * the players' classes. Most rules end in Ajoute, which adds with saturation to both Score and one
 * DetailScores cell; PtsTresors writes the cells and Score itself, and AjouteBonus changes Score
 * alone.
 */
#include "eval/apipoints.h"

#include <algorithm>
#include <limits>
#include <cmath>

#include "model/aleatoire.h"
#include "model/orbdata.h"
#include "model/orbutils.h"

namespace orb {

// Indexed by how many treasures of one family lie on a world: 5 give 100, 15 give 2850, fewer than
// 5 give nothing.
const std::array<int32_t, 16> PointsFamille = {0,   0,   0,   0,    0,    100,  150,  250,
                                               400, 600, 850, 1150, 1500, 1900, 2350, 2850};
// Index 0 is never read, since PtsPillages clamps the count to 1..5.
const std::array<int32_t, 6> PointsPillage = {0, 80, 50, 40, 30, 20};
// Indexed by class, e.g. clEmpereur (1) favours family 2 and clAntiquaire (4) family 1; matched
// against both the name and the adjective family of a treasure.
const std::array<int32_t, NbClasses + 1> FamilleFavorite = {0, 2, 3, 5, 1, 6, 4, 7};

namespace {

// Treasures whose adjective family is 8 cost 10 points to every class but the antiquarian.
constexpr int AdjMaudite = 8;
// Holding three or more of treasures 191..199 earns (count − 2) × 500 in Bonus, e.g. 4 give 1000.
constexpr int PremierSort = 191, DernierSort = 199;
// An antiquarian's world with at least this many treasures counts as a museum.
constexpr int TresorsMusee = 12;

// Treasures 183..200 by number.
constexpr std::array<int8_t, 18> ValeurSpecialeAntiquaire = {40, 40, 30, 30, 40, 40, 30, 30, 30,
                                                             30, 30, 30, 30, 30, 30, 30, 30, 15};
// For every class but the antiquarian, index tr − 183: treasure 183 is worth −40, 190 is worth 10,
// and 191..200 nothing.
constexpr std::array<int8_t, 18> ValeurSpecialeAutres = {-40, -35, -30, -15, 40, 30, 20, 10, 0,
                                                         0,   0,   0,   0,   0,  0,  0,  0,  0};

// Scores stop at the bounds of their 32-bit cells rather than change sign.
int32_t Plus(int32_t a, int32_t b) {
  // Sums in 64 bits, then clamps, so INT32_MAX + 1 stays INT32_MAX.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Round half to even, as the game's scoring does.
int32_t ArrondiPair(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

}  // namespace

// Treasures come in blocks of 14 sharing a name family, each with a different adjective family:
// treasure 30 is name 3, adjective 2, and 182 is name 13, adjective 14.
int NoFamilleNom(int tr) { return (tr - 1) / 14 + 1; }
int NoFamilleAdj(int tr) { return (tr - 1) % 14 + 1; }

TAPIPoints::TAPIPoints(TOrbData& data, TAleatoire& alea)
    : Data(data),
      Alea(alea),
      // Zeroed once, by the count below.
      FTotNomTres(std::make_unique_for_overwrite<TEnumFamilleNomTres>()),
      FTotAdjTres(std::make_unique_for_overwrite<TEnumFamilleAdjTres>()) {
  CompteFamillesTresors();
}

// Counts only treasures 1..182 with Statut 0 and a location no greater than MaxMonde; calling it
// again after treasures move brings the counts up to date.
void TAPIPoints::CompteFamillesTresors() {
  // In place: assigning {} would zero a temporary of the size and copy it.
  for (auto& l : *FTotNomTres) l.fill(0);
  for (auto& l : *FTotAdjTres) l.fill(0);
  for (int tr = 1; tr <= DernierTresorFamille; ++tr) {
    const TTresor& t = Data.T(tr);
    if (t.Statut != 0 || t.Localisation > MaxMonde) continue;
    ++(*FTotNomTres)[t.Localisation][static_cast<size_t>(NoFamilleNom(tr))];
    ++(*FTotAdjTres)[t.Localisation][static_cast<size_t>(NoFamilleAdj(tr))];
  }
}

int8_t TAPIPoints::PointTres(int tr, int cl) {
  // A class of 0 or less, or a treasure number out of range, is worth nothing.
  if (cl <= 0 || tr < 1 || tr > MaxTresor) return 0;
  if (tr > DernierTresorFamille) {
    const auto i = static_cast<size_t>(tr - DernierTresorFamille - 1);
    // Treasures past 182 take a fixed value from the tables, at index tr − 183.
    return cl == clAntiquaire ? ValeurSpecialeAntiquaire[i] : ValeurSpecialeAutres[i];
  }
  // A class beyond NbClasses matches no family, since family numbers start at 1.
  const int f = cl <= NbClasses ? FamilleFavorite[static_cast<size_t>(cl)] : 0;
  const bool nom = NoFamilleNom(tr) == f, adj = NoFamilleAdj(tr) == f;
  // 5 for the name family, 5 for the adjective family, 5 more when both match: 0, 5 or 15. An
  // emperor (family 2) holding treasure 16 (name 2, adjective 2) gets 15.
  int v = (nom ? 5 : 0) + (adj ? 5 : 0) + (nom && adj ? 5 : 0);
  // The antiquarian's scale: no match 15, one match 30, both 90, with no loss for cursed
  // adjectives.
  if (cl == clAntiquaire) return static_cast<int8_t>(v == 0 ? 15 : v == 5 ? 30 : 90);
  // Treasure 8 (name 1, adjective 8) is worth −10 to an emperor.
  if (NoFamilleAdj(tr) == AdjMaudite) v -= 10;
  return static_cast<int8_t>(v);
}

int TAPIPoints::Classe(int32_t j) const { return j >= 1 && j <= MaxJou ? Data.jou(j).Classe : 0; }

void TAPIPoints::Ajoute(int32_t j, int categorie, int32_t montant) {
  // Player 0 is inside the table here and does receive the amount.
  if (j < 0 || j > MaxJou) return;
  TJoueur& jo = Data.jou(j);
  jo.Score = Plus(jo.Score, montant);
  int32_t& cellule = Data.DetailScores()[static_cast<size_t>(j)][static_cast<size_t>(categorie)];
  cellule = Plus(cellule, montant);
}

// ---- Holdings ----

template <class F>
int64_t TAPIPoints::SurMondesDe(int32_t j, F valeur) const {
  int64_t total = 0;
  for (int m = 1; m <= Data.NbMonde(); ++m)
    if (Data.M(m).Proprio == j) total += valeur(Data.M(m), m);
  return total;
}

template <class F>
int64_t TAPIPoints::SurFlottesDe(int32_t j, F valeur) const {
  int64_t total = 0;
  for (int f = 1; f <= Data.NbFlotte(); ++f)
    if (Data.F(f).Proprio == j) total += valeur(Data.F(f));
  return total;
}

// Only the class concerned scores; any other gets 0 in the category.
template <class F>
void TAPIPoints::Possession(int32_t j, int cl, int categorie, F calcul) {
  // Player 0 never scores holdings; a player of another class still goes through Ajoute, with 0.
  if (j == 0) return;
  Ajoute(j, categorie, EstClasse(j, cl) ? static_cast<int32_t>(calcul()) : 0);
}

void TAPIPoints::PtsPop(int32_t j) {
  Possession(j, clEmpereur, scPopulations, [&] {
    // World population plus each fleet's N and C, divided by 10 with truncation: 95 + 14 gives 10.
    return (SurMondesDe(j, [](const TMonde& w, int) { return w.Pop; }) +
            SurFlottesDe(j, [](const TFlotte& f) { return f.N + f.C; })) / 10;
  });
}

void TAPIPoints::PtsInd(int32_t j) {
  Possession(j, clEmpereur, scIndustries, [&] {
    return SurMondesDe(j, [&](const TMonde& w, int m) { return w.Ind + Data.ME(m).IndLibre; });
  });
}

void TAPIPoints::PtsCM(int32_t j) {
  Possession(j, clEmpereur, scCapacitesMinieres,
             [&] { return SurMondesDe(j, [](const TMonde& w, int) { return w.PlusMP; }); });
}

void TAPIPoints::PtsFlottes(int32_t j) {
  Possession(j, clPirate, scFlottes, [&] { return SurFlottesDe(j, [](const TFlotte&) { return 5; }); });
}

void TAPIPoints::PtsMondes(int32_t j) {
  Possession(j, clMissionnaire, scMondes, [&] { return SurMondesDe(j, [](const TMonde&, int) { return 5; }); });
}

void TAPIPoints::PtsMondesConv(int32_t j) {
  Possession(j, clMissionnaire, scMondesConvertis, [&] {
    // Only a fully converted world scores 20; a world with no population and no converts does not.
    return SurMondesDe(j, [](const TMonde& w, int) { return w.Conv == w.Pop && w.Conv > 0 ? 20 : 0; });
  });
}

void TAPIPoints::PtsConv(int32_t j) {
  Possession(j, clMissionnaire, scConvertis, [&] {
    // The converts count wherever they live, on anyone's world.
    int64_t total = SurFlottesDe(j, [](const TFlotte& f) { return f.C; });
    for (int m = 1; m <= Data.NbMonde(); ++m)
      if (Data.M(m).ProprConv == j) total += Data.M(m).Conv;
    return total / 10;
  });
}

void TAPIPoints::PtsMondesRob(int32_t j) {
  Possession(j, clRobotron, scMondesRobotises,
             [&] { return SurMondesDe(j, [](const TMonde& w, int) { return w.Robot > 0 ? 20 : 0; }); });
}

int32_t TAPIPoints::PointsFamillesMonde(int md, int diviseur) const {
  int32_t total = 0;
  const auto& noms = (*FTotNomTres)[static_cast<size_t>(md)];
  const auto& adjs = (*FTotAdjTres)[static_cast<size_t>(md)];
  for (int f = 1; f <= NbFamillesNom; ++f) total += PointsFamille[noms[static_cast<size_t>(f)]] / diviseur;
  for (int f = 1; f <= NbFamillesAdj; ++f) total += PointsFamille[adjs[static_cast<size_t>(f)]] / diviseur;
  return total;
}

// Unlike Ajoute, this adds to the category cells without saturation and saturates only Score,
// once, with the total.
void TAPIPoints::PtsTresors(int32_t j) {
  if (j <= 0 || j > MaxJou) return;
  TJoueur& jo = Data.jou(j);
  auto& detail = Data.DetailScores()[static_cast<size_t>(j)];
  int32_t total = 0;
  for (int tr = 1; tr <= MaxTresor; ++tr) {
    if (Data.T(tr).Proprio != j) continue;
    const int v = PointTres(tr, jo.Classe);
    total += v;
    // Negative values, such as cursed treasures, go to their own category.
    detail[v >= 0 ? scTresors : scTresorsMaudits] += v;
  }
  if (jo.Classe == clAntiquaire) {
    // Treasures lying on each world, counted once for all the worlds.
    std::array<int, MaxMonde + 1> surMonde{};
    for (int tr = 1; tr <= MaxTresor; ++tr) {
      const TTresor& t = Data.T(tr);
      // Treasures 183..200 count here too, unlike in the family counts.
      if (t.Statut == 0 && t.Localisation <= MaxMonde) ++surMonde[t.Localisation];
    }
    for (int i = 1; i <= Data.NbMonde(); ++i) {
      if (Data.M(i).Proprio != j) continue;
      if (surMonde[static_cast<size_t>(i)] >= TresorsMusee) {
        total += 100;
        detail[scMusees] += 100;
      }
      // Each family's points are divided by ten before summing, so 5 treasures of one family give
      // 10 and 3 give none.
      const int32_t familles = PointsFamillesMonde(i, 10);
      total += familles;
      detail[scFamillesTresors] += familles;
    }
  }
  jo.Score = Plus(jo.Score, total);
}

// Reads the state without changing it; AjouteBonus adds the result to Score only, under no
// DetailScores category.
int32_t TAPIPoints::Bonus(int32_t j) const {
  if (j <= 0 || j > MaxJou) return 0;
  int sorts = 0;
  for (int tr = PremierSort; tr <= DernierSort; ++tr)
    if (Data.T(tr).Proprio == j) ++sorts;
  int32_t bonus = sorts >= 3 ? (sorts - 2) * 500 : 0;
  if (Classe(j) == clAntiquaire) {
    // Here every treasure whose location number is the world counts, carried
    // or not.
    std::array<int, MaxMonde + 1> parNumero{};
    for (int tr = 1; tr <= MaxTresor; ++tr)
      if (Data.T(tr).Localisation <= MaxMonde) ++parNumero[Data.T(tr).Localisation];
    for (int i = 1; i <= Data.NbMonde(); ++i) {
      if (Data.M(i).Proprio != j) continue;
      // A museum is worth 1000 here against 100 a turn in PtsTresors, and family points are taken
      // undivided.
      if (parNumero[static_cast<size_t>(i)] >= TresorsMusee) bonus += 1000;
      bonus += PointsFamillesMonde(i, 1);
    }
  }
  return bonus;
}

void TAPIPoints::AjouteBonus() {
  for (int j = 1; j <= Data.NbJou(); ++j) Data.jou(j).Score = Plus(Data.jou(j).Score, Bonus(j));
}

// ---- Acts ----

void TAPIPoints::PtsPillages(int32_t j, int32_t md, int32_t nbPi) {
  // Does nothing for player 0 or a world out of range, so such a pillage kills nobody.
  if (j == 0 || md < 1 || md > MaxMonde) return;
  // Counts above 5 score as the fifth pillage, counts below 1 as the first.
  const int32_t base = PointsPillage[static_cast<size_t>(std::clamp(nbPi, 1, 5))];
  TMonde& w = Data.M(md);
  // A third of the population dies, rounded half to even: Pop 31 loses 10.
  const int32_t k = ArrondiPair(w.Pop / 3.0);
  int32_t morts = 0, convMorts = 0;
  for (int32_t i = 0; i < k; ++i) {
    const int32_t r = Alea.Random(w.Pop);
    // Each death is drawn over the current population and is a convert when r + 1 ≤ Conv.
    if (r + 1 <= w.Conv) {
      --w.Conv;
      ++convMorts;
    }
    --w.Pop;
    ++morts;
  }
  TMondeEvt& e = Data.ME(md);
  e.PopMoins = static_cast<uint16_t>(e.PopMoins + morts);
  e.ConvMoins = static_cast<uint16_t>(e.ConvMoins + convMorts);
  // Pirates gain the base and any other class loses half of it, truncated: a third pillage gives
  // +40 or −20.
  Ajoute(j, scPillages, Classe(j) == clPirate ? base : -(base / 2));
}

void TAPIPoints::PtsMartyrs(int32_t Agresseur, int32_t Victime, int32_t NbPop) {
  if (Victime == 0) return;
  int32_t montant = 0;
  // A missionary victim earns 2 per population lost to another player, unless that player is his
  // Jihad; otherwise 0 is added.
  if (Agresseur != 0 && Classe(Victime) == clMissionnaire && Agresseur != Victime &&
      Data.jou(Victime).Jihad != Agresseur)
    montant = 2 * NbPop;
  Ajoute(Victime, scMartyrs, montant);
}

bool TAPIPoints::TueurLegitime(int32_t Agresseur, int32_t Victime, int32_t NoMonde) const {
  return (Victime != 0 && Data.EstEnJihad(Agresseur, Victime)) ||
         Data.EstCorrompu(NoMonde, Agresseur);
}

void TAPIPoints::PtsPopTuees(int32_t Agresseur, int32_t Victime, int32_t NbPop, int32_t NoMonde) {
  if (Agresseur == 0) return;
  int32_t montant = -NbPop;
  const int cl = Classe(Agresseur);
  // The default is a malus of one per population; robotrons always gain two, and missionaries do
  // on a legitimate kill.
  if (cl == clRobotron || (cl == clMissionnaire && TueurLegitime(Agresseur, Victime, NoMonde)))
    montant = 2 * NbPop;
  // The sign picks the category, so zero population lands in scPopulationsTuees.
  Ajoute(Agresseur, montant >= 0 ? scPopulationsTuees : scMalusPopulationsTuees, montant);
}

void TAPIPoints::PtsVaissDetr(int32_t Agresseur, int32_t Victime, int32_t NbVaiss, int32_t NoMonde) {
  if (Agresseur == 0) return;
  int32_t montant = 0;
  const int cl = Classe(Agresseur);
  if (cl == clRobotron)
    montant = 2 * NbVaiss;
  else if (cl == clMissionnaire)
    montant = TueurLegitime(Agresseur, Victime, NoMonde) ? 2 * NbVaiss : -NbVaiss;
  Ajoute(Agresseur, montant >= 0 ? scVaisseauxDetruits : scMalusVaisseauxDetruits, montant);
}

void TAPIPoints::PtsIndDetr(int32_t Agresseur, int32_t, int32_t NbInd, int32_t) {
  if (Agresseur == 0) return;
  Ajoute(Agresseur, scIndustriesDetruites, Classe(Agresseur) == clRobotron ? 2 * NbInd : 0);
}

void TAPIPoints::PtsBombes(int32_t Agresseur, int32_t, int32_t NoMonde) {
  if (Agresseur == 0) return;
  // Any other class, and a missionary on a world EstCorrompu does not report for him, loses 100.
  int32_t montant = -100;
  const int cl = Classe(Agresseur);
  if (cl == clRobotron)
    montant = 200;
  else if (cl == clMissionnaire && Data.EstCorrompu(NoMonde, Agresseur))
    montant = 0;
  Ajoute(Agresseur, scLargageBombe, montant);
}

void TAPIPoints::PtsChose(int32_t j, int32_t Points) {
  if (j == 0) return;
  Ajoute(j, scLaChose, Points);
}

void TAPIPoints::PtsMPDech(int32_t md, const TLigneMPDech& nbMP) {
  if (md < 1 || md > MaxMonde) return;
  const TMonde& w = Data.M(md);
  std::array<int32_t, MaxJou + 1> points{};
  int64_t total = 0;
  for (int p = 1; p <= Data.NbJou(); ++p) {
    const int32_t q = nbMP[static_cast<size_t>(p)];
    // Only merchants unloading on a world they do not own earn 7 per unit.
    if (Classe(p) == clMarchand && q > 0 && w.Proprio != p) {
      points[static_cast<size_t>(p)] = 7 * q;
      total += q;
    }
  }
  // Most worlds had none unloaded: nothing to add, to anyone.
  if (total == 0) return;
  // When more than twice the world's industry is unloaded, each share is scaled by 2·Ind/total:
  // Ind 10 and two merchants with 15 each make 30 > 20, so each gets 105 × 20 / 30 = 70.
  if (total > 2 * static_cast<int64_t>(w.Ind))
    for (int p = 1; p <= Data.NbJou(); ++p)
      points[static_cast<size_t>(p)] = ArrondiPair(static_cast<double>(points[static_cast<size_t>(p)]) *
                                                    w.Ind * 2 / static_cast<double>(total));
  // Every player goes through Ajoute, non-merchants with 0.
  for (int p = 1; p <= Data.NbJou(); ++p) Ajoute(p, scMPDechargees, points[static_cast<size_t>(p)]);
}

void TAPIPoints::PtsPCDech(int32_t j, int32_t n) {
  if (j == 0) return;
  Ajoute(j, scPCDecharges, Classe(j) == clMarchand ? n : 0);
}

void TAPIPoints::PtsDeconv(int32_t j, int32_t n) {
  if (j == 0) return;
  Ajoute(j, scDeconversion, Classe(j) == clMarchand ? 15 * n : 0);
}

// New acquaintances earn nothing.
void TAPIPoints::PtsNouvContact(int32_t, int32_t) {}

void TAPIPoints::PtsMondeObserve(int32_t j, int32_t md, int32_t, int32_t& NbExploDecouvreMd) {
  // Only explorers score, on a world in range where they have no station.
  if (!EstClasse(j, clExplorateur) || md < 1 || md > MaxMonde || Data.GetStationMonde(md, j)) return;
  // NbExploDecouvreMd goes up by one when the world is some player's Md, however many players
  // share it.
  for (int p = 1; p <= Data.NbJou(); ++p)
    if (Data.jou(p).Md == md) {
      ++NbExploDecouvreMd;
      break;
    }
  // 40 less 10 per NbExplo of the world, never below 0: NbExplo 2 gives 20, 4 or more give
  // nothing.
  Ajoute(j, scMondesObserves, std::max(0, 40 - 10 * Data.M(md).NbExplo));
}

void TAPIPoints::PtsMondeLocalise(int32_t j, int32_t md) {
  if (!EstClasse(j, clExplorateur)) return;
  // 20 when the world is known to j and GetAVuConnect is false for him.
  if (Data.EstConnu(md, j) && !Data.GetAVuConnect(md, j)) Ajoute(j, scMondesLocalises, 20);
}

// Being first to observe a home world earns nothing.
void TAPIPoints::PtsMdepObserve(int32_t, int32_t, int32_t) {}

void TAPIPoints::PtsMEVA(int32_t j, int32_t, double NbVC) {
  if (!EstClasse(j, clExplorateur)) return;
  Ajoute(j, scExploration, static_cast<int32_t>(ArrondiSup(NbVC * 20)));
}

void TAPIPoints::PtsPE(int32_t j, int32_t md, int32_t NbExplo) {
  // Guards the division; no class is checked, so any player named here scores.
  if (md < 1 || md > MaxMonde || NbExplo <= 0) return;
  // PotExplo shared among NbExplo observers, capped at 300: 900 shared by 2 gives 300.
  Ajoute(j, scObservationMondesDepart, std::min(Data.M(md).PotExplo / NbExplo, 300));
}

}  // namespace orb
