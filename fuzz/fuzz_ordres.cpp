// Order text from anywhere: every line parses without fault, and what the
// parser accepts reads back the same from its canonical text.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "model/orbdata.h"
#include "orders/orbordres.h"

namespace {

using namespace orb;

// Builds, on the first call only, a state of 40 worlds, 30 fleets and 5 players. Treasure 7 is
// placed on world 3, and every player slot up to MaxJou is named "J" plus its number, so the
// parser has names and numbers to check orders against.
const TOrbData& PetitEtat() {
  static const auto d = [] {
    auto e = std::make_unique<TOrbData>();
    e->Par.NbMonde = 40;
    e->Par.NbFlotte = 30;
    e->Par.NbJou = 5;
    e->T(7).Localisation = 3;
    for (int j = 1; j <= MaxJou; ++j) e->jou(j).Pseudo = "J" + std::to_string(j);
    return e;
  }();
  return *d;
}

void Verifie(bool condition) {
  if (!condition) std::abort();
}

// Runs one line through every entry point of the order parser and aborts on any broken rule.
// CheckSyntax must agree with Traite on syntax errors, an invalid type must carry a syntax or
// existence error, and a valid type must carry none. An order of a real type must read back from
// its canonical text with the same type, subtype, operands and data text. jn carries the current
// player from line to line.
void Ligne(const TOrbOrdres& analyseur, std::string_view ligne, int32_t& jn) {
  TOrdre o, mots;
  analyseur.Traite(ligne, o, jn);
  TOrbOrdres::ParseOrdre(ligne, mots);
  (void)TOrbOrdres::EnleveCommentsAndSpaces(ligne);
  (void)TOrbOrdres::OrdreCh(o, &PetitEtat().Par.Jou);
  (void)TOrbOrdres::OrdreChSimple(o);
  if (o.Erreur > 0) (void)MessageErreurEval(o.Erreur);
  Verifie(analyseur.CheckSyntax(ligne) == (o.Erreur != errSyntaxe));

  Verifie(o.Auteur <= MaxJou);
  Verifie(o.TypeO >= -1 && o.TypeO <= TypeOrdreInvalide);
  if (o.TypeO == TypeOrdreInvalide)
    Verifie(o.Erreur == errSyntaxe || (o.Erreur >= errMondeInexistant && o.Erreur <= errJoueurInexistant));
  else
    Verifie(o.Erreur == 0);

  if (o.TypeO >= 0 && o.TypeO < TypeOrdreInvalide) {
    const std::string canon = TOrbOrdres::OrdreCh(o);
    if (!canon.empty()) {
      TOrdre relu;
      int32_t j = 0;
      analyseur.Traite(canon, relu, j);
      Verifie(relu.TypeO == o.TypeO && relu.STypeO == o.STypeO && relu.O == o.O && relu.DataCh == o.DataCh);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses between the defaults and a small state.
  const TOrbOrdres analyseur(data[0] & 1 ? &PetitEtat() : nullptr);
  const std::string_view texte(reinterpret_cast<const char*>(data + 1), size - 1);
  // The seven high bits of the first byte give the starting player, from 0 to 127.
  int32_t jn = data[0] >> 1;
  // The test is <= so that text ending in '\n', or empty text, still yields a final empty line.
  for (size_t debut = 0; debut <= texte.size();) {
    size_t fin = texte.find('\n', debut);
    if (fin == std::string_view::npos) fin = texte.size();
    Ligne(analyseur, texte.substr(debut, fin - debut), jn);
    debut = fin + 1;
  }
  return 0;
}
