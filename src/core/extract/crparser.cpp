/*
 * Reads a pasted report extract into the game state. Each line is classified by pattern as a
 * player pair, a world name, a world, a fleet, a treasure, a fleet trace or the orders title, and
 * wrapped world and fleet lines are joined back. World and fleet lines are parsed with a cursor,
 * idx1 in ligne, by the Lit methods. Errors go to Erreur and unknown pseudos go to
 * JoueursInconnus. A fleet or treasure line applies to the last world or fleet read (numMonde,
 * numFlotte). Route fragments gathered per fleet in Chemins are merged into each fleet's route
 * only after the whole extract is read.
 */
#include "extract/crparser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "eval/evalcombat.h"
#include "model/encodage.h"
#include "model/orberreur.h"
#include "model/orbutils.h"

namespace orb {

namespace {

// A number that the extract gives but the game has no room for.
class EHorsTable : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A line that is not what its start promised.
class EAnalyse : public std::runtime_error {
public:
  // Thrown when a line's shape breaks off midway. LitMonde and LitFlotte catch it as
  // std::exception and report a parse error for the line.
  EAnalyse() : std::runtime_error("analyse") {}
};

// Pasted text: at most 60 characters, controls shown.
std::string Guillemets(std::string_view texte) { return " « " + Extrait(texte) + " »"; }

[[noreturn]] void NonNombre(std::string_view texte) {
  throw EConversion(Guillemets(texte) + " n'est pas un nombre entier valide");
}

// The whole text as a decimal number without sign, within 32 bits.
int64_t Entier(std::string_view texte) {
  // More than 10 characters are rejected before the loop, so v cannot overflow. "4294967295"
  // passes the length test but is then refused as above the int32 maximum.
  if (texte.empty() || texte.size() > 10) NonNombre(texte);
  int64_t v = 0;
  for (char c : texte) {
    if (c < '0' || c > '9') NonNombre(texte);
    v = v * 10 + (c - '0');
  }
  if (v > std::numeric_limits<int32_t>::max()) NonNombre(texte);
  return v;
}

// The message names the kind of value, the value read and the range allowed.
[[noreturn]] void HorsTable(const char* quoi, int64_t v, int64_t min, int64_t max) {
  throw EHorsTable(std::string(" nombre hors limites : ") + quoi + std::to_string(v) + " (de " + std::to_string(min) +
                   " à " + std::to_string(max) + ").");
}

// Letters compared without case: ASCII and the accented capitals of Latin-1.
std::string Minuscules(std::string_view s) {
  // Works on UTF-8: a capital coded C3 80..9E becomes its lower case by adding 32 to the second
  // byte, so É (C3 89) becomes é (C3 A9). C3 97, the multiplication sign, is left alone. The pair
  // is skipped as a whole, so its second byte is never taken for an ASCII letter.
  std::string r(s);
  for (size_t i = 0; i < r.size(); ++i) {
    const auto c = static_cast<unsigned char>(r[i]);
    if (c >= 'A' && c <= 'Z') {
      r[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < r.size()) {
      const auto d = static_cast<unsigned char>(r[i + 1]);
      if (d >= 0x80 && d <= 0x9E && d != 0x97) r[i + 1] = static_cast<char>(d + 32);
      ++i;
    }
  }
  return r;
}

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

// A player pair needs a quote, a colon and a digit in a row: most lines are
// passed over without the regular expression.
bool PeutTenirPaire(std::string_view ligne) {
  // Matches a text such as "Bob":3. A quote and colon at the very end of the line do not count.
  for (size_t p = ligne.find("\":"); p != std::string_view::npos; p = ligne.find("\":", p + 1))
    if (p + 2 < ligne.size() && EstChiffre(ligne[p + 2])) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- routes

void TCRParser::TChemin::Add(const TFragmentChemin& f) {
  // Fragments are keyed by world and destination. A repeat is dropped, unless the kept one has an
  // unknown origin (-1) and the new one has a known origin.
  for (auto& ancien : Fragments)
    if (ancien.Monde == f.Monde && ancien.Vers == f.Vers) {
      if (ancien.Du == -1 && f.Du > 0) ancien = f;
      return;
    }
  Fragments.push_back(f);
}

// A negative result puts A before B. A fragment with no origin (Du 0) starts the route and one
// with no destination (Vers 0) ends it. A fragment at B's destination follows B, and one leading
// to B's world or origin precedes B. Unrelated fragments give 0.
int TCRParser::TComparateurChemins::operator()(const TFragmentChemin& A, const TFragmentChemin& B) const {
  if (A == B) return 0;
  if (A.Du == 0) return -1000;
  if (B.Du == 0) return 1000;
  if (A.Vers == 0) return 1000;
  if (B.Vers == 0) return -1000;
  if (A.Monde == B.Vers) return 1;
  if (A.Vers == B.Monde) return -1;
  if (A.Vers == B.Du) return -2;
  if (B.Vers == A.Du) return 2;
  return 0;
}

void TCRParser::FusionneChemin(TChemin& fragments, TCheminFlotte& chemin) {
  // Unknown steps are stored as 0xFFFF and read as -1; a 0 ends the route.
  const auto valeur = [&](int p) { return chemin[static_cast<size_t>(p)] == 0xFFFF ? -1 : int{chemin[static_cast<size_t>(p)]}; };
  // The ends of the old route give way when the extract shows the fleet
  // before its start or beyond its end: the route is then longer than known.
  const size_t nbExtrait = fragments.Fragments.size();
  const auto avantDebut = [&](int a) {
    for (size_t k = 0; k < nbExtrait; ++k) {
      const TFragmentChemin& x = fragments.Fragments[k];
      if (x.Vers == a || (x.Monde == a && x.Du != 0)) return true;
    }
    return false;
  };
  const auto apresFin = [&](int a) {
    for (size_t k = 0; k < nbExtrait; ++k) {
      const TFragmentChemin& x = fragments.Fragments[k];
      if (x.Du == a || (x.Monde == a && x.Vers != 0)) return true;
    }
    return false;
  };
  // The known route goes in as fragments (step, previous, next), so that it merges with what the
  // extract shows.
  for (int p = 1; p <= MaxChemin; ++p) {
    const int a = valeur(p);
    if (a == 0) break;
    const int avant = p > 1 ? valeur(p - 1) : 0;
    const int apres = p < MaxChemin ? valeur(p + 1) : 0;
    // An unknown step, or one followed by an unknown step, would give a fragment with a false
    // link.
    if (a == -1 || apres == -1) continue;
    if ((avant == 0 && avantDebut(a)) || (apres == 0 && apresFin(a))) continue;
    fragments.Add({a, avant, apres});
  }
  auto& f = fragments.Fragments;
  if (f.empty()) return;

  // The order is not total: each fragment goes before the first one it
  // precedes, but never before one it follows.
  const TComparateurChemins compare;
  // Each fragment is moved before the first fragment it must precede, but not before the last one
  // it must follow. At most five passes are made, and the loop stops after a pass that moves
  // nothing.
  for (int passe = 0; passe < 5; ++passe) {
    bool change = false;
    for (size_t k = 1; k < f.size(); ++k) {
      size_t bas = 0;
      for (size_t m = 0; m < k; ++m)
        if (compare(f[k], f[m]) > 0) bas = m + 1;
      for (size_t j = bas; j < k; ++j)
        if (compare(f[k], f[j]) < 0) {
          // The rotation moves f[k] to position j and shifts f[j..k-1] one place right.
          std::rotate(f.begin() + static_cast<long>(j), f.begin() + static_cast<long>(k),
                      f.begin() + static_cast<long>(k) + 1);
          change = true;
          break;
        }
    }
    if (!change) break;
  }

  // s[i] is the step being written; a fragment's destination waits there
  // until the next fragment confirms or follows it.
  std::array<int, MaxChemin + 2> s{};
  int i = 1;
  // A positive value equal to the step just written is not written twice.
  const auto pose = [&](int v) {
    if (i > MaxChemin) return;
    if (v > 0 && i > 1 && s[static_cast<size_t>(i - 1)] == v) return;
    s[static_cast<size_t>(i++)] = v;
  };
  // Example: {5,3,7} then {7,5,9} (world, origin, destination). The first writes 3 and 5 and
  // leaves 7 pending. The second finds 7 pending as its own world, so it writes 7 and leaves 9,
  // giving 3,5,7,9.
  for (const TFragmentChemin& x : f) {
    if (i > MaxChemin) break;
    const int ici = s[static_cast<size_t>(i)];
    if (ici != x.Monde && x.Du != 0) {
      if (x.Du == ici) {
        ++i;
      } else {
        // The pending destination is kept as a step before the new origin is written.
        if (ici != 0) ++i;
        pose(x.Du);
      }
    }
    pose(x.Monde);
    if (i <= MaxChemin) s[static_cast<size_t>(i)] = x.Vers;
  }
  for (int p = 1; p <= MaxChemin; ++p) {
    const int v = s[static_cast<size_t>(p)];
    // Steps after the last one written become 0, which ends the route.
    chemin[static_cast<size_t>(p)] = v == -1 ? uint16_t{0xFFFF} : static_cast<uint16_t>(v);
  }
}

// ---------------------------------------------------------------- parser

TCRParser::TCRParser()
    : regexNomMonde(R"re(^"([^"]+)"$)re"),
      regexMonde(R"re(^Md{0,1}[_#](\d+))re"),
      regexFlotte(R"re(^\s+F[_#](\d+))re"),
      regexTresor(R"re(^\s+T_(\d+))re"),
      regexTrace(R"re(^\s+\{F_(?P<fl>\d+)\s+"(?P<pseudo>[^"]+)"(\s+du M_(?P<du>\d+|\?))?\s+vers M_(?P<vers>\d+))re"),
      regexJoueur(R"re(\s*"(?P<pseudo>[^"]+)":(?P<numjou>\d+)\s*)re"),
      regexEspacesDebutLigne(R"re(^\s+)re") {}

TCRParser::~TCRParser() = default;

// Data is not cleared; a later import sets it again.
void TCRParser::Reset() {
  Erreurs.clear();
  JoueursInconnus.clear();
  Chemins.clear();
}

// Requires Data, which ImportExtrait sets.
int TCRParser::NoJou() const { return Data->NoJou(); }

// A cursor at the end of ligne matches only the empty text.
bool TCRParser::Suit(std::string_view texte) const {
  return ligne.size() >= idx1 && std::string_view(ligne).substr(idx1).starts_with(texte);
}

bool TCRParser::Prend(std::string_view texte) {
  if (!Suit(texte)) return false;
  idx1 += texte.size();
  return true;
}

void TCRParser::SauteEspaces() {
  while (idx1 < ligne.size() && (ligne[idx1] == ' ' || ligne[idx1] == '\t')) ++idx1;
}

// Reads the run of digits at the cursor. With no digit, the word that stands there is put in the
// EConversion message.
int64_t TCRParser::Chiffres() {
  const size_t debut = idx1;
  while (idx1 < ligne.size() && EstChiffre(ligne[idx1])) ++idx1;
  if (idx1 == debut) {
    // What stands there instead, for the message.
    size_t fin = debut;
    while (fin < ligne.size() && std::string_view(" ,;)]}/:*(=<>\"").find(ligne[fin]) == std::string_view::npos) ++fin;
    NonNombre(std::string_view(ligne).substr(debut, fin - debut));
  }
  return Entier(std::string_view(ligne).substr(debut, idx1 - debut));
}

// Leaves the cursor on the stop character, not past it, or at the end of ligne.
std::string_view TCRParser::JusquA(std::string_view fins) {
  idx1 = std::min(idx1, ligne.size());
  const size_t debut = idx1;
  while (idx1 < ligne.size() && fins.find(ligne[idx1]) == std::string_view::npos) ++idx1;
  return std::string_view(ligne).substr(debut, idx1 - debut);
}

template <typename T>
void TCRParser::Affecte(T& champ, int64_t valeur) {
  if (valeur < 0 || valeur > std::numeric_limits<T>::max())
    HorsTable("", valeur, 0, std::numeric_limits<T>::max());
  champ = static_cast<T>(valeur);
}

void TCRParser::VerifieMonde(int64_t m) const {
  const int max = std::min<int>(Data->NbMonde(), MaxMonde);
  if (m < 1 || m > max) HorsTable("monde ", m, 1, max);
}

void TCRParser::VerifieFlotte(int64_t f) const {
  // Chemins holds one entry per fleet, so this range is the fleet count capped at MaxFlotte.
  const int max = static_cast<int>(Chemins.size());
  if (f < 1 || f > max) HorsTable("flotte ", f, 1, max);
}

// Pseudos must match exactly. An unknown one is listed once and counts as no owner (0); an empty
// one is not listed.
int TCRParser::NumeroJoueur(std::string_view nom) {
  if (nom.empty()) return 0;
  const int nb = std::min<int>(Data->NbJou(), MaxJou);
  for (int j = 1; j <= nb; ++j)
    if (Data->jou(j).Pseudo == nom) return j;
  if (std::find(JoueursInconnus.begin(), JoueursInconnus.end(), nom) == JoueursInconnus.end())
    JoueursInconnus.emplace_back(nom);
  return 0;
}

std::string TCRParser::EnTeteMonde() const {
  return "Ligne " + std::to_string(numLigne) + " : M " + std::to_string(numMonde);
}

// ---------------------------------------------------------------- import

void TCRParser::ImportExtrait(TOrbData& D, std::vector<std::string>& extrait) {
  // Chemins is sized before any fleet line is read, because VerifieFlotte depends on its size.
  Data = &D;
  Chemins.assign(static_cast<size_t>(std::clamp<int>(D.NbFlotte(), 0, MaxFlotte)), TChemin{});
  numLigne = 0;
  numMonde = numFlotte = numTresor = 0;
  nomMonde.clear();

  TEtat etat = TEtat::Autre;
  bool arret = false;
  // Lines joined into the line before them leave the extract: the lines are
  // moved down as they are read (i, their new position) rather than erased
  // one by one.
  const size_t nbLignes = extrait.size();
  size_t i = 0, lue = 0;
  for (; lue < nbLignes && !arret; ++lue) {
    const TEtat prec = etat;
    // Positions count the kept lines, after joined lines have been dropped.
    numLigne = static_cast<int>(i);
    const std::string& brute = extrait[lue];
    // The line under this title pairs pseudos with their CD or CA, not with
    // their numbers.
    const bool valeursAliens = lue > 0 && extrait[lue - 1].starts_with("Votre connaissance des aliens");
    if (PeutTenirPaire(brute) && regexJoueur.Correspond(brute)) {
      if (!valeursAliens) LitJoueurs(brute);
      etat = TEtat::Autre;
    } else if (brute.starts_with("Ordres du joueur")) {
      etat = TEtat::Autre;
      arret = true;
    } else if (regexNomMonde.Correspond(brute)) {
      etat = TEtat::Nom;
    } else if (regexMonde.Correspond(brute)) {
      etat = TEtat::Monde;
    } else if (regexFlotte.Correspond(brute)) {
      etat = TEtat::Flotte;
    } else if (regexTresor.Correspond(brute)) {
      // A treasure belongs to the world or fleet whose line precedes it, and later treasure lines
      // keep that owner.
      if (prec == TEtat::Monde || prec == TEtat::TresorMonde) {
        etat = TEtat::TresorMonde;
      } else if (prec == TEtat::Flotte || prec == TEtat::TresorFlotte) {
        etat = TEtat::TresorFlotte;
      } else {
        if (Message)
          Message("Erreur ligne " + std::to_string(i) + " impossible de savoir à qui appartient le trésor\n\r" + brute);
        etat = TEtat::Autre;
      }
    } else if (regexTrace.Correspond(brute)) {
      etat = TEtat::Trace;
    } else {
      // Blanks alone, as pasting often leaves them, make an empty line.
      etat = Trim(brute).empty() ? TEtat::Autre : TEtat::Inconnu;
    }

    // A world or fleet line wrapped by the report is joined back before it
    // is read; the blank the wrap took becomes one space.
    const bool enAttente = prec == TEtat::Monde || prec == TEtat::Flotte;
    if (enAttente && etat == TEtat::Inconnu) {
      // prec is Monde or Flotte only if the previous line was kept, so i is at least 1 here.
      // Example: "M_12 (3,4)" followed by "   P=50(100)" becomes "M_12 (3,4) P=50(100)".
      std::string& precedente = extrait[i - 1];
      precedente += ' ';
      if (regexEspacesDebutLigne.Correspond(brute))
        precedente.append(brute, regexEspacesDebutLigne.Fin());
      else
        precedente += brute;
      etat = prec;
      // etat keeps prec, so a line wrapped more than once is joined in full. i does not advance,
      // so the joined line leaves the extract.
      continue;
    }
    if (i != lue) extrait[i] = std::move(extrait[lue]);
    // Read even when the next line is another world line, so that none is lost.
    if (prec == TEtat::Monde) LitMonde(extrait[i - 1], static_cast<int>(i) - 1);
    if (prec == TEtat::Flotte) LitFlotte(extrait[i - 1], static_cast<int>(i) - 1);

    const std::string& courante = extrait[i];
    switch (etat) {
      case TEtat::Nom: {
        const std::string_view nom = Trim(courante);
        // The quotes are cut off. The name waits for the next world line, and LitMonde takes it
        // from there.
        nomMonde.assign(nom.substr(1, nom.size() - 2));
        break;
      }
      case TEtat::TresorMonde:
      case TEtat::TresorFlotte:
        ligne.assign(Trim(courante));
        LitTresor(etat == TEtat::TresorFlotte);
        break;
      case TEtat::Trace: LitTrace(courante); break;
      default: break;
    }
    ++i;
  }
  // The last line may still be pending. After the orders title etat is Autre, so nothing is read
  // here.
  if (i > 0) {
    numLigne = static_cast<int>(i);
    if (etat == TEtat::Monde) LitMonde(extrait[i - 1], numLigne - 1);
    if (etat == TEtat::Flotte) LitFlotte(extrait[i - 1], numLigne - 1);
  }
  // The lines after the orders title stay as they were.
  for (; lue < nbLignes; ++lue, ++i)
    if (i != lue) extrait[i] = std::move(extrait[lue]);
  // Drops the tail that the joined lines left empty.
  extrait.resize(i);

  // Only the fleets the extract shows: the others keep their route as it is.
  for (size_t k = 0; k < Chemins.size(); ++k)
    if (Chemins[k].Count() > 0) FusionneChemin(Chemins[k], D.FE(static_cast<int>(k) + 1).Chemin);
}

// Refuses a number out of range or one that already has a pseudo, and reports through Message.
// Before any import, Data is null and the call fails silently.
bool TCRParser::UpdateJoueurInconnu(const std::string& Pseudo, int NumJou) {
  if (Data == nullptr) return false;
  const auto refuse = [&](const std::string& texte) {
    if (Message) Message(texte);
    return false;
  };
  if (NumJou < 1 || NumJou > std::min<int>(Data->NbJou(), MaxJou)) return refuse("Erreur : numéro de joueur incorrect");
  const std::string& nom = Data->jou(NumJou).Pseudo;
  if (!nom.empty())
    return refuse("Erreur : le numéro de joueur " + std::to_string(NumJou) + " est déjà affecté à " + nom);
  Data->jou(NumJou).Pseudo = Pseudo;
  Data->ConnuDeNom(Data->NoJou(), NumJou, true);
  std::erase(JoueursInconnus, Pseudo);
  return true;
}

void TCRParser::LitJoueurs(std::string_view brute) {
  size_t depart = 0;
  // Every pair on the line is read. An error is recorded for its pair only, and scanning goes on.
  while (depart < brute.size() && regexJoueur.Cherche(brute, depart)) {
    const std::string_view texte = regexJoueur.Tout();
    depart = regexJoueur.Fin();
    // rank:"pseudo":value is an entry of the statistics, not a number.
    const size_t debut = static_cast<size_t>(texte.data() - brute.data());
    if (debut > 0 && brute[debut - 1] == ':') continue;
    const auto prefixe = [&] { return "Ligne " + std::to_string(numLigne) + " : J " + std::string(texte); };
    try {
      const int64_t j = Entier(regexJoueur.Groupe("numjou"));
      const int max = std::min<int>(Data->NbJou(), MaxJou);
      if (j < 1 || j > max) HorsTable("joueur ", j, 1, max);
      const std::string pseudo(regexJoueur.Groupe("pseudo"));
      // The pseudo replaces any pseudo the player already had.
      Data->jou(static_cast<int>(j)).Pseudo = pseudo;
      Data->ConnuDeNom(NoJou(), static_cast<int>(j), true);
      std::erase(JoueursInconnus, pseudo);
    } catch (const EConversion& e) {
      Erreur(prefixe() + " erreur de conversion numérique." + e.what());
    } catch (const EHorsTable& e) {
      Erreur(prefixe() + e.what());
    }
  }
}

// ---------------------------------------------------------------- worlds

void TCRParser::LitMonde(const std::string& texte, int position) {
  ligne.assign(Trim(texte));
  numMonde = 0;
  numFlotte = 0;
  // The name is moved out and cleared, because a moved-from string is left in an unspecified
  // state, so it applies to this world only.
  const std::string nom = std::move(nomMonde);
  nomMonde.clear();
  try {
    // The cursor goes past "M" or "Md" to the '_' or '#'; '#' marks a bomb.
    idx1 = ligne.starts_with("Md") ? 2 : 1;
    const bool bombe = Car() == '#';
    ++idx1;
    const int64_t m = Chiffres();
    numMonde = static_cast<int>(m);
    VerifieMonde(m);
    TOrbData& D = *Data;
    if (!nom.empty()) D.SetNomMondes(numMonde, nom);
    D.SetBombe(numMonde, bombe);
    D.SetConnu(numMonde, NoJou(), true);
    SauteEspaces();
    if (Fini()) return;
    if (Car() == '*' && ligne.find("Trou noir") != std::string::npos) {
      D.SetTN(numMonde, true);
      // The report still gives a black hole's coordinates.
      idx1 = ligne.find("***", ligne.find("Trou noir"));
      idx1 = idx1 == std::string::npos ? ligne.size() : idx1 + 3;
      SauteEspaces();
      LitCoordonnees();
      return;
    }
    D.SetTN(numMonde, false);
    // Each reader moves the cursor past its own field. One that returns false has already recorded
    // the error, and the fields after it are left as they were.
    if (!LitConnexions()) return;
    LitProprietaire();
    if (!LitIndustrie() || !LitPopulation()) return;
    LitMatieres();
    LitPillage();
    LitPC();
    LitExploration();
    if (!LitCoordonnees()) return;
    VoitConnexions();
  } catch (const EConversion& e) {
    Erreur("Ligne " + std::to_string(position) + " : M " + std::to_string(numMonde) + " erreur de conversion numérique." + e.what());
  } catch (const EHorsTable& e) {
    Erreur("Ligne " + std::to_string(position) + " : M " + std::to_string(numMonde) + e.what());
  } catch (const std::exception&) {
    Erreur("Ligne " + std::to_string(position) + " : M " + std::to_string(numMonde) + " erreur d'analyse.");
  }
  // A world that failed its range check does not take the fleets and treasures that follow.
  if (numMonde < 1 || numMonde > std::min<int>(Data->NbMonde(), MaxMonde)) numMonde = 0;
}

// Reads a list such as "(3,@8,12)", where '@' marks a neighbour that is a black hole. An empty
// item raises EConversion.
bool TCRParser::LitConnexions() {
  if (!Prend("(")) {
    Erreur(EnTeteMonde() + " echec d'analyse des connexions");
    return false;
  }
  while (!Fini() && Car() != ')') {
    std::string_view item = Trim(JusquA(",)"));
    const bool trouNoir = item.starts_with('@');
    if (trouNoir) item.remove_prefix(1);
    const int64_t c = Entier(item);
    VerifieMonde(c);
    if (trouNoir) Data->SetTN(static_cast<int>(c), true);
    Data->AjouteConnexion({numMonde, static_cast<int32_t>(c)}, false);
    Prend(",");
  }
  Prend(")");
  SauteEspaces();
  return true;
}

// Reads "pseudo(former):duree:d" followed by the flags '!', 'P' and 'C'. Without an opening quote,
// only the capture, pillage and gift flags are cleared.
void TCRParser::LitProprietaire() {
  TMonde& W = Data->M(numMonde);
  TMondeEvt& E = Data->ME(numMonde);
  if (!Prend("\"")) {
    Data->SetCapture(numMonde, false);
    Data->SetPille(numMonde, false);
    Data->SetCadeau(numMonde, false);
    return;
  }
  Affecte(W.Proprio, NumeroJoueur(JusquA("\"(:")));
  if (Prend("(")) {
    Affecte(E.AncienProprio, NumeroJoueur(JusquA(")")));
    Prend(")");
  } else {
    E.AncienProprio = W.Proprio;
  }
  // What the report leaves out is 0.
  W.Duree = 0;
  W.NbExploCM = 0;
  if (Prend(":")) {
    Affecte(W.Duree, Chiffres());
    if (Prend(":")) {
      const int64_t d = Chiffres();
      // Example: ":5:11" gives Duree 5 and NbExploCM (11 - 5) / 3 = 2.
      Affecte(W.NbExploCM, static_cast<int64_t>(std::nearbyint(static_cast<double>(d - W.Duree) / 3.0)));
    }
  }
  Prend("\"");
  const bool capture = Prend("!");
  Data->SetCapture(numMonde, capture);
  // A capture without a named former owner leaves the former owner at 0.
  if (capture && E.AncienProprio == W.Proprio) E.AncienProprio = 0;
  Data->SetPille(numMonde, Prend("P"));
  Data->SetCadeau(numMonde, Prend("C"));
  SauteEspaces();
}

bool TCRParser::LitIndustrie() {
  TMonde& W = Data->M(numMonde);
  TMondeEvt& E = Data->ME(numMonde);
  W.Ind = 0;
  E.IndLibre = 0;
  W.VI = 0;
  E.ActionVI = 0;
  E.CibleVI = 0;
  // Example: "[I=3/10]=4*F_7" gives 3 free out of 10, 4 VI and VI action aFlotte on fleet 7.
  // "I=10" alone means all 10 are free.
  if (!(Suit("I") || Suit("[I") || Suit("[]"))) return true;
  const bool crochet = Prend("[");
  if (Prend("I=")) {
    const int64_t a = Chiffres();
    if (Prend("/")) {
      Affecte(E.IndLibre, a);
      Affecte(W.Ind, Chiffres());
    } else {
      Affecte(W.Ind, a);
      E.IndLibre = W.Ind;
    }
  }
  if (crochet) {
    if (!Prend("]")) {
      Erreur(EnTeteMonde() + " echec d'analyse des VIs");
      return false;
    }
    if (Prend("=")) Affecte(W.VI, Chiffres());
    if (Suit("**")) {
      E.ActionVI = TEvalCombat::aPassage;
      JusquA(" ");
    } else if (Prend("*F_")) {
      const int64_t cible = Chiffres();
      VerifieFlotte(cible);
      E.CibleVI = static_cast<uint16_t>(cible);
      E.ActionVI = TEvalCombat::aFlotte;
    }
  }
  SauteEspaces();
  return true;
}

bool TCRParser::LitPopulation() {
  TMonde& W = Data->M(numMonde);
  TMondeEvt& E = Data->ME(numMonde);
  const bool crochet = Prend("[");
  if (!Prend("P=")) {
    Erreur(EnTeteMonde() + " echec d'analyse des populations");
    return false;
  }
  Affecte(W.Pop, Chiffres());
  if (Prend("C")) {
    W.Conv = W.Pop;
    W.Robot = 0;
    Affecte(W.ProprConv, W.Proprio);
  } else if (Prend("R")) {
    W.Robot = W.Pop;
    W.Pop = 0;
    W.Conv = 0;
  } else {
    W.Conv = W.Robot = 0;
    W.ProprConv = 0;
  }
  E.PopMoins = E.ConvMoins = E.RobMoins = 0;
  bool pertesPop = false;
  // Each loss reads as "{-nX}", where X is P, C or R.
  while (Car() == '{') {
    if (Car(1) != '-') {
      Erreur(EnTeteMonde() + " echec d'analyse des populations mortes");
      return false;
    }
    idx1 += 2;
    const int64_t n = Chiffres();
    switch (Car()) {
      case 'P': Affecte(E.PopMoins, n); pertesPop = true; break;
      case 'C': Affecte(E.ConvMoins, n); break;
      case 'R': Affecte(E.RobMoins, n); break;
      default: throw EAnalyse();
    }
    ++idx1;
    if (!Prend("}")) throw EAnalyse();
  }
  // The report shows the losses of the population that was not converted;
  // the converts it lost are part of PopMoins.
  Affecte(E.PopMoins, pertesPop ? int64_t{E.PopMoins} + E.ConvMoins : int64_t{E.ConvMoins});
  if (!Prend("(")) {
    Erreur(EnTeteMonde() + " echec d'analyse de pop max");
    return false;
  }
  Affecte(W.MaxPop, Chiffres());
  if (!Prend(")")) {
    Erreur(EnTeteMonde() + " echec d'analyse de pop max");
    return false;
  }
  if (Prend("/")) {
    Affecte(W.Conv, Chiffres());
    // The character after the convert count is skipped unread before a possible :"pseudo".
    if (!Fini()) ++idx1;
    if (Prend(":\"")) {
      Affecte(W.ProprConv, NumeroJoueur(JusquA("\"")));
      Prend("\"");
    } else {
      Affecte(W.ProprConv, W.Proprio);
    }
  }
  W.VP = 0;
  E.ActionVP = 0;
  E.CibleVP = 0;
  if (crochet) {
    if (!Prend("]")) {
      Erreur(EnTeteMonde() + " echec d'analyse des VPs");
      return false;
    }
    if (Prend("=")) Affecte(W.VP, Chiffres());
    if (Prend("**")) {
      E.ActionVP = TEvalCombat::aPassage;
    } else if (Prend("*F_")) {
      const int64_t cible = Chiffres();
      VerifieFlotte(cible);
      E.CibleVP = static_cast<uint16_t>(cible);
      E.ActionVP = TEvalCombat::aFlotte;
    } else if (Prend("*N")) {
      E.ActionVP = TEvalCombat::aNatifs;
    } else if (Prend("*C")) {
      E.ActionVP = TEvalCombat::aConvertis;
    }
  }
  SauteEspaces();
  return true;
}

void TCRParser::LitMatieres() {
  TMonde& W = Data->M(numMonde);
  W.MP = 0;
  W.PlusMP = 0;
  // "MP=" may have no amount and only "(+n)".
  if (Prend("MP=")) {
    if (EstChiffre(Car())) Affecte(W.MP, Chiffres());
    if (Prend("(+")) {
      Affecte(W.PlusMP, Chiffres());
      Prend(")");
    }
  }
  SauteEspaces();
}

void TCRParser::LitPillage() {
  Data->SetNbPi(numMonde, 0);
  Data->SetRecupPi(numMonde, 0);
  if (!Prend("Pi=")) return;
  // Three bits each in the world's status.
  const int64_t nb = Chiffres();
  if (nb > 7) HorsTable("pillages ", nb, 0, 7);
  Data->SetNbPi(numMonde, static_cast<int>(nb));
  if (Prend("/")) {
    const int64_t recup = Chiffres();
    if (recup > 7) HorsTable("récupérations ", recup, 0, 7);
    Data->SetRecupPi(numMonde, static_cast<int>(recup));
  }
  SauteEspaces();
}

void TCRParser::LitPC() {
  // The report prints the world's own counter, not the turn's unloadings.
  TMonde& W = Data->M(numMonde);
  W.PC = 0;
  if (Prend("PC=")) Affecte(W.PC, Chiffres());
  SauteEspaces();
}

void TCRParser::LitExploration() {
  TMonde& W = Data->M(numMonde);
  W.NbExplo = 0;
  if (Prend("E=")) {
    Affecte(W.NbExplo, Chiffres());
    // The number after '/' is read for its format only.
    if (Prend("/")) Chiffres();
  }
  SauteEspaces();
  W.PotExplo = 0;
  if (Prend("PE=")) W.PotExplo = static_cast<int32_t>(Chiffres());
  SauteEspaces();
  W.NbExploPop = 0;
  if (Prend("+Pop=")) {
    const std::string_view texte = JusquA("%");
    Prend("%");
    const size_t virgule = texte.find(',');
    const int64_t entier = Entier(texte.substr(0, virgule));
    double v = static_cast<double>(entier);
    if (virgule != std::string_view::npos) {
      const std::string_view decimales = texte.substr(virgule + 1);
      if (decimales.size() > 9) NonNombre(texte);
      // The part after the decimal comma is limited to nine digits.
      v += static_cast<double>(Entier(decimales)) / std::pow(10.0, static_cast<double>(decimales.size()));
    }
    // Halves go to the even neighbour, as the default rounding does.
    const double n = std::nearbyint((v - 10.0) / 2.5);
    if (n < 0 || n > 255) HorsTable("explorations de population ", static_cast<int64_t>(n), 0, 255);
    W.NbExploPop = static_cast<uint8_t>(n);
  }
  SauteEspaces();
}

bool TCRParser::LitCoordonnees() {
  if (Car() != '[') return true;
  // Without ']' the whole field is refused. A bracket that is closed but malformed inside raises
  // EAnalyse.
  if (ligne.find(']', idx1) == std::string::npos) {
    Erreur(EnTeteMonde() + " echec d'analyse coordonnées");
    return false;
  }
  ++idx1;
  const int64_t x = Chiffres();
  if (!Prend(",")) throw EAnalyse();
  const int64_t y = Chiffres();
  if (!Prend("]")) throw EAnalyse();
  TMonde& W = Data->M(numMonde);
  Affecte(W.X, x);
  Affecte(W.Y, y);
  Data->SetAVuCoord(numMonde, NoJou(), true);
  return true;
}

void TCRParser::VoitConnexions() {
  const int j = NoJou();
  // This is done once per reader and world. The reader sees the coordinates of the world and of
  // each of its neighbours.
  if (Data->GetAVuConnect(numMonde, j)) return;
  for (int k = 1; k <= MaxConnect; ++k) {
    const int c = Data->M(numMonde).Connect[static_cast<size_t>(k)];
    if (c == 0) continue;
    Data->SetAVuCoord(numMonde, j, true);
    Data->SetAVuCoord(c, j, true);
  }
  Data->SetAVuConnect(numMonde, j, true);
}

// ---------------------------------------------------------------- fleets

void TCRParser::LitFlotte(const std::string& texte, int position) {
  ligne.assign(Trim(texte));
  numFlotte = 0;
  int lue = 0;
  const auto prefixe = [&] { return "Ligne " + std::to_string(position) + " : F " + std::to_string(lue); };
  try {
    // On the trimmed line, position 1 holds '_' or '#', the bomb mark, and the number starts at
    // position 2.
    idx1 = 1;
    const bool bombe = Car() == '#';
    idx1 = 2;
    const int64_t f = Chiffres();
    lue = static_cast<int>(f);
    VerifieFlotte(f);
    // A fleet lies at the last world read, so a fleet with no world before it cannot be placed.
    if (numMonde == 0) {
      Erreur(prefixe() + " flotte lue avant tout monde.");
      return;
    }
    numFlotte = lue;
    TFlotte& F = Data->F(numFlotte);
    TFlotteEvt& E = Data->FE(numFlotte);
    F.Localisation = static_cast<uint16_t>(numMonde);
    F.Proprio = 0;
    F.Statut = 0;
    E.AncienProprio = 0;
    E.OrdrExcl = 0;
    E.Cible = 0;
    for (auto efface : {&TOrbData::SetPiratee, &TOrbData::SetCapturee, &TOrbData::SetOfferte, &TOrbData::SetDPC,
                        &TOrbData::SetFlotteExplo, &TOrbData::SetFlotteEmbuscade})
      (Data->*efface)(numFlotte, false);
    // Everything the line leaves out is reset first, so it reads as 0 or false.
    F.MP = F.N = F.C = F.R = F.NbVC = F.NbVT = 0;
    Data->SetTransporteBombe(numFlotte, bombe);
    SauteEspaces();
    if (!Fini()) LitFlotteDetails(position);
  } catch (const EConversion& e) {
    Erreur(prefixe() + " erreur de conversion numérique." + e.what());
  } catch (const EHorsTable& e) {
    Erreur(prefixe() + e.what());
  } catch (const std::exception&) {
    Erreur(prefixe() + " erreur d'analyse.");
  }
}

bool TCRParser::LitFlotteDetails(int position) {
  const int f = numFlotte;
  const auto prefixe = [&] { return "Ligne " + std::to_string(position) + " : F " + std::to_string(f); };
  TFlotte& F = Data->F(f);
  TFlotteEvt& E = Data->FE(f);

  // An opening parenthesis around the owner marks the fleet as at peace.
  const bool paix = Prend("(");
  if (paix) Data->SetPaix(f, true);
  if (Prend("\"")) {
    Affecte(F.Proprio, NumeroJoueur(JusquA("\"(")));
    if (Prend("(")) {
      Affecte(E.AncienProprio, NumeroJoueur(JusquA(")")));
      Prend(")");
    } else {
      E.AncienProprio = F.Proprio;
    }
    Prend("\"");
  }
  if (paix && !Prend(")")) {
    Erreur(prefixe() + " echec d'analyse flotte en paix");
    return false;
  }
  if (Prend("!")) {
    Data->SetCapturee(f, true);
    if (E.AncienProprio == F.Proprio) E.AncienProprio = 0;
  }
  if (Prend("P")) Data->SetPiratee(f, true);
  if (Prend("C")) Data->SetOfferte(f, true);
  if (Prend("D")) Data->SetDPC(f, true);
  if (Prend("E")) Data->SetFlotteExplo(f, true);
  SauteEspaces();

  if (Prend("[")) {
    const size_t fin = ligne.find(']', idx1);
    if (fin == std::string::npos) {
      Erreur(prefixe() + " echec d'analyse des vaisseaux");
      return false;
    }
    std::string_view contenu = std::string_view(ligne).substr(idx1, fin - idx1);
    idx1 = fin + 1;
    // Example: "[10,5N]=3+2T" gives MP 10, N 5, NbVC 3 and NbVT 2. "?" items are passed over, and
    // a later item of the same kind overwrites an earlier one.
    while (!contenu.empty()) {
      const size_t virgule = contenu.find(',');
      std::string_view item = Trim(contenu.substr(0, virgule));
      contenu = virgule == std::string_view::npos ? std::string_view() : contenu.substr(virgule + 1);
      if (item == "?") continue;
      uint16_t* champ = &F.MP;
      if (item.ends_with('N')) champ = &F.N;
      else if (item.ends_with('C')) champ = &F.C;
      else if (item.ends_with('R')) champ = &F.R;
      if (champ != &F.MP) item.remove_suffix(1);
      Affecte(*champ, Entier(item));
    }
    if (Prend("=")) {
      const int64_t n = Chiffres();
      if (Prend("?")) {
        Affecte(F.NbVC, n);
      } else if (Prend("T")) {
        Affecte(F.NbVT, n);
      } else {
        Affecte(F.NbVC, n);
        if (Prend("+")) {
          Affecte(F.NbVT, Chiffres());
          Prend("T");
        }
      }
    }
  }

  if (Prend("**")) {
    Data->SetFlotteEmbuscade(f, true);
  } else if (Prend("*")) {
    static constexpr std::string_view actions = "FMPIRB";
    const size_t a = Car() != '\0' ? actions.find(Car()) : std::string_view::npos;
    if (a != std::string_view::npos) {
      ++idx1;
      // Example: "*F12" gives exclusive order 1 with fleet 12 as target. Only 'F' takes a target.
      E.OrdrExcl = static_cast<uint16_t>(a + 1);
      if (a == 0) {
        const int64_t cible = Chiffres();
        VerifieFlotte(cible);
        E.Cible = static_cast<uint16_t>(cible);
      }
    }
    if (Prend("**")) Data->SetFlotteEmbuscade(f, true);
  }
  SauteEspaces();

  if (Prend("du M_")) {
    // A move, unless the line showed another action of the fleet.
    if (E.OrdrExcl == TEvalCombat::xAucun) E.OrdrExcl = TEvalCombat::xMouvement;
    int du = -1;
    if (!Prend("?")) {
      const int64_t m = Chiffres();
      VerifieMonde(m);
      du = static_cast<int>(m);
    }
    // The destination is not known here, so it is 0. The origin is -1 for "du M_?".
    AjouteFragment(f, {numMonde, du, 0});
  }
  return true;
}

void TCRParser::AjouteFragment(int flotte, const TFragmentChemin& f) {
  // Fleet numbers outside Chemins are ignored.
  if (flotte >= 1 && flotte <= static_cast<int>(Chemins.size())) Chemins[static_cast<size_t>(flotte - 1)].Add(f);
}

// ---------------------------------------------------------------- treasures and traces

void TCRParser::LitTresor(bool surFlotte) {
  // A treasure line with no world, or none of its fleet, is dropped silently.
  if (numMonde == 0 || (surFlotte && numFlotte == 0)) return;
  numTresor = 0;
  int lu = 0;
  const auto prefixe = [&] { return "Ligne " + std::to_string(numLigne) + " : T " + std::to_string(lu); };
  try {
    idx1 = 2;
    const int64_t t = Chiffres();
    lu = static_cast<int>(t);
    if (t < 1 || t > MaxTresor) HorsTable("trésor ", t, 1, MaxTresor);
    numTresor = lu;
    TTresor& T = Data->T(numTresor);
    // A treasure on a fleet has status 1 and the fleet's number as location. On a world it has
    // status 0. Either way it takes its holder's owner.
    if (surFlotte) {
      T.Statut = 1;
      T.Localisation = static_cast<uint16_t>(numFlotte);
      T.Proprio = Data->F(numFlotte).Proprio;
    } else {
      T.Statut = 0;
      T.Localisation = static_cast<uint16_t>(numMonde);
      T.Proprio = Data->M(numMonde).Proprio;
    }
    SauteEspaces();
    if (Fini()) return;
    if (!Prend("<")) {
      Erreur(prefixe() + " erreur d'analyse debut du nom.");
      return;
    }
    const size_t fin = ligne.find('>', idx1);
    if (fin == std::string::npos) {
      Erreur(prefixe() + " erreur d'analyse fin du nom.");
      return;
    }
    const std::string_view trouve = std::string_view(ligne).substr(idx1, fin - idx1);
    const std::string attendu = NomTresor(numTresor);
    // Names are compared without case. A mismatch is recorded, but the location and owner already
    // set are kept.
    if (Minuscules(trouve) != Minuscules(attendu))
      Erreur(prefixe() + " incohérence de nom : trouvé : \"" + std::string(trouve) + "\" - attendu : \"" + attendu + "\"");
  } catch (const EConversion& e) {
    Erreur(prefixe() + " erreur de conversion numérique." + e.what());
  } catch (const EHorsTable& e) {
    Erreur(prefixe() + e.what());
  }
}

void TCRParser::LitTrace(std::string_view brute) {
  if (!regexTrace.Correspond(brute)) return;
  const std::string_view fl = regexTrace.Groupe("fl");
  const auto prefixe = [&] { return "Ligne " + std::to_string(numLigne) + " : F " + std::string(fl); };
  try {
    const int64_t f = Entier(fl);
    VerifieFlotte(f);
    if (numMonde == 0) {
      Erreur(prefixe() + " trace lue avant tout monde.");
      return;
    }
    // Origin 0 when the trace gives none, and -1 for "du M_?".
    int du = 0;
    if (regexTrace.Present("du")) {
      const std::string_view texte = regexTrace.Groupe("du");
      if (texte == "?") {
        du = -1;
      } else {
        const int64_t m = Entier(texte);
        VerifieMonde(m);
        du = static_cast<int>(m);
      }
    }
    const int64_t vers = Entier(regexTrace.Groupe("vers"));
    VerifieMonde(vers);
    // The trace's pseudo becomes the fleet's former owner, or 0 if it is unknown.
    Affecte(Data->FE(static_cast<int>(f)).AncienProprio, NumeroJoueur(regexTrace.Groupe("pseudo")));
    AjouteFragment(static_cast<int>(f), {numMonde, du, static_cast<int>(vers)});
  } catch (const EConversion& e) {
    Erreur(prefixe() + " erreur de conversion numérique." + e.what());
  } catch (const EHorsTable& e) {
    Erreur(prefixe() + e.what());
  }
}

}  // namespace orb
