#pragma once
// The combat simulator: one fire of an attacking fleet at a defending fleet,
// from numbers typed by the player, by the damage rule of the turn.
#include <cstdint>
#include <string_view>

namespace orb {

class TSimuCombat {
public:
  // The edits of the window, in the order they stand.
  enum TChamp { chATT, chVCAtt, chVTAtt, chDEF, chCAR, chCargT, chVCDef, chVTDef };

  // Values the window starts with; the ratings wait for the first showing.
  int32_t ATT = 1, DEF = 1, CAR = 1, CargT = 0;
  int32_t VCAtt = 1, VTAtt = 0, VCDef = 1, VTDef = 0;
  int32_t CAtt = 0, CDef = 0;
  // Results of the last fire; B is the raw destruction.
  int64_t B = 0, VCD = 0, VTD = 0, VCR = 0, VTR = 0, CargR = 0;

  // Takes the text of an edit as leaving it does: a text that is no integer
  // gives the edit's default, the bounds apply, a level sets its rating.
  // Returns the value the edit then shows.
  int32_t Prend(TChamp champ, std::string_view texte);
  // "Tir !" with the values taken so far.
  void Tir(bool embuscade, bool fuite);
};

}  // namespace orb
