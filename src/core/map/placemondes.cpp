/*
 * Puts worlds that have no coordinates onto a grid so that their connections stay at multiples of
 * 45 degrees and cross no other world, and keeps their positions in a coordinates file. The engine
 * holds a grid of cells (a world number, -1 for a free cell crossed by a traced connection, 0
 * free) and a count of occupants and the top-numbered world per cell, both mirroring the X and Y
 * in Data; Pose and Retire keep them in step whenever a world moves. PlaceMonde asks MeilleureCase
 * for a free cell with the shortest connections and fewest bad ones, then moves the world there.
 * PlaceMondesPlan repeats such moves for several passes. PlaceNouveauxMondes first reuses
 * remembered positions, then runs the engine.
 */
#include "map/placemondes.h"

#include <algorithm>
#include <cstdlib>

#include "map/orbdataplan.h"
#include "model/fichiers.h"
#include "model/orberreur.h"

namespace orb {

namespace {

int Signe(int v) { return (v > 0) - (v < 0); }
// The grid side is the map's, clamped to 0..MaxTaillePlan, so the wrap arithmetic here uses FLongX
// and FLongY rather than the map's own sizes.
int TailleGrille(int longueur) { return std::clamp(longueur, 0, MaxTaillePlan); }
int Modulo(int v, int n) { return TOrbDataPlan::Modulo(v, n); }
int Delta(int a, int b, int n) { return TOrbDataPlan::Delta(a, b, n); }

// At most 30 passes (the pass line prints "/30" itself), stopping after 3 passes in a row that
// improve neither total.
constexpr int NbPassesMax = 30;
constexpr int NbStagnationsMax = 3;

}  // namespace

// ---------------------------------------------------------------------------
// Remembered positions

void TCoordonneesPlan::Cree(int nbMonde) {
  FExiste = true;
  // Entry 0 is unused; a negative count leaves only that entry.
  FCoords.assign(static_cast<size_t>(std::max(nbMonde, 0)) + 1, TCoord{});
}

TCoordonneesPlan::TCoord& TCoordonneesPlan::operator[](int monde) {
  // Writing past the end grows the table, so a state with more worlds than the table was created
  // for can still store its positions.
  if (monde > Count()) FCoords.resize(static_cast<size_t>(monde) + 1);
  return FCoords[static_cast<size_t>(monde)];
}

// ---------------------------------------------------------------------------
// Placement engine

TPlaceMondesPlan::TPlaceMondesPlan(TOrbData& MWData, TPlacementEcouteur* Ecouteur)
    : Data(MWData),
      FEcouteur(Ecouteur),
      FLongX(TailleGrille(MWData.FMap.LongX)),
      FLongY(TailleGrille(MWData.FMap.LongY)) {
  // A zero side empties the whole grid, leaving a single cell, so every loop over x and y does
  // nothing.
  if (FLongX == 0 || FLongY == 0) FLongX = FLongY = 0;
  // Indice is x * (LongY + 1) + y, so a 10 by 8 grid needs 11 * 9 = 99 cells, index 0 included.
  FGrille.assign(Indice(FLongX, FLongY) + 1, TCase{});
  FLongueurs.assign(FGrille.size(), 0);
  FMauvaises.assign(FGrille.size(), 0);
  FPasX.assign(static_cast<size_t>(FLongX) + 1, 0);
  FPasY.assign(static_cast<size_t>(FLongY) + 1, 0);
  ReconstruitOccupation();
}

int TPlaceMondesPlan::Voisins(int m, int (&v)[MaxConnect]) const {
  int n = 0;
  for (int s = 1; s <= MaxConnect; ++s) {
    const int w = Data.M(m).Connect[static_cast<size_t>(s)];
    if (w == 0) break;
    if (TOrbData::MondeValide(w)) v[n++] = w;
  }
  return n;
}

void TPlaceMondesPlan::ReconstruitOccupation() {
  FOccupants.assign(FGrille.size(), 0);
  FSommet.assign(FGrille.size(), 0);
  const int n = std::min<int>(Data.NbMonde(), MaxMonde);
  for (int m = 1; m <= n; ++m) Pose(m);
}

void TPlaceMondesPlan::Pose(int m) {
  const TMonde& w = Data.M(m);
  // Unplaced worlds and worlds outside the clamped grid are not counted. Retire must see the same
  // X and Y that Pose saw, which is why PlaceMonde calls Retire before changing them and Pose
  // after.
  if (m > Data.NbMonde() || !DansGrille(w.X, w.Y)) return;
  const size_t i = Indice(w.X, w.Y);
  ++FOccupants[i];
  FSommet[i] = static_cast<uint16_t>(std::max<int>(FSommet[i], m));
}

void TPlaceMondesPlan::Retire(int m) {
  const TMonde& w = Data.M(m);
  if (m > Data.NbMonde() || !DansGrille(w.X, w.Y)) return;
  const size_t i = Indice(w.X, w.Y);
  if (--FOccupants[i] == 0) {
    FSommet[i] = 0;
  } else if (FSommet[i] == m) {
    // Two worlds shared the cell: the one shown is now the next highest.
    FSommet[i] = 0;
    // Starting below m skips m itself, which still has these coordinates; no higher world can be
    // here, since m was the top.
    for (int o = m - 1; o >= 1; --o)
      if (Data.M(o).X == w.X && Data.M(o).Y == w.Y) {
        FSommet[i] = static_cast<uint16_t>(o);
        break;
      }
  }
}

// Longueur is the number of diagonal-or-straight steps, the larger wrapped step: from (1,1) to
// (4,3) it is 3, with Pas45 set. Survole is only looked for on 45-degree segments, so at most one
// of the two flags is ever set.
TPlaceMondesPlan::TSegment TPlaceMondesPlan::Segment(int x1, int y1, int x2, int y2) const {
  const int dx = Delta(x1, x2, FLongX), dy = Delta(y1, y2, FLongY);
  const int adx = std::abs(dx), ady = std::abs(dy);
  const int k = std::max(adx, ady);
  TSegment s{k, !(dx == 0 || dy == 0 || adx == ady), false};
  if (s.Pas45 || FLongX == 0) return s;
  const int sx = Signe(dx), sy = Signe(dy);
  for (int g = 1; g < k; ++g)
    if (Occupee(Modulo(x1 + sx * g, FLongX), Modulo(y1 + sy * g, FLongY))) {
      s.Survole = true;
      break;
    }
  return s;
}

int64_t TPlaceMondesPlan::LongueurTotale(int a, int x, int y) const {
  int v[MaxConnect];
  const int n = Voisins(a, v);
  int64_t total = 0;
  for (int i = 0; i < n; ++i) {
    const TMonde& w = Data.M(v[i]);
    const TSegment s = Segment(w.X, w.Y, x, y);
    // Each bad flag adds one step, so a bad connection weighs as one step longer than a good one.
    const int longueur = s.Longueur + s.Survole + s.Pas45;
    if (longueur > 0) total += longueur;
  }
  return total;
}

int TPlaceMondesPlan::NbMauvaises(int a, int x, int y) const {
  int v[MaxConnect];
  const int n = Voisins(a, v);
  int total = 0;
  for (int i = 0; i < n; ++i) {
    const TSegment s = Segment(x, y, Data.M(v[i]).X, Data.M(v[i]).Y);
    // Since Pas45 and Survole never both hold, each connection adds 0 or 1.
    total += s.Pas45 + s.Survole;
  }
  return total;
}

template <class Mesure>
int64_t TPlaceMondesPlan::SurLesMondesPlaces(Mesure mesure) const {
  int64_t total = 0;
  const int n = std::min<int>(Data.NbMonde(), MaxMonde);
  for (int m = 1; m <= n; ++m)
    if (EstPlace(m)) total += mesure(m, Data.M(m).X, Data.M(m).Y);
  return total;
}

int64_t TPlaceMondesPlan::LongueurPlan() const {
  // A connection between two placed worlds is counted once from each end.
  return SurLesMondesPlaces([this](int m, int x, int y) { return LongueurTotale(m, x, y); });
}

int64_t TPlaceMondesPlan::NbMauvaisesPlan() const {
  return SurLesMondesPlaces([this](int m, int x, int y) { return NbMauvaises(m, x, y); });
}

// Marks (or, with efface, clears) the free cells strictly between m and each connected world on
// the 45-degree grid; cells holding a world keep their number. A marked cell is not free, so no
// world is placed on a traced connection.
void TPlaceMondesPlan::TraceChemins(int m, bool efface) {
  if (FLongX == 0) return;
  const int mx = Data.M(m).X, my = Data.M(m).Y;
  int v[MaxConnect];
  const int n = Voisins(m, v);
  for (int i = 0; i < n; ++i) {
    const int dx = Delta(mx, Data.M(v[i]).X, FLongX), dy = Delta(my, Data.M(v[i]).Y, FLongY);
    if (!(dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy))) continue;
    const int sx = Signe(dx), sy = Signe(dy);
    const int k = std::max(std::abs(dx), std::abs(dy));
    for (int g = 1; g < k; ++g) {
      int16_t& no = FGrille[Indice(Modulo(mx + sx * g, FLongX), Modulo(my + sy * g, FLongY))].No;
      if (efface && no == -1)
        no = 0;
      else if (!efface && no == 0)
        no = -1;
    }
  }
}

