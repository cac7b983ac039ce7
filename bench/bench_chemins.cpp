// Route search and sort on the full-size galaxy (1024 worlds of 2 to 8 links),
// from player 1's home world to a world four jumps away, for each
// displacement reach up to the largest.
#include <benchmark/benchmark.h>

#include <vector>

#include "commun/etatcomplet.h"
#include "map/chemin.h"

using namespace orb;

namespace {

// The first world, by number, four jumps from the start.
int Destination(const TOrbData& d, int depart) {
  const std::vector<int> dist = DistancesEnSauts(d, depart);
  for (int m = 1; m <= d.NbMonde(); ++m)
    if (dist[static_cast<size_t>(m)] == 4) return m;
  return depart;
}

void BM_RecenceEtTrie(benchmark::State& state) {
  auto d = orbbench::EtatComplet();
  d->SetNoJou(1);
  d->EvalDEP = static_cast<int32_t>(state.range(0));
  const int depart = d->jou(1).Md;
  const int arrivee = Destination(*d, depart);
  int64_t routes = 0;
  for (auto _ : state) {
    TCheminList l(*d);
    l.RecenceChemins(depart, arrivee);
    l.Sort();
    routes = l.Count();
    benchmark::DoNotOptimize(routes);
  }
  state.counters["routes"] = static_cast<double>(routes);
}

}  // namespace

BENCHMARK(BM_RecenceEtTrie)->DenseRange(4, 9)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
