#pragma once
// The full-size game of the benchmarks: 32 players, 1024 worlds, 1024 fleets
// and the 200 treasures, made by newgame and played 5 turns by the automatic
// players. Seeded, so the same state every time.
#include <memory>
#include <string>
#include <vector>

#include "app/arbitre.h"
#include "app/nouvellepartie.h"
#include "model/encodage.h"
#include "model/orbdata.h"

namespace orbbench {

using namespace orb;

inline constexpr uint32_t GrainePartie = 2024;
inline constexpr int ToursJoues = 5;

// The new game, before any turn.
inline std::unique_ptr<TOrbData> PartieNeuve() {
  TOptionsNouvellePartie o;
  o.Nom = "BENCH";
  o.NbJou = MaxJou;
  o.NbMonde = MaxMonde;
  o.Graine = GrainePartie;
  VerifieOptions(o);
  return CreePartie(o);
}

// One self-play turn played in memory, as the referee evaluates it.
inline std::unique_ptr<TOrbData> TourAutomatique(const TOrbData& d) {
  std::vector<TBilanJoueur> bilans;
  const std::vector<std::string> lignes = OrdresDuTour(d, ".", true, bilans);
  return EvalueTourArbitre(d, lignes, GraineDuTour(GrainePartie, d.Tour() + 1));
}

inline std::unique_ptr<TOrbData> EtatComplet() {
  auto d = PartieNeuve();
  for (int k = 0; k < ToursJoues; ++k) d = TourAutomatique(*d);
  return d;
}

// The same game as the bytes of an archive file (Windows-1252).
inline std::string TexteArchiveComplete() { return Utf8VersCp1252(EtatComplet()->TexteORX(0)); }

}  // namespace orbbench
