#pragma once
// Shared containers and game formulas.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

class TAleatoire;

// The string list through which every comma-separated value of the data
// files passes. Reading a comma text pads it with "0" up to NbElt elements.
class TORXStringList {
public:
  std::vector<std::string> Items;

  int NbElt() const { return FNbElt; }
  void SetNbElt(int n) { FNbElt = n; }

  int Count() const { return static_cast<int>(Items.size()); }
  const std::string& operator[](int i) const { return Items[static_cast<size_t>(i)]; }
  std::string& operator[](int i) { return Items[static_cast<size_t>(i)]; }
  void Add(std::string s) { Items.push_back(std::move(s)); }
  void Clear() { Items.clear(); }
  int IndexOf(std::string_view s) const;
  void Delete(int i) { Items.erase(Items.begin() + i); }

  std::string CommaText() const;
  void SetCommaText(std::string_view valeur);
  void VireDoublons();

  bool operator==(const TORXStringList& o) const { return Items == o.Items; }

private:
  int FNbElt = 0;
};

// A list of 32-bit integers.
class TIntList {
public:
  int Add(int32_t v) { FItems.push_back(v); return Count() - 1; }
  int IndexOf(int32_t v) const;
  void Insert(int index, int32_t v) { FItems.insert(FItems.begin() + index, v); }
  int32_t First() const { return FItems.front(); }
  int32_t Last() const { return FItems.back(); }
  int32_t Items(int i) const { return FItems[static_cast<size_t>(i)]; }
  void SetItems(int i, int32_t v) { FItems[static_cast<size_t>(i)] = v; }
  int Count() const { return static_cast<int>(FItems.size()); }
  void Clear() { FItems.clear(); }

private:
  std::vector<int32_t> FItems;
};

// Elements 0..high of an array as decimal numbers joined by ",".
template <typename T>
std::string TableauVersTexte(const T* tableau, int high) {
  std::string r;
  for (int i = 0; i <= high; ++i) {
    if (i) r += ',';
    if constexpr (sizeof(T) == 1)
      r += std::to_string(static_cast<unsigned>(tableau[i]));
    else
      r += std::to_string(tableau[i]);
  }
  return r;
}

std::string MasqueVersListe(int32_t masque);
std::string CompresseZeros(std::string texte);
// Appends the numbers joined by "," as CompresseZeros leaves them after a key
// and "=", in one pass: zeros empty, trailing zeros and commas dropped.
void AjouteListeCompressee(std::string& sortie, const int64_t* valeurs, int n);
// Appends a decimal number.
void AjouteNombre(std::string& sortie, int64_t v);
bool EstNombre(std::string_view texte);
int64_t ArrondiSup(double x);
int32_t CapaciteAttaque(int64_t n);
int32_t CapaciteDefense(int64_t n);
int32_t CroissanceAleatoire(int32_t a, int32_t limite, int32_t c, TAleatoire& alea);
// Index of the first non-empty count whose running sum reaches seuil, -1 when
// none does.
int IndiceCumule(const int32_t* comptes, int n, double seuil);
// source and target are indexed alike; the counts of source are drawn from.
void TirageSansRemise(std::vector<int32_t>& source, std::vector<int32_t>& cible, int32_t n,
                      TAleatoire& alea);
// values[1..32]; order[1..count] receives the indices by decreasing value.
void TriIndicesDecroissants(const int32_t* values, uint16_t* order, int count);
std::string TexteVersion(int numero, int beta = 0, int patch = 0);
// At least two digits, as turn and player numbers stand in file names.
std::string DeuxChiffres(int n);
// snprintf's output whole, for the messages that put numbers in a fixed text;
// a literal format is checked against the arguments by the compiler.
std::string FormatNombres(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string NomTresor(int t);

inline constexpr int VersionProgramme = 402;

// Characters (not bytes) of a UTF-8 text: what the players' 8-bit files show,
// one byte per character.
inline int NbCaracteres(std::string_view texte) {
  int n = static_cast<int>(texte.size());
  for (char c : texte) n -= (static_cast<unsigned char>(c) & 0xC0) == 0x80;
  return n;
}

// The first n characters of a UTF-8 text.
inline std::string_view DebutUtf8(std::string_view s, int n) {
  size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}

// Optional leading blanks and sign, then decimal digits, in the 32-bit range.
// Every list item of a data file goes through here: kept inline.
inline bool ConvertitEntier(std::string_view texte, int32_t& valeur) {
  const char* p = texte.data();
  const char* const fin = p + texte.size();
  while (p < fin && (*p == ' ' || *p == '\t')) ++p;
  bool negatif = false;
  if (p < fin && (*p == '-' || *p == '+')) negatif = *p++ == '-';
  if (p == fin) return false;
  int64_t v = 0;
  for (; p < fin; ++p) {
    const unsigned chiffre = static_cast<unsigned>(*p - '0');
    if (chiffre > 9) return false;
    v = v * 10 + chiffre;
    if (v > 2147483648LL) return false;
  }
  if (negatif) v = -v;
  if (v > 2147483647LL) return false;
  valeur = static_cast<int32_t>(v);
  return true;
}
// A number read from a file into a narrower field: past the field's range
// it stops at the nearest bound instead of wrapping round to another value.
template <typename T>
T Sature(int32_t v) {
  return static_cast<T>(std::clamp<int32_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}
// Scalar keys never fail: the default when missing or not a number.
int32_t EntierOuDefaut(std::string_view texte, int32_t defaut);

std::string_view Trim(std::string_view s);
inline char MajAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
// Keys are looked up this way for every line of a data file: kept inline.
inline bool EgalSansCasse(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && MajAscii(a[i]) != MajAscii(b[i])) return false;
  return true;
}
std::string Majuscules(std::string_view s);

}  // namespace orb
