/*
 * Turns the ModelesOrdres rows and order lines into short patterns and matches one against the
 * other. The constructor runs once, through Instance. For each model it derives the pattern, its
 * number letters and its type.subtype code, and files the pattern in an open-addressed table of
 * 256 slots keyed by two 8-byte words and the length. MotifOrdre builds the same kind of pattern
 * from a line while filling the order's values, and Cherche looks it up in the table. LigneDeRendu
 * goes the other way, from a code and a count of values back to a row.
 */
#include "orders/motifsmodeles.h"

#include <stdexcept>

#include "model/orbutils.h"

namespace orb {

namespace {

// Separators are space, tab, underscore and the two-byte UTF-8 no-break space; i must point at the
// lead byte, and the second byte is checked only when it lies inside the view.
bool EstSeparateurModele(std::string_view modele, size_t i) {
  const char c = modele[i];
  return c == ' ' || c == '\t' || c == '_' ||
         (c == '\xC2' && i + 1 < modele.size() && modele[i + 1] == '\xA0');
}

// Reads 8 bytes as one integer in native byte order, through memcpy so that no alignment is
// needed. Callers pass arrays of LongueurMaxMotif (16) bytes, read as two words.
uint64_t Mot(const char* octets) {
  uint64_t v;
  std::memcpy(&v, octets, sizeof v);
  return v;
}

}  // namespace

// Example: "M_m C x VC F_f" gives "MnCnVCFn". Other letters are not upper-cased here, so only the
// lower-case number letters change.
std::string MotifDeModele(std::string_view modele) {
  std::string r;
  for (size_t i = 0; i < modele.size(); ++i) {
    if (EstSeparateurModele(modele, i)) {
      // Also skips the continuation byte of the no-break space.
      if (modele[i] == '\xC2') ++i;
      continue;
    }
    r += EstLettreNombre(modele[i]) ? 'n' : modele[i];
  }
  return r;
}

TMotifsModeles::TMotifsModeles() {
  for (int i = 1; i <= NbModelesOrdres; ++i) {
    const std::string_view modele = ModelesOrdres[static_cast<size_t>(i)].Modele;
    const std::string_view code = ModelesOrdres[static_cast<size_t>(i)].Code;
    TLigneModele& l = FLignes[static_cast<size_t>(i)];
    l.Motif = MotifDeModele(modele);
    for (char c : modele)
      if (EstLettreNombre(c)) l.Places += c;
    const size_t point = code.find('.');
    int32_t type = 0, stype = 0;
    // A row with a code lacking '.', a non-numeric part, an empty or over-long pattern, or more
    // than NbValeursOrdre number letters is a program error; it is thrown as logic_error at the
    // first call to Instance.
    if (point == std::string_view::npos || !ConvertitEntier(code.substr(0, point), type) ||
        !ConvertitEntier(code.substr(point + 1), stype) || l.Motif.empty() ||
        l.Motif.size() > LongueurMaxMotif || l.Places.size() > NbValeursOrdre)
      throw std::logic_error("modèle d'ordre mal formé : " + std::string(modele));
    l.TypeO = static_cast<int16_t>(type);
    l.STypeO = static_cast<int16_t>(stype);
    // Codes outside 0..NbTypesOrdres-1 are kept out of this index; LigneDeRendu reaches them by a
    // full scan.
    if (type >= 0 && type < NbTypesOrdres) FLignesDuType[static_cast<size_t>(type)].push_back(static_cast<uint8_t>(i));

    std::array<char, LongueurMaxMotif> octets{};
    l.Motif.copy(octets.data(), l.Motif.size());
    // Longueur is at least 1 here, because empty patterns were rejected above, so 0 can mark a
    // free slot.
    TCase c{Mot(octets.data()), Mot(octets.data() + 8), static_cast<uint8_t>(l.Motif.size()),
            static_cast<uint8_t>(i)};
    // Rows are tried in order, so an equal pattern further down could never
    // be reached: the first one keeps the slot.
    size_t h = Hache(c.A, c.B, c.Longueur);
    // Linear probing ends, because 124 rows can never fill 256 slots.
    for (; FCases[h].Longueur != 0; h = (h + 1) % NbCases)
      if (FCases[h].A == c.A && FCases[h].B == c.B && FCases[h].Longueur == c.Longueur) break;
    if (FCases[h].Longueur == 0) FCases[h] = c;
  }
}

void MotifOrdre(std::string_view l, TOrdre& O, TMotifLigne& motif) {
  enum { Dehors, DansNombre, DansTexte } etat = Dehors;
  int k = 0;  // values met so far; it only matters up to 9
  uint32_t valeur = 0;
  size_t debutTexte = 0;
  const auto fermeNombre = [&] {
    motif.Ajoute('n');
    // k stops at NbValeursOrdre + 1. Values past the eighth still add 'n' to the pattern, but they
    // are not stored.
    if (k <= NbValeursOrdre) O.O[static_cast<size_t>(k)] = static_cast<uint16_t>(valeur);
    valeur = 0;
    etat = Dehors;
  };
  const auto nouvelleValeur = [&] {
    if (k <= NbValeursOrdre) ++k;
  };
  const size_t n = l.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = l[i];
    if (etat == DansTexte) {
      if (c == '"') {
        motif.Ajoute('s');
        // An unclosed quote swallows the rest of the line: no 's' is added and DataCh is left as
        // it was.
        if (k <= NbValeursOrdre) O.DataCh.assign(l.substr(debutTexte, i - debutTexte));
        etat = Dehors;
      }
      continue;
    }
    if (c >= '0' && c <= '9') {
      if (etat != DansNombre) {
        etat = DansNombre;
        nouvelleValeur();
      }
      // Kept modulo 65536 as it grows: the same as taking the whole value's.
      valeur = (valeur * 10 + static_cast<uint32_t>(c - '0')) & 0xFFFFu;
      continue;
    }
    if (etat == DansNombre) fermeNombre();
    switch (c) {
      case ';':
      case '#':
        // Anything after a comment sign is ignored; a number just before it was already closed
        // above.
        return;
      case '"':
        etat = DansTexte;
        nouvelleValeur();
        debutTexte = i + 1;
        break;
      case ' ':
      case '\t':
      case '_':
        break;
      case '\xC2':  // no-break space in UTF-8
        if (i + 1 < n && l[i + 1] == '\xA0') {
          ++i;
          break;
        }
        // A lead byte without its second byte is kept in the pattern as it stands.
        motif.Ajoute(c);
        break;
      default:
        motif.Ajoute(MajusculeAscii(c));
    }
  }
  // Closes a number that runs to the end of the line.
  if (etat == DansNombre) fermeNombre();
}

