// The check of a player's 3 000 order lines on the full-size game, against
// the parsing of the same lines alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/verifordres.h"
#include "commun/etatcomplet.h"
#include "orders/orbordres.h"

namespace {

using namespace orb;

constexpr int Joueur = 1;

const TOrbData& Etat() {
  static const std::unique_ptr<TOrbData> d = [] {
    auto e = orbbench::EtatComplet();
    e->SetNoJou(Joueur);
    e->FTypeFicDonnees = tfd_ORX;
    e->EvalDEP = 3;
    return e;
  }();
  return *d;
}

// A player's turn as the editor holds it: world blocks with their markers and
// report lines, orders of every kind on his worlds and fleets, mistakes,
// acknowledged lines and marker lines.
std::vector<std::string> LignesJoueur(size_t nbLignes) {
  const TOrbData& d = Etat();
  std::vector<int> mondes, flottes;
  for (int m = 1; m <= MaxMonde; ++m)
    if (d.M(m).Proprio == Joueur) mondes.push_back(m);
  for (int f = 1; f <= MaxFlotte; ++f)
    if (d.F(f).Proprio == Joueur) flottes.push_back(f);
  static const char* const formes[] = {
      "M_%1$d C %3$d VI",          "M_%1$d C %3$d I",           "M_%1$d C %3$d VC F_%2$d",
      "F_%2$d M_%4$d",             "F_%2$d MM %4$d %5$d",       "F_%2$d T %3$d VC F_%6$d",
      "M_%1$d C %3$d E CM",        "M_%1$d C %3$d DEP",         "VI M_%1$d S M_%4$d",
      "F_%2$d * F_%6$d",           "M_%1$d E %3$d P M_%4$d",    "F_%2$d C MP",
      "M_%1$d T %3$d VI VP",       "F_%2$d D %3$d MP ; retour", "F_%2$d C : 2",
      "M_%1$d C %3$d X",           "F_%2$d M_%4$d ;@OK@",       "T_%3$d F_%2$d",
      "VP M_%1$d * F_%6$d",        "M_%1$d C %3$d E 4",
  };
  std::vector<std::string> lignes;
  uint32_t graine = 777;
  const auto tire = [&](uint32_t n) {
    graine = graine * 1103515245u + 12345u;
    return (graine >> 16) % n;
  };
  char tampon[200];
  size_t k = 0;
  while (lignes.size() < nbLignes) {
    if (lignes.size() % 12 == 0) {
      const int m = mondes[(k++) % mondes.size()];
      lignes.emplace_back();
      std::snprintf(tampon, sizeof tampon, "; Monde %d (@M_%d@)", m, m);
      lignes.emplace_back(tampon);
      lignes.emplace_back("; M_" + std::to_string(m) + "  (1,2,3) \"Joueur\" [I=12] P=40(60) MP=3");
      continue;
    }
    if (lignes.size() % 50 == 7) {
      std::snprintf(tampon, sizeof tampon, ";F_%d @RIEN@", flottes[tire(static_cast<uint32_t>(flottes.size()))]);
      lignes.emplace_back(tampon);
      continue;
    }
    const int m = mondes[tire(static_cast<uint32_t>(mondes.size()))];
    const int f = flottes[tire(static_cast<uint32_t>(flottes.size()))];
    const int voisin = d.M(m).Connect[1 + tire(MaxConnect)];
    const int loin = d.M(voisin).Connect[1 + tire(MaxConnect)];
    std::snprintf(tampon, sizeof tampon, formes[tire(std::size(formes))], m, f, 1 + static_cast<int>(tire(9)),
                  voisin, loin, 1 + static_cast<int>(tire(MaxFlotte)));
    lignes.emplace_back(tampon);
  }
  return lignes;
}

const std::vector<std::string>& Lignes() {
  static const std::vector<std::string> l = LignesJoueur(3000);
  return l;
}

void BM_Verification(benchmark::State& etat) {
  const auto& lignes = Lignes();
  TVerifOrdres verif(Etat());
  size_t constats = 0;
  for (auto _ : etat) {
    const auto r = verif.Verifie(lignes);
    constats = r.size();
    benchmark::DoNotOptimize(r.data());
  }
  etat.counters["constats"] = static_cast<double>(constats);
  etat.SetItemsProcessed(static_cast<int64_t>(etat.iterations() * lignes.size()));
}
BENCHMARK(BM_Verification)->Unit(benchmark::kMicrosecond);

// F8 in the desktop program: the whole turn evaluated on a copy with the same
// lines, and the player's report of it; it runs while the window waits.
void BM_Simulation(benchmark::State& etat) {
  const auto& lignes = Lignes();
  size_t crLignes = 0;
  for (auto _ : etat) {
    const auto r = SimuleEvaluation(Etat(), lignes, EtapeStopSimulation);
    crLignes = r.CompteRendu.size();
    benchmark::DoNotOptimize(r.Etat.get());
  }
  etat.counters["lignes_cr"] = static_cast<double>(crLignes);
}
BENCHMARK(BM_Simulation)->Unit(benchmark::kMillisecond);

// The parser alone on the same lines, with the same state for its range checks.
void BM_AnalyseSeule(benchmark::State& etat) {
  const auto& lignes = Lignes();
  const TOrbOrdres analyseur(&Etat());
  TOrdre o;
  for (auto _ : etat) {
    int valides = 0;
    for (const auto& l : lignes) {
      int32_t jn = Joueur;
      analyseur.Traite(l, o, jn);
      valides += o.TypeO >= 0 && o.TypeO < TypeOrdreInvalide;
    }
    benchmark::DoNotOptimize(valides);
  }
  etat.SetItemsProcessed(static_cast<int64_t>(etat.iterations() * lignes.size()));
}
BENCHMARK(BM_AnalyseSeule)->Unit(benchmark::kMicrosecond);

// The two readings that the check makes of each order line, the parse and
// the word split, without the checks: the floor of the verification's cost.
void BM_AnalyseEtMots(benchmark::State& etat) {
  const auto& lignes = Lignes();
  const TOrbOrdres analyseur(&Etat());
  TOrdre o;
  TMotsLigne mots;
  for (auto _ : etat) {
    int valides = 0;
    for (const auto& l : lignes) {
      int32_t jn = Joueur;
      analyseur.Traite(l, o, jn);
      TOrbOrdres::DecoupeMots(l, mots);
      valides += o.TypeO >= 0 && o.TypeO < TypeOrdreInvalide && mots.Nb > 0;
    }
    benchmark::DoNotOptimize(valides);
  }
  etat.SetItemsProcessed(static_cast<int64_t>(etat.iterations() * lignes.size()));
}
BENCHMARK(BM_AnalyseEtMots)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
