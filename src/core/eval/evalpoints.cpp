/*
 * Scores each player's holdings through TAPIPoints, after counting the treasure families. Any
 * nonzero end-of-game bonus is stored in the score detail and logged every turn, and it is added
 * to the score only on the final turn.
 */
#include "eval/evalpoints.h"

#include <cstdio>

#include "eval/apipoints.h"

namespace orb {

namespace {

// Right-aligns a UTF-8 text in a field of n characters.
std::string CadreDroite(const std::string& s, size_t n) {
  // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx): "Élan" is 5 bytes but 4
  // characters, so a field of 30 adds 26 spaces. Longer texts come back uncut.
  size_t car = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++car;
  return car >= n ? s : std::string(n - car, ' ') + s;
}

}  // namespace

void TEvalPoints::Init() {}
void TEvalPoints::EvalueOrdre() {}

void TEvalPoints::Finalise() {
  Points->CompteFamillesTresors();
  const int nbJou = Data.NbJou();
  for (int i = 1; i <= nbJou; ++i) {
    Points->PtsPop(i);
    Points->PtsInd(i);
    Points->PtsCM(i);
    Points->PtsFlottes(i);
    Points->PtsMondes(i);
    Points->PtsMondesConv(i);
    Points->PtsConv(i);
    Points->PtsMondesRob(i);
    Points->PtsTresors(i);
    const int32_t bonus = Points->Bonus(i);
    if (bonus != 0) Data.DetailScores()[static_cast<size_t>(i)][scBonusFinPartie] = bonus;
  }
  const bool finie = Data.Tour() == Data.TourFinal();
  EcritLog("");
  EcritLog("Etat des bonus de fin de partie en l'état des choses :");
  for (int i = 1; i <= nbJou; ++i) {
    const int32_t bonus = Points->Bonus(i);
    if (bonus == 0) continue;
    char nombre[16];
    std::snprintf(nombre, sizeof nombre, "%4d", bonus);
    EcritLog(CadreDroite(Data.GetPseudo(i), 30) + " : " + nombre);
  }
  EcritLog("");
  if (finie) {
    // Bonuses count only when the turn is the final one; on other turns they are shown as
    // estimates.
    Points->AjouteBonus();
    EcritLog("La partie est terminée. Voir stat.");
  }
}

}  // namespace orb
