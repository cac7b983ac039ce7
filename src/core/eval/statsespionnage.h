#pragma once
// Espionage statistics of the players: their estimation at the end of a
// turn (their keys in the data files are in model/espionsorx.h).
#include <array>
#include <cstdint>

#include "model/inimem.h"
#include "model/orbdata.h"

namespace orb {

class TAleatoire;
class TLignesORX;

// Spies trained this turn: [player 1..32][category 1..11].
using TTableEspions = std::array<std::array<int32_t, NbStats + 1>, MaxJou + 1>;

class TStatsEspionnage {
public:
  // For the reading or writing of a data file: no spy table of a turn.
  explicit TStatsEspionnage(TOrbData& data) : Data(data) {}
  // For the end of an evaluated turn: the spies trained this turn replace the
  // players' own, and the estimates draw from the evaluation's generator.
  TStatsEspionnage(TOrbData& data, const TTableEspions& espions, TAleatoire& alea)
      : Data(data), FEspions(&espions), FAlea(&alea) {}

  bool ClassementsStatsPresents = false;
  bool EspionsPresents = false;

  void InitStats();
  // Player jou's keys in his section of a data file.
  void LitDansORx(int jou, const TIniSection& section);
  void SauveDansORx(int jou, TLignesORX& lignes) const;
  // Every player's own row, then his estimates of the others by his spies.
  void CalculeStatsEspionnage();

private:
  void Accumule();
  void Estime(TAleatoire& alea);
  int NbJoueurs() const;

  TOrbData& Data;
  const TTableEspions* FEspions = nullptr;
  TAleatoire* FAlea = nullptr;
};

}  // namespace orb
