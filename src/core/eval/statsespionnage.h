#pragma once
// Espionage statistics of the players: their keys in the data files and
// their estimation at the end of a turn.
#include "model/inimem.h"

namespace orb {

class TOrbData;

class TStatsEspionnage {
public:
  explicit TStatsEspionnage(TOrbData& data) : Data(data) {}

  bool ClassementsStatsPresents = false;
  bool EspionsPresents = false;

  void InitStats();
  void LitDansORx(int jou, const TIniSection& section);
  void FinaliseStats();

private:
  TOrbData& Data;
};

}  // namespace orb
