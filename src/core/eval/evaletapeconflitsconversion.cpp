/*
 * Settles a conversion conflict on one world in two phases. Weak claims are dropped again and
 * again, then one winner is drawn, weighted towards large claims, and its converts are written to
 * the world.
 */
#include "eval/evaletapeconflitsconversion.h"

#include <algorithm>

namespace orb {

void TEvalEtapeConflitsConversion::ResolConflitsConversion(TParJoueur& Conv, int md) {
  const int nbJou = Data.NbJou();
  int64_t total = 0;
  double moyenne = 0;
  for (;;) {
    total = 0;
    int32_t plusFort = 0;
    int n = 0;
    for (int j = 1; j <= nbJou; ++j) {
      const int32_t c = Conv[static_cast<size_t>(j)];
      if (c <= 0) continue;
      total += c;
      plusFort = std::max(plusFort, c);
      ++n;
    }
    if (total == 0) return;
    moyenne = static_cast<double>(total) / n;
    bool retire = false;
    for (int j = 1; j <= nbJou; ++j) {
      int32_t& c = Conv[static_cast<size_t>(j)];
      // A claim at most a third of the strongest or half the mean is dropped, and the pass repeats
      // with the new mean. For 30, 12 and 9, 9 ≤ 10 is dropped; for 30 and 12, 12 stays above 10
      // and 10.5.
      if (c > 0 && (c <= plusFort / 3.0 || c <= moyenne / 2)) {
        c = 0;
        retire = true;
      }
    }
    if (!retire) break;
  }

  // The weights add up to 1; a claim twice the mean weighs three times it.
  const double r = Alea.RandomReel();
  double somme = 0;
  int gagnant = 0;
  for (int j = 1; j <= nbJou; ++j) {
    const int32_t c = Conv[static_cast<size_t>(j)];
    if (c <= 0) continue;
    // gagnant is set before the test, so the last remaining claim wins whenever somme never passes
    // r.
    gagnant = j;
    somme += ((c - moyenne) * 2 + moyenne) / static_cast<double>(total);
    if (somme > r) break;
  }
  TMonde& w = Data.M(md);
  w.ProprConv = static_cast<uint8_t>(gagnant);
  w.Conv = static_cast<uint16_t>(Conv[static_cast<size_t>(gagnant)]);
}

}  // namespace orb
