// One turn of a full-size game evaluated as a simulation, against one plain
// copy of the same state: the evaluation makes three copies of its own.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "eval/orbeval.h"
#include "model/aleatoire.h"
#include "model/orbdata.h"

using namespace orb;

namespace {

// 32 players, 1024 worlds of 8 links, 1024 fleets, 200 treasures; one world
// in eight over its population limit.
std::unique_ptr<TOrbData> PartiePleine() {
  auto d = std::make_unique<TOrbData>();
  TAleatoire a(7);
  d->SetNomPartie("BENCH");
  d->FTour = 12;
  d->FTypeFicDonnees = tfd_ORK;
  d->Par.NbJou = MaxJou;
  d->Par.NbMonde = MaxMonde;
  d->Par.NbFlotte = MaxFlotte;
  d->Par.TourFinal = 40;
  d->Seed = 12345;
  for (int j = 1; j <= MaxJou; ++j) {
    TJoueur& p = d->jou(j);
    p.Pseudo = "Joueur " + std::to_string(j);
    p.Equipe.Add(std::to_string(j));
    if (j % 2 == 0) p.Equipe.Add(std::to_string(j - 1));
    p.Classe = static_cast<uint16_t>(1 + (j - 1) % NbClasses);
    p.Md = static_cast<uint16_t>(j * 32);
    p.Score = a.Random(2000);
    d->Par.ConNom[j] = static_cast<int32_t>(a.Random(0x7fffffff)) | 1;
  }
  for (int m = 1; m <= MaxMonde; ++m) {
    for (int k = 1; k <= MaxConnect; ++k) d->AjouteConnexion({m, (m - 1 + k * 37) % MaxMonde + 1}, false);
    TMonde& w = d->M(m);
    w.Proprio = static_cast<uint16_t>(1 + (m - 1) % MaxJou);
    w.Ind = static_cast<uint16_t>(a.Random(80));
    w.Pop = static_cast<uint16_t>(20 + a.Random(100));
    w.Conv = static_cast<uint16_t>(a.Random(w.Pop));
    w.ProprConv = static_cast<uint8_t>(1 + a.Random(MaxJou));
    w.MaxPop = static_cast<uint16_t>(m % 8 == 0 ? w.Pop - 15 : w.Pop + a.Random(50));
    w.Robot = static_cast<uint16_t>(a.Random(4) == 0 ? a.Random(30) : 0);
    w.PlusMP = static_cast<uint8_t>(a.Random(6));
    w.MP = static_cast<uint16_t>(a.Random(40));
    w.VI = static_cast<uint16_t>(5 + a.Random(10));
    w.VP = static_cast<uint16_t>(5 + a.Random(10));
    if (m % 97 == 0) d->SetTN(m, true);
    d->ME(m).IndLibre = static_cast<uint16_t>(a.Random(20));
    for (int j = 1; j <= MaxJou; ++j)
      if (a.Random(4) == 0) d->Evt.Connu[m] |= BitJou(j);
  }
  for (int f = 1; f <= MaxFlotte; ++f) {
    TFlotte& fl = d->F(f);
    fl.Localisation = static_cast<uint16_t>(f);
    fl.Proprio = static_cast<uint8_t>(1 + (f - 1) % MaxJou);
    fl.NbVC = static_cast<uint16_t>(5 + a.Random(30));
    fl.NbVT = static_cast<uint16_t>(a.Random(10));
    fl.N = static_cast<uint16_t>(a.Random(5));
    fl.C = static_cast<uint16_t>(a.Random(5));
  }
  for (int t = 1; t <= MaxTresor; ++t) {
    d->T(t).Statut = static_cast<uint16_t>(t % 5 == 0);
    d->T(t).Localisation = static_cast<uint16_t>(1 + a.Random(t % 5 == 0 ? MaxFlotte : MaxMonde));
  }
  return d;
}

// For every player: an automatic player, every kind of declaration, and
// probes from its worlds and fleets, some of them refused.
std::vector<std::string> OrdresPleins() {
  static const char* const declarations[] = {"A : ", "E : ", "C : ", "N : ", "CP : ", "NCP : ",
                                             "DP : ", "NDP : ", "PI : ", "NPI : ", "J : "};
  std::vector<std::string> l;
  for (int j = 1; j <= MaxJou; ++j) {
    l.push_back("@Begin Player " + std::string(j < 10 ? "0" : "") + std::to_string(j));
    l.push_back("BOT 2");
    for (int k = 1; k <= 3; ++k)
      for (const char* d : declarations) l.push_back(d + std::to_string((j + k * 5) % MaxJou + 1));
    l.push_back("Z " + std::to_string(j * 31));
    if (j % 4 == 0) l.push_back("Z");
    // Worlds j, j + 32, ... and fleets alike belong to player j.
    for (int n = 0; n < 8; ++n) {
      const int m = j + 32 * n;
      const int voisin = (m - 1 + 37) % MaxMonde + 1;
      l.push_back("F_" + std::to_string(m) + (n % 2 ? " P" : " G"));
      l.push_back("VI M_" + std::to_string(m) + " S M_" + std::to_string(voisin));
      l.push_back("VP M_" + std::to_string(m) + " S M_" + std::to_string(voisin));
      l.push_back("F_" + std::to_string(m) + " S M_" + std::to_string(voisin));
      l.push_back("F_" + std::to_string(m) + " S M_" + std::to_string(m % MaxMonde + 1));
    }
    l.push_back("@End");
  }
  return l;
}

const TOrbData& Etat() {
  static const std::unique_ptr<TOrbData> d = PartiePleine();
  return *d;
}

void BM_EvalueTour(benchmark::State& state) {
  const TOrbData& d = Etat();
  const std::vector<std::string> ordres = OrdresPleins();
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
}
BENCHMARK(BM_CopieAssignTo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
