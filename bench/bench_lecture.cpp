// Reading a full-size archive against the bare tokenising of the same bytes.
#include <benchmark/benchmark.h>

#include "commun/etatcomplet.h"
#include "model/encodage.h"
#include "model/inimem.h"

namespace {

// Built on the first call, before the timed loop, and then shared by both benchmarks.
const std::string& Texte() {
  static const std::string t = orbbench::TexteArchiveComplete();
  return t;
}

void BM_TokenisationIni(benchmark::State& state) {
  const std::string& t = Texte();
  for (auto _ : state) {
    // The conversion to UTF-8 happens inside the loop, so it is timed along with the tokenising.
    orb::TIniMemoire ini(orb::TexteFichierVersUtf8(t));
    benchmark::DoNotOptimize(ini.Sections().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.size()));
}
BENCHMARK(BM_TokenisationIni)->Unit(benchmark::kMillisecond);

void BM_LectureArchiveComplete(benchmark::State& state) {
  const std::string& t = Texte();
  for (auto _ : state) {
    auto d = std::make_unique<orb::TOrbData>();
    // A new state on each pass, so every read starts empty.
    d->LectureTexteORX("BENCH12.ork", t);
    benchmark::DoNotOptimize(d->M(1).Pop);
  }
  // The same throughput formula as the tokenising, so the two can be compared directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.size()));
}
BENCHMARK(BM_LectureArchiveComplete)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
