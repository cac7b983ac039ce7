#pragma once
// The fixed-width line builder of the turn report: pieces of text placed at a
// column, lines wrapped at 76 columns. Each report owns its builder, so two
// reports can be written at the same time.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace orb {

inline constexpr int LargeurCompteRendu = 76;

class TLigneur {
public:
  // Finished lines are appended to Sortie, each followed by "\n".
  explicit TLigneur(std::string& Sortie) : FSortie(Sortie), FDebut(Sortie.size()) {}

  // Writes texte starting no earlier than colonne (1-based); a piece that
  // would pass the right margin is wrapped and continued at the same column.
  void EcritColonne(std::string_view texte, int colonne = 1);
  // A number is written as its decimal text.
  template <std::integral N>
  void EcritColonne(N nombre, int colonne = 1) {
    char tampon[24];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, nombre);
    EcritColonne(std::string_view(tampon, static_cast<size_t>(r.ptr - tampon)), colonne);
  }
  void EcritColonne(const char* texte, int colonne = 1) { EcritColonne(std::string_view(texte), colonne); }
  void EcritColonne(const std::string& texte, int colonne = 1) { EcritColonne(std::string_view(texte), colonne); }
  // Ends the current line, an empty one included.
  void FinLigne();

  int Colonne() const { return FCol; }
  std::string_view LigneCourante() const { return std::string_view(FSortie).substr(FDebut); }

private:
  std::string& FSortie;
  size_t FDebut;  // where the current line starts in FSortie
  int FCol = 1;   // column of the next character
};

// Characters (not bytes) of a UTF-8 text: the margin counts what the
// referee's 8-bit text shows, one byte per character.
int NbCaracteres(std::string_view texte);

}  // namespace orb
