/*
 * Loads the history of earlier turns in three calls meant to run in order. ToursHistoAbsents lists
 * the turn files still to read; LitToursHisto opens them, possibly on another thread, can be
 * stopped through the flag, and collects error messages; AdopteHisto moves the results into the
 * state and rebuilds its derived tables. Only the first and last calls use the state.
 */
#include "app/chargehisto.h"

#include <algorithm>

#include "model/orbdata.h"
#include "model/orberreur.h"
#include "model/ouvrepartie.h"

namespace orb {

std::vector<TTourHisto> ToursHistoAbsents(const TOrbData& d) {
  std::vector<TTourHisto> tours;
  // Starts at the turn before the current one, capped at MaxTourHisto so t stays inside the
  // history table; a state at turn 0 gives t = -1 and an empty list.
  for (int t = std::min(d.Tour() - 1, MaxTourHisto); t >= 0; --t) {
    // Turns already loaded or already marked unreadable are skipped, so nothing is read twice.
    if (d.FDataHisto[t] || d.FDataHisto.Illisible(t)) continue;
    std::string nom = d.GetNomFicHisto(t);
    if (!nom.empty()) tours.push_back({t, std::move(nom), nullptr});
  }
  return tours;
}

std::vector<std::string> LitToursHisto(std::vector<TTourHisto>& tours, const std::atomic<bool>& arret,
                                       const std::function<void(int, int)>& progres) {
  std::vector<std::string> erreurs;
  const int total = static_cast<int>(tours.size());
  // The stop flag is checked before each file, so a stop takes effect once the file being read is
  // finished.
  for (int i = 0; i < total && !arret.load(std::memory_order_relaxed); ++i) {
    TTourHisto& t = tours[static_cast<size_t>(i)];
    try {
      t.Etat = OuvrePartie(t.Fichier);
    } catch (const EOrbErreur& e) {
      // Only EOrbErreur is caught; the entry keeps an empty Etat and is flagged so that
      // AdopteHisto can mark the turn.
      t.Illisible = true;
      erreurs.push_back(e.what());
    }
    // Called after every file, read or not, e.g. (3, 10) after the third of ten.
    if (progres) progres(i + 1, total);
  }
  return erreurs;
}

void AdopteHisto(TOrbData& d, std::vector<TTourHisto>&& tours) {
  for (TTourHisto& t : tours) {
    // Each entry is checked again against d: turns out of range, not before the current turn, or
    // already filled are dropped, and an existing state is never replaced.
    if (t.Tour < 0 || t.Tour > MaxTourHisto || t.Tour >= d.Tour() || d.FDataHisto[t.Tour]) continue;
    if (t.Etat)
      d.FDataHisto[t.Tour] = std::move(t.Etat);
    else if (t.Illisible)
      // Otherwise the tables below would read the damaged file again, on the caller's thread.
      d.FDataHisto.MarqueIllisible(t.Tour);
  }
  // Rebuilt once, after every entry has been handed over.
  d.RempliInfoSupORX();
}

}  // namespace orb
