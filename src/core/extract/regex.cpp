// Wraps PCRE2's 8-bit interface: the constructor compiles the pattern, tries machine-code
// compilation and sizes the match data from the pattern, and the destructor frees both. Cherche
// runs one match with PCRE2_NOTEMPTY and remembers the subject view. Groupe and Present then read
// the offset vector of that last match, and named groups are turned into numbers by Numero, which
// throws std::logic_error for a name the pattern lacks.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "extract/regex.h"

#include <pcre2.h>

#include <stdexcept>
#include <string>

namespace orb {

TRegex::TRegex(const char* motif) {
  int erreur = 0;
  PCRE2_SIZE position = 0;
  FCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(motif), PCRE2_ZERO_TERMINATED, 0, &erreur, &position, nullptr);
  if (FCode == nullptr) {
    PCRE2_UCHAR texte[256];
    pcre2_get_error_message(erreur, texte, sizeof texte);
    throw std::logic_error(std::string("motif invalide ") + motif + " : " + reinterpret_cast<const char*>(texte));
  }
  // The machine code is only a speed-up: without it the interpreter matches alike.
  pcre2_jit_compile(FCode, PCRE2_JIT_COMPLETE);
  FResultat = pcre2_match_data_create_from_pattern(FCode, nullptr);
  if (FResultat == nullptr) {
    // A constructor that throws never reaches the destructor, so the compiled code must be freed
    // here.
    pcre2_code_free(FCode);
    throw std::bad_alloc();
  }
}

TRegex::~TRegex() {
  pcre2_match_data_free(FResultat);
  pcre2_code_free(FCode);
}

bool TRegex::Cherche(std::string_view sujet, size_t depart) {
  FSujet = sujet;
  // FSujet is already replaced, so a refused start still leaves the views of the previous match
  // pointing into the new subject.
  if (depart > sujet.size()) return false;
  const int rc = pcre2_match(FCode, reinterpret_cast<PCRE2_SPTR>(sujet.data()), sujet.size(), depart,
                             PCRE2_NOTEMPTY, FResultat, nullptr);
  // Negative codes, no match as well as match errors, all come back as false.
  return rc > 0;
}

size_t TRegex::Fin() const { return pcre2_get_ovector_pointer(FResultat)[1]; }

int TRegex::Numero(const char* nom) const {
  const int n = pcre2_substring_number_from_name(FCode, reinterpret_cast<PCRE2_SPTR>(nom));
  if (n < 0) throw std::logic_error(std::string("groupe inconnu ") + nom);
  return n;
}

std::string_view TRegex::Groupe(int numero) const {
  const PCRE2_SIZE* v = pcre2_get_ovector_pointer(FResultat);
  // A number past the offset vector reads as a group that took no part.
  if (static_cast<uint32_t>(numero) >= pcre2_get_ovector_count(FResultat)) return {};
  const PCRE2_SIZE debut = v[2 * numero], fin = v[2 * numero + 1];
  // Unset groups and spans whose end lies before their start both give an empty view.
  if (debut == PCRE2_UNSET || fin < debut) return {};
  return FSujet.substr(debut, fin - debut);
}

std::string_view TRegex::Groupe(const char* nom) const { return Groupe(Numero(nom)); }

bool TRegex::Present(const char* nom) const {
  const int n = Numero(nom);
  return static_cast<uint32_t>(n) < pcre2_get_ovector_count(FResultat) &&
         pcre2_get_ovector_pointer(FResultat)[2 * n] != PCRE2_UNSET;
}

}  // namespace orb
