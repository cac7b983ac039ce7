// A full redraw of the map of the full-size galaxy (1024 worlds of 8 one-way
// links, so every link carries its direction marks) in a 1280 x 800 map
// panel, at the smallest and the largest world size, economic mode, with the
// searched world, the reachable worlds (3 moves) and a route overlay on.
// Beside it, one fill of the same image: the floor any redraw pays.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "commun/etatcomplet.h"
#include "dessinplan.h"
#include "map/vueplan.h"

using namespace orb;

namespace {

constexpr int Largeur = 1280, Hauteur = 800;

struct TScene {
  std::unique_ptr<TOrbDataPlan> D = std::make_unique<TOrbDataPlan>();
  TVuePlan V;
  TCouleursJoueurs C;
  TOptionsDessin O;
};

TScene Scene(int T, bool transparence) {
  TScene s;
  orbbench::EtatComplet()->AssignTo(*s.D);
  s.D->SetNoJou(1);
  s.D->RempliInfoSupORX();
  s.V.SetTailleMonde(T);
  s.V.Affichage = ta_Economique;
  s.V.Redimensionne(*s.D, Largeur, Hauteur);
  s.V.Init(*s.D);
  s.V.Redimensionne(*s.D, Largeur, Hauteur);
  const int md = s.D->MDep();
  s.V.ChercheMonde(*s.D, md);
  s.V.ListMdesCourRech = RechercheCouronne(*s.D, md, 3);
  TChemin ch;
  int m = md;
  for (int i = 0; i < TChemin::MaxMondes; ++i) {
    ch.Add(m);
    m = s.D->M(m).Connect[1];
  }
  s.V.Chemin = ch;
  s.O.Transparence = transparence;
  return s;
}

void BM_Redessin(benchmark::State& state) {
  const TScene s = Scene(static_cast<int>(state.range(0)), state.range(1) != 0);
  QImage image(Largeur, Hauteur, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&image);
    DessinePlan(p, *s.D, s.V, s.C, s.O, image.rect());
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
// Smallest (5) and largest (200) world size; blended overlays, then outlined.
BENCHMARK(BM_Redessin)->ArgsProduct({{5, 200}, {1, 0}})->Unit(benchmark::kMillisecond);

void BM_Remplissage(benchmark::State& state) {
  QImage image(Largeur, Hauteur, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::black);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_Remplissage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Fonts need a GUI application; no display is needed.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
