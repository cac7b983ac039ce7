// The highlighter's tokenizer over an order file of 3 000 lines: the cost of
// one line is what typing in that line costs.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/synorbordres.h"
#include "commun/fichierordres.h"

namespace {

void BM_JetonsFichier3000(benchmark::State& state) {
  const std::vector<std::string> lignes = FichierOrdresEditeur(3000);
  orb::TSynOrbOrdres hl;
  std::vector<orb::TJeton> jetons;
  size_t total = 0;
  for (auto _ : state) {
    for (const std::string& l : lignes) {
      orb::JetonsLigne(hl, l, jetons);
      total += jetons.size();
    }
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lignes.size()));
}
BENCHMARK(BM_JetonsFichier3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
