// Writing a full-size game as an archive and as one player's view, against
// the bare INI tokenising of the same files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/aleatoire.h"
#include "model/encodage.h"
#include "model/inimem.h"
#include "model/orbdata.h"

using namespace orb;

namespace {

constexpr int Joueur = 5;

// 32 players, 1024 worlds of 8 links, 1024 fleets with traces, 200 treasures.
std::unique_ptr<TOrbData> PartiePleine() {
  auto d = std::make_unique<TOrbData>();
  // A fixed seed, so every run builds the same state and the timings compare.
  TAleatoire a(2024);
  d->SetNomPartie("BENCH");
  d->FTour = 12;
  d->FTypeFicDonnees = tfd_ORK;
  d->Par.NbJou = MaxJou;
  d->Par.NbMonde = MaxMonde;
  d->Par.NbFlotte = MaxFlotte;
  // A 32 by 32 grid, filled row by row below: world 1 sits at (1,1), world 33 at (1,2) and world
  // 1024 at (32,32).
  d->FMap.LongX = d->FMap.LongY = 32;
  d->Seed = 99;
  d->SetNomArbitre("Arbitre");
  for (int t = 1; t <= NbTechno; ++t)
    for (int c = 1; c <= NbClasses; ++c) d->Par.TechClasse[t][c] = static_cast<uint8_t>(8 + a.Random(5));
  for (int j = 1; j <= MaxJou; ++j) {
    TJoueur& p = d->jou(j);
    p.Pseudo = "Joueur numéro " + std::to_string(j);
    p.Nom = "Nom " + std::to_string(j);
    p.Email.Add("joueur" + std::to_string(j) + "@example.org");
    p.Equipe.Add(std::to_string(j));
    p.Equipe.Add(std::to_string((j % MaxJou) + 1));
    p.Classe = static_cast<uint16_t>(1 + (j - 1) % NbClasses);
    // Homes are spaced 32 worlds apart: player 1 on world 32, player 32 on world 1024.
    p.Md = static_cast<uint16_t>(j * 32);
    for (int t = 1; t <= NbTechno; ++t) {
      p.Techno(t) = static_cast<uint64_t>(1 + a.Random(6));
      p.TechnoReste(t) = static_cast<uint64_t>(a.Random(20));
    }
    p.CA = static_cast<uint16_t>(CapaciteAttaque(static_cast<int64_t>(p.ATT)));
    p.CD = static_cast<uint16_t>(CapaciteDefense(static_cast<int64_t>(p.DEF)));
    p.Score = a.Random(2000);
    for (int q = 1; q <= NbStats; ++q) {
      p.Espions[q] = static_cast<uint64_t>(a.Random(3));
      p.StatsPremier[q] = a.Random(5000);
      p.StatsDernier[q] = a.Random(50);
      p.StatsMoyenne[q] = a.Random(500);
      for (int i = 1; i <= MaxJou; ++i) {
        p.Stats[i][q] = a.Random(3000);
        p.StatsClassementRang[i][q] = 1 + a.Random(MaxJou);
      }
    }
    // A category gets a value only when Random(3) returns 0; otherwise it stays zero.
    for (int k = 1; k <= NbCategoriesScore; ++k) d->Par2.DetailScores[j][k] = a.Random(3) ? 0 : a.Random(100);
    d->Par.ConNom[j] = static_cast<int32_t>(0xFFFFFFFFu);
    for (int k = 1; k <= MaxJou; ++k)
      if (a.Random(4) == 0) d->MetEnContact(j, k);
    d->Par.Allie[j] = static_cast<int32_t>(a.Random(0x7fffffff));
  }
  for (int m = 1; m <= MaxMonde; ++m) {
    TMonde& w = d->M(m);
    for (int k = 1; k <= MaxConnect; ++k) {
      // Link k of world m leads to (m-1+37k) mod MaxMonde + 1. For world 1 that is 38, then 75;
      // for world 1000, link 1 wraps round to 13.
      int c = (m - 1 + k * 37) % MaxMonde + 1;
      d->AjouteConnexion({m, c}, false);
    }
    w.X = static_cast<uint8_t>(1 + (m - 1) % 32);
    w.Y = static_cast<uint8_t>(1 + (m - 1) / 32);
    w.Proprio = static_cast<uint16_t>(a.Random(MaxJou + 1));
    w.Ind = static_cast<uint16_t>(a.Random(80));
    w.Pop = static_cast<uint16_t>(a.Random(120));
    w.MaxPop = static_cast<uint16_t>(w.Pop + a.Random(50));
    w.PlusMP = static_cast<uint8_t>(a.Random(6));
    w.MP = static_cast<uint16_t>(a.Random(40));
    w.VI = static_cast<uint16_t>(a.Random(10));
    w.VP = static_cast<uint16_t>(a.Random(10));
    w.Duree = static_cast<uint8_t>(a.Random(12));
    w.PotExplo = a.Random(3) ? 0 : a.Random(60);
    // Only one randomly chosen player gets a possession count on each world.
    w.Possession[1 + a.Random(MaxJou)] = a.Random(12);
    w.PremierProprio = w.Proprio;
    // The former owner is set equal to the current one, so the world shows no change of owner.
    d->ME(m).AncienProprio = w.Proprio;
    d->ME(m).IndLibre = static_cast<uint16_t>(a.Random(20));
    d->ME(m).PopLibre = w.Pop;
    // Only every seventh world gets a name, so both named and unnamed worlds are written.
    if (m % 7 == 0) d->SetNomMondes(m, "Monde " + std::to_string(m));
    for (int j = 1; j <= MaxJou; ++j) {
      // Knowledge and sight are per-world bitmasks with one bit per player, each bit set at
      // random.
      if (a.Random(4) == 0) d->Evt.Connu[m] |= BitJou(j);
      if (a.Random(6) == 0) d->Par2.AVuConnect[m] |= BitJou(j);
      if (a.Random(6) == 0) d->Par2.AVuCoord[m] |= BitJou(j);
    }
  }
  for (int f = 1; f <= MaxFlotte; ++f) {
    TFlotte& fl = d->F(f);
    fl.Localisation = static_cast<uint16_t>(1 + a.Random(MaxMonde));
    fl.Proprio = static_cast<uint8_t>(1 + a.Random(MaxJou));
    fl.NbVC = static_cast<uint16_t>(a.Random(30));
    fl.NbVT = static_cast<uint16_t>(a.Random(10));
    fl.MP = static_cast<uint16_t>(a.Random(20));
    fl.N = static_cast<uint16_t>(a.Random(5));
    d->FE(f).AncienProprio = fl.Proprio;
    // Roughly half the fleets get exclusive order 7, and only those get a three-step route.
    d->FE(f).OrdrExcl = static_cast<uint16_t>(a.Random(2) ? 7 : 0);
    if (d->FE(f).OrdrExcl == 7) {
      int m = fl.Localisation;
      for (int k = 1; k <= 3; ++k) {
        d->FE(f).Chemin[k] = static_cast<uint16_t>(m);
        // The route starts at the fleet's location and then follows a random link of the world
        // just reached.
        m = d->M(m).Connect[1 + a.Random(MaxConnect)];
      }
    }
  }
  for (int t = 1; t <= MaxTresor; ++t) {
    d->T(t).Proprio = static_cast<uint16_t>(a.Random(MaxJou + 1));
    // Every fifth treasure gets status 1; the rest get 0.
    d->T(t).Statut = static_cast<uint16_t>(t % 5 == 0);
    d->T(t).Localisation = static_cast<uint16_t>(1 + a.Random(MaxMonde));
  }
  // Called after every treasure has its owner and location set.
  d->UpdateTresors();
  return d;
}

struct Contexte {
  // Both texts are built once, outside any timing, and converted to Windows-1252 so the tokenisers
  // see the bytes of a written file.
  Contexte() : Etat(PartiePleine()) {
    std::string modele = (std::filesystem::temp_directory_path() / "orbbench-XXXXXX").string();
    if (!mkdtemp(modele.data())) std::abort();
    Dossier = modele;
    // Player 0 gives the archive; Joueur gives that player's view.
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
  // The throughput is the number of iterations times the byte length of the file.
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(octets.size()));
}

void BM_TokeniseArchive(benchmark::State& st) { Tokenise(st, Ctx().Archive); }
void BM_TokeniseVueJoueur(benchmark::State& st) { Tokenise(st, Ctx().Vue); }

void Texte(benchmark::State& st, int noJou) {
  // Times only building the text: no encoding conversion and no disk write.
  for (auto _ : st) benchmark::DoNotOptimize(Ctx().Etat->TexteORX(noJou));
}
void BM_TexteArchive(benchmark::State& st) { Texte(st, 0); }
void BM_TexteVueJoueur(benchmark::State& st) { Texte(st, Joueur); }

void Sauve(benchmark::State& st, int noJou) {
  Contexte& c = Ctx();
  // Each pass writes into the shared folder under the name SauveEnORX picks, overwriting the
  // previous pass.
  for (auto _ : st) benchmark::DoNotOptimize(c.Etat->SauveEnORX(noJou, c.Dossier));
  // Reports the size of the setup's Windows-1252 text, not the size measured from the written
  // file.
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
