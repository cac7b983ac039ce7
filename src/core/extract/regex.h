#pragma once
// A regular expression compiled once and matched against single lines, its
// named groups read by name. Empty matches are refused.
#include <cstddef>
#include <string_view>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace orb {

class TRegex {
public:
  // A pattern that does not compile is a fault of the program: throws
  // std::logic_error.
  explicit TRegex(const char* motif);
  ~TRegex();
  TRegex(const TRegex&) = delete;
  TRegex& operator=(const TRegex&) = delete;

  // The first match in sujet at or after depart. The views of the match
  // point into sujet, which must outlive them.
  bool Cherche(std::string_view sujet, size_t depart = 0);
  bool Correspond(std::string_view sujet) { return Cherche(sujet); }

  // Of the last successful match.
  std::string_view Tout() const { return Groupe(0); }
  size_t Fin() const;
  // Empty when the group took no part in the match.
  std::string_view Groupe(const char* nom) const;
  bool Present(const char* nom) const;

private:
  std::string_view Groupe(int numero) const;
  int Numero(const char* nom) const;

  pcre2_real_code_8* FCode = nullptr;
  pcre2_real_match_data_8* FResultat = nullptr;
  std::string_view FSujet;
};

}  // namespace orb
