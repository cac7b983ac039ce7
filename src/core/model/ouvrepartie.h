#pragma once
// The one way the programs open a game: a player data file or an archive.
#include <memory>
#include <string>

#include "model/orbdata.h"

namespace orb {

// The state read from Fichier. Any failure
// raises EOrbErreur with the French message shown to the user; the caller
// never sees a half-read state.
std::unique_ptr<TOrbData> OuvrePartie(const std::string& Fichier);

}  // namespace orb
