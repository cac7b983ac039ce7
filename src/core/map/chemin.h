#pragma once
// Routes between worlds within the player's displacement reach, and how risky
// each one looks from what the player knows.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/orbdata.h"

namespace orb {

// One route: the worlds in order, the start first; at most 10 worlds (9 jumps).
class TChemin {
public:
  static constexpr int MaxMondes = 10;

  int Count() const { return FCount; }
  // Ignored once the route holds 10 worlds.
  void Add(int monde);
  void RemoveLast();
  int Last() const { return FCount > 0 ? FChemin[static_cast<size_t>(FCount - 1)] : 0; }
  int operator[](int index) const { return FChemin[static_cast<size_t>(index)]; }
  void Assign(const TChemin& Source) { *this = Source; }
  bool MondeTraverse(int monde) const;
  // Strictly between the start and the end.
  bool MondeSurRoute(int monde) const;
  // The two worlds follow each other on the route, in either order.
  bool ConnectSurChemin(int monde1, int monde2) const;
  void EffaceChemin();

  bool operator==(const TChemin&) const = default;

private:
  std::array<int32_t, MaxMondes + 1> FChemin{};
  int32_t FCount = 0;
};

// The seven risk counts of a route, compared in order: the first difference decides.
inline constexpr int NbCriteresChemin = 7;
using TCriteresChemin = std::array<int64_t, NbCriteresChemin>;

class TCheminList {
public:
  explicit TCheminList(const TOrbData& Data) : FData(Data) {}

  // Appends, in depth-first order, every route from MdeDep to MdeArr of at
  // most EvalDEP jumps (9 at most) that never turns straight back and never
  // goes through a black hole other than the destination.
  void RecenceChemins(int MdeDep, int MdeArr);
  // From the safest to the riskiest; equal routes keep their order.
  void Sort();
  // A route with the criteria of the first route that RecenceChemins and Sort
  // would give for a reach of Portee jumps (9 at most), found without listing
  // every route; none when there is no route.
  std::optional<TChemin> MeilleurChemin(int MdeDep, int MdeArr, int Portee) const;

  int Count() const { return static_cast<int>(FCheminList.size()); }
  const TChemin& Chemin(int index) const { return FCheminList[static_cast<size_t>(index)]; }
  void SetChemin(int index, const TChemin& item) { FCheminList[static_cast<size_t>(index)].Assign(item); }
  void AddCopy(const TChemin& item) { FCheminList.push_back(item); }

  // Counted over the worlds between the start and the end, for the state's player.
  TCriteresChemin CriteresChemin(const TChemin& chemin) const;
  // 0..6: 7 minus the rank of the first criterion a lone world m meets, 0 when none.
  int NoteDangerMonde(int m) const;

private:
  void Prolonge(TChemin& route, int precedent, int MdeArr, int portee);
  // By world, the ships of the fleets whose owner is not trusted (level 3 or more).
  std::vector<int64_t> VaisseauxFlottesDangereux() const;
  TCriteresChemin Criteres(const TChemin& chemin, const std::vector<int64_t>& vaisseauxFlottes) const;
  void AjouteCriteresMonde(int m, const std::vector<int64_t>& vaisseauxFlottes, TCriteresChemin& c) const;
  bool ProprioDangereux(int j) const;

  const TOrbData& FData;
  std::vector<TChemin> FCheminList;
};

}  // namespace orb
