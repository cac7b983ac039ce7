#pragma once
// The order language: the table of order models, the parser and the
// renderer. The order record and list are in orders/ordre.h.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orders/ordre.h"

namespace orb {

class TOrbData;
struct TJoueur;

inline constexpr int NbModelesOrdres = 124;

// One row of the vocabulary: the model text and its code "type.subtype".
// Lower-case f, j, m, t, x are numbers, s a quoted text; upper-case letters
// and ": * ? =" are keywords; spaces and "_" only separate.
struct TModeleOrdre {
  const char* Modele;
  const char* Code;
};

// Rows 1..124, in the order that decides rendering (row 0 unused).
extern const std::array<TModeleOrdre, NbModelesOrdres + 1> ModelesOrdres;

// The words of a line as the plain word split finds them, in the case they
// are written: views into the line, which must outlive them.
class TMotsLigne {
public:
  int Nb = 0;
  bool Nommage = false;  // "M n = ...": the naming of a world keeps three words
  // Word k (1..Nb), empty beyond.
  std::string_view operator()(int k) const {
    return k >= 1 && k <= Nb ? FLigne.substr(FDebut[static_cast<size_t>(k)], FLongueur[static_cast<size_t>(k)])
                             : std::string_view();
  }

private:
  friend class TOrbOrdres;
  std::string_view FLigne;
  // Left unset on purpose: a split writes the first Nb entries only.
  std::array<uint32_t, NbMotsOrdre + 1> FDebut, FLongueur;
};

// The players' table of a state (TPartie::Jou), players 1..32.
using TJoueursOrdres = std::array<TJoueur, 33>;

// The text of an evaluation code 1..52; empty for any other code.
const std::string& MessageErreurEval(int code);

class TOrbOrdres {
public:
  TOrbOrdres() = default;
  // The state serves only the range checks; it is not owned and may be null.
  explicit TOrbOrdres(const TOrbData* theData) : Data(theData) {}

  const TOrbData* Data = nullptr;

  // Parses one line into O. jn is the author context carried from line to
  // line: "@Begin Player NN" sets it, "@End" clears it.
  void Traite(std::string_view St, TOrdre& O, int32_t& jn) const;
  // False only for a syntax error; numbers out of range and empty lines pass.
  bool CheckSyntax(std::string_view St) const;

  // The looser word splitter used to find what a line is about.
  static void ParseOrdre(std::string_view St, TOrdre& O);
  // The same split without copying: the words of ParseOrdre are these, upper-cased.
  static void DecoupeMots(std::string_view St, TMotsLigne& Mots);
  static std::string EnleveCommentsAndSpaces(std::string_view st);

  // Canonical text of an order; with Jou, players appear by pseudonym.
  static std::string OrdreCh(const TOrdre& O, const TJoueursOrdres* Jou = nullptr);
  // The same with numbers only and the quoted text left as "s".
  static std::string OrdreChSimple(const TOrdre& O);
};

}  // namespace orb
