#pragma once
// Espionage statistics of the players: their keys in the data files and
// their estimation at the end of a turn.
#include "model/inimem.h"

namespace orb {

class TOrbData;
class TLignesORX;

class TStatsEspionnage {
public:
  explicit TStatsEspionnage(TOrbData& data) : Data(data) {}

  bool ClassementsStatsPresents = false;
  bool EspionsPresents = false;

  void InitStats();
  // Player jou's keys in his section of a data file.
  void LitDansORx(int jou, const TIniSection& section);
  void SauveDansORx(int jou, TLignesORX& lignes) const;
  void FinaliseStats();

private:
  TOrbData& Data;
};

}  // namespace orb
