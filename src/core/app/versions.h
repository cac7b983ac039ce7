#pragma once
// The check for newer releases against the version document of the web site.
#include <string>
#include <string_view>

namespace orb {

struct TVersion {
  int Numero = 0;
  int Beta = 0;   // 0 or less: a final release
  int Patch = 0;  // 0 or less: none
};

// Whole versions in release order: number, then the betas of that number
// before its final, then the patch level. Negative, zero or positive.
int CompareVersions(const TVersion& a, const TVersion& b);

inline constexpr const char* MsgVersionIndeterminee =
    "Impossible de déterminer la version la plus récente";

struct TVerifVersion {
  bool Determinee = false;  // the document had the expected layout
  std::string VerdictFinal;
  std::string VerdictBeta;
  // "Vous utilisez actuellement Orbutil …" with both verdicts, lines parted
  // by "\n\r".
  std::string Message;
};

// Reads the two-line document and judges this program's version against the
// current final and beta releases. A field that is not a number raises
// EConversion with the message.
TVerifVersion VerifieVersion(std::string_view Document);

}  // namespace orb
