// Fire and moves of a full-size turn: every fleet and every armed world of the
// full-size game has an order of the combat step. The turn is evaluated up to
// the phase before combat and up to combat; the difference is the step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "commun/etatcomplet.h"
#include "eval/orbeval.h"
#include "model/orbdata.h"

using namespace orb;

namespace {

// Three fleets in four move along seven worlds (long routes, passage fire on
// the way); the others fire at a fleet, their world or its population; every
// world with VP fires at a fleet standing there, conditionally one in two.
std::vector<std::string> OrdresCombat(const TOrbData& d) {
  std::vector<std::string> l;
  for (int j = 1; j <= d.NbJou(); ++j) {
    l.push_back("@Begin Player " + std::string(j < 10 ? "0" : "") + std::to_string(j));
    for (int f = 1; f <= d.NbFlotte(); ++f) {
      if (d.F(f).Proprio != j) continue;
      const int m = d.F(f).Localisation;
      if (m < 1 || m > d.NbMonde()) continue;
      const std::string flotte = "F_" + std::to_string(f);
      if (f % 4 != 0) {
        std::string route = flotte;
        int ici = m;
        for (int s = 1; s <= 7; ++s) {
          const int suivant = d.M(ici).Connect[static_cast<size_t>((f + s) % MaxConnect + 1)];
          if (suivant == 0) break;
          route += " M_" + std::to_string(suivant);
          ici = suivant;
        }
        l.push_back(route);
      } else {
        static const char* const cibles[] = {" * M", " * P", " ? M", " ? P"};
        l.push_back(flotte + cibles[(f / 4) % 4]);
      }
    }
    for (int m = 1; m <= d.NbMonde(); ++m) {
      if (d.M(m).Proprio != j || d.M(m).VP == 0) continue;
      for (int f = 1; f <= d.NbFlotte(); ++f) {
        if (d.F(f).Localisation != m || d.F(f).Proprio == j) continue;
        l.push_back("VP M_" + std::to_string(m) + (m % 2 ? " * F_" : " ? F_") + std::to_string(f));
        break;
      }
    }
    l.push_back("@End");
  }
  return l;
}

const TOrbData& Etat() {
  static const std::unique_ptr<TOrbData> d = orbbench::EtatComplet();
  return *d;
}

void Evalue(benchmark::State& state, int etapeStop) {
  const TOrbData& d = Etat();
  const std::vector<std::string> ordres = OrdresCombat(d);
  for (auto _ : state) {
    auto r = EvalueDonnees(d, ordres, etapeStop, true);
    benchmark::DoNotOptimize(r->F(1).NbVC);
  }
  state.counters["ordres"] = static_cast<double>(ordres.size());
}

void BM_AvantCombat(benchmark::State& state) { Evalue(state, 13); }
void BM_JusquAuCombat(benchmark::State& state) { Evalue(state, 14); }
BENCHMARK(BM_AvantCombat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JusquAuCombat)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
