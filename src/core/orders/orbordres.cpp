/*
 * Holds the table of order models and the evaluation messages, and converts between order lines
 * and TOrdre records. Traite is the full reader. Through jn it tracks the author across "@Begin
 * Player NN" and "@End" lines, and it builds the line's pattern with MotifOrdre. It then sets
 * TypeO and STypeO from the matching model row and range-checks each number, against Data when
 * that is set. ParseOrdre is a lighter split of a line into upper-cased words and values, via
 * DecoupeMots. OrdreCh and OrdreChSimple go from an order back to text through LigneDeRendu and
 * the model's letters.
 */
#include "orders/orbordres.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

#include "model/orbdata.h"
#include "model/orberreur.h"
#include "orders/motifsmodeles.h"

namespace orb {

// Row 0 is empty, so rows count from 1 as Cherche returns them. Lower-case f, j, m, t and x stand
// for numbers, and s for a quoted text. Rows that share a code, such as "F_f D x MP" and "F_f D
// MP" (both 8.0), differ in their count of values, which LigneDeRendu uses to pick the one to
// print.
const std::array<TModeleOrdre, NbModelesOrdres + 1> ModelesOrdres = {{
    {"", ""},
    {"BOT x", "0.1"},  // 1
    {"A : j", "1.1"},  // 2
    {"E : j", "1.2"},  // 3
    {"C : j", "1.3"},  // 4
    {"N : j", "1.4"},  // 5
    {"J : j", "1.5"},  // 6
    {"F_f P", "1.7"},  // 7
    {"F_f G", "1.8"},  // 8
    {"Z m", "1.6"},  // 9
    {"Z", "1.6"},  // 10
    {"CP : j", "1.9"},  // 11
    {"NCP : j", "1.10"},  // 12
    {"DP : j", "1.11"},  // 13
    {"NDP : j", "1.12"},  // 14
    {"PI : j", "1.13"},  // 15
    {"NPI : j", "1.14"},  // 16
    {"VI M_m S M_m", "2.1"},  // 17
    {"VP M_m S M_m", "2.2"},  // 18
    {"F_f S M_m", "2.3"},  // 19
    {"M_m C x VC F_f", "3.1"},  // 20
    {"M_m C x VT F_f", "3.14"},  // 21
    {"M_m C x VI", "3.2"},  // 22
    {"M_m C x VP", "3.3"},  // 23
    {"M_m C x R", "3.4"},  // 24
    {"M_m C x I", "6.0"},  // 25
    {"M_m C x P", "4.0"},  // 26
    {"VI M_m C x I", "7.0"},  // 27
    {"F_f C BOMBE", "15.0"},  // 28
    {"M_m T x R I", "6.1"},  // 29
    {"M_m T x R F_f", "3.15"},  // 30
    {"M_m T x R VI", "3.6"},  // 31
    {"M_m T x R VP", "3.7"},  // 32
    {"M_m C x E x", "3.5"},  // 33
    {"M_m C x E CM", "3.16"},  // 34
    {"M_m C x E P", "3.17"},  // 35
    {"M_m C x E CAR", "3.18"},  // 36
    {"M_m C x E M", "3.19"},  // 37
    {"M_m C x E F", "3.20"},  // 38
    {"M_m C x E I", "3.21"},  // 39
    {"M_m C x E V", "3.22"},  // 40
    {"M_m C x E T", "3.23"},  // 41
    {"M_m C x E IA", "3.24"},  // 42
    {"M_m C x DEP", "3.8"},  // 43
    {"M_m C x ATT", "3.9"},  // 44
    {"M_m C x DEF", "3.10"},  // 45
    {"M_m C x RAD", "3.11"},  // 46
    {"M_m C x CAR", "3.13"},  // 47
    {"M_m C x ALI", "3.12"},  // 48
    {"F_f D x MP", "8.0"},  // 49
    {"F_f D MP", "8.0"},  // 50
    {"F_f D x PC", "9.0"},  // 51
    {"F_f D PC", "9.0"},  // 52
    {"F_f D x P", "5.8"},  // 53
    {"F_f D P", "5.8"},  // 54
    {"F_f D x C", "5.6"},  // 55
    {"F_f D C", "5.6"},  // 56
    {"F_f D x R", "5.7"},  // 57
    {"F_f D R", "5.7"},  // 58
    {"F_f D x N", "5.5"},  // 59
    {"F_f D N", "5.5"},  // 60
    {"T_t M", "10.0"},  // 61
    {"M_m T x VI VP", "11.1"},  // 62
    {"M_m T x VP VI", "11.2"},  // 63
    {"M_m T x VI F_f", "11.3"},  // 64
    {"M_m T x VP F_f", "11.4"},  // 65
    {"M_m T x VI VT F_f", "11.11"},  // 66
    {"M_m T x VP VT F_f", "11.12"},  // 67
    {"F_f T x VC VI", "11.5"},  // 68
    {"F_f T x VC VP", "11.6"},  // 69
    {"F_f T x VC F_f", "11.7"},  // 70
    {"F_f T x VT F_f", "11.8"},  // 71
    {"F_f T x VC VT", "11.9"},  // 72
    {"F_f T x VC VT F_f", "11.10"},  // 73
    {"F_f C x MP", "12.0"},  // 74
    {"F_f C MP", "12.0"},  // 75
    {"F_f C x P", "12.4"},  // 76
    {"F_f C P", "12.4"},  // 77
    {"F_f C x C", "12.2"},  // 78
    {"F_f C C", "12.2"},  // 79
    {"F_f C x R", "12.3"},  // 80
    {"F_f C R", "12.3"},  // 81
    {"F_f C x N", "12.1"},  // 82
    {"F_f C N", "12.1"},  // 83
    {"T_t F_f", "13.0"},  // 84
    {"M_m E x P M_m", "5.1"},  // 85
    {"M_m E x C M_m", "5.2"},  // 86
    {"M_m E x N M_m", "5.3"},  // 87
    {"M_m E x R M_m", "5.4"},  // 88
    {"VP M_m * C", "14.1"},  // 89
    {"VP M_m * N", "14.2"},  // 90
    {"VI M_m * F_f", "14.3"},  // 91
    {"VP M_m * F_f", "14.4"},  // 92
    {"F_f * I", "14.5"},  // 93
    {"F_f * P", "14.6"},  // 94
    {"F_f * M", "14.7"},  // 95
    {"F_f * F_f", "14.8"},  // 96
    {"VI M_m ? F_f", "14.131"},  // 97
    {"VP M_m ? F_f", "14.132"},  // 98
    {"F_f ? I", "14.133"},  // 99
    {"F_f ? P", "14.134"},  // 100
    {"F_f ? M", "14.135"},  // 101
    {"F_f ? F_f", "14.136"},  // 102
    {"F_f L BOMBE", "14.9"},  // 103
    {"F_f T x R", "14.10"},  // 104
    {"M_m P", "18.0"},  // 105
    {"M_m = s", "18.1"},  // 106
    {"F_f C : j", "20.1"},  // 107
    {"M_m C : j", "20.2"},  // 108
    {"F_f E x VC P", "13.1"},  // 109
    {"F_f E x VC CM", "13.2"},  // 110
    {"F_f MM m", "14.11"},  // 111
    {"F_f MM m m", "14.11"},  // 112
    {"F_f MM m m m", "14.11"},  // 113
    {"F_f MM m m m m", "14.11"},  // 114
    {"F_f MM m m m m m", "14.11"},  // 115
    {"F_f MM m m m m m m", "14.11"},  // 116
    {"F_f MM m m m m m m m", "14.11"},  // 117
    {"F_f M_m", "14.11"},  // 118
    {"F_f M_m M_m", "14.11"},  // 119
    {"F_f M_m M_m M_m", "14.11"},  // 120
    {"F_f M_m M_m M_m M_m", "14.11"},  // 121
    {"F_f M_m M_m M_m M_m M_m", "14.11"},  // 122
    {"F_f M_m M_m M_m M_m M_m M_m", "14.11"},  // 123
    {"F_f M_m M_m M_m M_m M_m M_m M_m", "14.11"},  // 124
}};

namespace {

// Index 0 is the empty message; it is returned for any code outside 1..NbMessagesEval.
const std::array<std::string, NbMessagesEval + 1> MessagesEval = {
    "",
    "L'auteur ne connait pas ce joueur",  // 1
    "L'auteur n'a pas la bonne classe",  // 2
    "L'auteur a déjà déclaré un Jihad il y a moins de 5 tours",  // 3
    "L'auteur ne possède pas le monde",  // 4
    "L'auteur ne possède pas la flotte",  // 5
    "Les mondes ne sont pas connectés",  // 6
    "Pas assez de VI sur le monde",  // 7
    "Pas assez de VP sur le monde",  // 8
    "L'auteur ne peut se déclarer le Jihad",  // 9
    "La flotte n'a pas assez de vaisseaux",  // 10
    "La flotte n'est pas sur le monde",  // 11
    "Pas assez d'industries disponibles sur le monde",  // 12
    "Pas assez de populations sur le monde",  // 13
    "La flotte ne contient pas assez de MP",  // 14
    "L'auteur ne possède pas le trésor",  // 15
    "Le trésor n'est pas sur une flotte",  // 16
    "L'auteur n'est pas chargeur",  // 17
    "Pas assez de MP sur le monde",  // 18
    "Les vaisseaux ont déjà reçu un ordre exclusif",  // 19
    "La flotte a déjà reçu un ordre exclusif",  // 20
    "Erreur de syntaxe",  // 21
    "La flotte ne transporte pas la BOMBE",  // 22
    "Le monde a déjà été pillé à ce tour",  // 23
    "Le monde n'a pas encore récupéré d'un pillage",  // 24
    "Le destinataire n'a pas la bonne classe",  // 25
    "La flotte ne contient pas assez de populations",  // 26
    "L'auteur ne possède pas les convertis",  // 27
    "Pas assez de populations sur le monde",  // 28
    "Pas assez de convertis sur le monde",  // 29
    "Pas assez de robots sur le monde",  // 30
    "La flotte ne contient pas assez de convertis",  // 31
    "La flotte ne contient pas assez  de robots",  // 32
    "Vous avez déjà la technologie maximale",  // 33
    "Vous depassez le seuil maximum de la technologie",  // 34
    "Le nombre de robots doit être pair",  // 35
    "Le nombre de robots doit être un multiple de 12",  // 36
    "La flotte n'a pas assez de VC",  // 37
    "Vous n'avez pas un niveau en DEP suffisant",  // 38
    "L'auteur n'est pas Pirate",  // 39
    "Cette catégorie d'espion n'existe pas",  // 40
    "Le monde est surpeuplé",  // 41
    "Ce monde n'existe pas",  // 42
    "Cette flotte n'existe pas",  // 43
    "Ce trésor n'existe pas",  // 44
    "Ce joueur n'existe pas",  // 45
    "Vous dépassez le maximum d'exploration posible",  // 46
    "L'auteur n'est pas chargeur de populations",  // 47
    "L'auteur n'est pas déchargeur de populations",  // 48
    "Le nom dépasse le maximum de 70 caractères",  // 49
    "Interdit de transférer vers la flotte d'origine",  // 50
    "Vous tentez d'emprunter une connexion inconnue de tous",  // 51
    "Cet ordre est interdit dans cette partie",  // 52
};

}  // namespace

const std::string& MessageErreurEval(int code) {
  // Example: code 7 gives "Pas assez de VI sur le monde", while 0 or 53 gives "".
  return (code >= 1 && code <= NbMessagesEval) ? MessagesEval[static_cast<size_t>(code)] : MessagesEval[0];
}

// ---------------------------------------------------------------------------
// Parsing

namespace {

static_assert(std::is_same_v<decltype(TPartie::Jou), TJoueursOrdres>);

// The player number is read from the two characters right after this prefix.
constexpr std::string_view DebutSection = "@Begin Player ";
constexpr std::string_view FinSection = "@End";

// Cuts at the first ';' or '#' wherever it stands, even inside quotes.
std::string_view SansCommentaire(std::string_view st) {
  // A plain loop: find_first_of costs a memchr per character.
  size_t fin = 0;
  while (fin < st.size() && st[fin] != ';' && st[fin] != '#') ++fin;
  return st.substr(0, fin);
}

// Checks the range of each number letter. Without data the fixed maxima apply. With data the
// current counts apply, and a treasure must also have a non-zero Localisation. 'x' and any other
// letter are never checked.
int16_t ErreurDeNombre(char place, uint16_t v, const TOrbData* d) {
  switch (place) {
    case 'm':
      return (v >= 1 && v <= (d ? d->NbMonde() : MaxMonde)) ? 0 : errMondeInexistant;
    case 'f':
      return (v >= 1 && v <= (d ? d->NbFlotte() : MaxFlotte)) ? 0 : errFlotteInexistante;
    case 't':
      return (v >= 1 && v <= MaxTresor && (!d || d->T(v).Localisation != 0)) ? 0 : errTresorInexistant;
    case 'j':
      return (v >= 1 && v <= (d ? d->NbJou() : MaxJou)) ? 0 : errJoueurInexistant;
    default:
      return 0;
  }
}

// Setting TypeOrdreInvalide makes OrdreCh print its fixed message and OrdreChSimple return the raw
// line.
void MarqueInvalide(TOrdre& O, int16_t erreur) {
  O.Erreur = erreur;
  O.TypeO = TypeOrdreInvalide;
  O.STypeO = 0;
}

// A word of ParseOrdre that counts as a number: digits only, 1..32767.
bool ValeurMot(std::string_view mot, uint16_t& v) {
  // An empty word is not a number.
  if (mot.empty()) return false;
  uint32_t n = 0;
  for (char c : mot) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<uint32_t>(c - '0');
    // Stopping here as soon as n passes 32767 keeps a long run of digits from overflowing.
    if (n > 32767) return false;
  }
  // A word of zeros, such as "00", is rejected as well.
  if (n == 0) return false;
  v = static_cast<uint16_t>(n);
  return true;
}

// Number of leading non-zero values of O, which picks the rendering row.
int NbValeursEnTete(const TOrdre& O) {
  // Example: values 5, 12, 0, 7, ... give 2; a zero hides every value after it.
  for (int i = 1; i <= NbValeursOrdre; ++i)
    if (O.O[static_cast<size_t>(i)] == 0) return i - 1;
  return NbValeursOrdre;
}

std::string Rendu(const TOrdre& O, bool simple, const TJoueursOrdres* Jou) {
  const TMotifsModeles& motifs = TMotifsModeles::Instance();
  // The row depends on code and leading value count, so an order whose values have a zero gap
  // renders with a shorter model.
  const int ligne = motifs.LigneDeRendu(O.TypeO, O.STypeO, NbValeursEnTete(O));
  if (ligne == 0) return {};
  std::string r;
  size_t k = 0;
  for (const char* p = ModelesOrdres[static_cast<size_t>(ligne)].Modele; *p; ++p) {
    const char c = *p;
    if (EstLettreNombre(c)) {
      const uint16_t v = O.O[++k];
      // With a player list, a 'j' value in 1..MaxJou prints that player's Pseudo instead of the
      // number.
      if (c == 'j' && Jou && v >= 1 && v <= MaxJou) {
        r += (*Jou)[v].Pseudo;
      } else {
        char chiffres[8];
        // A uint16_t has at most 5 digits, so 8 bytes always suffice.
        r.append(chiffres, static_cast<size_t>(std::to_chars(chiffres, chiffres + sizeof chiffres, v).ptr - chiffres));
      }
    } else if (c == 's' && !simple) {
      r += '"';
      r += O.DataCh;
      r += '"';
    } else {
      r += c;
    }
  }
  return r;
}

}  // namespace

