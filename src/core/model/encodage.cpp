#include "model/encodage.h"

#include <algorithm>

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "model/orbutils.h"

namespace orb {

namespace {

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

// Game files are mostly ASCII: only the runs of other bytes go through iconv.
// A run never splits a character: in both encodings every byte of a
// non-ASCII character is above 0x7F.
std::string ConvertitParMorceaux(std::string_view texte, const char* de, const char* vers) {
  std::string r;
  r.reserve(texte.size() + texte.size() / 8);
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
    r += Convertit(texte.substr(j, k - j), de, vers);
    i = k;
  }
  return r;
}

}  // namespace

std::string Cp1252VersUtf8(std::string_view octets) { return ConvertitParMorceaux(octets, "CP1252", "UTF-8"); }

std::string Utf8VersCp1252(std::string_view texte) { return ConvertitParMorceaux(texte, "UTF-8", "CP1252"); }

size_t LongueurUtf8(std::string_view s, size_t i) {
  const auto o = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned c = o(i);
  if (c < 0x80) return 1;
  size_t n;
  unsigned min2 = 0x80, max2 = 0xBF;  // the second byte rules out overlong forms and surrogates
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) min2 = 0xA0;
    if (c == 0xED) max2 = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) min2 = 0x90;
    if (c == 0xF4) max2 = 0x8F;
  } else
    return 0;
  if (i + n > s.size()) return 0;
  if (o(i + 1) < min2 || o(i + 1) > max2) return 0;
  for (size_t k = 2; k < n; ++k)
    if ((o(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

bool EstUtf8Valide(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = LongueurUtf8(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string TexteFichierVersUtf8(std::string_view octets) {
  // Windows-1252 text is almost never valid UTF-8 once it holds accents, so a
  // file saved by a UTF-8 editor without the mark is recognised as such.
  if (!octets.starts_with("\xEF\xBB\xBF")) return EstUtf8Valide(octets) ? std::string(octets) : Cp1252VersUtf8(octets);
  octets.remove_prefix(3);
  // A file marked as UTF-8 but saved by an 8-bit editor: each byte that is
  // not part of a valid character is read as Windows-1252, as unmarked files are.
  std::string r;
  r.reserve(octets.size());
  size_t i = 0;
  while (i < octets.size()) {
    if (static_cast<unsigned char>(octets[i]) < 0x80) {
      r += octets[i++];
      continue;
    }
    const size_t n = LongueurUtf8(octets, i);
    if (n > 0) {
      r.append(octets.substr(i, n));
      i += n;
    } else {
      r += Cp1252VersUtf8(octets.substr(i, 1));
      ++i;
    }
  }
  return r;
}

bool EstC1(std::string_view s, size_t i) {
  return static_cast<unsigned char>(s[i]) == 0xC2 && i + 1 < s.size() &&
         static_cast<unsigned char>(s[i + 1]) >= 0x80 && static_cast<unsigned char>(s[i + 1]) <= 0x9F;
}

namespace {

// C0 controls but the line end and the tab, DEL, and the C1 controls: what a
// terminal may take as a command.
size_t LongueurControle(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) return 1;
  return EstC1(s, i) ? 2 : 0;
}

}  // namespace

bool ContientControle(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (LongueurControle(s, i)) return true;
  return false;
}

void BlanchitControles(std::string& s) {
  size_t o = 0;
  for (size_t i = 0; i < s.size();) {
    const size_t n = LongueurControle(s, i);
    if (n) {
      s[o++] = ' ';
      i += n;
    } else {
      s[o++] = s[i++];
    }
  }
  s.resize(o);
}

std::string ControlesVisibles(std::string_view s) {
  std::string r;
  r.reserve(s.size() + 8);
  for (size_t i = 0; i < s.size();) {
    if (const size_t n = LongueurControle(s, i)) {
      r += CaractereRemplacement;
      i += n;
    } else {
      r += s[i++];
    }
  }
  return r;
}

std::string Utf8Affichable(std::string_view s) {
  std::string r;
  r.reserve(s.size() + 8);
  for (size_t i = 0; i < s.size();) {
    const size_t n = LongueurUtf8(s, i);
    if (n == 0 || LongueurControle(s, i)) {
      r += CaractereRemplacement;
      i += std::max<size_t>(n, 1);
    } else {
      r.append(s.substr(i, n));
      i += n;
    }
  }
  return r;
}

std::string Extrait(std::string_view s, int n) {
  const std::string_view debut = DebutUtf8(s, n);
  if (debut.size() == s.size()) return ControlesVisibles(s);
  return ControlesVisibles(debut) + "…";
}

std::string CoupeUtf8(std::string_view s, size_t octets) {
  if (s.size() <= octets) return std::string(s);
  size_t i = octets;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return std::string(s.substr(0, i));
}

}  // namespace orb
