#pragma once
// Game files are 8-bit Windows-1252 text; the program works in UTF-8.
#include <string>
#include <string_view>

namespace orb {

// Bytes of a file to UTF-8: after a UTF-8 byte-order mark the valid
// characters are kept and any other byte is read as Windows-1252; a file
// without the mark is kept as it is when it is valid UTF-8, and read as
// Windows-1252 throughout otherwise.
std::string TexteFichierVersUtf8(std::string_view octets);
// Whether every byte of s belongs to a valid UTF-8 character (ASCII included).
bool EstUtf8Valide(std::string_view s);
std::string Cp1252VersUtf8(std::string_view octets);
// Characters without a Windows-1252 form become "?".
std::string Utf8VersCp1252(std::string_view texte);

// Bytes of the valid UTF-8 character at s[i]; 0 when none starts there.
size_t LongueurUtf8(std::string_view s, size_t i);

// Whether a C1 control character (U+0080..U+009F, two bytes) starts at s[i].
bool EstC1(std::string_view s, size_t i);
// Shown in place of a control character: one character wide, like the one it stands for.
inline constexpr const char* CaractereRemplacement = "\uFFFD";
// Control characters (but line end and tab) that a name read from a file may
// hold: written raw they could drive the player's terminal.
bool ContientControle(std::string_view s);
std::string ControlesVisibles(std::string_view s);
// Text from outside that may not be UTF-8 (a server's answer), made fit for
// the terminal: each byte that starts no valid character and each control
// character becomes the replacement character.
std::string Utf8Affichable(std::string_view s);
// Each control character (as ContientControle sees them) becomes one blank.
void BlanchitControles(std::string& s);

// At most the first n characters of s, "…" marking a cut, control characters
// made visible: outside text quoted in a message.
std::string Extrait(std::string_view s, int n = 60);
// The longest start of s of at most `octets` bytes that does not split a character.
std::string CoupeUtf8(std::string_view s, size_t octets);

}  // namespace orb