void TOrbOrdres::Traite(std::string_view St, TOrdre& O, int32_t& jn) const {
  InitOrdre(O);
  const std::string_view l = Trim(St);
  if (l.starts_with(DebutSection)) {
    int32_t v;
    // A number that does not convert marks the line invalid and leaves jn unchanged.
    if (ConvertitEntier(l.substr(DebutSection.size(), 2), v))
      jn = v;
    else
      MarqueInvalide(O, errSyntaxe);
    return;
  }
  if (l.starts_with(FinSection)) {
    // After "@End", following lines get no author until the next "@Begin Player".
    jn = 0;
    return;
  }
  O.OrdreCh.assign(l);
  // Only an author within 1..MaxJou is recorded; any other jn leaves Auteur as InitOrdre set it.
  if (jn >= 1 && jn <= MaxJou) O.Auteur = static_cast<uint16_t>(jn);

  TMotifLigne motif;
  MotifOrdre(l, O, motif);
  const TMotifsModeles& motifs = TMotifsModeles::Instance();
  const int ligne = motifs.Cherche(motif);
  if (ligne == 0) {
    // A blank or comment-only line gives an empty pattern; it returns with no error and keeps the
    // initial type.
    if (!motif.Vide()) MarqueInvalide(O, errSyntaxe);
    return;
  }
  const TLigneModele& modele = motifs.Ligne(ligne);
  O.TypeO = modele.TypeO;
  O.STypeO = modele.STypeO;
  // Every number is checked, so the last wrong one gives the code.
  for (size_t k = 0; k < modele.Places.size(); ++k)
    if (const int16_t e = ErreurDeNombre(modele.Places[k], O.O[k + 1], Data)) MarqueInvalide(O, e);
}

