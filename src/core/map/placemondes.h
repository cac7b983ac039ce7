#pragma once
// Worlds whose coordinates the player was not given are put on the map grid
// where their connections stay readable (at a multiple of 45 degrees, over no
// other world), and the positions are remembered in the game's map
// coordinates file so that the next opening finds them again.
#include <cstdint>
#include <string>
#include <vector>

#include "model/orbdata.h"

namespace orb {

// The remembered position of every world, (0, 0) when unknown. The caller owns
// it (the desktop program keeps one for the whole run), so that it outlives
// the game states it served.
class TCoordonneesPlan {
public:
  struct TCoord {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const TCoord&) const = default;
  };

  // Not created until a placement has run: there is nothing to save yet.
  bool Existe() const { return FExiste; }
  // One unknown entry per world 1..nbMonde.
  void Cree(int nbMonde);
  int Count() const { return static_cast<int>(FCoords.size()) - 1; }
  // Worlds 1..Count(); grows the table when a state has more worlds.
  TCoord& operator[](int monde);
  const TCoord& operator[](int monde) const { return FCoords[static_cast<size_t>(monde)]; }

private:
  bool FExiste = false;
  std::vector<TCoord> FCoords{TCoord{}};
};

// What the placement window shows. The core prepares every text; the window
// or the command line only displays them.
// The last line of the placement's message: the window's advice to save.
inline constexpr const char* ConseilSauvegardePlacement =
    "Si le positionnement vous convient cliquez sur le bouton de sauvegarde pour le conserver par la suite";

class TPlacementEcouteur {
public:
  virtual ~TPlacementEcouteur() = default;
  // The placement starts; the window cannot be closed until Fin.
  virtual void Debut(const std::string& message) = 0;
  // A line added to the message during the optimisation.
  virtual void AjouteLigne(const std::string& ligne) = 0;
  // The message is replaced by these lines and the window may be closed.
  virtual void Fin(const std::vector<std::string>& lignes) = 0;
};

// The placement engine on one state; lives for one placement.
class TPlaceMondesPlan {
public:
  struct TCase {
    int16_t No = 0;  // the world on the cell, -1 for a free cell crossed by a connection, 0 free
    bool Md = false;
    bool TN = false;
    int32_t LongueurConnexions = 0;
  };

  // The state is not owned; the listener, when given, receives the pass lines.
  explicit TPlaceMondesPlan(TOrbData& MWData, TPlacementEcouteur* Ecouteur = nullptr);

  TOrbData& Data;

  // Builds the grid, then places the worlds one by one in list order.
  void PlaceMondes(const std::vector<int>& Liste);
  // Rearranges every placed world, keeping the arrangement with the fewest
  // bad connections met; returns Data.
  TOrbData& PlaceMondesPlan();

  // The grid side used: the map's, up to MaxTaillePlan; 0 for an empty map.
  int LongX() const { return FLongX; }
  int LongY() const { return FLongY; }
  // x in 1..LongX(), y in 1..LongY().
  const TCase& MondesTaillesConnect(int x, int y) const { return FGrille[Indice(x, y)]; }

  // Moves world a to its best free cell of the grid as it stands (empty
  // until PlaceMondes or PlaceMondesPlan builds it); true when it moved.
  bool PlaceMonde(int a);
  // The measures of the placement, with a standing where it is now.
  int64_t LongueurTotale(int a, int x, int y) const;
  int NbMauvaises(int a, int x, int y) const;
  int64_t LongueurPlan() const;
  int64_t NbMauvaisesPlan() const;

private:
  struct TSegment {
    int Longueur;
    bool Pas45;
    bool Survole;
  };

  size_t Indice(int x, int y) const { return static_cast<size_t>(x) * static_cast<size_t>(FLongY + 1) + y; }
  bool DansGrille(int x, int y) const { return x >= 1 && x <= FLongX && y >= 1 && y <= FLongY; }
  bool Libre(int x, int y) const { return DansGrille(x, y) && FGrille[Indice(x, y)].No == 0; }
  bool EstPlace(int m) const { return Data.M(m).X != 0 && Data.M(m).Y != 0; }
  // The connected worlds of m, up to the first empty slot.
  int Voisins(int m, int (&v)[MaxConnect]) const;
  TSegment Segment(int x1, int y1, int x2, int y2) const;
  // The sum of a measure of every placed world at its own cell.
  template <class Mesure>
  int64_t SurLesMondesPlaces(Mesure mesure) const;
  void ConstruitGrille();
  void TraceChemins(int m, bool efface);
  void MeilleureCase(int a, int& bx, int& by);
  // Where the worlds stand in Data, kept beside the grid so that "is there a
  // world on this cell" does not scan every world.
  void ReconstruitOccupation();
  void Pose(int m);
  void Retire(int m);
  bool Occupee(int x, int y) const { return FOccupants[Indice(x, y)] > 0; }

  TPlacementEcouteur* FEcouteur;
  int FLongX = 0, FLongY = 0;
  std::vector<TCase> FGrille;
  std::vector<int16_t> FOccupants;
  // The highest-numbered world on the cell, as the map shows it.
  std::vector<uint16_t> FSommet;
  // Work tables of the best-cell search: by cell, what the connections add;
  // by column and row, the steps from one connected world.
  std::vector<int32_t> FLongueurs, FMauvaises;
  std::vector<int> FPasX, FPasY;
};

// Places the worlds of Data that have no coordinates, once per state: the
// remembered positions first, then the placement engine (with the
// optimisation when no world had coordinates). Returns the worlds placed by
// the engine, in order.
std::vector<int> PlaceNouveauxMondes(TOrbData& Data, TCoordonneesPlan& Coordonnees,
                                     TPlacementEcouteur* Ecouteur = nullptr);

// The positions of the worlds both states have, from `de` into `vers`.
void CopieCoordonnees(const TOrbData& de, TOrbData& vers);

// Fills Coordonnees from the game's map coordinates file, when there is one.
// Lines that are not "number=x,y" and worlds outside the table are skipped.
void LitCoordonneesPlan(const TOrbData& Data, TCoordonneesPlan& Coordonnees);

// Copies the placed worlds of Data into Coordonnees, then rewrites the map
// coordinates file with every known entry. Nothing when Coordonnees does not
// exist yet. Returns the file written ("" when none).
std::string SauveCoordonneesPlan(const TOrbData& Data, TCoordonneesPlan& Coordonnees);
// What SauveCoordonneesPlan writes (the placed worlds taken into Coordonnees
// first), and where: the game's file whatever the case of its name.
std::string TexteCoordonneesPlan(const TOrbData& Data, TCoordonneesPlan& Coordonnees);
std::string CheminCoordonneesPlan(const TOrbData& Data);

}  // namespace orb
