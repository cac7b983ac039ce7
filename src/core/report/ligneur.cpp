#include "report/ligneur.h"

#include <algorithm>

namespace orb {

namespace {

bool EstSuite(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset just after the first n characters of s (or its size).
size_t OctetsDe(std::string_view s, int n) {
  size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && EstSuite(s[i])) ++i;
  }
  return i;
}

}  // namespace

// The general case: a piece that does not fit on the current line. The
// line and the piece are cut together, at the last blank that follows a
// non-blank within the first 77 characters, else after the 76th character;
// what follows the cut starts again at the same column. The current line
// and the piece are taken out and written back one line at a time, each
// line costing only its own width: the work stays linear in the text.
void TLigneur::EcritEnCoupant(std::string_view texte, int colonne) {
  colonne = std::clamp(colonne, 1, LargeurCompteRendu);  // keeps the wrapping finite
  if (FCol < colonne) FSortie.append(static_cast<size_t>(colonne - FCol), ' ');
  std::string& reste = FReste;
  reste.assign(FSortie, FDebut);
  reste.append(texte);
  FSortie.resize(FDebut);
  size_t p = 0;  // what is left of reste after the lines written
  size_t k = 0;  // blanks that start the line: none on the first, the margin after a cut
  std::string& tete = FTete;
  for (;;) {
    // The first 77 characters of the line are all that a cut looks at.
    tete.assign(k, ' ');
    const std::string_view suite = std::string_view(reste).substr(p);
    tete.append(suite.substr(0, OctetsDe(suite, LargeurCompteRendu + 1 - static_cast<int>(k))));
    if (NbCaracteres(tete) < LargeurCompteRendu) break;
    size_t coupe = std::string::npos;
    for (size_t i = 1; i < tete.size(); ++i)
      if (tete[i] == ' ' && tete[i - 1] != ' ') coupe = i;
    // A cut always lies past the margin, so every line moves p forward.
    if (coupe != std::string::npos) {
      FSortie.append(tete, 0, coupe);  // the blank itself is dropped
      p += coupe + 1 - k;
    } else {
      const size_t fin = OctetsDe(tete, LargeurCompteRendu);
      FSortie.append(tete, 0, fin);
      p += fin - k;
    }
    FSortie.push_back('\n');
    FDebut = FSortie.size();
    k = static_cast<size_t>(colonne - 1);
  }
  FSortie.append(k, ' ');
  FSortie.append(reste, p);
  FCol = NbCaracteres(LigneCourante()) + 1;
}

void TLigneur::FinLigne() {
  FSortie.push_back('\n');
  FDebut = FSortie.size();
  FCol = 1;
}

}  // namespace orb
