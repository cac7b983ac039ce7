/*
 * Helpers for the game model: a string list that reads and writes the comma texts of data files,
 * two ways of writing numeric lists in one compact form, the capacity and growth formulas, random
 * draws through TAleatoire, and small text formatting. SetCommaText turns empty items back into
 * "0", while CompresseZeros and AjouteListeCompressee empty zeros on the way out, so both ends
 * agree. TirageSansRemise relies on IndiceCumule to turn each random threshold into an index.
 */
#include "model/orbutils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "model/aleatoire.h"

namespace orb {

namespace {

// The search resumes after the inserted text, so overlapping matches are missed.
void RemplaceTout(std::string& s, std::string_view de, std::string_view par) {
  size_t pos = 0;
  while ((pos = s.find(de, pos)) != std::string::npos) {
    s.replace(pos, de.size(), par);
    pos += par.size();
  }
}

}  // namespace

int TORXStringList::IndexOf(std::string_view s) const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i] == s) return static_cast<int>(i);
  return -1;
}

// Quotes are dropped and nothing is escaped, so an item holding a comma splits in two when read
// back.
std::string TORXStringList::CommaText() const {
  std::string r;
  for (size_t i = 0; i < Items.size(); ++i) {
    if (i) r += ',';
    for (char c : Items[i])
      if (c != '"') r += c;
  }
  return r;
}

// Empty items become "0" and the list is padded up to NbElt, which grows to the largest count
// read. With NbElt 4, "a,,b" gives a, 0, b, 0.
void TORXStringList::SetCommaText(std::string_view valeur) {
  std::string v;
  v.reserve(valeur.size());
  for (char c : valeur)
    if (c != '"') v += c;
  Items.clear();
  if (!v.empty()) {
    size_t debut = 0;
    for (;;) {
      const size_t virgule = v.find(',', debut);
      if (virgule == std::string::npos) {
        Items.emplace_back(v.substr(debut));
        break;
      }
      Items.emplace_back(v.substr(debut, virgule - debut));
      debut = virgule + 1;
    }
  }
  if (Count() > FNbElt) FNbElt = Count();
  for (auto& e : Items)
    if (e.empty()) e.push_back('0');
  while (Count() < FNbElt) Items.emplace_back("0");
}

// Later copies are erased from the back so that index k stays valid. "3,0,3,0" becomes "3,0".
void TORXStringList::VireDoublons() {
  for (size_t i = 0; i + 1 < Items.size(); ++i)
    for (size_t k = Items.size() - 1; k > i; --k)
      if (Items[k] == Items[i]) Items.erase(Items.begin() + static_cast<long>(k));
  // The last element is never examined, so a final "0" stays.
  for (size_t i = 0; i + 1 < Items.size();) {
    if (Items[i] == "0")
      Items.erase(Items.begin() + static_cast<long>(i));
    else
      ++i;
  }
}

