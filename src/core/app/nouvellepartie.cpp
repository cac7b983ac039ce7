/*
 * Builds turn 0 of a new game from checked options and writes it to disk. CreePartie fills a fresh
 * TOrbData with the game header, then TGenerateur::Genere runs its steps in a fixed order on one
 * random stream seeded by Graine: it places the worlds on a wrap-around grid, links and joins
 * them, picks home worlds and black holes, then fills in worlds, players, fleets and treasures.
 * Each step reads what earlier ones left in Pos, Degre, Domiciles and TrouNoir, so the steps
 * cannot be reordered. EcritNouvellePartie saves the archive and the players' files through a
 * TLotFichiers, so that they appear together or not at all.
 */
#include "app/nouvellepartie.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <queue>

#include "app/arbitre.h"
#include "app/lotfichiers.h"
#include "model/aleatoire.h"
#include "model/encodage.h"
#include "model/fichiers.h"
#include "model/orberreur.h"
#include "model/orbutils.h"

namespace orb {

namespace fs = std::filesystem;

namespace {

// Map coordinates are stored 1-based in uint8_t, so a side of 255 is the largest whose last cell
// (x + 1 = 255) still fits.
constexpr int MaxTaille = 255;
constexpr int MaxTourFinal = 99;  // turn numbers stand on two digits in file names

// Player j takes entry j-1; with MaxJou entries, every player count that VerifieOptions accepts
// has a name.
const char* const Pseudos[MaxJou] = {
    "Aldébaran", "Bételgeuse", "Castor",   "Deneb",    "Électre", "Fomalhaut", "Gemma",    "Hadar",
    "Izar",      "Jabbah",     "Kochab",   "Lesath",   "Mira",    "Nunki",     "Orion",    "Pollux",
    "Rigel",     "Sirius",     "Thuban",   "Unuk",     "Véga",    "Wezen",     "Xamidimura", "Yildun",
    "Zosma",     "Achernar",   "Bellatrix", "Canopus", "Dubhe",   "Enif",      "Furud",    "Gienah"};

// Each class pays less for the technology of its trade.
constexpr int PrixNiveau = 10;
// TechnoFavorite is indexed by class from 1, and entry 0 is unused; the class's own technology
// costs PrixFavori instead of PrixNiveau. Two classes share tATT.
constexpr int PrixFavori = 7;
constexpr int TechnoFavorite[NbClasses + 1] = {0, tDEF, tCAR, tATT, tRAD, tATT, tALI, tDEP};

struct TCase {
  int X, Y;  // 0-based
};

// Holds the state of one generation; it is used once through Genere. O and D are references, so
// the options and the data must outlive it.
class TGenerateur {
public:
  // Grille starts all 0 (empty); Pos and Degre are indexed by world from 1, hence the size NbMonde
  // + 1.
  TGenerateur(const TOptionsNouvellePartie& o, TOrbData& d)
      : O(o), D(d), A(o.Graine), Grille(static_cast<size_t>(o.TailleX * o.TailleY), 0),
        Pos(static_cast<size_t>(o.NbMonde) + 1), Degre(static_cast<size_t>(o.NbMonde) + 1, 0) {}

  void Genere();

private:
  const TOptionsNouvellePartie& O;
  TOrbData& D;
  // Every random choice comes from this one stream, in the order Genere calls the steps; adding or
  // moving a draw changes everything generated after it for the same seed.
  TAleatoire A;
  std::vector<int> Grille;  // world at each cell, 0 none
  std::vector<TCase> Pos;   // [1..NbMonde]
  std::vector<int> Degre;
  std::vector<int> Domiciles;
  std::vector<bool> TrouNoir;

  // Wraps both coordinates onto the torus, including negative ones: with TailleX 10, x = -1 gives
  // (-1 % 10) + 10 = 9, the last column.
  int& Cellule(int x, int y) {
    x = ((x % O.TailleX) + O.TailleX) % O.TailleX;
    y = ((y % O.TailleY) + O.TailleY) % O.TailleY;
    return Grille[static_cast<size_t>(y * O.TailleX + x)];
  }
  // The shortest step from a to b on the wrap-around map.
  int Delta(int a, int b, int taille) const {
    // Example with taille 10: a = 1, b = 9 gives d = 8, which is above 5, so d becomes -2
    // (crossing the edge is shorter).
    int d = b - a;
    if (d > taille / 2)
      d -= taille;
    else if (d < -taille / 2)
      d += taille;
    return d;
  }
  // Squared distance on the torus; it is only compared, so no root is taken.
  int Distance2(int a, int b) const {
    const int dx = Delta(Pos[static_cast<size_t>(a)].X, Pos[static_cast<size_t>(b)].X, O.TailleX);
    const int dy = Delta(Pos[static_cast<size_t>(a)].Y, Pos[static_cast<size_t>(b)].Y, O.TailleY);
    return dx * dx + dy * dy;
  }

