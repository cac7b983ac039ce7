// Automatic placement with its optimisation on the full-size map: 1024 worlds
// of 8 links on a 32 × 32 grid, none placed, as at the first opening of a
// game. The engine is measured beside the plain reference it must match.
#include <benchmark/benchmark.h>

#include <vector>

#include "commun/etatcomplet.h"
#include "commun/placementsimple.h"
#include "map/placemondes.h"

using namespace orb;

namespace {

std::unique_ptr<TOrbDataPlan> CarteComplete() {
  auto modele = orbbench::EtatComplet();
  auto d = std::make_unique<TOrbDataPlan>();
  modele->AssignTo(*d);
  for (int m = 1; m <= d->NbMonde(); ++m) d->M(m).X = d->M(m).Y = 0;
  return d;
}

std::vector<int> TousLesMondes(const TOrbData& d) {
  std::vector<int> l;
  for (int m = 1; m <= d.NbMonde(); ++m) l.push_back(m);
  return l;
}

int NbPlaces(const TOrbData& d) {
  int n = 0;
  for (int m = 1; m <= d.NbMonde(); ++m) n += d.M(m).X != 0;
  return n;
}

// A sparser map where most worlds find a cell and the optimisation moves them:
// 200 worlds of 3 links on the same grid.
std::unique_ptr<TOrbDataPlan> CarteClairsemee() { return orbbench::CarteAPlacer(200, 32, 32, 3, 1); }

template <class Placement, std::unique_ptr<TOrbDataPlan> (*Carte)() = CarteComplete>
void Mesure(benchmark::State& state) {
  const auto modele = Carte();
  const std::vector<int> liste = TousLesMondes(*modele);
  TOrbDataPlan d;
  for (auto _ : state) {
    state.PauseTiming();
    modele->AssignTo(d);
    state.ResumeTiming();
    Placement p(d);
    p.PlaceMondes(liste);
    p.PlaceMondesPlan();
  }
  state.counters["places"] = NbPlaces(d);
  state.counters["rouges"] = static_cast<double>(orbbench::TPlacementSimple(d).MauvaisesPlan());
}

void BM_PlacementMoteur(benchmark::State& state) { Mesure<TPlaceMondesPlan>(state); }
void BM_PlacementSimple(benchmark::State& state) { Mesure<orbbench::TPlacementSimple>(state); }
void BM_PlacementMoteurClairseme(benchmark::State& state) { Mesure<TPlaceMondesPlan, CarteClairsemee>(state); }
void BM_PlacementSimpleClairseme(benchmark::State& state) {
  Mesure<orbbench::TPlacementSimple, CarteClairsemee>(state);
}

// Both must end on the same cells; a difference makes the run fail.
void BM_PlacementIdentique(benchmark::State& state) {
  const auto modele = CarteComplete();
  TOrbDataPlan a, b;
  for (auto _ : state) {
    modele->AssignTo(a);
    modele->AssignTo(b);
    TPlaceMondesPlan p(a);
    p.PlaceMondes(TousLesMondes(a));
    p.PlaceMondesPlan();
    orbbench::TPlacementSimple r(b);
    r.PlaceMondes(TousLesMondes(b));
    r.PlaceMondesPlan();
    for (int m = 1; m <= a.NbMonde(); ++m)
      if (a.M(m).X != b.M(m).X || a.M(m).Y != b.M(m).Y) state.SkipWithError("different cells");
  }
}

}  // namespace

BENCHMARK(BM_PlacementMoteur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlacementSimple)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlacementIdentique)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlacementMoteurClairseme)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlacementSimpleClairseme)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
