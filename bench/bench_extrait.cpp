// Importing the world blocks of the referee's report of a full-size state
// into the same game without its worlds, fleets and treasures, against the
// data-file reader's INI tokenising of the same bytes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "commun/etatcomplet.h"
#include "extract/crparser.h"
#include "model/encodage.h"
#include "model/inimem.h"
#include "report/compterendu.h"

namespace {

using namespace orb;

struct TDonnees {
  std::unique_ptr<TOrbData> SansMondes;
  std::string Octets;  // Windows-1252, as a pasted file would be
};

const TDonnees& Donnees() {
  static const TDonnees d = [] {
    TDonnees r;
    auto complet = orbbench::EtatComplet();
    std::string blocs;
    // Every world some player knows, as the referee sees it, then the orders
    // section, where the import stops.
    TCompteRendu(*complet, nullptr, blocs).ListeMondes(0);
    r.Octets = Utf8VersCp1252(blocs);
    r.SansMondes = std::make_unique<TOrbData>();
    complet->AssignTo(*r.SansMondes);
    TOrbData& s = *r.SansMondes;
    s.Par.M = {};
    s.Par.F = {};
    s.Par.T = {};
    s.Evt.ME = {};
    s.Evt.FE = {};
    s.Evt.Connu = {};
    s.Par2.AVuConnect = {};
    s.Par2.AVuCoord = {};
    s.FNomMondes = {};
    return r;
  }();
  return d;
}

void BM_ImportExtraitComplet(benchmark::State& state) {
  const TDonnees& d = Donnees();
  auto cible = std::make_unique<TOrbData>();
  TCRParser parser;
  size_t erreurs = 0, lignes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    d.SansMondes->AssignTo(*cible);
    parser.Reset();
    state.ResumeTiming();
    std::vector<std::string> extrait = DecoupeLignes(TexteFichierVersUtf8(d.Octets));
    lignes = extrait.size();
    parser.ImportExtrait(*cible, extrait);
    erreurs = parser.Erreurs.size() + parser.JoueursInconnus.size();
    benchmark::DoNotOptimize(cible->M(1).Pop);
  }
  if (erreurs != 0) state.SkipWithError("l'import a relevé des erreurs");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.Octets.size()));
  state.counters["octets"] = static_cast<double>(d.Octets.size());
  state.counters["lignes"] = static_cast<double>(lignes);
}
BENCHMARK(BM_ImportExtraitComplet)->Unit(benchmark::kMillisecond);

void BM_TokenisationIniExtrait(benchmark::State& state) {
  const TDonnees& d = Donnees();
  for (auto _ : state) {
    TIniMemoire ini(TexteFichierVersUtf8(d.Octets));
    benchmark::DoNotOptimize(ini.Sections().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.Octets.size()));
}
BENCHMARK(BM_TokenisationIniExtrait)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