  void PlaceMondes();
  // Refuses a self-link, a duplicate, or either end already at MaxConnect; it returns true only
  // when a link was added, and callers stop on false.
  bool Relie(int a, int b) {
    if (a == b || D.Connect(a, b) || Degre[static_cast<size_t>(a)] >= MaxConnect ||
        Degre[static_cast<size_t>(b)] >= MaxConnect)
      return false;
    D.AjouteConnexion({a, b}, true);
    ++Degre[static_cast<size_t>(a)];
    ++Degre[static_cast<size_t>(b)];
    return true;
  }
  bool LigneLibre(int a, int b);
  void CreeLiens();
  std::vector<int> Composantes(int exclu) const;
  void RelieComposantes();
  void ChoisitDomiciles();
  void ChoisitTrousNoirs();
  void PeupleMondes();
  void CreeJoueurs();
  void CreeFlottes();
  void PlaceTresors();
};

void TGenerateur::PlaceMondes() {
  // A partial Fisher-Yates shuffle: cases[i] is swapped with a random later cell, so the worlds
  // get distinct cells. This needs NbMonde <= TailleX*TailleY, which VerifieOptions checks. With
  // TailleX 10, cell 23 gives Pos (3,2) and 1-based X 4, Y 3.
  std::vector<int> cases(Grille.size());
  std::iota(cases.begin(), cases.end(), 0);
  for (int m = 1; m <= O.NbMonde; ++m) {
    const size_t i = static_cast<size_t>(m - 1);
    std::swap(cases[i], cases[i + static_cast<size_t>(A.Random(static_cast<int32_t>(cases.size() - i)))]);
    const int c = cases[i];
    Pos[static_cast<size_t>(m)] = {c % O.TailleX, c / O.TailleX};
    Grille[static_cast<size_t>(c)] = m;
    D.M(m).X = static_cast<uint8_t>(c % O.TailleX + 1);
    D.M(m).Y = static_cast<uint8_t>(c / O.TailleX + 1);
  }
}

// No other world lies on the straight line from a to b.
bool TGenerateur::LigneLibre(int a, int b) {
  const TCase pa = Pos[static_cast<size_t>(a)];
  const int dx = Delta(pa.X, Pos[static_cast<size_t>(b)].X, O.TailleX);
  const int dy = Delta(pa.Y, Pos[static_cast<size_t>(b)].Y, O.TailleY);
  // Four samples per cell along the longer axis: a longest step of 3 gives pas 12, sampled for k =
  // 1..11, so both ends are skipped. Each sample is rounded and wrapped through Cellule.
  const int pas = 4 * std::max(std::abs(dx), std::abs(dy));
  for (int k = 1; k < pas; ++k) {
    const int x = pa.X + static_cast<int>(std::lround(static_cast<double>(dx) * k / pas));
    const int y = pa.Y + static_cast<int>(std::lround(static_cast<double>(dy) * k / pas));
    const int w = Cellule(x, y);
    if (w != 0 && w != a && w != b) return false;
  }
  return true;
}

void TGenerateur::CreeLiens() {
  static constexpr int Directions[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  // The first world met in each of the eight directions: such a link never
  // passes over another world.
  struct TLien {
    int a, b, longueur;
  };
  std::vector<TLien> liens;
  // Search range is half the longer side, clamped to 1..6; for example, a 20×30 map gives 15,
  // clamped to 6.
  const int portee = std::max(1, std::min(6, std::max(O.TailleX, O.TailleY) / 2));
  for (int a = 1; a <= O.NbMonde; ++a)
    for (const auto& dir : Directions)
      for (int k = 1; k <= portee; ++k) {
        const int b = Cellule(Pos[static_cast<size_t>(a)].X + dir[0] * k, Pos[static_cast<size_t>(a)].Y + dir[1] * k);
        if (b == 0) continue;
        // The search stops at the first world met, even a itself after wrapping round a small map.
        // b finds a at the same distance in the opposite direction, so a < b records each pair
        // once.
        if (b != a && a < b) liens.push_back({a, b, k});
        break;
      }
  // A random order, then the short links first.
  for (size_t i = liens.size(); i > 1; --i)
    std::swap(liens[i - 1], liens[static_cast<size_t>(A.Random(static_cast<int32_t>(i)))]);
  // The shuffle before the stable sort leaves links of equal length in random order.
  std::stable_sort(liens.begin(), liens.end(), [](const TLien& x, const TLien& y) { return x.longueur < y.longueur; });

  std::vector<int> voulu(static_cast<size_t>(O.NbMonde) + 1);
  // Each world wants 3 plus a draw from Random(3) links. The first pass links only when both ends
  // are below their wish; the second pass lifts any end still under 2, limited only by MaxConnect.
  for (int m = 1; m <= O.NbMonde; ++m) voulu[static_cast<size_t>(m)] = 3 + A.Random(3);
  for (const TLien& l : liens)
    if (Degre[static_cast<size_t>(l.a)] < voulu[static_cast<size_t>(l.a)] &&
        Degre[static_cast<size_t>(l.b)] < voulu[static_cast<size_t>(l.b)])
      Relie(l.a, l.b);
  for (const TLien& l : liens)
    if (Degre[static_cast<size_t>(l.a)] < 2 || Degre[static_cast<size_t>(l.b)] < 2) Relie(l.a, l.b);
  // Worlds still alone on their lines take their nearest free neighbour.
  for (int a = 1; a <= O.NbMonde; ++a) {
    // Only worlds outside the lines need this; the loop also ends when no unlinked candidate with
    // room is left.
    while (Degre[static_cast<size_t>(a)] < 2 && O.NbMonde > 2) {
      int meilleur = 0, d2 = 0;
      for (int b = 1; b <= O.NbMonde; ++b) {
        if (b == a || D.Connect(a, b) || Degre[static_cast<size_t>(b)] >= MaxConnect) continue;
        const int e = Distance2(a, b);
        // The nearest candidate wins; at equal distance, a free line replaces a held one that is
        // blocked.
        if (meilleur == 0 || e < d2 || (e == d2 && LigneLibre(a, b) && !LigneLibre(a, meilleur))) {
          meilleur = b;
          d2 = e;
        }
      }
      if (meilleur == 0 || !Relie(a, meilleur)) break;
    }
  }
}

// The component of every world; worlds equal to exclu (a black hole being
// tried) or marked as black holes belong to none (-1).
std::vector<int> TGenerateur::Composantes(int exclu) const {
  // Iterative depth-first search with a stack. Components are numbered from 0 in the order of
  // their lowest world, and a world's Connect list ends at its first 0.
  std::vector<int> comp(static_cast<size_t>(O.NbMonde) + 1, -1);
  int n = 0;
  for (int s = 1; s <= O.NbMonde; ++s) {
    if (comp[static_cast<size_t>(s)] >= 0 || s == exclu || (!TrouNoir.empty() && TrouNoir[static_cast<size_t>(s)]))
      continue;
    std::vector<int> pile{s};
    comp[static_cast<size_t>(s)] = n;
    while (!pile.empty()) {
      const int m = pile.back();
      pile.pop_back();
      for (int k = 1; k <= MaxConnect; ++k) {
        const int v = D.M(m).Connect[static_cast<size_t>(k)];
        if (v == 0) break;
        if (comp[static_cast<size_t>(v)] >= 0 || v == exclu || (!TrouNoir.empty() && TrouNoir[static_cast<size_t>(v)]))
          continue;
        comp[static_cast<size_t>(v)] = n;
        pile.push_back(v);
      }
    }
    ++n;
  }
  return comp;
}

void TGenerateur::RelieComposantes() {
  for (;;) {
    // Exclu 0 matches no world, and TrouNoir is still empty here, so every world counts. Each loop
    // adds one link between component 0 and another, then recomputes, until every world is in 0.
    const std::vector<int> comp = Composantes(0);
    if (std::all_of(comp.begin() + 1, comp.end(), [](int c) { return c == 0; })) return;
    // The closest pair between the first component and the others, a free
    // line preferred.
    int ba = 0, bb = 0, d2 = 0;
    bool libre = false;
    for (int a = 1; a <= O.NbMonde; ++a) {
      if (comp[static_cast<size_t>(a)] != 0 || Degre[static_cast<size_t>(a)] >= MaxConnect) continue;
      for (int b = 1; b <= O.NbMonde; ++b) {
        if (comp[static_cast<size_t>(b)] == 0 || Degre[static_cast<size_t>(b)] >= MaxConnect) continue;
        const int e = Distance2(a, b);
        // A farther pair is never taken; at equal distance, a held free line stays; a held free
        // line is never replaced by a blocked one.
        if (ba != 0 && e > d2) continue;
        if (ba != 0 && e == d2 && libre) continue;
        const bool l = LigneLibre(a, b);
        if (ba != 0 && libre && !l) continue;
        ba = a;
        bb = b;
        d2 = e;
        libre = l;
      }
    }
    // Candidates in different components are not yet linked and have room, so Relie succeeds
    // whenever a pair was found. The error only comes when every world on one side is full.
    if (ba == 0 || !Relie(ba, bb))
      throw EOrbErreur("Impossible de relier toute la galaxie : trop de liaisons par monde");
  }
}

// Each home world as far as possible, in jumps, from the ones chosen before.
void TGenerateur::ChoisitDomiciles() {
  // loin holds the fewest jumps from any home chosen so far (1 << 30 until measured). Homes reach
  // 0, so loin > 0 skips them; unreachable worlds would get -1. The next home is the farthest
  // world, the lowest-numbered one on ties.
  std::vector<int> loin(static_cast<size_t>(O.NbMonde) + 1, 1 << 30);
  int m = 1 + A.Random(O.NbMonde);
  for (int j = 1; j <= O.NbJou; ++j) {
    Domiciles.push_back(m);
    const std::vector<int> d = DistancesEnSauts(D, m);
    for (int w = 1; w <= O.NbMonde; ++w) loin[static_cast<size_t>(w)] = std::min(loin[static_cast<size_t>(w)], d[static_cast<size_t>(w)]);
    int suivant = 0;
    for (int w = 1; w <= O.NbMonde; ++w)
      if (loin[static_cast<size_t>(w)] > 0 && (suivant == 0 || loin[static_cast<size_t>(w)] > loin[static_cast<size_t>(suivant)]))
        suivant = w;
    m = suivant;
  }
}

// A few black holes, never at or beside a home world, never cutting the
// galaxy in two.
void TGenerateur::ChoisitTrousNoirs() {
  TrouNoir.assign(static_cast<size_t>(O.NbMonde) + 1, false);
  // Black holes: none below 12 worlds, else NbMonde / 60 but at least 1 (200 worlds give 3). Only
  // 20 × voulus draws are tried, so fewer may be placed.
  const int voulus = O.NbMonde < 12 ? 0 : std::max(1, O.NbMonde / 60);
  std::vector<bool> interdit(static_cast<size_t>(O.NbMonde) + 1, false);
  // Each home and its direct neighbours are forbidden.
  for (int h : Domiciles) {
    interdit[static_cast<size_t>(h)] = true;
    for (int k = 1; k <= MaxConnect && D.M(h).Connect[static_cast<size_t>(k)] != 0; ++k)
      interdit[D.M(h).Connect[static_cast<size_t>(k)]] = true;
  }
  int places = 0;
  for (int essai = 0; places < voulus && essai < 20 * voulus; ++essai) {
    const int m = 1 + A.Random(O.NbMonde);
    if (interdit[static_cast<size_t>(m)] || TrouNoir[static_cast<size_t>(m)]) continue;
    // The world is kept only if, with it and the earlier black holes removed, every other world
    // still lies in component 0.
    const std::vector<int> comp = Composantes(m);
    bool relie = true;
    for (int w = 1; w <= O.NbMonde; ++w)
      if (w != m && !TrouNoir[static_cast<size_t>(w)] && comp[static_cast<size_t>(w)] != 0) relie = false;
    if (!relie) continue;
    TrouNoir[static_cast<size_t>(m)] = true;
    D.SetTN(m, true);
    ++places;
  }
}

void TGenerateur::PeupleMondes() {
  for (int m = 1; m <= O.NbMonde; ++m) {
    if (TrouNoir[static_cast<size_t>(m)]) continue;
    TMonde& w = D.M(m);
    // Pop changes only when Random(3) is not 0; MaxPop is always at least Pop + 20. Black holes
    // keep their defaults.
    if (A.Random(3) != 0) w.Pop = static_cast<uint16_t>(5 + A.Random(40));
    w.MaxPop = static_cast<uint16_t>(w.Pop + 20 + A.Random(80));
    if (A.Random(4) == 0) w.Ind = static_cast<uint16_t>(1 + A.Random(15));
    w.PlusMP = static_cast<uint8_t>(A.Random(4));
    w.MP = static_cast<uint16_t>(A.Random(20));
  }
}

void TGenerateur::CreeJoueurs() {
  for (int t = 1; t <= NbTechno; ++t)
    for (int c = 1; c <= NbClasses; ++c) {
      D.Par.TechClasse[static_cast<size_t>(t)][static_cast<size_t>(c)] =
          static_cast<uint8_t>(TechnoFavorite[c] == t ? PrixFavori : PrixNiveau);
      // Seven jumps is the longest move; alien knowledge stops at 5.
      D.Par.MaxTech[static_cast<size_t>(t)][static_cast<size_t>(c)] =
          static_cast<uint8_t>(t == tDEP ? 7 : t == tALI ? 5 : 0);
    }
  for (int j = 1; j <= O.NbJou; ++j) {
    TJoueur& p = D.jou(j);
    const int h = Domiciles[static_cast<size_t>(j - 1)];
    p.Pseudo = Pseudos[j - 1];
    p.Nom = p.Pseudo;
    // Classes cycle: player NbClasses + 1 gets class 1 again.
    p.Classe = static_cast<uint16_t>(1 + (j - 1) % NbClasses);
    p.Md = static_cast<uint16_t>(h);
    p.DEP = p.ATT = p.DEF = p.RAD = p.CAR = 1;
    p.ALI = 0;
    p.CA = static_cast<uint16_t>(CapaciteAttaque(1));
    p.CD = static_cast<uint16_t>(CapaciteDefense(1));
    p.Equipe.Add(std::to_string(j));
    D.ConnuDeNom(j, j, true);

    // These values overwrite what PeupleMondes gave the home; a home is never a black hole, since
    // ChoisitTrousNoirs forbids it.
    TMonde& w = D.M(h);
    w.Proprio = static_cast<uint16_t>(j);
    w.Ind = 30;
    w.Pop = 50;
    w.MaxPop = 120;
    w.PlusMP = 5;
    w.MP = 30;
    w.VI = 10;
    w.VP = 10;
    w.Robot = 0;
    w.Conv = 0;
    w.PotExplo = 1000;
    // He knows his home, its links, its neighbours and where they lie.
    D.DevientConnu(h, j);
    D.SetAVuConnect(h, j, true);
    D.SetAVuCoord(h, j, true);
    D.SetStationMonde(h, j, true);
    for (int k = 1; k <= MaxConnect && w.Connect[static_cast<size_t>(k)] != 0; ++k) {
      D.DevientConnu(w.Connect[static_cast<size_t>(k)], j);
      D.SetAVuCoord(w.Connect[static_cast<size_t>(k)], j, true);
    }
  }
  // Start-of-turn baseline for every world. IndLibre is 0 when a world has no owner, else the
  // least of Ind, MP and max(Pop, Robot); a home gives min(30, 30, 50) = 30.
  for (int m = 1; m <= O.NbMonde; ++m) {
    const TMonde& w = D.M(m);
    TMondeEvt& e = D.ME(m);
    e.AncienProprio = w.Proprio;
    e.PopLibre = w.Pop;
    e.IndLibre = w.Proprio == 0 ? 0 : std::min({w.Ind, w.MP, std::max(w.Pop, w.Robot)});
  }
}

// As many fleets as worlds, at most 1024, shared out equally: each player
// has his fleets at home, the first of them the strongest.
void TGenerateur::CreeFlottes() {
  // The remainder is dropped: 100 worlds and 6 players give 16 fleets each, so NbFlotte is 96.
  // Player j owns fleets (j-1)*parJoueur + 1 through j*parJoueur: the first has 5 VC and 1 VT, the
  // next three 2 VC, the rest 1 VC.
  const int parJoueur = std::min(O.NbMonde, MaxFlotte) / O.NbJou;
  D.Par.NbFlotte = static_cast<uint16_t>(parJoueur * O.NbJou);
  for (int j = 1; j <= O.NbJou; ++j)
    for (int k = 0; k < parJoueur; ++k) {
      const int f = (j - 1) * parJoueur + k + 1;
      TFlotte& fl = D.F(f);
      fl.Proprio = static_cast<uint8_t>(j);
      fl.Localisation = static_cast<uint16_t>(D.jou(j).Md);
      fl.NbVC = static_cast<uint16_t>(k == 0 ? 5 : k < 4 ? 2 : 1);
      fl.NbVT = static_cast<uint16_t>(k == 0 ? 1 : 0);
      D.FE(f).AncienProprio = fl.Proprio;
    }
}

// Spread on as many different worlds as there are, never on a home world
// nor in a black hole.
void TGenerateur::PlaceTresors() {
  std::vector<int> mondes;
  for (int m = 1; m <= O.NbMonde; ++m)
    if (!TrouNoir[static_cast<size_t>(m)] && std::find(Domiciles.begin(), Domiciles.end(), m) == Domiciles.end())
      mondes.push_back(m);
  // If every non-black-hole world is a home, treasures may also go on homes.
  if (mondes.empty())
    for (int m = 1; m <= O.NbMonde; ++m)
      if (!TrouNoir[static_cast<size_t>(m)]) mondes.push_back(m);
  for (size_t i = mondes.size(); i > 1; --i)
    std::swap(mondes[i - 1], mondes[static_cast<size_t>(A.Random(static_cast<int32_t>(i)))]);
  for (int t = 1; t <= MaxTresor; ++t) {
    TTresor& tr = D.T(t);
    tr.Statut = 0;
    tr.Proprio = 0;
    // Treasures wrap round the shuffled worlds: with 3 worlds, treasure 4 shares a world with
    // treasure 1.
    tr.Localisation = static_cast<uint16_t>(mondes[static_cast<size_t>(t - 1) % mondes.size()]);
  }
  D.UpdateTresors();
}

// The order is required: homes use hop distances over the finished links, black holes avoid the
// homes, PeupleMondes skips black holes, CreeJoueurs overwrites the homes, and CreeFlottes reads
// each player's Md.
void TGenerateur::Genere() {
  PlaceMondes();
  CreeLiens();
  RelieComposantes();
  ChoisitDomiciles();
  ChoisitTrousNoirs();
  PeupleMondes();
  CreeJoueurs();
  CreeFlottes();
  PlaceTresors();
}

// From 1 to 20 ASCII letters or digits; any other byte, such as part of an accented letter, is
// refused.
bool NomValide(const std::string& nom) {
  if (nom.empty() || nom.size() > 20) return false;
  return std::all_of(nom.begin(), nom.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

}  // namespace

// Breadth-first search, so each world gets its fewest jumps. Index 0 and unreached worlds stay -1,
// an out-of-range Depart returns all -1, and neighbour numbers above NbMonde are skipped.
std::vector<int> DistancesEnSauts(const TOrbData& Data, int Depart) {
  std::vector<int> dist(static_cast<size_t>(Data.NbMonde()) + 1, -1);
  if (Depart < 1 || Depart > Data.NbMonde()) return dist;
  std::queue<int> file;
  dist[static_cast<size_t>(Depart)] = 0;
  file.push(Depart);
  while (!file.empty()) {
    const int m = file.front();
    file.pop();
    for (int k = 1; k <= MaxConnect; ++k) {
      const int v = Data.M(m).Connect[static_cast<size_t>(k)];
      if (v == 0) break;
      if (v > Data.NbMonde() || dist[static_cast<size_t>(v)] >= 0) continue;
      dist[static_cast<size_t>(v)] = dist[static_cast<size_t>(m)] + 1;
      file.push(v);
    }
  }
  return dist;
}

// The smallest side c with c² >= 3 × NbMonde: 40 worlds need 120 cells, so c = 11.
int TailleParDefaut(int NbMonde) {
  int c = 1;
  while (c * c < 3 * NbMonde) ++c;
  return std::min(c, MaxTaille);
}

// Checks run in this order, and the first failure throws. Only a 0×0 size takes the default; a
// single 0 side is refused by the range check.
void VerifieOptions(TOptionsNouvellePartie& o) {
  if (!NomValide(o.Nom))
    throw EOrbErreur("Nom de partie invalide « " + Extrait(o.Nom) +
                     " » : de 1 à 20 lettres ou chiffres (sans accent) attendus");
  if (o.NbJou < 1 || o.NbJou > MaxJou)
    throw EOrbErreur("Nombre de joueurs invalide : de 1 à " + std::to_string(MaxJou) + " attendu");
  const int minMondes = std::max(o.NbJou, 3);
  if (o.NbMonde < minMondes || o.NbMonde > MaxMonde)
    throw EOrbErreur("Nombre de mondes invalide : de " + std::to_string(minMondes) + " à " +
                     std::to_string(MaxMonde) + " attendu");
  if (o.TailleX == 0 && o.TailleY == 0) o.TailleX = o.TailleY = TailleParDefaut(o.NbMonde);
  if (o.TailleX < 1 || o.TailleX > MaxTaille || o.TailleY < 1 || o.TailleY > MaxTaille)
    throw EOrbErreur("Taille de carte invalide : chaque côté de 1 à " + std::to_string(MaxTaille) + " attendu");
  if (o.NbMonde > o.TailleX * o.TailleY)
    throw EOrbErreur("Trop de mondes pour la carte : " + std::to_string(o.NbMonde) + " mondes pour " +
                     std::to_string(o.TailleX * o.TailleY) + " cases");
  if (o.TourFinal < 1 || o.TourFinal > MaxTourFinal)
    throw EOrbErreur("Tour final invalide : de 1 à " + std::to_string(MaxTourFinal) + " attendu");
}

std::unique_ptr<TOrbData> CreePartie(const TOptionsNouvellePartie& o) {
  auto d = std::make_unique<TOrbData>();
  d->SetNomPartie(o.Nom);
  d->FTour = 0;
  d->FNoJou = 0;
  d->FTypeFicDonnees = tfd_ORK;
  d->Par.NbJou = static_cast<uint16_t>(o.NbJou);
  d->Par.NbMonde = static_cast<uint16_t>(o.NbMonde);
  d->Par.TourFinal = static_cast<uint16_t>(o.TourFinal);
  d->FMap.LongX = static_cast<int16_t>(o.TailleX);
  d->FMap.LongY = static_cast<int16_t>(o.TailleY);
  d->SetNomArbitre("Arbitre");
  // The generator uses the full Graine; Seed keeps only its low 31 bits, so it stays non-negative
  // as int32_t.
  d->Seed = static_cast<int32_t>(o.Graine & 0x7fffffffu);
  d->AffichageScore = true;
  TGenerateur g(o, *d);
  g.Genere();
  return d;
}

std::vector<std::string> EcritNouvellePartie(TOrbData& Partie, const std::string& Dossier) {
  const std::string dossier = Dossier.empty() ? "." : Dossier;
  const std::string archive = NomFichierArchive(Partie.NomPartie(), 0);
  // Both refusals come before the lot's hidden folder is made, so a refused call creates nothing
  // in the folder.
  if (!TrouveFichier((fs::path(dossier) / archive).string()).empty())
    throw EOrbErreur("La partie " + Partie.NomPartie() + " existe déjà dans " + dossier);
  // The referee takes one game per folder.
  if (const std::string autre = PartieDuDossier(dossier); !autre.empty())
    throw EOrbErreur("Le dossier " + dossier + " contient déjà la partie " + Extrait(autre) +
                     " : une seule partie par dossier");
  TLotFichiers lot(dossier);
  Partie.SauveEnORX(0, lot.Provisoire(), archive);
  EcritFichiersJoueurs(Partie, lot.Provisoire());
  // The archive is published last, so its presence means every player's file is already in place.
  // The lot's destructor removes the hidden folder on return or on an exception.
  std::vector<std::string> publies = lot.Publie(archive);
  // Points the data at the published archive rather than the hidden folder.
  Partie.RenameFile((fs::path(dossier) / archive).string());
  // Publie returns the archive last; rotating the reversed range moves it to the front: [a, b,
  // archive] becomes [archive, a, b].
  std::rotate(publies.rbegin(), publies.rbegin() + 1, publies.rend());
  return publies;
}

}  // namespace orb
