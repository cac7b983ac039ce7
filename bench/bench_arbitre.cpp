// One self-play turn of the full-size game, in the parts the referee runs:
// the evaluation, the archive, the 32 players' data files, the 32 turn
// reports; and one copy of the state, the unit of the evaluation's cost.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "app/arbitre.h"
#include "commun/etatcomplet.h"

using namespace orb;

namespace {

// Built once and shared by every benchmark below: the state before the turn, the order lines, the
// state after evaluating them, and a fresh temporary folder that the writing benchmarks fill.
struct Contexte {
  Contexte() : Avant(orbbench::EtatComplet()) {
    std::string modele = (std::filesystem::temp_directory_path() / "orbbench-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so `modele` must stay writable. Without the
    // folder every writing benchmark would fail, so failure aborts the run.
    if (!mkdtemp(modele.data())) std::abort();
    Dossier = modele;
    Lignes = OrdresDuTour(*Avant, Dossier, true, Bilans);
    // Apres is evaluated once, with the same lines and seed 7 as the timed evaluation. The
    // archive, player-file and report benchmarks therefore all write one fixed post-turn state.
    Apres = EvalueTourArbitre(*Avant, Lignes, 7);
  }
  // Runs at static destruction when the program exits, removing every file the benchmarks wrote.
  ~Contexte() { std::filesystem::remove_all(Dossier); }
  std::unique_ptr<TOrbData> Avant, Apres;
  std::vector<std::string> Lignes;
  std::vector<TBilanJoueur> Bilans;
  std::string Dossier;
};

// Built on the first call. That call comes before each timed loop, so the setup cost is never
// measured.
Contexte& Ctx() {
  static Contexte c;
  return c;
}

void BM_TourEvaluation(benchmark::State& st) {
  Contexte& c = Ctx();
  for (auto _ : st) {
    // Each pass starts again from the unchanged Avant, so every iteration evaluates the same turn.
    auto r = EvalueTourArbitre(*c.Avant, c.Lignes, 7);
    benchmark::DoNotOptimize(r->jou(1).Score);
  }
  int ordres = 0;
  // Counts the orders of every type held by the setup's result, not by the timed results.
  for (int t = 0; t < NbTypesOrdres; ++t) ordres += c.Apres->Ordres().Count(t);
  st.counters["ordres"] = ordres;
}

void BM_TourArchive(benchmark::State& st) {
  Contexte& c = Ctx();
  // The same file name is used on every pass, so each write overwrites the previous one.
  for (auto _ : st) benchmark::DoNotOptimize(c.Apres->SauveEnORX(0, c.Dossier, "BENCH06.ork"));
}

void BM_TourFichiersJoueurs(benchmark::State& st) {
  Contexte& c = Ctx();
  for (auto _ : st) EcritFichiersJoueurs(*c.Apres, c.Dossier);
}

void BM_TourComptesRendus(benchmark::State& st) {
  Contexte& c = Ctx();
  // A report needs both the state after the turn and the state before it.
  for (auto _ : st) EcritComptesRendus(*c.Apres, *c.Avant, c.Dossier);
}

void BM_CopieEtat(benchmark::State& st) {
  Contexte& c = Ctx();
  for (auto _ : st) {
    // A fresh target on each pass, so the measured cost includes allocating the TOrbData.
    auto copie = std::make_unique<TOrbData>();
    c.Avant->AssignTo(*copie);
    benchmark::DoNotOptimize(copie->M(1).Pop);
  }
}

}  // namespace

BENCHMARK(BM_TourEvaluation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TourArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TourFichiersJoueurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TourComptesRendus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopieEtat)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
