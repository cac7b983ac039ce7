// Opening a player file of the full-size game with 30 earlier turns beside
// it: until the main window is usable, and until the history is complete.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <filesystem>

#include "commun/etatcomplet.h"
#include "orbwin.h"

namespace {

using namespace orbbench;

// Turns 0..30 of player 1, all made from the full-size state.
struct TPartieBench {
  // The turn files live in this temporary directory, which is removed when the static object is
  // destroyed at exit.
  QTemporaryDir Dossier;
  std::string Fichier;
  TPartieBench() {
    auto d = EtatComplet();
    // t runs from 0 to 30, giving 31 files. Only the last one is opened, and the other 30 serve as
    // its history.
    for (int t = 0; t <= 30; ++t) {
      d->FTour = t;
      char nom[32];
      // %.2d pads the turn to two digits, so t=7 gives "BENCH0107.ORX".
      std::snprintf(nom, sizeof nom, "BENCH01%.2d.ORX", t);
      const std::string chemin = d->SauveEnORX(1, Dossier.path().toStdString(), nom);
      if (t == 30) Fichier = chemin;
    }
  }
};

TPartieBench& Partie() {
  // The game is built once, at the first call. main calls it before the runs, so this cost is
  // never timed.
  static TPartieBench p;
  return p;
}

std::unique_ptr<TOrbWin> Fenetre() {
  auto f = std::make_unique<TOrbWin>(Partie().Dossier.filePath("config/ORBUTIL.INI").toStdString(), nullptr, true);
  f->resize(1280, 800);
  f->show();
  return f;
}

void AttendHistoire(TOrbWin& f) {
  // The function returns at once when no history is loading; otherwise it spins a local loop until
  // HistoireChargee fires.
  if (!f.HistoireEnCours()) return;
  QEventLoop boucle;
  QObject::connect(&f, &TOrbWin::HistoireChargee, &boucle, &QEventLoop::quit);
  boucle.exec();
}

void BM_FenetreUtilisable(benchmark::State& state) {
  const QString fichier = QString::fromStdString(Partie().Fichier);
  for (auto _ : state) {
    auto f = Fenetre();
    if (!f->OuvreFichier(fichier)) state.SkipWithError("ouverture refusée");
    // One event round is timed, and the "usable" span ends here.
    QApplication::processEvents();
    // The history wait and window teardown stay untimed, so the next iteration does not overlap a
    // background load.
    state.PauseTiming();
    AttendHistoire(*f);
    f.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FenetreUtilisable)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_HistoriqueComplet(benchmark::State& state) {
  const QString fichier = QString::fromStdString(Partie().Fichier);
  for (auto _ : state) {
    auto f = Fenetre();
    if (!f->OuvreFichier(fichier)) state.SkipWithError("ouverture refusée");
    AttendHistoire(*f);
    // A null first history entry after the wait counts as an incomplete history.
    if (!f->Data()->FDataHisto[0]) state.SkipWithError("historique incomplet");
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HistoriqueComplet)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
  // The platform defaults to offscreen unless the caller has set one, so the runs need no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Partie();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
