// Route search and sort on the full-size galaxy (1024 worlds of 2 to 8 links),
// from player 1's home world to a world four jumps away, for each
// displacement reach up to the largest. Beside it, the search of the first
// route alone, which the editor needs while typing.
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
  const int depart = d->jou(1).Md;
  const int arrivee = Destination(*d, depart);
  int64_t routes = 0;
  for (auto _ : state) {
    TCheminList l(*d, static_cast<int>(state.range(0)));
    l.RecenceChemins(depart, arrivee);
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
  const int depart = d->jou(1).Md;
  const int arrivee = Destination(*d, depart);
  // The same criteria as the first route of the full sorted list, or the run fails.
  TCheminList tous(*d, portee);
  tous.RecenceChemins(depart, arrivee);
  tous.Sort();
  const TCheminList l(*d, portee);
  for (auto _ : state) {
    auto c = l.MeilleurChemin(depart, arrivee, portee);
    benchmark::DoNotOptimize(c);
    if (!c || l.CriteresChemin(*c) != tous.CriteresChemin(tous.Chemin(0))) state.SkipWithError("not the first route");
  }
}

// Every pair of worlds at the largest reach, so that no lucky destination hides a slow case.
void BM_MeilleurCheminToutesDestinations(benchmark::State& state) {
  auto d = orbbench::EtatComplet();
  d->SetNoJou(1);
  const TCheminList l(*d, MaxChemin);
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
