// Route search and sort on the full-size galaxy (1024 worlds of 8 one-way
// links), from world 1 to a world four links away, for each displacement reach
// up to the largest: the links never lead back, so the search grows eightfold
// with each jump allowed while the same 8 routes are found.
#include <benchmark/benchmark.h>

#include "commun/etatcomplet.h"
#include "map/chemin.h"

using namespace orb;

namespace {

// A world four links from world 1 along the first slots.
int Destination(const TOrbData& d) {
  int m = 1;
  for (int s = 0; s < 4; ++s) m = d.M(m).Connect[1];
  return m;
}

void BM_RecenceEtTrie(benchmark::State& state) {
  auto d = orbbench::EtatComplet();
  d->SetNoJou(1);
  const int arrivee = Destination(*d);
  int64_t routes = 0;
  for (auto _ : state) {
    TCheminList l(*d, static_cast<int>(state.range(0)));
    l.RecenceChemins(1, arrivee);
    l.Sort();
    routes = l.Count();
    benchmark::DoNotOptimize(routes);
  }
  state.counters["routes"] = static_cast<double>(routes);
}

}  // namespace

BENCHMARK(BM_RecenceEtTrie)->DenseRange(4, 9)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
