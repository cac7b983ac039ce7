/*
 * Stores routes as a bounded list of world numbers in TChemin. TCheminList finds every route
 * between two worlds by depth-first search up to EvalDEP jumps, scores each by criteria summed
 * over its inner worlds, sorts by those scores, and finds one least route by dynamic programming
 * in MeilleurChemin. The per-world count of dangerous ships is computed once per call and passed
 * to every criteria computation.
 */
#include "map/chemin.h"

#include <algorithm>
#include <utility>

namespace orb {

// A world past MaxMondes is dropped silently.
void TChemin::Add(int monde) {
  if (FCount < MaxMondes) FChemin[static_cast<size_t>(FCount++)] = monde;
}

void TChemin::RemoveLast() {
  if (FCount > 0) FChemin[static_cast<size_t>(--FCount)] = 0;
}

bool TChemin::MondeTraverse(int monde) const {
  return std::find(FChemin.begin(), FChemin.begin() + FCount, monde) != FChemin.begin() + FCount;
}

bool TChemin::MondeSurRoute(int monde) const {
  // The start and the end are excluded, so fewer than three worlds means no world lies on the
  // route.
  if (FCount < 3) return false;
  return std::find(FChemin.begin() + 1, FChemin.begin() + FCount - 1, monde) != FChemin.begin() + FCount - 1;
}

bool TChemin::ConnectSurChemin(int monde1, int monde2) const {
  for (int i = 0; i + 1 < FCount; ++i) {
    const int a = FChemin[static_cast<size_t>(i)], b = FChemin[static_cast<size_t>(i + 1)];
    if ((a == monde1 && b == monde2) || (a == monde2 && b == monde1)) return true;
  }
  return false;
}

void TChemin::EffaceChemin() { *this = TChemin(); }

// Found routes are appended to FCheminList, which is not cleared here. An EvalDEP below 1 finds
// nothing.
void TCheminList::RecenceChemins(int MdeDep, int MdeArr) {
  const int portee = std::min(FData.EvalDEP, MaxChemin);
  if (portee < 1 || !TOrbData::MondeValide(MdeDep) || !TOrbData::MondeValide(MdeArr)) return;
  TChemin route;
  route.Add(MdeDep);
  Prolonge(route, 0, MdeArr, portee);
}

// Only a straight return to the world just left is barred, so a route may come back to a world
// seen earlier. Worlds that IsTN flags are crossed only when they are the destination, and the
// search stops growing a route once it holds portee + 1 worlds, that is portee jumps.
void TCheminList::Prolonge(TChemin& route, int precedent, int MdeArr, int portee) {
  const int c = route.Last();
  for (int s = 1; s <= MaxConnect; ++s) {
    const int w = FData.M(c).Connect[static_cast<size_t>(s)];
    if (w == 0 || w == precedent) continue;
    if (FData.IsTN(w) && w != MdeArr) continue;
    route.Add(w);
    if (w == MdeArr)
      FCheminList.push_back(route);
    else if (route.Count() < portee + 1)
      Prolonge(route, c, MdeArr, portee);
    route.RemoveLast();
  }
}

bool TCheminList::ProprioDangereux(int j) const { return FData.Confiance[static_cast<size_t>(j)] >= 3; }

// Fleets with Localisation 0 are skipped; at each world, the VC and VT of the fleets of dangerous
// owners are added together.
std::vector<int64_t> TCheminList::VaisseauxFlottesDangereux() const {
  std::vector<int64_t> v(MaxMonde + 1, 0);
  for (int f = 1; f <= FData.NbFlotte(); ++f) {
    const TFlotte& fl = FData.F(f);
    if (fl.Localisation != 0 && ProprioDangereux(fl.Proprio))
      v[fl.Localisation] += fl.NbVC + fl.NbVT;
  }
  return v;
}

// Adds into c rather than setting it, so callers start from a zeroed value.
void TCheminList::AjouteCriteresMonde(int m, const std::vector<int64_t>& vaisseauxFlottes,
                                      TCriteresChemin& c) const {
  const int j = FData.NoJou();
  const TMonde& monde = FData.M(m);
  const bool proprioDangereux = ProprioDangereux(monde.Proprio);
  c[0] += !FData.GetAVuConnect(m, j);
  c[1] += !FData.GetConnu(m, j);
  c[2] += (proprioDangereux ? monde.VI + monde.VP : 0) + vaisseauxFlottes[static_cast<size_t>(m)];
  c[3] += proprioDangereux;
  // c[4] is kept for the order of the criteria and never counted.
  c[5] += monde.Proprio != j;
  c[6] += 1;
}

TCriteresChemin TCheminList::Criteres(const TChemin& chemin, const std::vector<int64_t>& vaisseauxFlottes) const {
  TCriteresChemin c{};
  // Only the inner worlds count: for a route of four worlds, indices 1 and 2.
  for (int i = 1; i + 1 < chemin.Count(); ++i) AjouteCriteresMonde(chemin[i], vaisseauxFlottes, c);
  return c;
}

TCriteresChemin TCheminList::CriteresChemin(const TChemin& chemin) const {
  return Criteres(chemin, VaisseauxFlottesDangereux());
}

int TCheminList::NoteDangerMonde(int m) const {
  TCriteresChemin c{};
  AjouteCriteresMonde(m, VaisseauxFlottesDangereux(), c);
  // The earlier the first nonzero criterion, the higher the note. c[6] is always 1 for a world, so
  // the loop returns at the latest at k = 6.
  for (int k = 0; k < NbCriteresChemin; ++k)
    if (c[static_cast<size_t>(k)] >= 1) return NbCriteresChemin - (k + 1);
  return 0;
}

// Scores are computed once per route before sorting; stable_sort keeps routes with equal criteria
// in the order they were found.
void TCheminList::Sort() {
  const std::vector<int64_t> vaisseaux = VaisseauxFlottesDangereux();
  std::vector<std::pair<TCriteresChemin, TChemin>> cles;
  cles.reserve(FCheminList.size());
  for (const TChemin& ch : FCheminList) cles.emplace_back(Criteres(ch, vaisseaux), ch);
  std::stable_sort(cles.begin(), cles.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < cles.size(); ++i) FCheminList[i] = cles[i].second;
}

}  // namespace orb

