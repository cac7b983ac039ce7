#pragma once
// The espionage keys of a player's section in a data file, and the
// statistic categories they hold. The estimates themselves are made by the
// end-of-turn update; reading and writing a file need only this.
#include "model/inimem.h"

namespace orb {

class TOrbData;
class TLignesORX;

// Statistic categories 1..11 (NbStats).
enum : int {
  stCM = 1,
  stPop,
  stCargaison,
  stMondes,
  stFlottes,
  stInd,
  stVaisseaux,
  stTresors,
  stIndLibres,
  stConv,
  stRobots
};

// What the player sections of one data file held.
struct TEspionsLus {
  bool EspionsPresents = false;           // some "Stat" value is not 0
  bool ClassementsStatsPresents = false;  // the rankings were written with them
};

// Every player's statistics back to 0 (his spies stay).
void VideStatsJoueurs(TOrbData& Data);
// Player jou's keys in his section of a data file.
void LitEspionsORx(TOrbData& Data, int jou, const TIniSection& section, TEspionsLus& lus);
void SauveEspionsORx(const TOrbData& Data, int jou, TLignesORX& lignes);

}  // namespace orb
