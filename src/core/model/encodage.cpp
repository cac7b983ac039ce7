#include "model/encodage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace orb {

namespace {

bool ToutAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// One conversion through iconv; invalid input is replaced, never fatal.
std::string Convertit(std::string_view entree, const char* de, const char* vers) {
  iconv_t cd = iconv_open(vers, de);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv indisponible");
  std::string sortie;
  sortie.resize(entree.size() * 4 + 16);
  char* in = const_cast<char*>(entree.data());
  size_t inLeft = entree.size();
  char* out = sortie.data();
  size_t outLeft = sortie.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      const size_t fait = static_cast<size_t>(out - sortie.data());
      sortie.resize(sortie.size() * 2);
      out = sortie.data() + fait;
      outLeft = sortie.size() - fait;
      continue;
    }
    // An unmappable or invalid byte: write "?" and skip the character.
    if (outLeft == 0) continue;
    *out++ = '?';
    --outLeft;
    size_t saut = 1;
    if (std::string_view(de) == "UTF-8") {
      const auto c = static_cast<unsigned char>(*in);
      saut = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (saut > inLeft) saut = inLeft;
    }
    in += saut;
    inLeft -= saut;
  }
  sortie.resize(static_cast<size_t>(out - sortie.data()));
  iconv_close(cd);
  return sortie;
}

}  // namespace

std::string Cp1252VersUtf8(std::string_view octets) {
  if (ToutAscii(octets)) return std::string(octets);
  return Convertit(octets, "CP1252", "UTF-8");
}

std::string Utf8VersCp1252(std::string_view texte) {
  // Written files are mostly ASCII: only the runs of other bytes go through
  // iconv. A run never splits a character, whose bytes are all above 0x7F.
  std::string r;
  r.reserve(texte.size());
  size_t i = 0;
  while (i < texte.size()) {
    size_t j = i;
    // Eight bytes at a time through the long ASCII stretches.
    while (j + 8 <= texte.size()) {
      uint64_t bloc;
      std::memcpy(&bloc, texte.data() + j, 8);
      if (bloc & 0x8080808080808080ull) break;
      j += 8;
    }
    while (j < texte.size() && static_cast<unsigned char>(texte[j]) < 0x80) ++j;
    r.append(texte.substr(i, j - i));
    if (j == texte.size()) break;
    size_t k = j;
    while (k < texte.size() && static_cast<unsigned char>(texte[k]) >= 0x80) ++k;
    r += Convertit(texte.substr(j, k - j), "UTF-8", "CP1252");
    i = k;
  }
  return r;
}

std::string TexteFichierVersUtf8(std::string_view octets) {
  if (octets.starts_with("\xEF\xBB\xBF")) return std::string(octets.substr(3));
  return Cp1252VersUtf8(octets);
}

}  // namespace orb
