#pragma once
// Files of a game folder. Game files come from Windows, so a name is found
// whatever the case of its letters; files are replaced whole, never half written.
#include <string>
#include <system_error>
#include <string_view>
#include <vector>

namespace orb {

// The existing file named `chemin`, its last component compared without
// regard to case (an exact match wins); "" when there is none.
std::string TrouveFichier(const std::string& chemin);

// Writes `octets` to a temporary file of the same folder, then renames it over
// `chemin`. Throws EOrbErreur when anything fails; the target is then untouched.
// A file written into the hidden folder of a lot of files (app/lotfichiers.h)
// is not flushed on its own: the lot flushes all its files at once before it
// moves any of them in.
void EcritFichierAtomique(const std::string& chemin, std::string_view octets);
// How the hidden folder of a lot of files is named.
inline constexpr std::string_view PrefixeDossierLot = ".orbutil-lot-";

// The lines of a text, their "\r\n", "\n" or lone "\r" ends removed (old
// Mac tools end lines with "\r" alone); no line after a final end.
std::vector<std::string> DecoupeLignes(std::string_view texte);
// The line starting at pos, its end left out; returns where the next one starts.
size_t LigneSuivante(std::string_view texte, size_t pos, std::string_view& ligne);

// The French text of a system error (errno value, or an error_code of the
// generic or system category): what the user is told after "… : ".
std::string MessageSysteme(int err);
std::string MessageSysteme(const std::error_code& ec);

// A game name as it may stand inside a file name: separators and control
// characters become "_", so a name read from a file cannot leave its folder.
std::string NomFichierSur(std::string_view nom);
// The file name (no folder) of the archive of a game at a turn.
std::string NomFichierArchive(std::string_view NomPartie, int Tour);

}  // namespace orb
