#pragma once
// A full-size game archive made in code: 32 players, 1024 worlds with 8
// connections each, 1024 fleets, 200 treasures. Same text every time.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "model/aleatoire.h"
#include "model/orbdata.h"
#include "model/orbutils.h"

namespace orbbench {

inline std::string TexteArchiveComplete() {
  using namespace orb;
  TAleatoire a(20261216u);
  auto r = [&](int n) { return a.Random(n); };
  auto joueurs = [&](int n) {
    std::string s;
    for (int k = 0; k < n; ++k) {
      if (k) s += ',';
      s += std::to_string(r(32) + 1);
    }
    return s;
  };
  std::string t;
  t.reserve(1 << 20);
  char b[512];
  t += "[GENERAL]\nNomPartie=BENCH\nTour=12\nTourFinal=60\nNomArbitre=Arbitre\n"
       "EmailArbitre=arbitre@example.org\nNoJoueur=0\nNbMondes=1024\nNbFlottes=1024\nNbJou=32\n"
       "TaillePlanX=64\nTaillePlanY=64\nAdresseSM=\nMds=5,9\nPasswordPartie=\nNbRotCode=0\n"
       "DateDebut=01/01/2026\nLock=0\nVersionSM=3\nAffichageScore=1\nTirIndustries=1\nSeed=42\n\n"
       "[TECHNO]\n";
  for (int k = 1; k <= NbTechno; ++k) {
    std::snprintf(b, sizeof b, "Max%s=\n%sClasse=10,12,10,12,10,12,8\n", NomsTechno[k], NomsTechno[k]);
    t += b;
  }
  for (int j = 1; j <= MaxJou; ++j) {
    std::snprintf(b, sizeof b,
                  "\n[J_%d]\nPseudo=Joueur%d\nNom=Nom du joueur %d\nEmail=j%d@example.org\nEquipe=%d\n"
                  "Md=%d\nScore=%d\nCoeq=0\nConNom=%s\nContact=%s\nAllies=%s\nChargeurs=%s\n",
                  j, j, j, j, j, j * 32, r(1000), joueurs(6).c_str(), joueurs(3).c_str(),
                  joueurs(2).c_str(), joueurs(2).c_str());
    t += b;
    std::snprintf(b, sizeof b,
                  "ChargeursPop=%s\nDechargeursPop=\nPilleurs=%s\nDetailScore=%d,%d,,%d,%d\n"
                  "Stat=,1,,2\nJ=%d,,,%d,%d,%d,%d,%d,%d,%d,,,%d,,,%d,%d,%d\n",
                  joueurs(1).c_str(), joueurs(1).c_str(), r(100), r(100), r(50), r(10), r(7) + 1,
                  r(8) + 1, r(8) + 1, r(8) + 1, r(8) + 1, r(5) + 1, r(5) + 1, r(30), r(20), 50 + r(30),
                  70 + r(30), r(1000));
    t += b;
  }
  for (int m = 1; m <= MaxMonde; ++m) {
    // Eight distinct neighbours in ascending order.
    int c[8];
    for (int k = 0; k < 8; ++k) c[k] = (m - 1 + (k + 1) * 97) % MaxMonde + 1;
    std::sort(c, c + 8);
    const int proprio = m % 3 == 0 ? r(32) + 1 : 0;
    std::snprintf(b, sizeof b,
                  "\n[M_%d]\nCoord=%d,%d\nC=%d,%d,%d,%d,%d,%d,%d,%d\nNom=Monde %d\n"
                  "M=%d,%d,%d,,%d,%d,%d,%d,,%d,%d,%d,%d,,,%d,%d,%d\nME=%d,,,,%d\n"
                  "Explo=%d,,%d,,1,,,%d\nConnu=%s\nAVuConnect=%s\nAVuCoord=%s\nStationMonde=%s\n"
                  "Possession=,,%d\n1erPr=%d\n",
                  m, (m - 1) % 64 + 1, (m - 1) / 64 * 4 + 1, c[0], c[1], c[2], c[3], c[4], c[5], c[6],
                  c[7], m, r(10), proprio, r(6) + 1, proprio, r(100), r(200), r(20), 100 + r(300),
                  r(80), r(30), r(30), proprio, r(50), r(100), r(3), r(5), r(4), r(3), r(100),
                  joueurs(4).c_str(), joueurs(2).c_str(), joueurs(3).c_str(), joueurs(1).c_str(),
                  r(10), proprio);
    t += b;
  }
  for (int f = 1; f <= MaxFlotte; ++f) {
    std::snprintf(b, sizeof b, "\n[F_%d]\nF=%d,%d,%d,%d,%d,,,%d,%d\nChemin=%d,%d\n", f, r(1024) + 1,
                  r(50), r(20), r(40), r(10), r(32) + 1, r(32) + 1, r(1024) + 1, r(1024) + 1);
    t += b;
  }
  for (int k = 1; k <= MaxTresor; ++k) {
    const bool surFlotte = k % 4 == 0;
    std::snprintf(b, sizeof b, "\n[T_%d]\nT=%d,%s,%d\nNom=%s\n", k, r(32) + 1, surFlotte ? "F" : "M",
                  r(1024) + 1, NomTresor(k).c_str());
    t += b;
  }
  return t;
}

inline std::unique_ptr<orb::TOrbData> EtatComplet() {
  auto d = std::make_unique<orb::TOrbData>();
  d->LectureTexteORX("BENCH12.ork", TexteArchiveComplete());
  return d;
}

}  // namespace orbbench
