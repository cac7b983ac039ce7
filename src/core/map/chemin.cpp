#include "map/chemin.h"

#include <algorithm>
#include <utility>

namespace orb {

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

void TCheminList::RecenceChemins(int MdeDep, int MdeArr) {
  const int portee = std::min(FPortee, MaxChemin);
  if (portee < 1 || !TOrbData::MondeValide(MdeDep) || !TOrbData::MondeValide(MdeArr)) return;
  TChemin route;
  route.Add(MdeDep);
  Prolonge(route, 0, MdeArr, portee);
}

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

std::vector<int64_t> TCheminList::VaisseauxFlottesDangereux() const {
  std::vector<int64_t> v(MaxMonde + 1, 0);
  for (int f = 1; f <= FData.NbFlotte(); ++f) {
    const TFlotte& fl = FData.F(f);
    if (fl.Localisation != 0 && ProprioDangereux(fl.Proprio))
      v[fl.Localisation] += fl.NbVC + fl.NbVT;
  }
  return v;
}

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
  for (int i = 1; i + 1 < chemin.Count(); ++i) AjouteCriteresMonde(chemin[i], vaisseauxFlottes, c);
  return c;
}

TCriteresChemin TCheminList::CriteresChemin(const TChemin& chemin) const {
  return Criteres(chemin, VaisseauxFlottesDangereux());
}

int TCheminList::NoteDangerMonde(int m) const {
  TCriteresChemin c{};
  AjouteCriteresMonde(m, VaisseauxFlottesDangereux(), c);
  for (int k = 0; k < NbCriteresChemin; ++k)
    if (c[static_cast<size_t>(k)] >= 1) return NbCriteresChemin - (k + 1);
  return 0;
}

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
