#pragma once
// What every text the program shows must be: valid UTF-8 without control
// characters but the line end and the tab. A fault stops the fuzzer.
#include <cstdlib>
#include <string_view>

#include "model/encodage.h"

namespace orbfuzz {

inline void VerifieTexte(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = orb::LongueurUtf8(s, i);
    if (n == 0) std::abort();
    if (orb::ContientControle(s.substr(i, n))) std::abort();
    i += n;
  }
}

}  // namespace orbfuzz
