// Parsing speed of an order file of 10 000 varied lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/orbdata.h"
#include "orders/orbordres.h"

namespace {

using namespace orb;

// A turn's orders as players write them: every kind of order, free spacing
// and case, comments, quoted names, author sections, mistakes.
std::vector<std::string> FichierOrdres(size_t nbLignes) {
  // Each form has up to six %d. Every form receives six values; printf ignores extra arguments, so
  // the forms with fewer placeholders still format correctly.
  static const char* const formes[] = {
      "M_%d C %d VI",          "m%dc%dvp ; pour la defense", "F_%d M_%d M_%d",
      "F_%d MM %d %d %d",      "M_%d C %d VC F_%d",          "f_%d d %d mp",
      "F_%d C MP",             "A : %d",                     "VP M_%d * F_%d",
      "F_%d ? F_%d",           "M_%d E %d P M_%d",           "T_%d F_%d",
      "M_%d = \"Colonie %d\"",  "  M_%d  T %d R VI  ",        "F_%d T %d VC VT F_%d",
      "; remarque sur le monde %d",                          "",
      "M_%d C %d E CM",        "F_%d E %d VC P",             "M_%d C %d DEP",
      "F_%d * P # feu %d",     "M_%d C %d X",                "VI M_%d S M_%d",
      "F_%d M_%d M_%d M_%d M_%d M_%d", "Z",                   "M_%d C : %d",
  };
  const size_t nbFormes = std::size(formes);
  std::vector<std::string> lignes;
  lignes.reserve(nbLignes);
  // A linear congruential generator with a fixed seed, so the file is identical on every run.
  // tire(n) returns a value from 1 to n, taken from the bits above bit 16.
  uint32_t graine = 12345;
  const auto tire = [&](uint32_t n) {
    graine = graine * 1103515245u + 12345u;
    return 1 + (graine >> 16) % n;
  };
  char tampon[160];
  while (lignes.size() < nbLignes) {
    // Positions 0, 500, 1000 and so on open a section, and 499, 999 and so on close it. So 10 000
    // lines make 20 sections of 498 orders each.
    if (lignes.size() % 500 == 0) {
      std::snprintf(tampon, sizeof tampon, "@Begin Player %02u", tire(32));
      lignes.emplace_back(tampon);
      continue;
    }
    if (lignes.size() % 500 == 499) {
      lignes.emplace_back("@End");
      continue;
    }
    const char* forme = formes[tire(static_cast<uint32_t>(nbFormes)) - 1];
    // tampon holds 160 characters; snprintf truncates anything longer.
    std::snprintf(tampon, sizeof tampon, forme, tire(1024), tire(200), tire(1024), tire(1024), tire(1024),
                  tire(1024));
    lignes.emplace_back(tampon);
  }
  return lignes;
}

const std::vector<std::string>& Lignes() {
  static const std::vector<std::string> lignes = FichierOrdres(10000);
  return lignes;
}

void BM_Traite(benchmark::State& etat, bool avecEtat) {
  const auto& lignes = Lignes();
  auto d = std::make_unique<TOrbData>();
  // A state of 1000 worlds, 1000 fleets and 20 players, with treasures 1 to 150 each placed on the
  // world of the same number.
  d->Par.NbMonde = 1000;
  d->Par.NbFlotte = 1000;
  d->Par.NbJou = 20;
  for (int t = 1; t <= 150; ++t) d->T(t).Localisation = static_cast<uint16_t>(t);
  // Without a state the analyser gets nullptr, so the two captures compare checking with and
  // without game data.
  const TOrbOrdres analyseur(avecEtat ? d.get() : nullptr);
  TOrdre o;
  for (auto _ : etat) {
    // jn is passed on from line to line within a pass. Resetting it on each pass makes every
    // iteration parse from the same start.
    int32_t jn = 0;
    int valides = 0;
    for (const auto& l : lignes) {
      analyseur.Traite(l, o, jn);
      // Counts the lines whose type falls from 0 up to, but not including, TypeOrdreInvalide.
      valides += o.TypeO >= 0 && o.TypeO < TypeOrdreInvalide;
    }
    benchmark::DoNotOptimize(valides);
  }
  etat.SetItemsProcessed(static_cast<int64_t>(etat.iterations() * lignes.size()));
}
BENCHMARK_CAPTURE(BM_Traite, sans_etat, false);
BENCHMARK_CAPTURE(BM_Traite, avec_etat, true);

void BM_ParseOrdre(benchmark::State& etat) {
  const auto& lignes = Lignes();
  TOrdre o;
  for (auto _ : etat) {
    for (const auto& l : lignes) {
      // The static parser, called with no analyser and no state.
      TOrbOrdres::ParseOrdre(l, o);
      benchmark::DoNotOptimize(o.O[1]);
    }
  }
  etat.SetItemsProcessed(static_cast<int64_t>(etat.iterations() * lignes.size()));
}
BENCHMARK(BM_ParseOrdre);

void BM_OrdreChSimple(benchmark::State& etat) {
  std::vector<TOrdre> ordres;
  const TOrbOrdres analyseur;
  int32_t jn = 0;
  // The orders are parsed once, without a state, before timing, so only the conversion to a simple
  // string is measured.
  for (const auto& l : Lignes()) {
    ordres.emplace_back();
    analyseur.Traite(l, ordres.back(), jn);
  }
  for (auto _ : etat)
    for (const auto& o : ordres) benchmark::DoNotOptimize(TOrbOrdres::OrdreChSimple(o));
  etat.SetItemsProcessed(static_cast<int64_t>(etat.iterations() * ordres.size()));
}
BENCHMARK(BM_OrdreChSimple);

}  // namespace

BENCHMARK_MAIN();
