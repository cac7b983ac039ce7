#include "app/textejson.h"

#include <cstdio>

namespace orb {

namespace {

// Length of the well-formed UTF-8 sequence starting at s[i], 0 when none.
size_t LongueurUtf8(std::string_view s, size_t i) {
  const auto octet = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = octet(i);
  size_t n;
  unsigned char min2 = 0x80, max2 = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) min2 = 0xA0;         // overlong
    else if (c == 0xED) max2 = 0x9F;    // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) min2 = 0x90;
    else if (c == 0xF4) max2 = 0x8F;    // above U+10FFFF
  } else
    return 0;
  if (i + n > s.size()) return 0;
  if (octet(i + 1) < min2 || octet(i + 1) > max2) return 0;
  for (size_t k = 2; k < n; ++k)
    if ((octet(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

std::string EchappeJson(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const size_t n = LongueurUtf8(s, i);
      // The C1 controls are legal raw in JSON but may drive a terminal.
      if (n == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) {
        char b[8];
        std::snprintf(b, sizeof b, "\\u%04x", static_cast<unsigned char>(s[i + 1]));
        r += b;
        i += 2;
        continue;
      }
      if (n == 0) {
        r += "\xEF\xBF\xBD";
        ++i;
      } else {
        r.append(s.substr(i, n));
        i += n;
      }
      continue;
    }
    switch (c) {
      case '"': r += "\\\""; break;
      case '\\': r += "\\\\"; break;
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      case '\t': r += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char b[8];
          std::snprintf(b, sizeof b, "\\u%04x", c);
          r += b;
        } else {
          r += static_cast<char>(c);
        }
    }
    ++i;
  }
  return r;
}

}  // namespace orb
