#pragma once
// The server's state in SQLite, in the game's folder: the players' password
// hashes, every order received, every run of a turn, and the audit log of
// the requests. One connection shared by the threads, behind a mutex.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace orbserveur {

inline constexpr const char* NomBase = "orbutil-serveur.db";

struct TOrdresRecus {
  int Tour = 0;
  int Joueur = 0;
  std::string Texte;
  std::string Sha256;
};

struct TLigneJournal {
  std::string Adresse;
  int Joueur = 0;  // 0: not authenticated
  std::string Requete;
  int Statut = 0;
};

class TBasePartie {
public:
  // Opens the database at Chemin; Creation makes it (refused when it
  // exists), otherwise it must exist. EOrbErreur on failure.
  TBasePartie(const std::string& Chemin, bool Creation);
  ~TBasePartie();
  TBasePartie(const TBasePartie&) = delete;
  TBasePartie& operator=(const TBasePartie&) = delete;

  // Every player's hash at once; the database is made for one game only.
  void EcritJoueurs(const std::vector<std::string>& Haches);
  std::vector<std::string> Haches();  // [j - 1]

  void AjouteOrdres(const TOrdresRecus& Ordres, const std::string& Adresse);
  // The latest orders of each player for that turn.
  std::vector<TOrdresRecus> DerniersOrdres(int Tour);

  // A run of the turn: started, then ended as "publie" or "echec".
  long long DebutTour(int Tour);
  void FinTour(long long Id, const std::string& Etat, const std::string& Message);
  // Runs left "en_cours" by a stopped server: those of turns already
  // published become "publie", the others "interrompu".
  void RepareTours(int DernierTourPublie);
  int NbToursPublies(int Tour);

  std::optional<std::string> Reglage(const std::string& Cle);
  void EcritReglage(const std::string& Cle, const std::string& Valeur);

  void Journal(const TLigneJournal& Ligne);

private:
  void Execute(const char* Sql);
  sqlite3* FBase = nullptr;
  std::mutex FVerrou;
};

}  // namespace orbserveur