bool TOrbOrdres::CheckSyntax(std::string_view St) const {
  TOrdre O;
  int32_t jn = 0;
  Traite(St, O, jn);
  // Only syntax errors count here: an out-of-range number still passes.
  return O.Erreur != errSyntaxe;
}

void TOrbOrdres::DecoupeMots(std::string_view St, TMotsLigne& Mots) {
  // Words are recorded as offsets and lengths within this trimmed, comment-free line.
  const std::string_view l = Trim(SansCommentaire(St));
  Mots.FLigne = l;
  Mots.Nb = 0;
  Mots.Nommage = false;
  // Plain loops: the set searches of string_view cost a memchr per character.
  const auto separe = [](char c) { return c == ' ' || c == '_' || c == '\t'; };
  // Words after the NbMotsOrdre-th are ignored.
  for (size_t i = 0; i < l.size() && Mots.Nb < NbMotsOrdre;) {
    while (i < l.size() && separe(l[i])) ++i;
    if (i == l.size()) break;
    const size_t debut = i;
    while (i < l.size() && !separe(l[i])) ++i;
    const auto k = static_cast<size_t>(++Mots.Nb);
    Mots.FDebut[k] = static_cast<uint32_t>(debut);
    Mots.FLongueur[k] = static_cast<uint32_t>(i - debut);
  }
  uint16_t v;
  // Example: "M 12 = Nouvelle Terre" keeps 3 words and sets Nommage. In that case ParseOrdre
  // stores no values at all, not even the 12.
  if (Mots.Nb >= 4 && EgalSansCasse(Mots(1), "M") && ValeurMot(Mots(2), v) && Mots(3) == "=") {
    // Naming a world: the name is free text, so only the world is taken.
    Mots.Nb = 3;
    Mots.Nommage = true;
  }
}

