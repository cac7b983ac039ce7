#pragma once
// A new game made by the referee: the galaxy, the players' home worlds, the
// treasures and the options, ready to be saved as turn 0.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/orbdata.h"

namespace orb {

struct TOptionsNouvellePartie {
  std::string Nom;
  int NbJou = 0;
  int NbMonde = 0;
  int TailleX = 0;  // 0: the smallest square holding the worlds at one per three cells
  int TailleY = 0;
  uint32_t Graine = 0;
  int TourFinal = 50;
};

// The number of jumps from Depart to each world 1..NbMonde (-1: not
// reached), black holes crossed like any world.
std::vector<int> DistancesEnSauts(const TOrbData& Data, int Depart);

// The side of the default square map for that many worlds.
int TailleParDefaut(int NbMonde);

// Checks the options and fills in the default size. Throws EOrbErreur with
// the French message for the first option out of range.
void VerifieOptions(TOptionsNouvellePartie& Options);

// The referee's full view of turn 0; the same options give the same state.
// The options must have passed VerifieOptions.
std::unique_ptr<TOrbData> CreePartie(const TOptionsNouvellePartie& Options);

// Writes the archive of turn 0 and every player's data file into Dossier
// (created when missing) and returns the paths written, archive first.
// Refuses a folder that already holds the archive; on any failure nothing
// is left behind.
std::vector<std::string> EcritNouvellePartie(TOrbData& Partie, const std::string& Dossier);

}  // namespace orb
