#pragma once
// The fixed-width line builder of the turn report: pieces of text placed at a
// column, lines wrapped at 76 columns. Each report owns its builder, so two
// reports can be written at the same time.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/encodage.h"
#include "model/orbutils.h"

namespace orb {

inline constexpr int LargeurCompteRendu = 76;

class TLigneur {
public:
  // Finished lines are appended to Sortie, each followed by "\n".
  explicit TLigneur(std::string& Sortie) : FSortie(Sortie), FDebut(Sortie.size()) {}

  // Writes texte starting no earlier than colonne (1-based); a piece that
  // would pass the right margin is wrapped and continued at the same column.
  // Control characters of names read from files are shown as a visible
  // replacement, never written raw.
  void EcritColonne(std::string_view texte, int colonne = 1) {
    // One pass counts the characters of the usual piece; a byte that may
    // start a control character sends it to the full check.
    int lg = 0;
    for (const char c : texte) {
      const auto o = static_cast<unsigned char>(c);
      if (o < 0x20 || o == 0x7F || o == 0xC2) {
        lg = -1;
        break;
      }
      lg += (o & 0xC0) != 0x80;
    }
    if (lg < 0) {
      if (ContientControle(texte)) {
        const std::string visible = ControlesVisibles(texte);
        EcritColonne(std::string_view(visible), colonne);
        return;
      }
      lg = NbCaracteres(texte);
    }
    if (colonne <= LargeurCompteRendu) {
      if (FCol < colonne) {
        FSortie.append(static_cast<size_t>(colonne - FCol), ' ');
        FCol = colonne;
      }
      if (FCol + lg <= LargeurCompteRendu) {
        // Most pieces are a mark or a number: byte by byte costs less than a copy call.
        if (texte.size() <= 8)
          for (const char c : texte) FSortie.push_back(c);
        else
          FSortie.append(texte);
        FCol += lg;
        return;
      }
    }
    EcritEnCoupant(texte, colonne);
  }
  // A number is written as its decimal text.
  template <std::integral N>
  void EcritColonne(N nombre, int colonne = 1) {
    char tampon[24];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, nombre);
    EcritColonne(std::string_view(tampon, static_cast<size_t>(r.ptr - tampon)), colonne);
  }
  // A string literal, without measuring it again.
  template <size_t N>
  void EcritColonne(const char (&litteral)[N], int colonne = 1) {
    EcritColonne(std::string_view(litteral, N - 1), colonne);
  }
  // Ends the current line, an empty one included.
  void FinLigne();

  int Colonne() const { return FCol; }
  std::string_view LigneCourante() const { return std::string_view(FSortie).substr(FDebut); }

private:
  void EcritEnCoupant(std::string_view texte, int colonne);

  std::string& FSortie;
  size_t FDebut;  // where the current line starts in FSortie
  int FCol = 1;   // column of the next character
  // The buffers of a cut, kept from one to the next: most lines of a world
  // block are cut, and a fresh pair of strings each time cost more than the cut.
  std::string FReste, FTete;
};


}  // namespace orb