int TIntList::IndexOf(int32_t v) const {
  auto it = std::find(FItems.begin(), FItems.end(), v);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

// Bit j - 1 stands for number j, in ascending order. A mask of 5 gives "1,3".
std::string MasqueVersListe(int32_t masque) {
  std::string r;
  const auto m = static_cast<uint32_t>(masque);
  for (int j = 1; j <= 32; ++j)
    if (m & (1u << (j - 1))) {
      if (!r.empty()) r += ',';
      r += std::to_string(j);
    }
  return r;
}

// Traced on "K=0,5,0,0": the first zero empties to "K=,5,0,0", the inner pass gives "K=,5,,0",
// then the trailing 0 and the commas go, leaving "K=,5".
std::string CompresseZeros(std::string texte) {
  RemplaceTout(texte, "=0,", "=,");
  if (texte.starts_with("0,")) texte.erase(0, 1);
  // Run twice because a zero sharing a comma with the one just replaced is missed: ",0,0," becomes
  // ",,0," and then ",,,".
  RemplaceTout(texte, ",0,", ",,");
  RemplaceTout(texte, ",0,", ",,");
  if (texte.ends_with(",0")) texte.pop_back();
  while (!texte.empty() && texte.back() == ',') texte.pop_back();
  return texte;
}

void AjouteNombre(std::string& sortie, int64_t v) {
  // Digits go straight into the string: data files hold a great many numbers.
  if (v >= 0 && v < 10) {
    sortie += static_cast<char>('0' + v);
    return;
  }
  const size_t n = sortie.size();
  // Twenty bytes hold any int64_t, whose minimum is 19 digits and a sign. The string is then cut
  // back to where to_chars stopped.
  sortie.resize(n + 20);
  const auto r = std::to_chars(sortie.data() + n, sortie.data() + n + 20, v);
  sortie.resize(static_cast<size_t>(r.ptr - sortie.data()));
}

// {0, 5, 0, 0} writes ",5", as CompresseZeros makes of "0,5,0,0". An all-zero list, or n = 0,
// writes nothing.
void AjouteListeCompressee(std::string& sortie, const int64_t* valeurs, int n) {
  // A lone item has no comma around it and stays as it is, even 0.
  if (n == 1) {
    AjouteNombre(sortie, valeurs[0]);
    return;
  }
  int dernier = n - 1;
  while (dernier >= 0 && valeurs[dernier] == 0) --dernier;
  for (int i = 0; i <= dernier; ++i) {
    if (i) sortie += ',';
    if (valeurs[i] != 0) AjouteNombre(sortie, valeurs[i]);
  }
}

// Only digits are accepted, with no sign or blanks, and the value must be in 1..32767: "0" and
// "40000" fail.
bool EstNombre(std::string_view texte) {
  if (texte.empty() || texte.size() > 10) return false;
  long v = 0;
  for (char c : texte) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return v >= 1 && v <= 32767;
}

// Exact positive halves go up, so 2.5 gives 3. For -2.5, x - t is -0.5, so nearbyint decides, as
// it does for every other value.
int64_t ArrondiSup(double x) {
  const double t = std::trunc(x);
  if (x - t == 0.5) return static_cast<int64_t>(t) + 1;
  return static_cast<int64_t>(std::nearbyint(x));
}

// Computes 50 × 1.1^(n - 1) with n capped at 100: n = 3 gives 60.5, rounded to 61.
int32_t CapaciteAttaque(int64_t n) {
  if (n <= 1) return 50;
  return static_cast<int32_t>(ArrondiSup(50.0 * std::pow(1.1, static_cast<double>(std::min<int64_t>(n, 100) - 1))));
}

// Computes 100 × 0.9^(n - 1) with n capped at 100: n = 0 and n = 1 give 100, and n = 3 gives 81.
int32_t CapaciteDefense(int64_t n) {
  if (n <= 0) return 100;
  return static_cast<int32_t>(ArrondiSup(100.0 * std::pow(0.9, static_cast<double>(std::min<int64_t>(n, 100) - 1))));
}

// Negative c becomes 0 and c above 8 becomes 4. The fraction of a × (1.1 + 0.025c) adds one when
// the draw falls below it: a = 7, c = 0 gives about 7.7, so 7 or 8, capped at limite.
int32_t CroissanceAleatoire(int32_t a, int32_t limite, int32_t c, TAleatoire& alea) {
  if (c < 0) c = 0;
  if (c > 8) c = 4;
  const double v = a * (1.1 + 0.025 * c);
  const double entier = std::trunc(v);
  int64_t r = static_cast<int64_t>(entier);
  if (alea.RandomReel() < v - entier) ++r;
  return static_cast<int32_t>(std::min<int64_t>(r, limite));
}

// With counts {0, 3, 2}, a threshold of 0 gives 1, 4 gives 2 and 6 gives -1.
int IndiceCumule(const int32_t* comptes, int n, double seuil) {
  int64_t cumul = 0;
  for (int i = 0; i < n; ++i) {
    cumul += comptes[i];
    // An empty index is never drawn, even when the draw is exactly 0.
    if (comptes[i] > 0 && cumul >= seuil) return i;
  }
  return -1;
}

// When n covers the total, source is copied over cible and left unchanged. Otherwise each draw
// adds one to cible and takes one from source, and a draw that finds no index is lost.
void TirageSansRemise(std::vector<int32_t>& source, std::vector<int32_t>& cible, int32_t n,
                      TAleatoire& alea) {
  if (cible.size() < source.size()) cible.resize(source.size(), 0);
  int64_t total = 0;
  for (int32_t s : source) total += s;
  if (n >= total) {
    for (size_t i = 0; i < source.size(); ++i) cible[i] = source[i];
    return;
  }
  for (int32_t k = 0; k < n; ++k) {
    const double seuil = static_cast<double>(total) * alea.RandomReel();
    const int i = IndiceCumule(source.data(), static_cast<int>(source.size()), seuil);
    if (i < 0) continue;
    ++cible[static_cast<size_t>(i)];
    --source[static_cast<size_t>(i)];
    --total;
  }
}

// A bubble sort over 1-based slots. Only a strictly larger value swaps, so ties keep ascending
// indices.
void TriIndicesDecroissants(const int32_t* values, uint16_t* order, int count) {
  for (int i = 1; i <= count; ++i) order[i] = static_cast<uint16_t>(i);
  for (int passe = 0; passe < count - 1; ++passe)
    for (int i = 1; i < count; ++i)
      if (values[order[i]] < values[order[i + 1]]) std::swap(order[i], order[i + 1]);
}

// The precision pads with zeros: 7 gives "07" and -5 gives "-05".
std::string DeuxChiffres(int n) {
  char tampon[16];
  std::snprintf(tampon, sizeof tampon, "%.2d", n);
  return tampon;
}

// Longer output is formatted again at the length vsnprintf reported. The argument list is
// restarted because the first call used it up.
std::string FormatNombres(const char* format, ...) {
  char tampon[256];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(tampon, sizeof tampon, format, args);
  va_end(args);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof tampon) return std::string(tampon, static_cast<size_t>(n));
  std::string r(static_cast<size_t>(n), '\0');
  va_start(args, format);
  std::vsnprintf(r.data(), r.size() + 1, format, args);
  va_end(args);
  return r;
}

