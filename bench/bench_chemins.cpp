// Route search and sort on the full-size galaxy (1024 worlds of 8 one-way
// links), from world 1 to a world four links away, for each displacement reach
// up to the largest: the links never lead back, so the search grows eightfold
// with each jump allowed while the same 8 routes are found. Beside it, the
// search of the first route alone, which the editor needs while typing.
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
  d->EvalDEP = static_cast<int32_t>(state.range(0));
  const int arrivee = Destination(*d);
  int64_t routes = 0;
  for (auto _ : state) {
    TCheminList l(*d);
    l.RecenceChemins(1, arrivee);
    l.Sort();
    routes = l.Count();
    benchmark::DoNotOptimize(routes);
  }
  state.counters["routes"] = static_cast<double>(routes);
}

void BM_MeilleurChemin(benchmark::State& state) {
  auto d = orbbench::EtatComplet();
  d->SetNoJou(1);
  const int portee = static_cast<int>(state.range(0));
  const int arrivee = Destination(*d);
  // The same criteria as the first route of the full sorted list, or the run fails.
  TCheminList tous(*d);
  d->EvalDEP = portee;
  tous.RecenceChemins(1, arrivee);
  tous.Sort();
  const TCheminList l(*d);
  for (auto _ : state) {
    auto c = l.MeilleurChemin(1, arrivee, portee);
    benchmark::DoNotOptimize(c);
    if (!c || l.CriteresChemin(*c) != tous.CriteresChemin(tous.Chemin(0))) state.SkipWithError("not the first route");
  }
}

// Every pair of worlds at the largest reach, so that no lucky destination hides a slow case.
void BM_MeilleurCheminToutesDestinations(benchmark::State& state) {
  auto d = orbbench::EtatComplet();
  d->SetNoJou(1);
  const TCheminList l(*d);
  int arrivee = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(l.MeilleurChemin(1 + arrivee % 97, arrivee, MaxChemin));
    arrivee = arrivee % MaxMonde + 1;
  }
}

}  // namespace

BENCHMARK(BM_RecenceEtTrie)->DenseRange(4, 9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeilleurChemin)->DenseRange(4, 9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeilleurCheminToutesDestinations)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
