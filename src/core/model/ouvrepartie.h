#pragma once
// The one way the programs open a game: a player data file or an archive.
#include <memory>
#include <string>

#include "model/orbdata.h"

namespace orb {

// The message of a file whose extension is neither ".ORX" nor ".ORK".
inline constexpr const char* MessageTypeInconnu = "Type de fichier inconnu";

// The state read from Fichier (".ORX" or ".ORK", in any case; the file's
// name is found whatever its case). Any failure - unknown type, missing
// file, a folder, unreadable file, bad content - raises EOrbErreur with the
// French message shown to the user; the caller never sees a half-read state.
std::unique_ptr<TOrbData> OuvrePartie(const std::string& Fichier);

}  // namespace orb