void TPlaceMondesPlan::ConstruitGrille() {
  std::fill(FGrille.begin(), FGrille.end(), TCase{});
  ReconstruitOccupation();
  const int n = std::min<int>(Data.NbMonde(), MaxMonde);
  for (int m = 1; m <= n; ++m) {
    if (!EstPlace(m)) continue;
    const TMonde& w = Data.M(m);
    if (DansGrille(w.X, w.Y)) {
      TCase& c = FGrille[Indice(w.X, w.Y)];
      c.No = static_cast<int16_t>(m);
      c.Md = Data.EstMd(m);
      c.TN = Data.IsTN(m);
      // The length is taken when the grid is built; PlaceMonde carries the cell along, so it is
      // not updated when the connected worlds move later.
      c.LongueurConnexions = static_cast<int32_t>(LongueurTotale(m, w.X, w.Y));
    }
    TraceChemins(m, false);
  }
}

// Every free cell is tried in the rule's order, but what the connections add
// at each cell is summed beforehand over the whole grid, one connected world
// at a time: the length and the 45-degree test only need the steps from that
// world to each column and row, and the segments that pass over a world all
// lie on the eight rays from it, walked once up to the first world met.
void TPlaceMondesPlan::MeilleureCase(int a, int& bx, int& by) {
  // For an unplaced world a cell must reach 10f <= 352, i.e. at most 35 steps, with any number of
  // bad connections up to MaxConnect.
  int64_t longueur = 32;
  int mauvaises = MaxConnect;
  bx = by = 0;
  if (EstPlace(a)) {
    bx = Data.M(a).X;
    by = Data.M(a).Y;
    longueur = LongueurTotale(a, bx, by);
    mauvaises = NbMauvaises(a, bx, by);
  }
  // An empty grid leaves a placed world where it is and an unplaced one at (0, 0).
  if (FLongX == 0) return;

  std::fill(FLongueurs.begin(), FLongueurs.end(), 0);
  std::fill(FMauvaises.begin(), FMauvaises.end(), 0);
  int v[MaxConnect];
  const int nv = Voisins(a, v);
  for (int i = 0; i < nv; ++i) {
    const int wx = Data.M(v[i]).X, wy = Data.M(v[i]).Y;
    int portee = 0;
    // FPasX holds the absolute wrapped step from the neighbour to each column; on a 10-wide map
    // with wx = 2, column 8 gives 4, not 6. portee is the largest step on either axis, the
    // farthest any ray below needs to go.
    for (int x = 1; x <= FLongX; ++x) portee = std::max(portee, FPasX[static_cast<size_t>(x)] = std::abs(Delta(wx, x, FLongX)));
    for (int y = 1; y <= FLongY; ++y) portee = std::max(portee, FPasY[static_cast<size_t>(y)] = std::abs(Delta(wy, y, FLongY)));
    const int* __restrict const pasY = FPasY.data();
    const int ly = FLongY;
    for (int x = 1; x <= FLongX; ++x) {
      const int ax = FPasX[static_cast<size_t>(x)];
      int32_t* __restrict const f = &FLongueurs[Indice(x, 0)];
      int32_t* __restrict const g = &FMauvaises[Indice(x, 0)];
      // Branch-free, so that the compiler works on several rows at once.
      for (int y = 1; y <= ly; ++y) {
        const int ay = pasY[y];
        // Same as Segment: the larger step, plus 1 when the cell is off the 45-degree grid from
        // the neighbour.
        const int pas45 = (ax != 0) & (ay != 0) & (ax != ay);
        f[y] += std::max(ax, ay) + pas45;
        g[y] += pas45;
      }
    }
    // Every cell on one of the eight rays from the neighbour is on its 45-degree grid. Once a
    // world has been met at a smaller step, the segment to every later cell on the ray passes over
    // it, adding one step and one bad connection.
    for (int sy = -1; sy <= 1; ++sy)
      for (int sx = -1; sx <= 1; ++sx) {
        if (sx == 0 && sy == 0) continue;
        bool monde = false;  // a world stands strictly between wx, wy and the cell
        for (int k = 1; k <= portee; ++k) {
          const int x = Modulo(wx + sx * k, FLongX), y = Modulo(wy + sy * k, FLongY);
          // On a small map a ray comes round again: only the shortest way counts.
          if (monde && Delta(wx, x, FLongX) == sx * k && Delta(wy, y, FLongY) == sy * k) {
            ++FLongueurs[Indice(x, y)];
            ++FMauvaises[Indice(x, y)];
          }
          // The occupied cell itself is tested after it has been counted, so only worlds strictly
          // between the two ends make a segment bad.
          monde = monde || Occupee(x, y);
        }
      }
  }

  for (int x = 1; x <= FLongX; ++x)
    for (int y = 1; y <= FLongY; ++y) {
      const size_t i = Indice(x, y);
      if (FGrille[i].No != 0) continue;
      const int64_t f = FLongueurs[i];
      const int g = FMauvaises[i];
      // At most 10 % longer than the best so far, never more bad connections.
      if (10 * f <= 11 * longueur && g <= mauvaises) {
        mauvaises = g;
        longueur = f;
        bx = x;
        by = y;
      }
    }
}

