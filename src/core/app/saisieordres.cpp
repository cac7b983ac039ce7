/*
 * Gathers the order editor's text operations, each working on one line or on a callback that
 * fetches lines, with no state of its own. Order files are converted to UTF-8 and split into lines
 * on reading, and converted to Windows-1252 and written atomically on saving. Move completion
 * reads a "F n -> m" request, finds the fleet's world in the state, asks TCheminList for a route
 * within the range, and rewrites the line as a route order followed by a comment padded to column
 * 26. Player insertion and the world-marker searches count columns in characters and turn them
 * into byte offsets of the UTF-8 text with OctetDeColonne.
 */
#include "app/saisieordres.h"

#include <algorithm>

#include "app/envoiordres.h"
#include "model/encodage.h"
#include "model/fichiers.h"
#include "model/orbdata.h"
#include "model/orberreur.h"
#include "model/orbutils.h"
#include "orders/orbordres.h"

namespace orb {

namespace {

// Blanks up to `largeur` characters; a longer text is kept whole.
void Complete(std::string& s, int largeur) {
  // Counting characters rather than bytes keeps the padding right when the text holds accented
  // letters.
  const int n = NbCaracteres(s);
  if (n < largeur) s.append(static_cast<size_t>(largeur - n), ' ');
}

// Byte offset of character `colonne` of a UTF-8 text (its end past the last).
size_t OctetDeColonne(std::string_view s, int colonne) {
  // DebutUtf8 gives the prefix of that many characters, and its byte size is the offset; for "é1"
  // and column 1 this gives 2.
  return colonne <= 0 ? 0 : DebutUtf8(s, colonne).size();
}

bool EstNombreMot(const std::string& mot) {
  int32_t v = 0;
  // Digits only, at most five of them, and a value from 1 to 32767, so "0" and "00000" are
  // refused.
  return !mot.empty() && mot.find_first_not_of("0123456789") == std::string::npos && mot.size() <= 5 &&
         ConvertitEntier(mot, v) && v >= 1 && v <= 32767;
}

}  // namespace

// The file is named for the coming turn, one after the state's turn.
std::string NomFichierOrdresTour(const TOrbData& d) { return d.GetNomFicOrdresJouTr(d.NoJou(), d.Tour() + 1); }

std::vector<std::string> LitFichierOrdres(const std::string& chemin) {
  std::string octets =
      LitFichierOrdinaire(chemin, "fichier d'ordres", "Impossible de lire le fichier d'ordres " + chemin);
  // Characters 30 and 31 only frame markers while the text is edited.
  for (char& c : octets)
    if (c == '\x1e' || c == '\x1f') c = ' ';
  // TexteFichierVersUtf8 brings either encoding to UTF-8 before the text is split into lines.
  return DecoupeLignes(TexteFichierVersUtf8(octets));
}

void SauveFichierOrdres(const std::string& chemin, const std::vector<std::string>& lignes) {
  // TexteOrdres joins the lines, and the text is converted to Windows-1252 before the atomic
  // write.
  EcritFichierAtomique(chemin, Utf8VersCp1252(TexteOrdres(lignes)));
}

char32_t ConvertitAzerty(char32_t c) {
  switch (c) {
    case U'.': return U';';
    case U'/': return U':';
    case U'<': return U'>';
    case U'\u00b5': return U'*';
    default: return c;
  }
}

std::optional<TDemandeDeplacement> LitDemandeDeplacement(std::string_view ligne) {
  // Anything after the request, a comment included, leaves the line alone.
  if (ligne.find_first_of(";#") != std::string_view::npos) return std::nullopt;
  TOrdre o;
  TOrbOrdres::ParseOrdre(ligne, o);
  // Words 1 to 4 must be "F", a fleet number, "->" and a target, and word 5 must be empty. For
  // example, "F 12 -> 40" passes.
  if (o.Ch[1] != "F" || !EstNombreMot(o.Ch[2]) || o.Ch[3] != "->" || !o.Ch[5].empty()) return std::nullopt;
  TDemandeDeplacement r;
  // EstNombreMot has already limited the word to 1 to 32767, so stoi gets a value in range.
  r.Flotte = std::stoi(o.Ch[2]);
  if (o.Ch[4] == "MD")
    r.VersMd = true;
  else if (EstNombreMot(o.Ch[4]))
    r.Destination = std::stoi(o.Ch[4]);
  else
    return std::nullopt;
  return r;
}

TCompletion CompleteDeplacement(const TOrbData& d, std::string_view ligne, int Portee) {
  TCompletion r;
  r.Ligne = std::string(ligne);
  const auto demande = LitDemandeDeplacement(ligne);
  if (!demande) return r;
  const int n = demande->Flotte;
  // A fleet number past NbFlotte is treated like a fleet at location 0: not the player's.
  const int depart = n <= d.NbFlotte() ? d.F(n).Localisation : 0;
  if (depart == 0) {
    r.Resultat = TCompletion::FlotteInconnue;
    r.Message = "Vous ne possédez pas la flotte " + std::to_string(n);
    return r;
  }
  // "MD" means the state's MDep(); when that is out of range, Resultat stays Aucune and only the
  // message says why.
  const int arrivee = demande->VersMd ? d.MDep() : demande->Destination;
  if (arrivee < 1 || arrivee > d.NbMonde()) {
    r.Message = demande->VersMd ? std::string("Aucun monde de départ connu pour Md")
                                : "Le monde " + std::to_string(arrivee) + " n'existe pas";
    return r;
  }
  const auto chemin = TCheminList(d, Portee).MeilleurChemin(depart, arrivee, Portee);
  if (!chemin) {
    r.Message = "Aucune route connue de M_" + std::to_string(depart) + " à M_" + std::to_string(arrivee) + " en " +
                std::to_string(Portee) + (Portee > 1 ? " sauts" : " saut") + " au plus (portée DEP " +
                std::to_string(Portee) + ")";
    return r;
  }
  // The route includes the start world at index 0. Two entries mean one jump, written " M"; more
  // are written " MM", and every world after the start follows. For example, the route 5, 8, 40
  // gives "F 12 MM 8 40", padded to 26 characters, then " ; F 12 -> 40 [dist = 2]".
  std::string l = "F " + std::to_string(n) + (chemin->Count() == 2 ? " M" : " MM");
  for (int k = 1; k < chemin->Count(); ++k) l.append(" ").append(std::to_string((*chemin)[k]));
  Complete(l, 26);
  l += " ; F " + std::to_string(n) + " -> " + (demande->VersMd ? std::string("Md") : std::to_string(arrivee)) +
       " [dist = " + std::to_string(chemin->Count() - 1) + "]";
  r.Resultat = TCompletion::Complete;
  r.Ligne = std::move(l);
  r.Chemin = *chemin;
  return r;
}

std::string InsereJoueur(const TOrbData& d, std::string_view ligne, int colonne, int n) {
  // Text past the caret is dropped; a column of 0 or less keeps the whole line.
  std::string l(colonne <= 0 ? ligne : ligne.substr(0, OctetDeColonne(ligne, colonne)));
  // A blank after ":" keeps the number a separate word for ParseOrdre.
  if (!l.empty() && l.back() == ':') l += ' ';
  l += std::to_string(n);
  TOrdre mots;
  TOrbOrdres::ParseOrdre(l, mots);
  const std::string pseudo = d.GetPseudo(n);
  // "@C" expands into three padded lines, "C :", "CP :" and "DP :", each with the player number
  // and a comment naming the pseudo.
  if (mots.Ch[1] == "@C") {
    std::string r;
    for (const char* etiquette : {"C :", "CP :", "DP :"}) {
      std::string t = std::string(etiquette) + " " + std::to_string(n);
      Complete(t, 26);
      if (!r.empty()) r += '\n';
      r += t + " ; " + etiquette + " \"" + pseudo + "\"";
    }
    return r;
  }
  TOrdre o;
  int32_t jn = d.NoJou();
  // The line is validated as an order of the state's player; an error or a negative type returns
  // it without a comment.
  TOrbOrdres(&d).Traite(l, o, jn);
  if (o.Erreur != 0 || o.TypeO < 0) return l;
  int nbMots = 0;
  while (nbMots < NbMotsOrdre && !mots.Ch[static_cast<size_t>(nbMots + 1)].empty()) ++nbMots;
  Complete(l, 26);
  l += " ; ";
  for (int i = 1; i < nbMots; ++i) l += mots.Ch[static_cast<size_t>(i)] + " ";
  l += "\"" + pseudo + "\"";
  return l;
}

int MondeMarqueur(std::string_view ligne) {
  const size_t p = ligne.find("@M_");
  if (p == std::string_view::npos) return -1;
  const size_t debut = p + 3;
  const size_t fin = ligne.find('@', debut);
  int32_t n = 0;
  // Without a closing "@", the rest of the line is taken as the number.
  const std::string_view chiffres = ligne.substr(debut, fin == std::string_view::npos ? fin : fin - debut);
  // A marker is present here, so a bad number gives 0, kept apart from the -1 for no marker.
  if (chiffres.empty() || chiffres.find_first_not_of("0123456789") != std::string_view::npos ||
      !ConvertitEntier(chiffres, n))
    return 0;
  return n;
}

int ChercheMondeCourant(int ligne, const std::function<std::string(int)>& texteLigne) {
  for (int i = ligne; i >= 0; --i) {
    const int m = MondeMarqueur(texteLigne(i));
    // The nearest marker above decides, even when it is "@M_0@" or has a bad number; both give 0.
    if (m >= 0) return std::max(m, 0);
  }
  return 0;
}

int TrouveMonde(int m, int nbLignes, const std::function<std::string(int)>& texteLigne) {
  // The closing "@" is part of the key, so world 4 does not match "@M_40@".
  const std::string cle = "@M_" + std::to_string(m) + "@";
  for (int i = 0; i < nbLignes; ++i)
    if (texteLigne(i).find(cle) != std::string::npos) return i;
  return -1;
}

int MondeSousClic(std::string_view ligne, int colonne) {
  const size_t pos = OctetDeColonne(ligne, colonne);
  // A click before the first character or past the end falls into no marker.
  if (colonne <= 0 || pos >= ligne.size()) return 0;
  for (size_t p = ligne.find("@M_"); p != std::string_view::npos; p = ligne.find("@M_", p + 1)) {
    const size_t fin = ligne.find('@', p + 3);
    // An unclosed marker ends the search with 0.
    if (fin == std::string_view::npos) return 0;
    // Inside: from the first "@" to the closing one, both included.
    if (pos >= p && pos <= fin) {
      int32_t n = 0;
      const std::string_view chiffres = ligne.substr(p + 3, fin - p - 3);
      if (chiffres.empty() || chiffres.find_first_not_of("0123456789") != std::string_view::npos ||
          !ConvertitEntier(chiffres, n))
        return 0;
      return n;
    }
  }
  return 0;
}

}  // namespace orb
