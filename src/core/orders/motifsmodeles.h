#pragma once
// The order models reduced to the patterns that order lines are matched
// against, built once for the whole program.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "orders/orbordres.h"

namespace orb {

// The letters of a model that stand for a number.
inline bool EstLettreNombre(char c) { return c == 'f' || c == 'j' || c == 'm' || c == 't' || c == 'x'; }

// Order text is upper-cased in ASCII only; accented letters stay as written.
inline char MajusculeAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The longest model pattern ("FnMnMnMnMnMnMnMn") fits in this many bytes.
inline constexpr size_t LongueurMaxMotif = 16;

// The pattern of a line while it is scanned. Only the first bytes are kept:
// a longer pattern matches no model, and its length alone tells that.
class TMotifLigne {
public:
  void Ajoute(char c) {
    if (FLongueur < LongueurMaxMotif) FOctets[FLongueur] = c;
    if (FLongueur <= LongueurMaxMotif) ++FLongueur;
  }
  bool Vide() const { return FLongueur == 0; }
  // Beyond LongueurMaxMotif the length stays at LongueurMaxMotif + 1.
  size_t Longueur() const { return FLongueur; }
  const char* Octets() const { return FOctets.data(); }

private:
  std::array<char, LongueurMaxMotif> FOctets{};
  size_t FLongueur = 0;
};

struct TLigneModele {
  std::string Motif;   // "MnCnVCFn" for "M_m C x VC F_f"
  int16_t TypeO = 0;
  int16_t STypeO = 0;
  std::string Places;  // the number letters in order ("mxf"); "s" excluded
};

class TMotifsModeles {
public:
  static const TMotifsModeles& Instance();

  // Row 1..124 whose pattern equals the line's, 0 when none.
  int Cherche(const TMotifLigne& motif) const;
  const TLigneModele& Ligne(int i) const { return FLignes[static_cast<size_t>(i)]; }
  // First row of code typeO.stypeO with nbPlaces numbers, 0 when none.
  int LigneDeRendu(int typeO, int stypeO, int nbPlaces) const;

private:
  TMotifsModeles();

  struct TCase {
    uint64_t A = 0, B = 0;  // the pattern's bytes, zero-padded
    uint8_t Longueur = 0;   // 0: empty slot
    uint8_t Ligne = 0;
  };
  static constexpr size_t NbCases = 256;
  static size_t Hache(uint64_t a, uint64_t b, size_t longueur) {
    return static_cast<size_t>(((a ^ (b * 0x9E3779B97F4A7C15ull) ^ longueur) * 0xD6E8FEB86659FD93ull) >> 56);
  }

  std::array<TLigneModele, NbModelesOrdres + 1> FLignes;
  std::array<TCase, NbCases> FCases{};
  // The rows of each order type, in their order: a report renders every
  // order, and a scan of all the rows for each one cost more than the rest.
  std::array<std::vector<uint8_t>, NbTypesOrdres> FLignesDuType;
};

// The pattern of one model text: number letters become "n", separators go.
std::string MotifDeModele(std::string_view modele);

// The pattern of a trimmed order line. Numbers become "n" and fill O.O (the
// first eight, modulo 65536), a quoted text becomes "s" and fills O.DataCh,
// blanks and "_" go, letters a..z are upper-cased, ";" or "#" ends the line.
void MotifOrdre(std::string_view ligne, TOrdre& O, TMotifLigne& motif);

}  // namespace orb
