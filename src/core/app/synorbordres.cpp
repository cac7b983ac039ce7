/*
 * Tokenizes one order line for highlighting. SetLine resets all state, asks the order parser
 * whether the line is valid and reads the first token. The caller then alternates GetEol, the
 * token getters and Next. A rejected line first yields one syntax-error token up to its first ';'
 * or '#'. Within a comment, Commentaire and Marqueur pass control through two flags, so that a
 * "(@...@)" marker becomes its own token and any text after it resumes as a comment.
 */
#include "app/synorbordres.h"

namespace orb {

namespace {

bool LettreTexte(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool Chiffre(char c) { return c >= '0' && c <= '9'; }
// Bytes 1 to 32 count as blank; a NUL byte does not.
bool Blanc(char c) { return static_cast<unsigned char>(c) >= 1 && static_cast<unsigned char>(c) <= 32; }

}  // namespace

const char* NomTokenKind(TtkTokenKind k) {
  static const char* const noms[] = {"tkComment", "tkArobaseMonde", "tkText",        "tkNull",   "tkNumber",
                                     "tkSpace",   "tkString",       "tkSyntaxError", "tkUnknown"};
  // The names are listed in enum order and indexed directly by the kind.
  return noms[k];
}

void TSynOrbOrdres::SetLine(std::string_view ligne) {
  FLigne = ligne;
  FRun = 0;
  fCommentInterrompu = false;
  fCommentAReprendre = false;
  fSyntaxeOk = fOrbOrdres.CheckSyntax(ligne);
  Next();
}

void TSynOrbOrdres::Commentaire() {
  // From a ";" the marker is looked for after it; when a comment resumes
  // right on a marker, the marker comes at once.
  const size_t depuis = (Car(FRun) == ';' || Car(FRun) == '#') ? FRun + 1 : FRun;
  // The comment token stops just before a marker if one follows; otherwise it runs to the end of
  // the line.
  const size_t p = FLigne.find("(@", depuis);
  FTokenID = tkComment;
  if (p == std::string_view::npos) {
    FRun = FLigne.size();
    return;
  }
  fCommentInterrompu = true;
  if (p == FRun) {
    Marqueur();
    return;
  }
  FRun = p;
}

void TSynOrbOrdres::Marqueur() {
  fCommentInterrompu = false;
  FTokenID = tkArobaseMonde;
  const size_t p = FLigne.find("@)", FRun);
  if (p == std::string_view::npos) {
    FRun = FLigne.size();
    fCommentAReprendre = false;
    return;
  }
  FRun = p + 2;
  // Resumes the comment only when text follows the "@)". Trace for "; a (@M_3@) b": comment "; a
  // ", then marker "(@M_3@)", then comment " b". A marker that ends the line leaves nothing to
  // resume. An unclosed marker runs to the end of the line.
  fCommentAReprendre = FRun < FLigne.size();
}

void TSynOrbOrdres::Next() {
  FTokenPos = FRun;
  if (!fSyntaxeOk) {
    // The error token is given once per line; after it, the comment part is tokenized normally. A
    // line that begins with ';' or '#' gets no error token, because fin equals FRun.
    fSyntaxeOk = true;
    const size_t p = FLigne.find_first_of(";#", FRun);
    const size_t fin = p == std::string_view::npos ? FLigne.size() : p;
    if (fin > FRun) {
      FTokenID = tkSyntaxError;
      FRun = fin;
      return;
    }
  }
  if (fCommentInterrompu) {
    Marqueur();
    return;
  }
  if (fCommentAReprendre) {
    fCommentAReprendre = false;
    Commentaire();
    return;
  }
  if (FRun >= FLigne.size()) {
    FTokenID = tkNull;
    // Setting FRun one past the end makes GetEol true, so JetonsLigne stops before pushing this
    // null token.
    FRun = FLigne.size() + 1;
    return;
  }
  const char c = FLigne[FRun];
  if (c == '\n') {
    FTokenID = tkSpace;
    ++FRun;
  } else if (c == '\r') {
    FTokenID = tkSpace;
    ++FRun;
    if (Car(FRun) == '\n') ++FRun;
  } else if (Blanc(c)) {
    FTokenID = tkSpace;
    while (FRun < FLigne.size() && Blanc(FLigne[FRun])) ++FRun;
  } else if (c == '"') {
    FTokenID = tkString;
    const size_t p = FLigne.find('"', FRun + 1);
    // An unclosed quote makes the string run to the end of the line.
    FRun = p == std::string_view::npos ? FLigne.size() : p + 1;
  } else if (c == '#' || c == ';') {
    Commentaire();
  } else if (Chiffre(c)) {
    FTokenID = tkNumber;
    while (FRun < FLigne.size() && Chiffre(FLigne[FRun])) ++FRun;
  } else {
    FTokenID = tkText;
    // One character, all its bytes when it is not ASCII.
    ++FRun;
    while (FRun < FLigne.size() && (static_cast<unsigned char>(FLigne[FRun]) & 0xC0) == 0x80) ++FRun;
    while (FRun < FLigne.size() && LettreTexte(FLigne[FRun])) ++FRun;
  }
}

void JetonsLigne(TSynOrbOrdres& hl, std::string_view ligne, std::vector<TJeton>& jetons) {
  jetons.clear();
  // A null token from an empty line ends the loop at once, leaving jetons empty.
  for (hl.SetLine(ligne); !hl.GetEol(); hl.Next())
    jetons.push_back({hl.GetTokenKind(), static_cast<uint32_t>(hl.GetTokenPos()),
                      static_cast<uint32_t>(hl.GetTokenLen())});
}

}  // namespace orb
