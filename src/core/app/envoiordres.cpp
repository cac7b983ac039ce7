/*
 * Turns the editor's order lines into the text that leaves the program, and builds the server
 * request that carries it. PrepareOrdres works on a copy: it blanks control characters, may strip
 * comments and add the framed header, cuts long lines, then puts a first line naming the way out.
 * TexteOrdres joins the lines with CR LF, and RequeteOrdres wraps that text in JSON beside the
 * checked address and user name. AdresseApi and UtilisateurServeur throw EOrbErreur before any
 * request exists. Order files read back go through the same blanking, so a saved file and an
 * unsaved skeleton leave alike.
 */
#include "app/envoiordres.h"

#include <algorithm>
#include <cstdio>

#include "app/entetesordres.h"
#include "app/textejson.h"
#include "model/encodage.h"
#include "model/fichiers.h"
#include "model/orberreur.h"
#include "model/orbutils.h"

namespace orb {

namespace {

// Drops every trailing byte at or below a blank, so tabs, CR and other control bytes go as well as
// spaces; UTF-8 bytes are above 127 and stay.
void TrimDroite(std::string& s) {
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.pop_back();
}

bool CommencePar(std::string_view s, std::string_view debut) {
  if (s.size() < debut.size()) return false;
  for (size_t i = 0; i < debut.size(); ++i)
    if (MajAscii(s[i]) != MajAscii(debut[i])) return false;
  return true;
}

}  // namespace

void EnleveCommentaires(std::vector<std::string>& List) {
  for (auto& l : List) {
    // Everything from the first ";" or "#" is comment, so a line that starts with either is
    // emptied here and dropped below.
    const size_t p = l.find_first_of(";#");
    if (p != std::string::npos) l.erase(p);
    TrimDroite(l);
  }
  std::erase_if(List, [](const std::string& l) { return l.empty(); });
}

void CoupeLignes(std::vector<std::string>& List, int Largeur) {
  Largeur = std::max(Largeur, 5);
  constexpr std::string_view Suite = "   ;";
  constexpr int LargeurSuite = static_cast<int>(Suite.size());
  // Built in a new list, each piece cut once: inserting into the list, or
  // copying the rest at every cut, would cost the square of a long line.
  std::vector<std::string> sortie;
  sortie.reserve(List.size());
  for (std::string& ligne : List) {
    if (NbCaracteres(ligne) <= Largeur) {
      sortie.push_back(std::move(ligne));
      continue;
    }
    // Example with width 10: "ABC ; commentaire long" is 22 characters; its order ends after
    // "ABC", so the first piece is "ABC ; comm", and the 12 left come in pieces of 6 as "
    // ;entair" and "   ;e long", each read as a comment because of its ";".
    std::string_view reste(ligne);
    // The order is what the parser reads before the first comment: it is
    // never cut, so the first piece holds it whole even past the width.
    const size_t commentaire = reste.find_first_of(";#");
    size_t finOrdre = std::min(commentaire, reste.size());
    while (finOrdre > 0 && static_cast<unsigned char>(reste[finOrdre - 1]) <= ' ') --finOrdre;
    // Blanks after an order without comment carry nothing.
    if (commentaire == std::string_view::npos) reste = reste.substr(0, finOrdre);
    std::string_view piece = DebutUtf8(reste, Largeur);
    // Sizes are in bytes here; when the order runs past the width, the piece grows to the order's
    // end, e.g. a 14-byte order at width 10 keeps all 14.
    if (piece.size() < finOrdre) piece = reste.substr(0, finOrdre);
    sortie.emplace_back(piece);
    reste.remove_prefix(piece.size());
    // With the width at least 5, each continuation asks for at least one character.
    while (!reste.empty()) {
      piece = DebutUtf8(reste, Largeur - LargeurSuite);
      std::string s;
      s.reserve(Suite.size() + piece.size());
      s.append(Suite).append(piece);
      sortie.push_back(std::move(s));
      reste.remove_prefix(piece.size());
    }
  }
  List.swap(sortie);
}

std::vector<std::string> PrepareOrdres(std::vector<std::string> Lignes, const TOrbData& Data,
                                       const TOptionsEnvoi& Options, TVarianteEnvoi Variante) {
  // Beside the editor's marker frames (characters 30 and 31), no control
  // character has a meaning in orders, and none goes to the server.
  for (auto& l : Lignes) BlanchitControles(l);
  // The header comes after the stripping because its own "#" lines would otherwise be removed with
  // the comments.
  if (Options.EnleveComment) {
    EnleveCommentaires(Lignes);
    AddHeader(Data, Lignes);
  }
  // A width of 0 or less leaves lines whole. For the server the width is raised to
  // LargeurMinServeur, so a TailleLigne of 70 cuts at 85 for the server and at 70 for the
  // clipboard.
  if (Options.RetourLigne && Options.TailleLigne > 0)
    CoupeLignes(Lignes, Variante == TVarianteEnvoi::Serveur
                            ? std::max(Options.TailleLigne, LargeurMinServeur)
                            : Options.TailleLigne);
  const std::string version = TexteVersion(VersionProgramme);
  // This line is inserted after the cutting, so it is never cut and sits above the header; its
  // leading "#" makes it a comment.
  Lignes.insert(Lignes.begin(),
                Variante == TVarianteEnvoi::Serveur
                    ? "#@# Ordres envoyés par API par Orbutil version " + version
                    : "# Ordres envoyés via copier-coller (Orbutil version " + version + ")");
  return Lignes;
}

std::string TexteOrdres(const std::vector<std::string>& Lignes) {
  std::string texte;
  // Every line, the last one included, ends with CR LF; an empty list gives an empty string.
  for (const auto& l : Lignes) texte.append(l).append("\r\n");
  return texte;
}

std::vector<std::string> LignesFichierOrdres(std::string_view Octets) {
  auto lignes = DecoupeLignes(TexteFichierVersUtf8(Octets));
  for (auto& l : lignes) BlanchitControles(l);
  return lignes;
}

std::vector<std::string> LitLignesOrdres(const std::string& Chemin) {
  return LignesFichierOrdres(
      LitFichierOrdinaire(Chemin, "fichier d'ordres", "Impossible de lire le fichier d'ordres " + Chemin));
}

std::string AdresseApi(std::string_view Serveur, std::string_view Ressource) {
  // Blanks around the configured address are trimmed before any check, and an address of blanks
  // only counts as empty.
  std::string adresse(Trim(Serveur));
  if (adresse.empty())
    throw EOrbErreur("Aucune adresse de serveur des ordres n'est configurée");
  if (CommencePar(adresse, "http://"))
    throw EOrbErreur("Le serveur des ordres « " + Extrait(adresse) +
                     " » n'est pas en https:// : les ordres portent votre mot de passe, "
                     "ils ne partent jamais en clair");
  if (adresse.find('@') != std::string::npos)
    throw EOrbErreur(
        "L'adresse du serveur des ordres ne doit pas contenir d'identifiant (« @ ») : "
        "le mot de passe vient du trousseau");
  const bool malformee =
      !CommencePar(adresse, "https://") || adresse.size() == 8 || adresse[8] == '/' ||
      std::any_of(adresse.begin(), adresse.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#' || c == '\\';
      });
  if (malformee)
    throw EOrbErreur("Adresse du serveur des ordres invalide : « " + Extrait(adresse) +
                     " » (https://serveur[:port] attendu)");
  while (adresse.back() == '/') adresse.pop_back();
  return adresse + "/api/" + std::string(Ressource);
}