const TMotifsModeles& TMotifsModeles::Instance() {
  static const TMotifsModeles instance;
  return instance;
}

int TMotifsModeles::Cherche(const TMotifLigne& motif) const {
  const size_t n = motif.Longueur();
  // A pattern longer than 16 bytes reports length 17 and fails here, as does an empty one.
  if (n == 0 || n > LongueurMaxMotif) return 0;
  const uint64_t a = Mot(motif.Octets()), b = Mot(motif.Octets() + 8);
  // The table always has free slots, so reaching one means the pattern is absent.
  for (size_t h = Hache(a, b, n);; h = (h + 1) % NbCases) {
    const TCase& c = FCases[h];
    if (c.Longueur == 0) return 0;
    if (c.A == a && c.B == b && c.Longueur == n) return c.Ligne;
  }
}

int TMotifsModeles::LigneDeRendu(int typeO, int stypeO, int nbPlaces) const {
  if (typeO >= 0 && typeO < NbTypesOrdres) {
    // Returns the first row in table order. Example: code 14.11 with 3 values gives row 112 ("F_f
    // MM m m", places "fmm"), ahead of row 119, which has the same code and count.
    for (const uint8_t i : FLignesDuType[static_cast<size_t>(typeO)]) {
      const TLigneModele& l = FLignes[i];
      if (l.STypeO == stypeO && static_cast<int>(l.Places.size()) == nbPlaces) return i;
    }
    return 0;
  }
  // Codes outside the index are found by scanning every row.
  for (int i = 1; i <= NbModelesOrdres; ++i) {
    const TLigneModele& l = FLignes[static_cast<size_t>(i)];
    if (l.TypeO == typeO && l.STypeO == stypeO && static_cast<int>(l.Places.size()) == nbPlaces) return i;
  }
  return 0;
}

}  // namespace orb
