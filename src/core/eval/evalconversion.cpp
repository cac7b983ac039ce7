/*
 * Turns Missionnaire conversion power into converts on every world at the end of the step; the
 * orders themselves do nothing. Power comes from fleets not at peace, from converts already on a
 * world, and from the VP of worlds that Missionnaires own. Each world then keeps one player's
 * claim, and a world whose whole population is converts goes to their owner.
 */
#include "eval/evalconversion.h"

#include <memory>

#include "eval/apipoints.h"

namespace orb {

void TEvalConversion::Init() {}
void TEvalConversion::EvalueOrdre() {}

void TEvalConversion::Finalise() {
  using TTable = std::array<TParJoueur, MaxMonde + 1>;  // [world][player]
  // make_unique value-initialises the tables, so every count starts at 0; each one holds a full
  // TParJoueur row per world.
  const auto puissance = std::make_unique<TTable>();
  const auto nouveaux = std::make_unique<TTable>();
  const int nbJou = Data.NbJou();
  const int nbMonde = Data.NbMonde();
  const auto missionnaire = [&](int j) { return j != 0 && Data.jou(j).Classe == clMissionnaire; };

  for (int f = 1; f <= Data.NbFlotte(); ++f) {
    const TFlotte& fl = Data.F(f);
    if (missionnaire(fl.Proprio) && !Data.EstEnPaix(f))
      (*puissance)[fl.Localisation][fl.Proprio] += fl.NbVC;
  }
  for (int j = 1; j <= nbMonde; ++j) {
    const TMonde& w = Data.M(j);
    const auto m = static_cast<size_t>(j);
    if (w.ProprConv != 0) {
      (*puissance)[m][w.ProprConv] += w.Conv;
      (*nouveaux)[m][w.ProprConv] += w.Conv;
    }
    if (missionnaire(w.Proprio)) (*puissance)[m][w.Proprio] += w.VP;
  }
  // A quarter of the power converts; the remainder converts one more by chance.
  for (int j = 1; j <= nbMonde; ++j)
    for (int k = 1; k <= nbJou; ++k) {
      const int32_t p = (*puissance)[static_cast<size_t>(j)][static_cast<size_t>(k)];
      int32_t& n = (*nouveaux)[static_cast<size_t>(j)][static_cast<size_t>(k)];
      n += p / 4;
      // Example: with p = 7, n gains 1, plus one more whenever the draw is below 3.
      if (Alea.Random(4) < p % 4) ++n;
    }

  for (int j = 1; j <= nbMonde; ++j) {
    ResolConflitsConversion((*nouveaux)[static_cast<size_t>(j)], j);
    TMonde& w = Data.M(j);
    if (w.Conv >= w.Pop) w.Conv = w.Pop;
    // A world converted whole goes to the owner of its converts.
    if (w.Pop > 0 && w.Conv == w.Pop && w.ProprConv != w.Proprio) {
      w.Proprio = w.ProprConv;
      Data.SetCapture(j, true);
      w.Duree = 0;
    }
  }
}

}  // namespace orb