void TOrbOrdres::ParseOrdre(std::string_view St, TOrdre& O) {
  InitOrdre(O);
  TMotsLigne mots;
  DecoupeMots(St, mots);
  // Words go straight into O, in place, so that a record reused from line
  // to line keeps its storage.
  size_t nbValeurs = 0;
  for (int k = 1; k <= mots.Nb; ++k) {
    const std::string_view brut = mots(k);
    std::string& mot = O.Ch[static_cast<size_t>(k)];
    // Resizing the existing string reuses its capacity from earlier lines.
    mot.resize(brut.size());
    // One pass: the word in upper case and its value when it is a number.
    uint32_t valeur = 0;
    bool nombre = true;
    for (size_t j = 0; j < brut.size(); ++j) {
      const char c = brut[j];
      mot[j] = MajusculeAscii(c);
      if (c >= '0' && c <= '9')
        valeur = std::min<uint32_t>(valeur * 10 + static_cast<uint32_t>(c - '0'), 32768);
      else
        nombre = false;
    }
    // Only all-digit words in 1..32767 are stored, at most NbValeursOrdre of them, in word order.
    if (!mots.Nommage && nombre && valeur >= 1 && valeur <= 32767 && nbValeurs < NbValeursOrdre)
      O.O[++nbValeurs] = static_cast<uint16_t>(valeur);
  }
}

std::string TOrbOrdres::EnleveCommentsAndSpaces(std::string_view st) {
  return std::string(Trim(SansCommentaire(st)));
}

std::string TOrbOrdres::OrdreCh(const TOrdre& O, const TJoueursOrdres* Jou) {
  // An invalid order has no model to render from, so a fixed message is shown instead.
  if (O.TypeO == TypeOrdreInvalide) return "(Impossible de retrouver l'ordre)";
  // Returns an empty string when no row has this code and leading value count.
  return Rendu(O, false, Jou);
}

std::string TOrbOrdres::OrdreChSimple(const TOrdre& O) {
  if (O.TypeO == TypeOrdreInvalide) return O.OrdreCh;
  return Rendu(O, true, nullptr);
}

}  // namespace orb
