// How the cost grows with the game: opening a player's game with 10, 30
// and 100 earlier turns beside it (the core functions the window calls, up
// to a usable window and up to the complete history), one referee turn
// from 8 to 32 players and 256 to 1024 worlds, and 100 self-play turns of
// the full-size game with every file and report written.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/arbitre.h"
#include "app/chargehisto.h"
#include "commun/etatcomplet.h"
#include "model/fichiers.h"
#include "model/ouvrepartie.h"
#include "report/compterendu.h"

using namespace orb;
namespace fs = std::filesystem;

namespace {

// A temporary folder removed with its content.
struct TDossier {
  std::string Chemin;
  TDossier() {
    std::string modele = (fs::temp_directory_path() / "orbbench-XXXXXX").string();
    if (!mkdtemp(modele.data())) std::abort();
    Chemin = modele;
  }
  ~TDossier() { fs::remove_all(Chemin); }
  TDossier(const TDossier&) = delete;
  TDossier& operator=(const TDossier&) = delete;
};

// ---- Opening a game with its history ----

// Player 1's data files of turns 0..nbTours, all made from the full-size
// state, as bench_ouverture lays them out; the last one is opened.
struct TPartieHisto {
  TDossier Dossier;
  std::string Fichier;
  explicit TPartieHisto(int nbTours) {
    auto d = orbbench::EtatComplet();
    for (int t = 0; t <= nbTours; ++t) {
      d->FTour = t;
      char nom[32];
      std::snprintf(nom, sizeof nom, "BENCH01%.2d.ORX", t);
      const std::string chemin = d->SauveEnORX(1, Dossier.Chemin, nom);
      if (t == nbTours) Fichier = chemin;
    }
  }
};

const TPartieHisto& PartieHisto(int nbTours) {
  static std::map<int, std::unique_ptr<TPartieHisto>> parties;
  auto& p = parties[nbTours];
  if (!p) p = std::make_unique<TPartieHisto>(nbTours);
  return *p;
}

// What the window does before it answers: the file read, the report made
// from the state (no referee's report lies beside it) and the earlier turns
// looked up for the reading thread.
std::unique_ptr<TOrbData> OuvreUtilisable(const std::string& fichier, std::vector<TTourHisto>& tours) {
  auto d = OuvrePartie(fichier);
  const std::string texte = TexteCompteRendu(*d, nullptr, d->NoJou());
  benchmark::DoNotOptimize(texte.data());
  tours = ToursHistoAbsents(*d);
  return d;
}

void BM_OuverturePartieUtilisable(benchmark::State& state) {
  const TPartieHisto& p = PartieHisto(static_cast<int>(state.range(0)));
  size_t nbTours = 0;
  for (auto _ : state) {
    std::vector<TTourHisto> tours;
    auto d = OuvreUtilisable(p.Fichier, tours);
    nbTours = tours.size();
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
  state.counters["tours_histo"] = static_cast<double>(nbTours);
}

void BM_OuverturePartieHistorique(benchmark::State& state) {
  const TPartieHisto& p = PartieHisto(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<TTourHisto> tours;
    auto d = OuvreUtilisable(p.Fichier, tours);
    const std::atomic<bool> arret{false};
    const auto erreurs = LitToursHisto(tours, arret);
    if (!erreurs.empty()) state.SkipWithError(erreurs.front().c_str());
    AdopteHisto(*d, std::move(tours));
    if (!d->FDataHisto[0]) state.SkipWithError("historique incomplet");
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
}

// ---- One referee turn by size ----

// The game of range(0) players and range(1) worlds played five turns, its
// archive alone in a folder.
struct TPartieArbitre {
  TDossier Dossier;
  TPartieArbitre(int nbJou, int nbMonde) {
    TOptionsNouvellePartie o;
    o.Nom = "BENCH";
    o.NbJou = nbJou;
    o.NbMonde = nbMonde;
    o.Graine = orbbench::GrainePartie;
    VerifieOptions(o);
    auto d = CreePartie(o);
    for (int k = 0; k < orbbench::ToursJoues; ++k) d = orbbench::TourAutomatique(*d);
    d->SauveEnORX(0, Dossier.Chemin, NomFichierArchive(d->NomPartie(), d->Tour()));
  }
};

const TPartieArbitre& PartieArbitre(int nbJou, int nbMonde) {
  static std::map<std::pair<int, int>, std::unique_ptr<TPartieArbitre>> parties;
  auto& p = parties[{nbJou, nbMonde}];
  if (!p) p = std::make_unique<TPartieArbitre>(nbJou, nbMonde);
  return *p;
}

void BM_TourArbitreTaille(benchmark::State& state) {
  const TPartieArbitre& p = PartieArbitre(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    const TResultatTour r = TourArbitre(p.Dossier.Chemin, orbbench::GrainePartie, true);
    // The folder as it was, so that every iteration plays the same turn.
    state.PauseTiming();
    for (const std::string& f : r.Fichiers) fs::remove(f);
    state.ResumeTiming();
  }
}

// ---- A whole self-play run ----

constexpr int ToursAutoJeu = 100;

void BM_AutoJeuCentTours(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto dossier = std::make_unique<TDossier>();
    {
      auto d = orbbench::PartieNeuve();
      // Past the last final turn the options take, so that the run is not cut.
      d->Par.TourFinal = 0;
      EcritNouvellePartie(*d, dossier->Chemin);
    }
    state.ResumeTiming();
    for (int t = 1; t <= ToursAutoJeu; ++t) {
      const TResultatTour r = TourArbitre(dossier->Chemin, orbbench::GrainePartie, true);
      if (r.Tour != t) state.SkipWithError("tour inattendu");
    }
    state.PauseTiming();
    dossier.reset();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_OuverturePartieUtilisable)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OuverturePartieHistorique)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TourArbitreTaille)
    ->ArgsProduct({{8, 16, 32}, {256, 512, 1024}})
    ->ArgNames({"joueurs", "mondes"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_AutoJeuCentTours)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