namespace orb {

// The criteria add up world by world and their order is kept by adding the
// same counts to two routes, so the least route is built jump by jump: for
// each number of jumps and each world, the least route that ends there. The
// one rule that looks back, no straight return, only needs the two least
// routes arriving from different worlds: whichever next world is barred, one
// of them may go on.
std::optional<TChemin> TCheminList::MeilleurChemin(int MdeDep, int MdeArr, int Portee) const {
  const int portee = std::min(Portee, MaxChemin);
  if (portee < 1 || !TOrbData::MondeValide(MdeDep) || !TOrbData::MondeValide(MdeArr)) return std::nullopt;

  // Prec and RangPrec together let the chosen route be walked back jump by jump.
  struct TArrivee {
    TCriteresChemin Cout{};
    uint16_t Prec = 0;    // the world before, 0 for the start
    uint8_t RangPrec = 0;  // which of the two routes to Prec it extends
    bool Existe = false;
  };
  using TDeux = std::array<TArrivee, 2>;
  constexpr size_t NbCases = MaxMonde + 1;
  // One pair of arrivals for each jump count and world; atteints lists the worlds reached at each
  // jump count, so only those are expanded.
  std::vector<TDeux> arrivees(static_cast<size_t>(portee + 1) * NbCases);
  auto A = [&](int h, int m) -> TDeux& { return arrivees[static_cast<size_t>(h) * NbCases + static_cast<size_t>(m)]; };
  std::vector<std::vector<uint16_t>> atteints(static_cast<size_t>(portee + 1));

  const std::vector<int64_t> vaisseaux = VaisseauxFlottesDangereux();
  std::vector<TCriteresChemin> criteres(NbCases);
  std::vector<char> calcule(NbCases, 0);
  // A world's criteria are computed the first time the world is left and reused after.
  auto CriteresMonde = [&](int m) -> const TCriteresChemin& {
    if (!calcule[static_cast<size_t>(m)]) {
      AjouteCriteresMonde(m, vaisseaux, criteres[static_cast<size_t>(m)]);
      calcule[static_cast<size_t>(m)] = 1;
    }
    return criteres[static_cast<size_t>(m)];
  };
  // Keeps the two least routes to w that arrive from different worlds.
  auto Retient = [&](int h, int w, const TArrivee& n) {
    // A first arrival fills e[0]. One from the same world as e[0] replaces it only if cheaper; a
    // cheaper one from another world pushes e[0] down to e[1]. Either way, the two kept routes
    // never come from the same world.
    TDeux& e = A(h, w);
    if (!e[0].Existe) {
      e[0] = n;
      atteints[static_cast<size_t>(h)].push_back(static_cast<uint16_t>(w));
    } else if (n.Prec == e[0].Prec) {
      if (n.Cout < e[0].Cout) e[0] = n;
    } else if (n.Cout < e[0].Cout) {
      e[1] = e[0];
      e[0] = n;
    } else if (!e[1].Existe || n.Cout < e[1].Cout) {
      e[1] = n;
    }
  };

  A(0, MdeDep)[0] = {TCriteresChemin{}, 0, 0, true};
  atteints[0].push_back(static_cast<uint16_t>(MdeDep));
  for (int h = 0; h < portee; ++h)
    for (const int c : atteints[static_cast<size_t>(h)]) {
      // Routes stop at the destination, so it is never expanded and its own criteria are never
      // added.
      if (h > 0 && c == MdeArr) continue;  // a route ends at the destination
      const TDeux& e = A(h, c);
      TCriteresChemin ajout{};
      // The start's criteria are not added, matching Criteres, which skips the first world.
      if (h > 0) ajout = CriteresMonde(c);
      for (int s = 1; s <= MaxConnect; ++s) {
        const int w = FData.M(c).Connect[static_cast<size_t>(s)];
        if (w == 0 || !TOrbData::MondeValide(w)) continue;
        if (FData.IsTN(w) && w != MdeArr) continue;
        // e[0] is used unless it came from w; then e[1] is tried. For example, if c was reached
        // best from 5 and next best from 8, a jump to 5 extends the route from 8.
        const int r = e[0].Prec != w ? 0 : 1;
        if (!e[static_cast<size_t>(r)].Existe || e[static_cast<size_t>(r)].Prec == w) continue;
        TArrivee n{e[static_cast<size_t>(r)].Cout, static_cast<uint16_t>(c), static_cast<uint8_t>(r), true};
        for (size_t k = 0; k < n.Cout.size(); ++k) n.Cout[k] += ajout[k];
        Retient(h + 1, w, n);
      }
    }

  int meilleur = 0;
  for (int h = 1; h <= portee; ++h)
    if (A(h, MdeArr)[0].Existe && (meilleur == 0 || A(h, MdeArr)[0].Cout < A(meilleur, MdeArr)[0].Cout)) meilleur = h;
  if (meilleur == 0) return std::nullopt;

  std::array<int, MaxChemin + 1> mondes{};
  // The walk back starts from slot 0, the best arrival at the destination.
  int m = MdeArr, r = 0;
  for (int h = meilleur; h > 0; --h) {
    mondes[static_cast<size_t>(h)] = m;
    const TArrivee& a = A(h, m)[static_cast<size_t>(r)];
    m = a.Prec;
    r = a.RangPrec;
  }
  // After the last step back, m holds the Prec of the first jump, which is the start.
  mondes[0] = m;
  TChemin chemin;
  for (int h = 0; h <= meilleur; ++h) chemin.Add(mondes[static_cast<size_t>(h)]);
  return chemin;
}

}  // namespace orb
