// Writing a full-size game as an archive and as one player's view, against
// the bare INI tokenising of the same files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "commun/etatcomplet.h"
#include "model/encodage.h"
#include "model/inimem.h"
#include "model/orbdata.h"

using namespace orb;

namespace {

constexpr int Joueur = 5;

struct Contexte {
  Contexte() : Etat(orbbench::EtatComplet()) {
    std::string modele = (std::filesystem::temp_directory_path() / "orbbench-XXXXXX").string();
    if (!mkdtemp(modele.data())) std::abort();
    Dossier = modele;
    Archive = Utf8VersCp1252(Etat->TexteORX(0));
    Vue = Utf8VersCp1252(Etat->TexteORX(Joueur));
  }
  ~Contexte() { std::filesystem::remove_all(Dossier); }
  std::unique_ptr<TOrbData> Etat;
  std::string Dossier, Archive, Vue;
};

Contexte& Ctx() {
  static Contexte c;
  return c;
}

void Tokenise(benchmark::State& st, const std::string& octets) {
  for (auto _ : st) {
    TIniMemoire ini(octets);
    benchmark::DoNotOptimize(ini.Sections().data());
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(octets.size()));
}

void BM_TokeniseArchive(benchmark::State& st) { Tokenise(st, Ctx().Archive); }
void BM_TokeniseVueJoueur(benchmark::State& st) { Tokenise(st, Ctx().Vue); }

void Texte(benchmark::State& st, int noJou) {
  for (auto _ : st) benchmark::DoNotOptimize(Ctx().Etat->TexteORX(noJou));
}
void BM_TexteArchive(benchmark::State& st) { Texte(st, 0); }
void BM_TexteVueJoueur(benchmark::State& st) { Texte(st, Joueur); }

void Sauve(benchmark::State& st, int noJou) {
  Contexte& c = Ctx();
  for (auto _ : st) benchmark::DoNotOptimize(c.Etat->SauveEnORX(noJou, c.Dossier));
  st.counters["octets"] = static_cast<double>(noJou ? c.Vue.size() : c.Archive.size());
}
void BM_SauveArchive(benchmark::State& st) { Sauve(st, 0); }
void BM_SauveVueJoueur(benchmark::State& st) { Sauve(st, Joueur); }

}  // namespace

BENCHMARK(BM_TokeniseArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexteArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SauveArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokeniseVueJoueur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexteVueJoueur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SauveVueJoueur)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