bool TPlaceMondesPlan::PlaceMonde(int a) {
  if (!TOrbData::MondeValide(a)) return false;
  int bx, by;
  MeilleureCase(a, bx, by);
  // An unplaced world that no cell satisfies is put at (1,1) when that cell is free.
  if (bx == 0 || by == 0) bx = by = 1;
  // A placed world whose best cell is its own gets its own taken cell back here, so false means it
  // stayed.
  if (!Libre(bx, by)) return false;
  TMonde& m = Data.M(a);
  TCase nouvelle;
  nouvelle.No = static_cast<int16_t>(a);
  if (EstPlace(a)) {
    // The traces and the occupation must be removed while X and Y still give the old cell.
    // Clearing from a also clears the same cells traced from its neighbours' side, since a segment
    // has the same cells from both ends.
    TraceChemins(a, true);
    // A cell shown with another world (two worlds on one cell) stays with it.
    if (DansGrille(m.X, m.Y) && FGrille[Indice(m.X, m.Y)].No == a) {
      nouvelle = FGrille[Indice(m.X, m.Y)];
      FGrille[Indice(m.X, m.Y)] = TCase{};
    }
    Retire(a);
  }
  // The cell's data (Md, TN, length) moves with the world.
  FGrille[Indice(bx, by)] = nouvelle;
  m.X = static_cast<uint8_t>(bx);
  m.Y = static_cast<uint8_t>(by);
  Pose(a);
  TraceChemins(a, false);
  return true;
}

