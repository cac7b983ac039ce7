// One turn of the full-size game evaluated as a simulation, with its seed,
// against one plain copy of the same state: the evaluation makes two copies
// of its own.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "commun/etatcomplet.h"
#include "eval/orbeval.h"
#include "model/orbdata.h"

using namespace orb;

namespace {

// For every player: every kind of declaration, and probes from up to eight of
// its worlds and fleets, some of them refused. Every eighth player hands his
// turn to an automatic player, which replaces his orders by its own.
std::vector<std::string> OrdresPleins(const TOrbData& d) {
  static const char* const declarations[] = {"A : ", "E : ", "C : ", "N : ", "CP : ", "NCP : ",
                                             "DP : ", "NDP : ", "PI : ", "NPI : ", "J : "};
  std::vector<std::string> l;
  for (int j = 1; j <= MaxJou; ++j) {
    l.push_back("@Begin Player " + std::string(j < 10 ? "0" : "") + std::to_string(j));
    if (j % 8 == 0) l.push_back("BOT 1");
    for (int k = 1; k <= 3; ++k)
      for (const char* decl : declarations) l.push_back(decl + std::to_string((j + k * 5) % MaxJou + 1));
    l.push_back("Z " + std::to_string(j * 31));
    if (j % 4 == 0) l.push_back("Z");
    for (int m = 1, n = 0; m <= d.NbMonde() && n < 8; ++m) {
      if (d.M(m).Proprio != j) continue;
      ++n;
      const std::string voisin = std::to_string(d.M(m).Connect[static_cast<size_t>(n)]);
      l.push_back("VI M_" + std::to_string(m) + " S M_" + voisin);
      l.push_back("VP M_" + std::to_string(m) + " S M_" + voisin);
      l.push_back("VI M_" + std::to_string(m) + " S M_" + std::to_string(m));
    }
    for (int f = 1, n = 0; f <= d.NbFlotte() && n < 8; ++f) {
      if (d.F(f).Proprio != j) continue;
      ++n;
      const int m = d.F(f).Localisation;
      l.push_back("F_" + std::to_string(f) + (n % 2 ? " P" : " G"));
      l.push_back("F_" + std::to_string(f) + " S M_" + std::to_string(d.M(m).Connect[1]));
      l.push_back("F_" + std::to_string(f) + " S M_" + std::to_string(m % MaxMonde + 1));
    }
    l.push_back("@End");
  }
  return l;
}

const TOrbData& Etat() {
  static const std::unique_ptr<TOrbData> d = orbbench::EtatComplet();
  return *d;
}

void BM_EvalueTour(benchmark::State& state) {
  const TOrbData& d = Etat();
  const std::vector<std::string> ordres = OrdresPleins(d);
  for (auto _ : state) {
    auto r = EvalueDonnees(d, ordres, 0, true);
    benchmark::DoNotOptimize(r->jou(1).Score);
  }
  state.counters["ordres"] = static_cast<double>(ordres.size());
}
BENCHMARK(BM_EvalueTour)->Unit(benchmark::kMillisecond);

void BM_CopieAssignTo(benchmark::State& state) {
  const TOrbData& d = Etat();
  for (auto _ : state) {
    auto copie = std::make_unique<TOrbData>();
    d.AssignTo(*copie);
    benchmark::DoNotOptimize(copie->M(1).Pop);
  }
  // The fixed part of one state; the lists it owns come on top.
  state.counters["octets_etat"] = static_cast<double>(sizeof(TOrbData));
}
BENCHMARK(BM_CopieAssignTo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
