/*
 * Handles loading orders. Subtype 0 asks for MP; subtypes 1 to 4 load ordinary population,
 * converts, robots, or population of both kinds. Population moves at once in EvalueOrdre. MP
 * requests pile up in DemandeMPFlotte, which Init clears and Finalise serves. Finalise then
 * reports through PtsMPDech what each player took from each world.
 */
#include "eval/evalchargemp.h"

#include <algorithm>
#include <vector>

#include "eval/apipoints.h"

namespace orb {

namespace {

// Subtype numbers of the loading order.
enum : int { cMP = 0, cN, cC, cR, cP };

}  // namespace

void TEvalChargeMP::Init() { DemandeMPFlotte = {}; }

void TEvalChargeMP::Plafonne(int& q, int maximum, int code) {
  if (q <= maximum) return;
  SignaleErreur(code);
  // SignaleErreur clears OK; setting OK back lets the order go on with the reduced amount.
  OK = true;
  q = maximum;
}

void TEvalChargeMP::EvalueOrdre() {
  if (O.STypeO < cMP || O.STypeO > cP) return;
  const int f = O.O[1];
  TFlotte& flotte = Data.F(f);
  if (flotte.Proprio != O.Auteur) {
    SignaleErreur(errFlotteNonPossedee);
    return;
  }
  const int proprio = flotte.Proprio;
  TMonde& w = Data.M(flotte.Localisation);
  // Cargo beyond the capacity leaves no room, never a negative one.
  const int place = static_cast<int>(std::max<int64_t>(
      0, Data.CapaciteFlotte(f) - Data.ContenuFlotte(f) - DemandeMPFlotte[f]));
  // The stock of each kind on the world, and the code when it is short.
  const int stock[] = {w.MP, w.Pop - w.Conv, w.Conv, w.Robot, w.Pop};
  constexpr int manque[] = {18, 13, 29, 30, 13};
  int q = O.O[2];
  // A quantity of 0 asks for as much as the stock and the room allow.
  if (q == 0) q = std::min(stock[O.STypeO], place);
  // Mixed loading falls back to ordinary population when the converts are not the fleet owner's. q
  // was already taken from the full population by then, and the later stock check caps it to the
  // ordinary population.
  if (O.STypeO == cP && w.ProprConv != proprio) O.STypeO = cN;
  const int type = O.STypeO;
  Plafonne(q, place, 10);

  const bool chezSoi = w.Proprio == proprio;
  // Loading population from another player's world needs that owner's permission.
  if (type != cMP && !chezSoi && !Data.EstChargeurDePop(w.Proprio, proprio)) SignaleErreur(errPasChargeurPop);
  if (!OK) return;
  if (type == cC && w.ProprConv != proprio)
    SignaleErreur(errConvertisNonPossedes);
  else if (type == cMP && !chezSoi && !Data.EstChargeur(w.Proprio, proprio))
    SignaleErreur(errPasChargeur);
  else
    Plafonne(q, stock[type], manque[type]);
  if (!OK) return;

  // q is within the stock of its kind from here on.
  switch (type) {
    case cMP:
      DemandeMPFlotte[f] += q;
      break;
    case cN:
      flotte.N = static_cast<uint16_t>(flotte.N + q);
      w.Pop = static_cast<uint16_t>(w.Pop - q);
      break;
    case cC:
      flotte.C = static_cast<uint16_t>(flotte.C + q);
      w.Conv = static_cast<uint16_t>(w.Conv - q);
      w.Pop = static_cast<uint16_t>(w.Pop - q);
      break;
    case cR:
      flotte.R = static_cast<uint16_t>(flotte.R + q);
      w.Robot = static_cast<uint16_t>(w.Robot - q);
      break;
    case cP: {
      // An empty world would divide by zero.
      if (w.Pop == 0) break;
      // Converts leave in proportion to their share, rounded down; Pop 10, Conv 3 and q 5 give 1
      // convert and 4 ordinary.
      const int u = w.Conv * q / w.Pop;
      flotte.C = static_cast<uint16_t>(flotte.C + u);
      w.Conv = static_cast<uint16_t>(w.Conv - u);
      flotte.N = static_cast<uint16_t>(flotte.N + q - u);
      w.Pop = static_cast<uint16_t>(w.Pop - q);
      break;
    }
    default:
      break;
  }
}

void TEvalChargeMP::Finalise() {
  const int nbFlotte = Data.NbFlotte();
  // Own worlds first.
  for (int f = 1; f <= nbFlotte; ++f) {
    TFlotte& flotte = Data.F(f);
    TMonde& monde = Data.M(flotte.Localisation);
    // Only fleets on a world of their own owner are served here, up to the world's MP; the request
    // is cleared even when it is only partly met.
    if (DemandeMPFlotte[f] <= 0 || flotte.Proprio != monde.Proprio) continue;
    const int recu = std::min<int>(DemandeMPFlotte[f], monde.MP);
    flotte.MP = static_cast<uint16_t>(flotte.MP + recu);
    monde.MP = static_cast<uint16_t>(monde.MP - recu);
    DemandeMPFlotte[f] = 0;
  }

  // Then the other owners' worlds: each world's fleets, in fleet order.
  std::vector<int> demandeurs;
  for (int f = 1; f <= nbFlotte; ++f) {
    const int m = Data.F(f).Localisation;
    if (DemandeMPFlotte[f] > 0 && m >= 1 && m <= Data.NbMonde()) demandeurs.push_back(f);
  }
  // The sort is stable, so fleets on the same world keep fleet-number order.
  std::stable_sort(demandeurs.begin(), demandeurs.end(),
                   [&](int a, int b) { return Data.F(a).Localisation < Data.F(b).Localisation; });
  std::vector<int32_t> demandes, parts;
  for (size_t debut = 0; debut < demandeurs.size();) {
    const int m = Data.F(demandeurs[debut]).Localisation;
    size_t fin = debut;
    demandes.clear();
    while (fin < demandeurs.size() && Data.F(demandeurs[fin]).Localisation == m)
      demandes.push_back(DemandeMPFlotte[demandeurs[fin++]]);
    parts.assign(demandes.size(), 0);
    TMonde& monde = Data.M(m);
    // TirageSansRemise fills parts, one share per fleet in the same order, from the world's MP.
    TirageSansRemise(demandes, parts, monde.MP, Alea);
    for (size_t i = 0; i < parts.size(); ++i) {
      TFlotte& flotte = Data.F(demandeurs[debut + i]);
      flotte.MP = static_cast<uint16_t>(flotte.MP + parts[i]);
      monde.MP = static_cast<uint16_t>(monde.MP - parts[i]);
      (*MPDech)[m][flotte.Proprio] -= parts[i];
    }
    debut = fin;
  }

  for (int m = 1; m <= Data.NbMonde(); ++m) Points->PtsMPDech(m, (*MPDech)[m]);
}

}  // namespace orb