// 402 gives "4.02"; beta 3 and patch 1 add "b3pl1".
std::string TexteVersion(int numero, int beta, int patch) {
  char tampon[64];
  std::snprintf(tampon, sizeof tampon, "%d.%.2d", numero / 100, numero % 100);
  std::string r = tampon;
  if (beta > 0) r.append("b").append(std::to_string(beta));
  if (patch > 0) r.append("pl").append(std::to_string(patch));
  return r;
}

std::string NomTresor(int t) {
  static const char* const familles[13] = {
      "La statue", "La couronne", "La monnaie", "La croix", "L'épée",  "La machine", "L'arche",
      "La potion", "L'armure",    "La bague",   "L'arme",   "La perle", "La gemme"};
  static const char* const adjectifs[14] = {
      "ancienne", "royale",    "d'or",       "sacrée",       "brillante", "noire",  "perdue",
      "maudite",  "magique",   "précieuse",  "légendaire",   "merveilleuse", "ultime", "galactique"};
  static const char* const speciaux[18] = {
      "Le Mangeur de Points Gigantesque", "Le Très Grand Mangeur de Points",
      "Le Grand Mangeur de Points",       "Le Petit Mangeur de Points",
      "Le Diamant Gigantesque",           "Le Très Grand Diamant",
      "Le Grand Diamant",                 "Le Petit Diamant",
      "1001 Sorts Magiques, Tome I",      "1001 Sorts Magiques, Tome II",
      "1001 Sorts Magiques, Tome III",    "1001 Sorts Magiques, Tome IV",
      "1001 Sorts Magiques, Tome V",      "1001 Sorts Magiques, Tome VI",
      "1001 Sorts Magiques, Tome VII",    "1001 Sorts Magiques, Tome VIII",
      "1001 Sorts Magiques, Tome IX",     "La Chose"};
  if (t >= 1 && t <= 182)
    return std::string(familles[(t - 1) / 14]) + " " + adjectifs[(t - 1) % 14];
  if (t >= 183 && t <= 200) return speciaux[t - 183];
  return {};
}

int32_t EntierOuDefaut(std::string_view texte, int32_t defaut) {
  int32_t v;
  return ConvertitEntier(texte, v) ? v : defaut;
}

// Every byte up to the space is stripped, control characters included. The result views the
// caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// Only ASCII letters change; bytes of accented UTF-8 letters are left as they are.
std::string Majuscules(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = MajAscii(c);
  return r;
}

}  // namespace orb
