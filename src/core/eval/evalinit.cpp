/*
 * Prepares a new turn before any order step. Data moves to the next turn and per-world state is
 * reset. Home worlds gain exploration potential, treasure owners and fleet knowledge are
 * refreshed, contacts and score details are cleared, and overpopulated worlds lose people.
 * ReattribueTresors is also called after emigration.
 */
#include "eval/evalinit.h"

#include <algorithm>
#include <limits>

namespace orb {

void ReattribueTresors(TOrbData& Data) {
  for (int t = 1; t <= MaxTresor; ++t) {
    TTresor& tr = Data.T(t);
    const int loc = tr.Localisation;
    if (loc == 0) continue;
    if (tr.Statut != 0) {
      // A treasure on a fleet takes the fleet's owner and one lying on a world takes the world's
      // owner; a location out of range is left as it is.
      if (loc <= MaxFlotte) tr.Proprio = Data.F(loc).Proprio;
    } else if (loc <= MaxMonde) {
      tr.Proprio = Data.M(loc).Proprio;
    }
  }
}

void TEvalInit::Init() {
  Data.NouveauTour();
  const int tour = Data.Tour();
  const int nbMonde = Data.NbMonde();

  for (int m = 1; m <= nbMonde; ++m) {
    TMonde& w = Data.M(m);
    if (Data.IsTN(m)) {
      w.Robot = 0;
      w.Conv = 0;
      w.Proprio = 0;
      w.ProprConv = 0;
    }
    if (tour == 1) {
      TMondeEvt& e = Data.ME(m);
      // Only on turn 1, free industry is set to the smallest of industry, free workers and MP.
      e.IndLibre = std::min({w.Ind, e.PopLibre, w.MP});
    }
    (*Embuscade)[static_cast<size_t>(m)] = 0;
  }

  for (int j = 1; j <= Data.NbJou(); ++j) {
    const int md = Data.jou(j).Md;
    if (md != 0 && md <= MaxMonde) {
      int32_t& pot = Data.M(md).PotExplo;
      // Saturates at the int32 maximum instead of overflowing.
      pot = pot > std::numeric_limits<int32_t>::max() - 100 ? std::numeric_limits<int32_t>::max() : pot + 100;
    }
  }

  ReattribueTresors(Data);

  for (int f = 1; f <= Data.NbFlotte(); ++f) Data.DevientConnu(Data.F(f).Localisation, Data.F(f).Proprio);

  TRelationJou& contact = Data.Contact();
  for (int j = 1; j <= MaxJou; ++j) contact[static_cast<size_t>(j)] = 0;
  Data.DetailScores() = {};

  // Overpopulation: each inhabitant over the limit dies with one chance in two,
  // and the converts lose their share of the dead.
  for (int m = 1; m <= nbMonde; ++m) {
    TMonde& w = Data.M(m);
    if (w.Pop <= w.MaxPop) continue;
    int morts = 0;
    for (int i = w.Pop - w.MaxPop; i > 0; --i)
      if (Alea.Random(2) == 0) ++morts;
    // Converts lose their share of the dead, rounded down: 12 dead out of 60 people with 20
    // converts costs 4 converts.
    const int conv = morts * w.Conv / w.Pop;
    w.Pop = static_cast<uint16_t>(w.Pop - morts);
    w.Conv = static_cast<uint16_t>(w.Conv - conv);
    TMondeEvt& e = Data.ME(m);
    e.PopMoins = static_cast<uint16_t>(e.PopMoins + morts);
    e.ConvMoins = static_cast<uint16_t>(e.ConvMoins + conv);
  }
}

void TEvalInit::Finalise() {}
void TEvalInit::EvalueOrdre() {}

}  // namespace orb
