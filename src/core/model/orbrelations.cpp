// Relations between players, what they know of the worlds, fleet capacity,
// corruption and the links between worlds.
#include <algorithm>
#include <limits>

#include "model/orbdata.h"

namespace orb {

// Only j1 is checked; j2 is stored as given, with the turn narrowed to 16 bits. Storing 0 ends the
// jihad for EstEnJihad, which never matches a target of 0.
void TOrbData::DeclareJihad(uint16_t j1, uint16_t j2) {
  if (!JoueurValide(j1)) return;
  jou(j1).TourChgtJihad = static_cast<uint16_t>(FTour);
  jou(j1).Jihad = j2;
}

bool TOrbData::EstEnJihad(int j1, int j2) const {
  return JoueurValide(j1) && j2 != 0 && jou(j1).Jihad == j2;
}

// The bit is set in both players' entries, so the relation holds whichever player is asked about.
// A player is never put in contact with himself.
void TOrbData::MetEnContact(int j1, int j2) {
  if (!JoueurValide(j1) || !JoueurValide(j2) || j1 == j2) return;
  Evt.Contact[static_cast<size_t>(j1)] |= BitJou(j2);
  Evt.Contact[static_cast<size_t>(j2)] |= BitJou(j1);
}

bool TOrbData::EstEnContact(int j1, int j2) const { return TesteRelation(Evt.Contact, j1, j2); }

bool TOrbData::ConnuDeNom(int j1, int j2) const { return TesteRelation(Par.ConNom, j1, j2); }

void TOrbData::ConnuDeNom(int j1, int j2, bool valeur) { ChangeRelation(Par.ConNom, j1, j2, valeur); }

// Team members are kept as text. Items that do not read as an integer are skipped, and j2 is not
// range-checked.
bool TOrbData::EstCoequipier(int j1, int j2) const {
  if (!JoueurValide(j1)) return false;
  for (const std::string& e : jou(j1).Equipe.Items) {
    int32_t n;
    if (ConvertitEntier(e, n) && n == j2) return true;
  }
  return false;
}

// An invalid player gets an empty mask, so GetAVuConnect then reports nothing seen.
int32_t TOrbData::MasqueEquipe(int j) const {
  if (!JoueurValide(j)) return 0;
  int32_t masque = 0;
  for (const std::string& e : jou(j).Equipe.Items) {
    int32_t n;
    if (ConvertitEntier(e, n)) masque |= BitJou(n);
  }
  return masque;
}

// Unlike DevientConnu, this also stamps the world with the current turn in TourSurListing, and it
// can clear the flag as well as set it.
void TOrbData::SetConnu(int m, int j, bool valeur) {
  if (!MondeValide(m)) return;
  ChangeAvu(Evt.Connu, m, j, valeur);
  TourSurListing[static_cast<size_t>(m)] = FTour;
}

void TOrbData::DevientConnu(int m, int j) {
  if (MondeValide(m)) Evt.Connu[static_cast<size_t>(m)] |= BitJou(j);
}

bool TOrbData::GetAVuConnect(int m, int j) const {
  if (!MondeValide(m) || !JoueurValide(j)) return false;
  return (Par2.AVuConnect[static_cast<size_t>(m)] & MasqueEquipe(j)) != 0;
}

int TOrbData::GetNbConnu(int m) const {
  int n = 0;
  for (int j = 1; j <= NbJou(); ++j) n += GetConnu(m, j);
  return n;
}

int TOrbData::GetNbStationMonde(int m) const {
  int n = 0;
  for (int j = 1; j <= NbJou(); ++j) n += GetStationMonde(m, j);
  return n;
}

// Counts through the team mask, so a player whose teammate saw the connections counts too.
int TOrbData::GetNbAVuConnect(int m) const {
  int n = 0;
  for (int j = 1; j <= NbJou(); ++j) n += GetAVuConnect(m, j);
  return n;
}

// A world counts as a starting world if some player's Md names it or if its decimal text, such as
// "12", is an item of MDepSup.
bool TOrbData::EstMd(int m) const {
  for (int j = 1; j <= NbJou(); ++j)
    if (jou(j).Md == m) return true;
  return MDepSup.Count() > 0 && MDepSup.IndexOf(std::to_string(m)) >= 0;
}

bool TOrbData::EstConfianceVaisseaux(int j) const {
  return j >= 0 && j <= MaxJou && FConfianceVaisseaux >= Confiance[static_cast<size_t>(j)];
}

// Only a class 6 player with a jihad target in 1..MaxJou can find a world corrupt. It is corrupt
// when that target was its first owner, owns it now, or holds a Possession of at least 5 there.
bool TOrbData::EstCorrompu(int m, int j) const {
  if (j < 1 || j > NbJou() || m <= 0 || m > MaxMonde) return false;
  const TJoueur& p = jou(j);
  if (p.Classe != 6 || p.Jihad == 0 || p.Jihad > MaxJou) return false;
  const TMonde& w = M(m);
  return w.PremierProprio == p.Jihad || w.Possession[p.Jihad] >= 5 || w.Proprio == p.Jihad;
}

// Each transport carries CAR units for an owned fleet and one unit when the owner is 0 or out of
// range. NbVC 3, NbVT 4, CAR 5 gives 3 + 4 × 5 = 23.
int64_t TOrbData::CapaciteFlotte(int f) const {
  if (!FlotteValide(f)) return 0;
  const TFlotte& fl = F(f);
  if (fl.Proprio == 0 || fl.Proprio > MaxJou) return int64_t{fl.NbVC} + fl.NbVT;
  // Levels past the 32-bit range only come from damaged files: the product stays in range.
  const uint64_t car = std::min<uint64_t>(jou(fl.Proprio).CAR, std::numeric_limits<int32_t>::max());
  return int64_t{fl.NbVC} + int64_t{fl.NbVT} * static_cast<int64_t>(car);
}

int64_t TOrbData::ContenuFlotte(int f) const {
  if (!FlotteValide(f)) return 0;
  const TFlotte& fl = F(f);
  return int64_t{fl.MP} + fl.N + fl.C + fl.R;
}

// Removes one random unit per unit of excess. Take capacity 3 with MP 2, N 1, C 0, R 1: one unit
// goes, and a draw of 2.5 falls between MP (2) and MP + N (3), so N loses it.
void TOrbData::UpdateContenuFlotte(int f, TAleatoire& alea) {
  // A capacity below 0 (a damaged cargo level) empties the fleet and no more:
  // the units lost are bounded by the content, whatever the level.
  const int64_t capacite = std::max<int64_t>(CapaciteFlotte(f), 0);
  const int64_t contenu = ContenuFlotte(f);
  if (contenu <= capacite) return;
  TFlotte& fl = F(f);
  // The number of removals is fixed here. ContenuFlotte is read again on each pass because every
  // removal lowers it.
  for (int64_t n = contenu - capacite; n > 0; --n) {
    // Every unit has the same chance: the draw is scaled by the content left.
    const double x = alea.RandomReel() * static_cast<double>(ContenuFlotte(f));
    if (fl.MP > x) --fl.MP;
    else if (double(fl.MP) + fl.N > x) --fl.N;
    else if (double(fl.MP) + fl.N + fl.C > x) --fl.C;
    else if (fl.R > 0) --fl.R;
    else if (fl.C > 0) --fl.C;  // a draw at the very top with no robots: never below 0
    else if (fl.N > 0) --fl.N;
    else --fl.MP;
  }
}

// Slot 0 is not part of a connection list, so the search starts at slot 1.
bool TOrbData::Connect(int md1, int md2) const {
  if (!MondeValide(md1)) return false;
  const auto& c = M(md1).Connect;
  return std::find(c.begin() + 1, c.end(), md2) != c.end();
}

// Keeps a's list ascending, without duplicates and ending in zeros, in one direction only. A list
// whose last slot is taken ignores the new link. Inserting 5 into 3, 7 stops at slot 2 and gives
// 3, 5, 7.
void TOrbData::InsereConnexion(int a, int b) {
  if (!MondeValide(a) || !MondeValide(b)) return;
  auto& c = M(a).Connect;
  if (c[MaxConnect] != 0) return;
  int i = 1;
  while (c[static_cast<size_t>(i)] != 0 && c[static_cast<size_t>(i)] < b) ++i;
  if (c[static_cast<size_t>(i)] == b) return;
  // The last slot is known to be 0, so shifting from the top overwrites only it.
  for (int k = MaxConnect; k > i; --k) c[static_cast<size_t>(k)] = c[static_cast<size_t>(k - 1)];
  c[static_cast<size_t>(i)] = static_cast<uint16_t>(b);
}

// Closes the gap left by b and zeroes the last slot so the list still ends in zeros; b is not
// range-checked.
void TOrbData::RetireConnexion(int a, int b) {
  if (!MondeValide(a)) return;
  auto& c = M(a).Connect;
  for (int i = 1; i <= MaxConnect; ++i)
    if (c[static_cast<size_t>(i)] == b) {
      for (int k = i; k < MaxConnect; ++k) c[static_cast<size_t>(k)] = c[static_cast<size_t>(k + 1)];
      c[MaxConnect] = 0;
    }
}

void TOrbData::AjouteConnexion(const TConnexion& Cnx, bool DoubleSens) {
  InsereConnexion(Cnx.md1, Cnx.md2);
  if (DoubleSens) InsereConnexion(Cnx.md2, Cnx.md1);
}

void TOrbData::SupprimeConnexion(int md1, int md2) {
  RetireConnexion(md1, md2);
  RetireConnexion(md2, md1);
}

// The order matters. First md's links are dropped both ways, each removal moving the next link
// into slot 1, while numbers still mean the old worlds. Then the per-world tables move down,
// references above md drop by one, references equal to md become 0, and the freed last slot is
// cleared before the count falls.
void TOrbData::SupprimeMonde(int md) {
  const int nb = NbMonde();
  if (md < 1 || md > nb) return;
  while (M(md).Connect[1] != 0) SupprimeConnexion(md, M(md).Connect[1]);

  // Everything kept per world moves down with its world.
  auto decale = [&](auto& tableau) {
    for (int m = md + 1; m <= nb; ++m) tableau[static_cast<size_t>(m - 1)] = tableau[static_cast<size_t>(m)];
  };
  // Par.M moves first, so M(m) in the loops below already names the renumbered worlds.
  decale(Par.M);
  decale(Evt.ME);
  decale(VaisseauxPerso);
  decale(VaisseauxAutres);
  decale(FlottesPerso);
  decale(FlottesAutres);
  decale(FNomMondes);
  decale(Evt.Connu);
  decale(Par2.AVuConnect);
  decale(Par2.AVuCoord);
  decale(Par2.StationMonde);
  decale(TourSurListing);
  decale(Localise);
  decale(Tresors);

  for (int m = 1; m <= nb; ++m)
    for (int i = 1; i <= MaxConnect; ++i) {
      uint16_t& c = M(m).Connect[static_cast<size_t>(i)];
      if (c > md) --c;
    }
  for (int j = 1; j <= MaxJou; ++j) {
    uint16_t& w = jou(j).Md;
    if (w == md) w = 0;
    else if (w > md) --w;
  }
  for (int f = 1; f <= MaxFlotte; ++f) {
    uint16_t& l = F(f).Localisation;
    if (l == md) l = 0;
    else if (l > md) --l;
  }
  // Only treasures with Statut 0 have their Localisation renumbered.
  for (int t = 1; t <= MaxTresor; ++t) {
    if (T(t).Statut != 0) continue;
    uint16_t& l = T(t).Localisation;
    if (l == md) l = 0;
    else if (l > md) --l;
  }

  // After the shift, slot nb still holds a copy of slot nb - 1, so it is reset. TourSurListing
  // uses -1 there rather than 0.
  const auto dernier = static_cast<size_t>(nb);
  Par.M[dernier] = TMonde{};
  Evt.ME[dernier] = TMondeEvt{};
  VaisseauxPerso[dernier] = VaisseauxAutres[dernier] = FlottesPerso[dernier] = FlottesAutres[dernier] = 0;
  FNomMondes[dernier].clear();
  Evt.Connu[dernier] = Par2.AVuConnect[dernier] = Par2.AVuCoord[dernier] = Par2.StationMonde[dernier] = 0;
  TourSurListing[dernier] = -1;
  Localise[dernier] = Tresors[dernier] = 0;
  --Par.NbMonde;
}

}  // namespace orb
