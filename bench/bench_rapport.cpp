// The referee's report of a full-size state, against plain string appends
// of the same number of bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "commun/etatcomplet.h"
#include "model/orbdata.h"
#include "report/compterendu.h"

namespace {

orb::TOrbData& Etat() {
  static const auto d = orbbench::EtatComplet();
  return *d;
}

const std::string& Reference() {
  static const std::string texte = orb::TexteCompteRendu(Etat(), nullptr, 0);
  return texte;
}

void BM_CompteRenduArbitre(benchmark::State& state) {
  orb::TOrbData& d = Etat();
  size_t taille = 0;
  for (auto _ : state) {
    std::string texte = orb::TexteCompteRendu(d, nullptr, 0);
    taille = texte.size();
    benchmark::DoNotOptimize(texte.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * taille));
  state.counters["octets"] = static_cast<double>(taille);
  state.counters["lignes"] = static_cast<double>(std::count(Reference().begin(), Reference().end(), '\n'));
}
BENCHMARK(BM_CompteRenduArbitre)->Unit(benchmark::kMillisecond);

// The same number of bytes, as lines of the report's average length.
void BM_AjoutsDeChaines(benchmark::State& state) {
  const std::string& ref = Reference();
  const size_t nbLignes = static_cast<size_t>(std::count(ref.begin(), ref.end(), '\n'));
  const std::string ligne(ref.size() / nbLignes - 1, 'x');
  for (auto _ : state) {
    std::string texte;
    while (texte.size() + ligne.size() + 1 <= ref.size()) {
      texte.append(ligne);
      texte.push_back('\n');
    }
    texte.append(ref.size() - texte.size(), 'x');
    benchmark::DoNotOptimize(texte.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ref.size()));
}
BENCHMARK(BM_AjoutsDeChaines)->Unit(benchmark::kMillisecond);

// A pseudonym of range(0) bytes, words and long runs without blanks: the
// wrapping of the line builder must stay linear in the text.
void BM_CompteRenduPseudoLong(benchmark::State& state) {
  std::string pseudo;
  while (pseudo.size() < static_cast<size_t>(state.range(0))) pseudo += "Orion " + std::string(90, 'x') + " ";
  pseudo.resize(static_cast<size_t>(state.range(0)));
  orb::TOrbData d;
  d.LectureTexteORX("LONG01.ork", "[GENERAL]\nNomPartie=LONG\nTour=1\nNbJou=2\nNbMondes=1\n[J_1]\nPseudo=" + pseudo +
                                      "\nMd=1\n[J_2]\nPseudo=B\n[M_1]\nM=,,,,1,5,10\n");
  for (auto _ : state) {
    std::string texte = orb::TexteCompteRendu(d, nullptr, 0);
    benchmark::DoNotOptimize(texte.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CompteRenduPseudoLong)->Arg(1 << 20)->Arg(2 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
