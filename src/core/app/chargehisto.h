#pragma once
// The history of earlier turns read apart from the open state, so that a
// window can read it on another thread and hand it over when it is complete.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/orbdata.h"

namespace orb {

struct TTourHisto {
  int Tour = 0;
  std::string Fichier;
  std::unique_ptr<TOrbData> Etat;  // empty until read
  bool Illisible = false;          // the read failed
};

// The earlier turns whose file exists and which the state has neither loaded
// nor found unreadable yet, from the latest down to turn 0. Touches only the
// file system and `d`'s names.
std::vector<TTourHisto> ToursHistoAbsents(const TOrbData& d);

// Reads the states of `tours`, reporting (done, total) after each one, and
// stops early when `arret` is set. A file that cannot be read is left out, as
// a missing one would be; the messages of such files are returned.
std::vector<std::string> LitToursHisto(std::vector<TTourHisto>& tours, const std::atomic<bool>& arret,
                                       const std::function<void(int, int)>& progres = {});

// Hands the states read to `d`, marks the turns that could not be read so
// that nothing reads them again, and fills its derived per-world tables.
void AdopteHisto(TOrbData& d, std::vector<TTourHisto>&& tours);

}  // namespace orb
