#include "report/ligneur.h"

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
// what follows the cut starts again at the same column. The cuts are made
// in place in the output.
void TLigneur::EcritEnCoupant(std::string_view texte, int colonne) {
  if (colonne > LargeurCompteRendu) colonne = LargeurCompteRendu;  // keeps the wrapping finite
  if (FCol < colonne) FSortie.append(static_cast<size_t>(colonne - FCol), ' ');
  FSortie.append(texte);
  for (;;) {
    const std::string_view ligne = LigneCourante();
    if (NbCaracteres(ligne) < LargeurCompteRendu) break;
    const size_t limite = OctetsDe(ligne, LargeurCompteRendu + 1);
    size_t coupe = std::string::npos;
    for (size_t i = 1; i < limite; ++i)
      if (ligne[i] == ' ' && ligne[i - 1] != ' ') coupe = i;
    if (coupe != std::string::npos) {
      FSortie[FDebut + coupe] = '\n';  // the blank itself is dropped
      FDebut += coupe + 1;
    } else {
      const size_t fin = FDebut + OctetsDe(ligne, LargeurCompteRendu);
      FSortie.insert(fin, 1, '\n');
      FDebut = fin + 1;
    }
    FSortie.insert(FDebut, static_cast<size_t>(colonne - 1), ' ');
  }
  FCol = NbCaracteres(LigneCourante()) + 1;
}

void TLigneur::FinLigne() {
  FSortie.push_back('\n');
  FDebut = FSortie.size();
  FCol = 1;
}

}  // namespace orb
