#include "app/textejson.h"

#include <cstdio>

#include "model/encodage.h"

namespace orb {

std::string EchappeJson(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      // The C1 controls are legal raw in JSON but may drive a terminal.
      if (EstC1(s, i)) {
        char b[8];
        std::snprintf(b, sizeof b, "\\u%04x", static_cast<unsigned char>(s[i + 1]));
        r += b;
        i += 2;
        continue;
      }
      const size_t n = LongueurUtf8(s, i);
      if (n == 0) {
        r += CaractereRemplacement;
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
        // DEL is escaped along with the controls below 0x20 that have no short escape.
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
