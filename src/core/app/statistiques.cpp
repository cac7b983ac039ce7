/*
 * Builds per-turn, per-player figures from the states held in memory. StatistiquesHistorique fixes
 * the player list once from the open state. It then walks each loaded earlier turn, and the open
 * state last, appending one StatistiquesTour row per player. Lignes therefore runs by turn, then
 * by player, and Ligne finds a row in it by a linear scan.
 */
#include "app/statistiques.h"

#include <algorithm>

#include "model/orbdata.h"

namespace orb {

const char* const ColonnesStatsHisto[NbStatsHisto] = {"Score", "Mondes", "Population", "Industries", "Flottes"};
const char* const LibellesStatsHisto[NbStatsHisto] = {"Score", "Nombre de mondes", "Population", "Industries",
                                                      "Nombre de flottes"};

// Linear scan of every row. Returns nullptr when that turn or that player has no row, for instance
// a turn whose state was not loaded.
const TStatsJoueurTour* TStatsHistorique::Ligne(int tour, int joueur) const {
  for (const TStatsJoueurTour& l : Lignes)
    if (l.Tour == tour && l.Joueur == joueur) return &l;
  return nullptr;
}

TStatsJoueurTour StatistiquesTour(const TOrbData& etat, int viewer, int joueur) {
  TStatsJoueurTour l;
  l.Tour = etat.Tour();
  l.Joueur = joueur;
  int64_t mondes = 0, pop = 0, ind = 0, flottes = 0;
  // The min bounds the loop by the table size even when the state reports more worlds. A world
  // counts only if this player owns it and the viewer knows it in this state.
  for (int m = 1; m <= std::min<int>(etat.NbMonde(), MaxMonde); ++m) {
    const TMonde& w = etat.M(m);
    if (w.Proprio != joueur || !etat.GetConnu(m, viewer)) continue;
    ++mondes;
    pop += w.Pop;
    ind += w.Ind;
  }
  // A fleet counts only with a nonzero location. Fleets are not filtered by what the viewer knows,
  // only by what the state holds.
  for (int f = 1; f <= std::min<int>(etat.NbFlotte(), MaxFlotte); ++f)
    if (etat.F(f).Proprio == joueur && etat.F(f).Localisation != 0) ++flottes;
  // A player's file holds the others' pseudonyms, never their scores.
  if (viewer <= 0 || viewer == joueur) l.Valeurs[shScore] = etat.jou(joueur).Score;
  l.Valeurs[shMondes] = mondes;
  l.Valeurs[shPopulation] = pop;
  l.Valeurs[shIndustries] = ind;
  l.Valeurs[shFlottes] = flottes;
  return l;
}

std::vector<int> JoueursConnus(const TOrbData& d) {
  std::vector<int> joueurs;
  const int viewer = d.NoJou();
  for (int j = 1; j <= std::min<int>(d.NbJou(), MaxJou); ++j)
    if (viewer <= 0 || j == viewer || d.ConnuDeNom(viewer, j)) joueurs.push_back(j);
  return joueurs;
}

TStatsHistorique StatistiquesHistorique(const TOrbData& d) {
  TStatsHistorique s;
  s.TourCourant = d.Tour();
  const int viewer = d.NoJou();
  s.Joueurs = JoueursConnus(d);
  auto tour = [&](const TOrbData* etat) {
    if (!etat) return;
    s.Tours.push_back(etat->Tour());
    for (int j : s.Joueurs) s.Lignes.push_back(StatistiquesTour(*etat, viewer, j));
  };
  // Covers turns 0 up to the one before the current, capped at MaxTourHisto. A null from
  // EtatCharge makes the lambda skip that turn, so Tours may have gaps. The open state is appended
  // last, so its row comes after every loaded turn.
  for (int t = 0; t <= std::min(d.Tour() - 1, MaxTourHisto); ++t) tour(d.EtatCharge(t));
  tour(&d);
  return s;
}

}  // namespace orb
