#pragma once
// The order highlighter's tokenizer: the editor hands it one line at a time
// and takes successive tokens, each with a kind. A line the parser rejects is
// one syntax-error token up to its comment; world markers "(@M_n@)" inside a
// comment are tokens of their own. Nothing carries over from line to line,
// so a changed line never makes the lines after it be looked at again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orders/orbordres.h"

namespace orb {

enum TtkTokenKind : uint8_t {
  tkComment,
  tkArobaseMonde,
  tkText,
  tkNull,
  tkNumber,
  tkSpace,
  tkString,
  tkSyntaxError,
  tkUnknown,
};

const char* NomTokenKind(TtkTokenKind k);

class TSynOrbOrdres {
public:
  // Starts a line (UTF-8, without its end) and reads its first token. The
  // text must outlive the reading of the line.
  void SetLine(std::string_view ligne);
  // True once the position is one past the end of the line.
  bool GetEol() const { return FRun > FLigne.size(); }
  void Next();
  TtkTokenKind GetTokenKind() const { return FTokenID; }
  // In bytes of the line.
  size_t GetTokenPos() const { return FTokenPos; }
  size_t GetTokenLen() const { return FRun - FTokenPos; }

private:
  char Car(size_t i) const { return i < FLigne.size() ? FLigne[i] : '\0'; }
  void Commentaire();
  void Marqueur();

  TOrbOrdres fOrbOrdres;
  std::string_view FLigne;
  size_t FRun = 0;
  size_t FTokenPos = 0;
  TtkTokenKind FTokenID = tkNull;
  bool fSyntaxeOk = true;
  bool fCommentInterrompu = false;
  bool fCommentAReprendre = false;
};

struct TJeton {
  TtkTokenKind Kind;
  uint32_t Debut;   // byte offset in the line
  uint32_t Longueur;
};

// Every token the editor is given for the line (the end-of-line null token,
// which it never paints, left out). `jetons` is cleared first, so a caller
// that reuses it allocates nothing from line to line.
void JetonsLigne(TSynOrbOrdres& hl, std::string_view ligne, std::vector<TJeton>& jetons);

}  // namespace orb
