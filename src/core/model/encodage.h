#pragma once
// Game files are 8-bit Windows-1252 text; the program works in UTF-8.
#include <string>
#include <string_view>

namespace orb {

// Bytes of a file to UTF-8: a UTF-8 byte-order mark is dropped and the rest
// kept as it is; anything else is read as Windows-1252.
std::string TexteFichierVersUtf8(std::string_view octets);
std::string Cp1252VersUtf8(std::string_view octets);
// Characters without a Windows-1252 form become "?".
std::string Utf8VersCp1252(std::string_view texte);

}  // namespace orb
