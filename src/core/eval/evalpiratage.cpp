/*
 * Indexes the fleets once, then scans each world for a player whose combat ships overwhelm
 * everyone else's forces there. Each such player takes every fleet on the world that is neither
 * his nor allied. A taken fleet is marked pirated and no longer at peace, and its C moves into N.
 */
#include "eval/evalpiratage.h"

#include <array>

#include "eval/apipoints.h"

namespace orb {

void TEvalPiratage::Init() {}
void TEvalPiratage::EvalueOrdre() {}

void TEvalPiratage::Finalise() {
  FFlottes.Construit(Data);
  for (int i = 1; i <= Data.NbMonde(); ++i) ScanneMonde(i);
}

void TEvalPiratage::ScanneMonde(int i) {
  const auto flottes = FFlottes.Sur(i);
  // Per player: combat ships, and every other ship including world defences; indexed by owner
  // number.
  std::array<uint16_t, MaxJou + 1> combat{}, autres{};
  uint16_t total = 0;
  for (const int k : flottes) {
    const TFlotte& f = Data.F(k);
    // Fleets at peace do not weigh in the balance.
    if (f.Localisation != i || Data.EstEnPaix(k)) continue;
    total = static_cast<uint16_t>(total + f.NbVC + f.NbVT);
    combat[f.Proprio] = static_cast<uint16_t>(combat[f.Proprio] + f.NbVC);
    autres[f.Proprio] = static_cast<uint16_t>(autres[f.Proprio] + f.NbVT);
  }
  const TMonde& w = Data.M(i);
  total = static_cast<uint16_t>(total + w.VI + w.VP);
  autres[w.Proprio] = static_cast<uint16_t>(autres[w.Proprio] + w.VI + w.VP);

  for (int p = 1; p <= Data.NbJou(); ++p) {
    const int32_t vc = combat[static_cast<size_t>(p)];
    // Forces not belonging to p. With total 40, 30 VC of p and no other ship of his, reste is 10:
    // a pirate needs 30 ≥ 30, so he qualifies; multi-class piracy would need 200.
    const int32_t reste = total - vc - autres[static_cast<size_t>(p)];
    const bool pirate = vc > 0 && total > 0 &&
                        ((Data.jou(p).Classe == clPirate && vc >= 3 * reste) ||
                         (Data.PiratageMultiClasse && vc >= 20 * reste));
    if (!pirate) continue;
    // Fleets at peace and empty fleets are taken too; the carried treasures
    // follow their fleet at the start of the next turn.
    for (const int k : flottes) {
      TFlotte& f = Data.F(k);
      if (f.Localisation != i || f.Proprio == p || Data.EstAllie(p, f.Proprio)) continue;
      f.Proprio = static_cast<uint8_t>(p);
      Data.SetPiratee(k, true);
      Data.SetPaix(k, false);
      f.N = static_cast<uint16_t>(f.N + f.C);
      f.C = 0;
    }
  }
}

}  // namespace orb