std::string AdresseOrdres(std::string_view Serveur, int NoJou) {
  return AdresseApi(Serveur, "ordres/" + std::to_string(NoJou));
}

std::string UtilisateurServeur(const TOrbData& Data) {
  // Only player numbers 1 to MaxJou have a server account, so the referee's file or any other
  // number is refused.
  if (Data.NoJou() < 1 || Data.NoJou() > MaxJou)
    throw EOrbErreur("Seul le fichier d'un joueur permet d'envoyer des ordres");
  std::string nom = Data.NomPartie();
  // Upper-cased in ASCII: game "alpha" with player 3 gives "ALPHA-3".
  std::transform(nom.begin(), nom.end(), nom.begin(), MajAscii);
  // Basic authentication ends the user name at the first colon.
  if (nom.empty() || nom.find(':') != std::string::npos)
    throw EOrbErreur("Le nom de la partie « " + Extrait(nom) +
                     " » ne peut pas servir d'identifiant auprès du serveur des ordres");
  return nom + "-" + std::to_string(Data.NoJou());
}

TRequeteOrdres RequeteOrdres(std::string_view Serveur, const TOrbData& Data,
                             const std::vector<std::string>& LignesPreparees) {
  TRequeteOrdres r;
  r.Utilisateur = UtilisateurServeur(Data);
  r.Adresse = AdresseOrdres(Serveur, Data.NoJou());
  // The turn sent is the coming one, Tour()+1, as in the header. Escaping keeps the quotes,
  // backslashes and CR LF of the orders inside the JSON string.
  r.Corps = "{\"ordres\":\"" + EchappeJson(TexteOrdres(LignesPreparees)) +
            "\",\"tour\":" + std::to_string(Data.Tour() + 1) + "}";
  return r;
}

std::string MessageRefusEnvoi(std::string_view Corps) { return MsgErreurEnvoi + TexteRefusServeur(Corps); }

std::string TexteRefusServeur(std::string_view Corps) {
  // Max counts characters, not bytes.
  constexpr int Max = 2000;
  // No character takes more than four bytes; a byte that starts none shows
  // as one character of its own, so the text is cut once made readable.
  const std::string_view debut = Corps.substr(0, 4 * Max);
  std::string texte;
  // Lines are joined again with "\n" whatever the server's line ends were, each made displayable
  // first.
  for (const std::string& l : DecoupeLignes(debut)) texte.append(texte.empty() ? "" : "\n").append(Utf8Affichable(l));
  const size_t garde = DebutUtf8(texte, Max).size();
  // The ellipsis marks either a cleaned text longer than 2000 characters or a body longer than the
  // 8000 bytes read.
  if (garde < texte.size() || debut.size() < Corps.size()) {
    texte.resize(garde);
    texte += "…";
  }
  return texte;
}

}  // namespace orb
