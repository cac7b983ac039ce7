#pragma once
// A game hosted by the server: who may play, the orders of the coming turn
// as files where the referee reads them, and the turn run with the
// referee's own code when every player has sent or at the deadline.
#include <array>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "basepartie.h"

namespace orbserveur {

// One line on standard error, written whole: the turn's thread and the
// request threads write at the same time, and a reader takes lines apart.
void Journal(const std::string& ligne);

using THorloge = std::chrono::system_clock;

// "YYYY-MM-DD HH:MM" in the server's local time; nothing when malformed.
std::optional<THorloge::time_point> LitEcheance(const std::string& Texte);

// Makes the database of the game of Dossier and one password per player;
// returns "N<TAB>password" lines. EOrbErreur for a folder without a game or
// already initialised.
std::string InitPartie(const std::string& Dossier);

struct TOptionsHebergement {
  bool Auto = false;                    // run as soon as every active player has sent
  std::optional<std::string> Echeance;  // "YYYY-MM-DD HH:MM"
  // Test hook: a pause once the turn is written and before it is
  // published, so that a test can kill the server in the middle of a turn.
  int PauseAvantPublicationMs = 0;
};

struct TJoueurEtat {
  int Numero = 0;
  std::string Pseudo;
  bool Actif = false;  // still has a world
  bool OrdresRecus = false;
};

struct TEtatPartie {
  std::string Nom;
  int Tour = 0;       // last turn published
  int TourFinal = 0;
  bool Terminee = false;
  bool EnCours = false;  // the coming turn is being evaluated
  std::optional<std::string> Echeance;
  std::vector<TJoueurEtat> Joueurs;
};

struct TReponseOrdres {
  int Statut = 200;
  std::string Message;  // French, when refused
  int Tour = 0;
  std::string Sha256;
};

struct TFichierJoueur {
  std::string Chemin;
  int Tour = 0;
};

class THebergement {
public:
  // Loads the game and the database, and repairs what a stopped server left
  // (an interrupted turn, an order file missing or not the latest).
  THebergement(const std::string& Dossier, const TOptionsHebergement& Options);
  ~THebergement();

  // Starts and stops the thread that runs the turns.
  void Demarre();
  void Arrete();

  // The player whose user name ("GAME-N") and password these are.
  std::optional<int> Authentifie(const std::string& Utilisateur, const std::string& MotDePasse);

  TReponseOrdres RecoitOrdres(int Joueur, int Tour, const std::string& Texte, const std::string& Adresse);
  TEtatPartie Etat();
  // The player's data file or report of the last published turn.
  std::optional<TFichierJoueur> FichierJoueur(int Joueur, bool Rapport);
  int NbJou();

  TBasePartie& Base() { return *FBase; }

private:
  struct TJoueur {
    std::string Pseudo;
    bool Actif = false;
    std::string Hache;
    std::string Empreinte;  // of the last password found good
    std::string Sha256Recu; // orders of the coming turn, empty when none
  };

  void Charge();                       // FVerrou held
  bool DoitJouer(THorloge::time_point Maintenant) const;  // FVerrou held
  void Boucle();
  void JoueTour(std::unique_lock<std::mutex>& l);
  std::string CheminOrdres(int Joueur) const;
  void EcritOrdres(int Joueur, const std::string& Texte);

  std::string FDossier;
  TOptionsHebergement FOptions;
  std::unique_ptr<TBasePartie> FBase;

  // Orders are written side by side (each file waits for the disk), under
  // a shared hold of FEcriture; a turn starts only with it held alone, so
  // no order is half written when the referee reads them. Two orders of the
  // same player are written one after the other (FVerrousJoueurs), so the
  // latest wins both in the database and in the file.
  std::shared_mutex FEcriture;
  std::array<std::mutex, 33> FVerrousJoueurs;
  std::mutex FVerrou;
  std::condition_variable FReveil;
  std::string FNom;
  std::string FUtilisateurPrefixe;  // "GAME-"
  int FTour = 0;
  int FTourFinal = 0;
  bool FEnCours = false;
  bool FArret = false;
  bool FEchecSansNouveaute = false;  // last run failed; wait for new orders
  std::optional<THorloge::time_point> FEcheance;
  std::optional<std::string> FTexteEcheance;
  std::vector<TJoueur> FJoueurs;  // [j - 1]
  std::vector<std::string> FFichiersOrdres, FFichiersDonnees, FFichiersRapport;

  std::counting_semaphore<2> FHachages{2};  // Argon2 takes 64 MiB a check
  std::thread FFil;
};

// Slows down an address that keeps sending wrong passwords: after a few
// failures it is refused outright for a time that doubles at each new one.
class TFreinEchecs {
public:
  // Seconds the address must still wait; 0 when it may try.
  int Attente(const std::string& Adresse);
  void Echec(const std::string& Adresse);
  void Succes(const std::string& Adresse);

private:
  struct TEchecs {
    int Nombre = 0;
    THorloge::time_point Dernier;
    THorloge::time_point BloqueJusqua;
  };
  std::mutex FVerrou;
  std::map<std::string, TEchecs> FAdresses;
};

}  // namespace orbserveur
