#pragma once
// The fleet list: which fleets it shows, in what order, its cells, its text
// for printing and saving, and the fleet counts of "Stats".
#include <array>
#include <string>
#include <vector>

namespace orb {

class TOrbData;

// The owner boxes above the list, as they stand when it opens.
struct TFiltreFlottes {
  bool Tiennes = true;   // "Les tiennes"
  bool Neutres = false;  // "Neutres"
  bool Alien = false;    // "Alien"
};

inline constexpr int NbColonnesFlottes = 5;
using TLigneFlottes = std::array<std::string, NbColonnesFlottes>;
inline const TLigneFlottes EnteteFlottes = {"Flotte", "Monde", "Vaisseaux", "Cargaison", "Trésors"};
// Sort keys are header columns: fleet number, world, ship count; the others
// keep fleet order. The main window starts on the world.
enum TCleFlottes { cleFlotte = 0, cleMonde = 1, cleVaisseaux = 2 };
inline constexpr int CleFlottesDepart = cleMonde;

// The fleets listed, in the order of the key; a game archive lists every
// located fleet whatever the boxes.
std::vector<int> FlottesListees(const TOrbData& Data, const TFiltreFlottes& Filtre, int Cle);
// The ships as the list shows them: "3+2T", "2T", "5", or "-".
std::string TexteVaisseaux(int NbVC, int NbVT);
// The cargo as the file's player sees it in the report: "12,3N,2R", "?" for
// a stranger's fleet with ships, "" when empty.
std::string TexteCargaison(const TOrbData& Data, int f);
TLigneFlottes CellulesFlotte(const TOrbData& Data, int f);
// The grid: the header, then one row per fleet, and an empty row when none.
std::vector<TLigneFlottes> GrilleFlottes(const TOrbData& Data, const TFiltreFlottes& Filtre, int Cle);
// The lines printed or saved: a title, a rule, an empty line, then every row
// of the grid, its cells right-aligned and cut to their column's width.
std::vector<std::string> TexteListeFlottes(const std::vector<TLigneFlottes>& Grille);

struct TStatsFlottes {
  int Possedees = 0, Neutres = 0, Aliens = 0, Visibles = 0, Partie = 0;
};
// Counts over the located fleets of the game.
TStatsFlottes StatsFlottes(const TOrbData& Data);
// The message of "Stats", its lines joined by "\n".
std::string TexteStatsFlottes(const TStatsFlottes& Stats);

}  // namespace orb