void TPlaceMondesPlan::PlaceMondes(const std::vector<int>& Liste) {
  ConstruitGrille();
  // A world that cannot move keeps its position.
  for (int a : Liste) PlaceMonde(a);
}

TOrbData& TPlaceMondesPlan::PlaceMondesPlan() {
  struct TPosition {
    uint8_t X, Y;
  };
  const int n = std::min<int>(Data.NbMonde(), MaxMonde);
  auto Releve = [&] {
    std::vector<TPosition> p(static_cast<size_t>(n) + 1);
    for (int m = 1; m <= n; ++m) p[static_cast<size_t>(m)] = {Data.M(m).X, Data.M(m).Y};
    return p;
  };

  ConstruitGrille();
  int64_t L = LongueurPlan(), K = NbMauvaisesPlan();
  int64_t minL = L, minK = K;
  std::vector<TPosition> meilleur = Releve();
  int stagnations = 0;
  for (int passe = 1; passe <= NbPassesMax; ++passe) {
    if (FEcouteur) FEcouteur->AjouteLigne("Itération " + std::to_string(passe) + "/30 (max)");
    for (int y = 1; y <= FLongY; ++y)
      for (int x = 1; x <= FLongX; ++x) {
        // The scan reads the cells as they are now, so a world moved earlier in the pass can be
        // met again at its new cell.
        const int e = FSommet[Indice(x, y)];
        if (e == 0 || !PlaceMonde(e)) continue;
        int v[MaxConnect];
        const int nv = Voisins(e, v);
        // Once e has moved, its neighbours are placed again relative to its new cell.
        for (int i = 0; i < nv; ++i) PlaceMonde(v[i]);
      }
    // The minima still hold the previous passes only, so the new totals are compared against them:
    // the arrangement is kept when its bad count equals or beats every earlier one.
    minL = std::min(minL, L);
    minK = std::min(minK, K);
    L = LongueurPlan();
    K = NbMauvaisesPlan();
    if (K <= minK) meilleur = Releve();
    // A pass that lowers neither the shortest total length nor the lowest bad count counts towards
    // the stop; any improvement resets the count.
    stagnations = (L < minL || K < minK) ? 0 : stagnations + 1;
    if (stagnations >= NbStagnationsMax) break;
  }

  // The kept arrangement is written back and the grid rebuilt from it.
  for (int m = 1; m <= n; ++m) {
    Data.M(m).X = meilleur[static_cast<size_t>(m)].X;
    Data.M(m).Y = meilleur[static_cast<size_t>(m)].Y;
  }
  ConstruitGrille();
  if (FEcouteur) FEcouteur->AjouteLigne(std::to_string(NbMauvaisesPlan()) + " connexion(s) en rouge");
  return Data;
}

