#pragma once
// The order text as it leaves the program, to the game server or to the
// clipboard, and the request that carries it to the server.
#include <string>
#include <string_view>
#include <vector>

#include "model/orbdata.h"

namespace orb {

// The "Envoi des ordres" preferences; the defaults are those of a fresh
// configuration.
struct TOptionsEnvoi {
  bool EnleveComment = false;
  bool RetourLigne = true;
  int TailleLigne = 70;
};

enum class TVarianteEnvoi { Serveur, PressePapier };

// The server never gets lines cut narrower than this.
inline constexpr int LargeurMinServeur = 85;

inline constexpr const char* MsgErreurEnvoi = "Erreur dans l'envoi des ordres : ";
inline constexpr const char* MsgMotDePasseVide =
    "Vous devez renseigner votre mot de passe avant de pouvoir envoyer vos ordres";
inline constexpr const char* MsgConfirmeEnvoi =
    "Vous êtes sur le point d'envoyer vos ordres au SM. Etes vous sûr de vouloir continuer ?";
inline constexpr const char* TitreConfirmeEnvoi = "Avertissement";
inline constexpr const char* MsgOrdresNonOuverts =
    "Le fichier des ordres n'est pas ouvert\n\rOuvrez le fichier avant";
inline constexpr const char* MsgEnvoiEnCours = "Envoi des ordres...";
inline constexpr const char* MsgOrdresCopies = "Les ordres ont été copiés dans le presse-papier";

// Cuts every line at its first ";" or "#", trims its trailing blanks, then
// drops the lines left empty.
void EnleveCommentaires(std::vector<std::string>& List);

// Lines longer than Largeur characters keep their first Largeur characters;
// the rest follows on a new line "   ;" + rest, itself cut again when too
// long. The order before a line's first ";" or "#" is never cut: a line is
// cut only in its comment or in the blanks before it, and an order longer
// than Largeur stays whole on its line, so that every order says after the
// cut what it said before. Time and memory grow with the text. A width below
// 5 is taken as 5: a narrower one could never shorten a continuation line,
// which starts with four characters.
void CoupeLignes(std::vector<std::string>& List, int Largeur);

// The editor's lines made ready for one way out, on a copy. The characters
// 30 and 31 of the world markers become blanks, as when an order file is
// loaded, so an unsaved skeleton leaves as its saved file would.
std::vector<std::string> PrepareOrdres(std::vector<std::string> Lignes, const TOrbData& Data,
                                       const TOptionsEnvoi& Options, TVarianteEnvoi Variante);

// Lines each ended by CR LF.
std::string TexteOrdres(const std::vector<std::string>& Lignes);

// The lines of an order file's bytes as the editor shows them: Windows-1252
// (or UTF-8 after a byte-order mark) to UTF-8, each control character that
// BlanchitControles sees a blank (the world markers' 30 and 31 among them).
std::vector<std::string> LignesFichierOrdres(std::string_view Octets);

// The order file at Chemin read into LignesFichierOrdres's lines. Throws
// EOrbErreur "Impossible de lire le fichier d'ordres <Chemin>" when it cannot
// be read.
std::vector<std::string> LitLignesOrdres(const std::string& Chemin);

// The PUT of the orders, all but the password.
struct TRequeteOrdres {
  std::string Adresse;      // https://…/api/ordres/N
  std::string Utilisateur;  // GAME-N
  std::string Corps;        // {"ordres":"…","tour":T}
};

// The address of Ressource ("ordres/3", "tour/3") below the server's "/api".
// Throws EOrbErreur with the message for an empty, plain "http://" or
// malformed address: the request carries the player's password.
std::string AdresseApi(std::string_view Serveur, std::string_view Ressource);
// The address of the player's orders below the server's address.
std::string AdresseOrdres(std::string_view Serveur, int NoJou);

// The user name of the open file's player on the game server, "GAME-N".
// Throws EOrbErreur when the file is not a player's or its game name cannot
// serve as a user name.
std::string UtilisateurServeur(const TOrbData& Data);

// Throws EOrbErreur when the open file is not a player's or its game name
// cannot serve as a user name.
TRequeteOrdres RequeteOrdres(std::string_view Serveur, const TOrbData& Data,
                             const std::vector<std::string>& LignesPreparees);

// The refusal shown for an answer other than 200: the fixed prefix and the
// server's own text, control characters blanked and at most 2000 characters
// kept so that a runaway page stays readable.
std::string MessageRefusEnvoi(std::string_view Corps);
// The server's own text of a refusal, cleaned as above, without the prefix.
std::string TexteRefusServeur(std::string_view Corps);

}  // namespace orb
