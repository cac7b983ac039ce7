#pragma once
// What the history of a game says of each player, turn by turn: the figures
// of the statistics window and of the score export.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orb {

class TOrbData;

enum TStatHisto : int { shScore, shMondes, shPopulation, shIndustries, shFlottes, NbStatsHisto };
// Column names of the exports and labels of the window, by statistic.
extern const char* const ColonnesStatsHisto[NbStatsHisto];
extern const char* const LibellesStatsHisto[NbStatsHisto];

struct TStatsJoueurTour {
  int Tour = 0;
  int Joueur = 0;
  // None where the viewer's file of that turn does not tell (another
  // player's score in a player's file).
  std::array<std::optional<int64_t>, NbStatsHisto> Valeurs{};
};

struct TStatsHistorique {
  int TourCourant = 0;
  std::vector<int> Tours;    // the turns whose state is in memory, ascending
  std::vector<int> Joueurs;  // the players the viewer knows now, ascending
  std::vector<TStatsJoueurTour> Lignes;  // by turn, then by player
  const TStatsJoueurTour* Ligne(int tour, int joueur) const;
};

// One row per turn in memory (earlier turns loaded, and the open one) and per
// player the viewer knows by name now (every player for the referee). Worlds,
// population and industries count the worlds the viewer knew that turn, fleets
// the fleets his file held: exact for himself and for the referee, what he
// saw of the others. Reads no file: load the history first.
TStatsHistorique StatistiquesHistorique(const TOrbData& d);

// The players the viewer of `d` knows by name, himself included; every
// player for the referee.
std::vector<int> JoueursConnus(const TOrbData& d);

// The figures of one player in one state, as `viewer` sees them.
TStatsJoueurTour StatistiquesTour(const TOrbData& etat, int viewer, int joueur);

}  // namespace orb
