#include "eval/statsespionnage.h"

#include "model/orbdata.h"

namespace orb {

void TStatsEspionnage::InitStats() {
  for (int p = 1; p <= Data.NbJou(); ++p) {
    TJoueur& j = Data.jou(p);
    j.Stats = {};
    j.StatsClassementRang = {};
    j.StatsPremier = {};
    j.StatsDernier = {};
    j.StatsMoyenne = {};
  }
}

// The keys of the player sections are read with the writer's unit.
void TStatsEspionnage::LitDansORx(int, const TIniSection&) {}

void TStatsEspionnage::FinaliseStats() {}

}  // namespace orb