// ---------------------------------------------------------------------------
// New worlds and the coordinates file

namespace {

bool AUneConnexion(const TMonde& m) {
  // Slot 0 is skipped.
  return std::any_of(m.Connect.begin() + 1, m.Connect.end(), [](uint16_t w) { return w != 0; });
}

std::vector<std::string> MessageResultat(const std::vector<int>& liste) {
  std::vector<std::string> lignes;
  lignes.push_back(liste.size() == 1 ? std::string("1 nouveau monde a été placé sur le plan")
                                     : std::to_string(liste.size()) + " nouveaux mondes ont placés sur le plan :");
  std::string numeros;
  for (int m : liste) numeros += (numeros.empty() ? "" : ", ") + std::to_string(m);
  lignes.push_back(numeros);
  lignes.emplace_back();
  lignes.emplace_back(ConseilSauvegardePlacement);
  return lignes;
}

}  // namespace

std::vector<int> PlaceNouveauxMondes(TOrbData& Data, TCoordonneesPlan& Coordonnees, TPlacementEcouteur* Ecouteur) {
  // The flag is set before the file is read, so a state is marked even when reading throws.
  if (Data.PlacementFait) return {};
  const int n = std::min<int>(Data.NbMonde(), MaxMonde);
  Coordonnees.Cree(n);
  const int lx = TailleGrille(Data.FMap.LongX), ly = TailleGrille(Data.FMap.LongY);
  // The cells are indexed like the engine's grid; Case gives nullptr off the grid, so a remembered
  // position there is never reused.
  std::vector<char> prise(static_cast<size_t>(lx + 1) * static_cast<size_t>(ly + 1), 0);
  auto Case = [&](int x, int y) -> char* {
    return (x >= 1 && x <= lx && y >= 1 && y <= ly) ? &prise[static_cast<size_t>(x) * static_cast<size_t>(ly + 1) + y]
                                                    : nullptr;
  };
  Data.PlacementFait = true;
  LitCoordonneesPlan(Data, Coordonnees);

  // The cells of the worlds the state places are taken before any remembered
  // position is reused, whatever their numbers: a stale entry must not put a
  // world on a cell that the radar has since shown to hold another.
  for (int l = 1; l <= n; ++l)
    if (Data.M(l).X != 0 && Data.M(l).Y != 0)
      if (char* c = Case(Data.M(l).X, Data.M(l).Y)) *c = 1;

  std::vector<int> liste;
  int t = 0;
  for (int l = 1; l <= n; ++l) {
    TMonde& m = Data.M(l);
    // The entry is copied before it may be overwritten below.
    const TCoordonneesPlan::TCoord memoire = Coordonnees[l];
    char* const caseMemoire = Case(memoire.x, memoire.y);
    // Coordinates from the state replace the remembered ones. A world that is seen or connected
    // and has no free remembered cell is queued for the engine; a world that is none of these is
    // skipped and not counted in t.
    if (m.X != 0 && m.Y != 0) {
      Coordonnees[l] = {m.X, m.Y};
    } else if (caseMemoire && !*caseMemoire) {
      m.X = static_cast<uint8_t>(memoire.x);
      m.Y = static_cast<uint8_t>(memoire.y);
      *caseMemoire = 1;
    } else if (Data.GetAVuCoord(l, Data.NoJou()) || AUneConnexion(m)) {
      liste.push_back(l);
      ++t;
      continue;
    } else {
      continue;
    }
    ++t;
  }
  if (liste.empty()) return liste;

  const int nb = static_cast<int>(liste.size());
  if (Ecouteur) Ecouteur->Debut(std::to_string(nb) + " monde(s) à placer");
  TPlaceMondesPlan placement(Data, Ecouteur);
  placement.PlaceMondes(liste);
  // t == nb only when every counted world was queued, none keeping a position: 3 queued with none
  // placed gives t = 3 = nb and the optimisation runs; one more remembered gives t = 4 and it does
  // not.
  if (t == nb) placement.PlaceMondesPlan();
  if (Ecouteur) Ecouteur->Fin(MessageResultat(liste));
  return liste;
}

