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

int NbCaracteres(std::string_view texte) {
  int n = 0;
  for (char c : texte)
    if (!EstSuite(c)) ++n;
  return n;
}

void TLigneur::EcritColonne(std::string_view texte, int colonne) {
  if (colonne > LargeurCompteRendu) colonne = LargeurCompteRendu;  // keeps the wrapping finite
  std::string reste;
  for (;;) {
    if (FCol < colonne) {
      FSortie.append(static_cast<size_t>(colonne - FCol), ' ');
      FCol = colonne;
    }
    const int lg = NbCaracteres(texte);
    if (FCol + lg <= LargeurCompteRendu) {
      FSortie.append(texte);
      FCol += lg;
      return;
    }
    // The current line and the piece are cut together: at the last blank
    // that follows a non-blank within the first 77 characters, else after
    // the 76th character.
    std::string joint(LigneCourante());
    joint.append(texte);
    FSortie.resize(FDebut);
    const size_t limite = OctetsDe(joint, LargeurCompteRendu + 1);
    size_t coupe = std::string::npos;
    for (size_t i = 1; i < limite; ++i)
      if (joint[i] == ' ' && joint[i - 1] != ' ') coupe = i;
    if (coupe != std::string::npos) {
      FSortie.append(joint, 0, coupe);
      reste = joint.substr(coupe + 1);
    } else {
      const size_t fin = OctetsDe(joint, LargeurCompteRendu);
      FSortie.append(joint, 0, fin);
      reste = joint.substr(fin);
    }
    FinLigne();
    texte = reste;
  }
}

void TLigneur::FinLigne() {
  FSortie.push_back('\n');
  FDebut = FSortie.size();
  FCol = 1;
}

}  // namespace orb
