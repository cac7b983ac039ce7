/*
 * Scans each world at the end of the step to see who has forces there. A world's VI and VP count
 * for its owner, and the ships of fleets not at peace count for theirs. A player holding all of
 * the forces takes the world, unless its population is all converted, and also takes the empty
 * fleets there; treasures follow both. When forces are absent or mixed, empty fleets there lose
 * their owner, and an enemy ship may set an undefended world free.
 */
#include "eval/evalcapture.h"

#include <array>

#include "eval/apipoints.h"

namespace orb {

namespace {

bool SansVaisseaux(const TFlotte& f) { return f.NbVC == 0 && f.NbVT == 0; }

}  // namespace

void TEvalCapture::Init() {}
void TEvalCapture::EvalueOrdre() {}

void TEvalCapture::Finalise() {
  FFlottes.Construit(Data);
  for (int i = 1; i <= Data.NbMonde(); ++i) ScanneMonde(i);
}

void TEvalCapture::ScanneMonde(int i) {
  TMonde& w = Data.M(i);
  const auto flottes = FFlottes.Sur(i);
  // Presence by player; the defences of a world count for its owner, those
  // of a free world for nobody. Presence sums are 16-bit.
  std::array<uint16_t, MaxJou + 1> presence{};
  uint16_t total = static_cast<uint16_t>(w.VI + w.VP);
  // A free world's defences land in slot 0, which the player loop never reads.
  presence[w.Proprio] = total;
  for (const int k : flottes) {
    const TFlotte& f = Data.F(k);
    // Only fleets actually lying on the world and not at peace add to the presence sums.
    if (f.Localisation != i || Data.EstEnPaix(k)) continue;
    const auto n = static_cast<uint16_t>(f.NbVC + f.NbVT);
    total = static_cast<uint16_t>(total + n);
    presence[f.Proprio] = static_cast<uint16_t>(presence[f.Proprio] + n);
  }

  const auto libereFlottesVides = [&] {
    for (const int k : flottes)
      if (Data.F(k).Localisation == i && SansVaisseaux(Data.F(k))) Data.F(k).Proprio = 0;
  };
  if (total == 0) {
    libereFlottesVides();
    return;
  }

  bool seul = false;
  for (int j = 1; j <= Data.NbJou(); ++j) {
    // Only a player who holds the whole total acts. For example, a free world with 5 VI and a
    // fleet of 3 ships of player 2 gives total 8 but presence[2] 3, so nobody is alone.
    if (presence[static_cast<size_t>(j)] != total) continue;
    seul = true;
    if (w.Proprio != j && !Data.EstAllie(j, w.Proprio) &&
        (w.Robot == 0 || Data.jou(j).Classe == clRobotron) && w.Conv < w.Pop && w.Pop > 0) {
      w.Proprio = static_cast<uint16_t>(j);
      Data.SetCapture(i, true);
      for (int t = 1; t <= MaxTresor; ++t) {
        TTresor& tr = Data.T(t);
        if (tr.Localisation == i && tr.Statut == 0) tr.Proprio = static_cast<uint16_t>(j);
      }
    }
    for (const int k : flottes) {
      TFlotte& f = Data.F(k);
      // Only empty fleets of other players are taken, and they also leave peace.
      if (f.Localisation != i || f.Proprio == j || !SansVaisseaux(f)) continue;
      f.Proprio = static_cast<uint8_t>(j);
      Data.SetCapturee(k, true);
      Data.SetPaix(k, false);
      for (int t = 1; t <= MaxTresor; ++t) {
        TTresor& tr = Data.T(t);
        // Treasures carried by a taken fleet pass to its new owner.
        if (tr.Statut == 1 && tr.Localisation == k) tr.Proprio = static_cast<uint16_t>(j);
      }
    }
  }
  if (seul) return;

  // Contested: an undefended world is set free by any enemy ship there.
  libereFlottesVides();
  // Only an owned world with no VI or VP can be set free.
  if (w.VI + w.VP != 0 || w.Proprio == 0) return;
  for (const int k : flottes) {
    const TFlotte& f = Data.F(k);
    if (f.Localisation != i) continue;
    if (!Data.EstAllie(f.Proprio, w.Proprio) && f.Proprio != w.Proprio && !Data.EstEnPaix(k) &&
        !SansVaisseaux(f) && w.Robot == 0 && (w.Pop == 0 || w.Conv != w.Pop)) {
      w.Proprio = 0;
      return;
    }
  }
}

}  // namespace orb