void CopieCoordonnees(const TOrbData& de, TOrbData& vers) {
  // Only the worlds both states have.
  for (int m = 1; m <= std::min<int>(de.NbMonde(), vers.NbMonde()); ++m) {
    vers.M(m).X = de.M(m).X;
    vers.M(m).Y = de.M(m).Y;
  }
}

void LitCoordonneesPlan(const TOrbData& Data, TCoordonneesPlan& Coordonnees) {
  // An existing table keeps its entries; the file only adds to them.
  if (!Coordonnees.Existe()) Coordonnees.Cree(std::min<int>(Data.NbMonde(), MaxMonde));
  const std::string nom = TrouveFichier(Data.GetMapCoordFileName());
  // Without a file the entries stay as they are; a file that cannot be read throws.
  if (nom.empty()) return;
  std::string octets;
  if (!LitFichier(nom, octets)) throw EOrbErreur("Impossible de lire le fichier " + nom);
  for (const std::string& brute : DecoupeLignes(octets)) {
    const std::string_view ligne = Trim(brute);
    const size_t egal = ligne.find('=');
    if (egal == std::string_view::npos) continue;
    const std::string_view reste = ligne.substr(egal + 1);
    const size_t virgule = reste.find(',');
    if (virgule == std::string_view::npos) continue;
    int32_t no, x, y;
    // "12 = 4, 7" gives world 12 at (4, 7); any field that is not an integer drops the line.
    if (!ConvertitEntier(Trim(ligne.substr(0, egal)), no) || !ConvertitEntier(Trim(reste.substr(0, virgule)), x) ||
        !ConvertitEntier(Trim(reste.substr(virgule + 1)), y))
      continue;
    // Numbers beyond this game's worlds come from another game or a damaged file.
    if (no < 1 || no > Coordonnees.Count()) continue;
    // A 0 coordinate does not erase a remembered position.
    if (x != 0 && y != 0) Coordonnees[no] = {x, y};
  }
}

std::string TexteCoordonneesPlan(const TOrbData& Data, TCoordonneesPlan& Coordonnees) {
  const int n = std::min<int>(Data.NbMonde(), MaxMonde);
  for (int m = 1; m <= n; ++m)
    if (Data.M(m).X != 0 && Data.M(m).Y != 0) Coordonnees[m] = {Data.M(m).X, Data.M(m).Y};
  std::string texte;
  for (int m = 1; m <= Coordonnees.Count(); ++m) {
    const TCoordonneesPlan::TCoord c = Coordonnees[m];
    // Only positive coordinates are written.
    if (c.x > 0 && c.y > 0)
      texte += std::to_string(m) + "=" + std::to_string(c.x) + "," + std::to_string(c.y) + "\r\n";
  }
  return texte;
}

std::string CheminCoordonneesPlan(const TOrbData& Data) {
  const std::string nom = Data.GetMapCoordFileName();
  const std::string existant = TrouveFichier(nom);
  // The file found under the game's name is rewritten; otherwise a new one is made under that
  // name.
  return existant.empty() ? nom : existant;
}

std::string SauveCoordonneesPlan(const TOrbData& Data, TCoordonneesPlan& Coordonnees) {
  // Nothing is written before a placement has created the table.
  if (!Coordonnees.Existe()) return {};
  const std::string nom = CheminCoordonneesPlan(Data);
  EcritFichierAtomique(nom, TexteCoordonneesPlan(Data, Coordonnees));
  return nom;
}

}  // namespace orb
