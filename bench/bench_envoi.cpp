// Cutting the order text to the sending width: time and memory grow with the
// text, whatever the width and however long one line is. Peak memory is read
// with /usr/bin/time -v on one case (--benchmark_filter).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/envoiordres.h"

namespace {

// One order with a comment of `taille` characters, cut at `largeur`.
void BM_CoupeLignes(benchmark::State& state) {
  const auto taille = static_cast<size_t>(state.range(0));
  const int largeur = static_cast<int>(state.range(1));
  const std::string ligne = "M_20 C 6 VI ; " + std::string(taille, 'x');
  for (auto _ : state) {
    std::vector<std::string> lignes{ligne};
    orb::CoupeLignes(lignes, largeur);
    benchmark::DoNotOptimize(lignes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ligne.size()));
}

}  // namespace

BENCHMARK(BM_CoupeLignes)
    ->Args({50000, 5})
    ->Args({200000, 5})
    ->Args({500000, 5})
    ->Args({500000, 70})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
