/*
 * Stores a game server's state in a SQLite file: player hashes, every order received, each run of
 * a turn with its outcome, a request log and key/value settings. TRequete wraps one prepared
 * statement, turning SQLite errors into EOrbErreur. Every public method takes FVerrou and runs a
 * single statement, except EcritJoueurs, which inserts all players in one transaction. The schema
 * is created only when the constructor is asked to create the file, which must not exist yet;
 * opening otherwise needs a file that already exists.
 */
#include "basepartie.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>

#include "model/orberreur.h"

namespace orbserveur {

namespace {

class TRequete {
public:
  // Any prepare error throws at once, so a built TRequete always holds a statement.
  TRequete(sqlite3* base, const char* sql) : FBase(base) {
    if (sqlite3_prepare_v2(base, sql, -1, &FStmt, nullptr) != SQLITE_OK) Echec();
  }
  ~TRequete() { sqlite3_finalize(FStmt); }
  TRequete& Lie(int i, long long v) {
    sqlite3_bind_int64(FStmt, i, v);
    return *this;
  }
  TRequete& Lie(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so temporary strings may be bound.
    sqlite3_bind_text(FStmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // True while there is a row.
  bool Pas() {
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Echec();
    return false;
  }
  long long Entier(int c) { return sqlite3_column_int64(FStmt, c); }
  std::string Texte(int c) {
    // Read as a blob so that bytes after a NUL survive; a NULL column gives an empty string.
    const auto* p = static_cast<const char*>(sqlite3_column_blob(FStmt, c));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(FStmt, c))) : std::string();
  }

private:
  [[noreturn]] void Echec() { throw orb::EOrbErreur(std::string("Base de données : ") + sqlite3_errmsg(FBase)); }
  sqlite3* FBase;
  sqlite3_stmt* FStmt = nullptr;
};

// Orders are appended and never replaced; the index serves the lookups by turn and player.
constexpr const char* Schema = R"(
CREATE TABLE joueurs(numero INTEGER PRIMARY KEY, hache TEXT NOT NULL);
CREATE TABLE ordres(id INTEGER PRIMARY KEY, tour INTEGER NOT NULL, joueur INTEGER NOT NULL,
                    texte BLOB NOT NULL, sha256 TEXT NOT NULL, recu TEXT NOT NULL, adresse TEXT NOT NULL);
CREATE INDEX ordres_tour ON ordres(tour, joueur);
CREATE TABLE tours(id INTEGER PRIMARY KEY, tour INTEGER NOT NULL, debut TEXT NOT NULL, fin TEXT,
                   etat TEXT NOT NULL, message TEXT);
CREATE TABLE journal(id INTEGER PRIMARY KEY, moment TEXT NOT NULL, adresse TEXT NOT NULL, joueur INTEGER,
                     requete TEXT NOT NULL, statut INTEGER NOT NULL);
CREATE TABLE reglages(cle TEXT PRIMARY KEY, valeur TEXT NOT NULL);
)";

// An ISO-8601 UTC time with milliseconds, computed by SQLite inside each statement.
constexpr const char* Maintenant = "strftime('%Y-%m-%dT%H:%M:%fZ','now')";

}  // namespace

TBasePartie::TBasePartie(const std::string& Chemin, bool Creation) {
  std::error_code ec;
  const bool existe = std::filesystem::exists(Chemin, ec);
  if (Creation && existe) throw orb::EOrbErreur("La base " + Chemin + " existe déjà");
  if (!Creation && !existe)
    throw orb::EOrbErreur("Aucune base " + Chemin + " : lancez d'abord « orbutil-serveur init »");
  // The hashes are nobody else's business.
  const mode_t masque = ::umask(077);
  const int rc = sqlite3_open_v2(Chemin.c_str(), &FBase,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (Creation ? SQLITE_OPEN_CREATE : 0),
                                 nullptr);
  if (rc != SQLITE_OK) {
    ::umask(masque);
    // sqlite3_open_v2 may still return a handle on failure, which must be closed; a null one means
    // no memory for it.
    const std::string m = FBase ? sqlite3_errmsg(FBase) : "mémoire insuffisante";
    sqlite3_close(FBase);
    throw orb::EOrbErreur("Impossible d'ouvrir la base " + Chemin + " : " + m);
  }
  // Other connections holding a lock are waited on for up to 5000 ms before SQLITE_BUSY.
  sqlite3_busy_timeout(FBase, 5000);
  try {
    // WAL: a commit reaches the file before the answer leaves, and a killed
    // process loses nothing that was committed.
    Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    // The whole schema is in one transaction, so a failure leaves no partial tables.
    if (Creation) Execute((std::string("BEGIN;") + Schema + "COMMIT;").c_str());
    ::umask(masque);
  } catch (...) {
    ::umask(masque);
    sqlite3_close(FBase);
    throw;
  }
}

TBasePartie::~TBasePartie() { sqlite3_close(FBase); }

void TBasePartie::Execute(const char* Sql) {
  char* erreur = nullptr;
  if (sqlite3_exec(FBase, Sql, nullptr, nullptr, &erreur) != SQLITE_OK) {
    // SQLite allocates the message, so it is copied before sqlite3_free.
    const std::string m = erreur ? erreur : "?";
    sqlite3_free(erreur);
    throw orb::EOrbErreur("Base de données : " + m);
  }
}

void TBasePartie::EcritJoueurs(const std::vector<std::string>& Haches) {
  std::lock_guard l(FVerrou);
  Execute("BEGIN");
  try {
    // Players are numbered from 1 in vector order; a number already present breaks the primary
    // key, and the rollback undoes the whole batch.
    for (size_t j = 0; j < Haches.size(); ++j)
      TRequete(FBase, "INSERT INTO joueurs(numero, hache) VALUES(?, ?)")
          .Lie(1, static_cast<long long>(j + 1))
          .Lie(2, Haches[j])
          .Pas();
    Execute("COMMIT");
  } catch (...) {
    Execute("ROLLBACK");
    throw;
  }
}

std::vector<std::string> TBasePartie::Haches() {
  std::lock_guard l(FVerrou);
  std::vector<std::string> h;
  TRequete r(FBase, "SELECT numero, hache FROM joueurs ORDER BY numero");
  while (r.Pas()) {
    // The numbers must run 1, 2, 3 without a gap: rows 1, 2, 4 throw on the third, which expects
    // 3. An empty table gives an empty list.
    if (r.Entier(0) != static_cast<long long>(h.size() + 1))
      throw orb::EOrbErreur("Base de données : numéros de joueurs incohérents");
    h.push_back(r.Texte(1));
  }
  return h;
}

void TBasePartie::AjouteOrdres(const TOrdresRecus& Ordres, const std::string& Adresse) {
  std::lock_guard l(FVerrou);
  // Each submission becomes a new row, even a repeat for the same turn and player.
  TRequete(FBase, (std::string("INSERT INTO ordres(tour, joueur, texte, sha256, recu, adresse) VALUES(?, ?, ?, ?, ") +
                   Maintenant + ", ?)")
                      .c_str())
      .Lie(1, Ordres.Tour)
      .Lie(2, Ordres.Joueur)
      .Lie(3, Ordres.Texte)
      .Lie(4, Ordres.Sha256)
      .Lie(5, Adresse)
      .Pas();
}

std::vector<TOrdresRecus> TBasePartie::DerniersOrdres(int Tour) {
  std::lock_guard l(FVerrou);
  std::vector<TOrdresRecus> v;
  // For each player the row with the highest id wins: a player who sent rows 5 and 9 for the turn
  // gets row 9. Players are sorted by number.
  TRequete r(FBase,
             "SELECT joueur, texte, sha256 FROM ordres WHERE id IN "
             "(SELECT MAX(id) FROM ordres WHERE tour = ? GROUP BY joueur) ORDER BY joueur");
  r.Lie(1, Tour);
  while (r.Pas()) v.push_back({Tour, static_cast<int>(r.Entier(0)), r.Texte(1), r.Texte(2)});
  return v;
}

long long TBasePartie::DebutTour(int Tour) {
  std::lock_guard l(FVerrou);
  TRequete(FBase, (std::string("INSERT INTO tours(tour, debut, etat) VALUES(?, ") + Maintenant + ", 'en_cours')").c_str())
      .Lie(1, Tour)
      .Pas();
  // The lock is still held, so no other insert through this object can change the last row id
  // before it is read; the id is what FinTour expects.
  return sqlite3_last_insert_rowid(FBase);
}

void TBasePartie::FinTour(long long Id, const std::string& Etat, const std::string& Message) {
  std::lock_guard l(FVerrou);
  // An unknown id updates no row and raises no error.
  TRequete(FBase, (std::string("UPDATE tours SET fin = ") + Maintenant + ", etat = ?, message = ? WHERE id = ?").c_str())
      .Lie(1, Etat)
      .Lie(2, Message)
      .Lie(3, Id)
      .Pas();
}

void TBasePartie::RepareTours(int DernierTourPublie) {
  std::lock_guard l(FVerrou);
  // Every run still in progress is closed: with runs of turns 7 and 8 open and 7 the last
  // published, 7 becomes publie and 8 interrompu.
  TRequete(FBase, (std::string("UPDATE tours SET fin = ") + Maintenant +
                   ", etat = CASE WHEN tour <= ? THEN 'publie' ELSE 'interrompu' END WHERE etat = 'en_cours'")
                      .c_str())
      .Lie(1, DernierTourPublie)
      .Pas();
}

int TBasePartie::NbToursPublies(int Tour) {
  std::lock_guard l(FVerrou);
  TRequete r(FBase, "SELECT COUNT(*) FROM tours WHERE tour = ? AND etat = 'publie'");
  r.Lie(1, Tour);
  // COUNT always returns one row; the 0 only covers a step without one.
  return r.Pas() ? static_cast<int>(r.Entier(0)) : 0;
}

std::optional<std::string> TBasePartie::Reglage(const std::string& Cle) {
  std::lock_guard l(FVerrou);
  TRequete r(FBase, "SELECT valeur FROM reglages WHERE cle = ?");
  r.Lie(1, Cle);
  // An absent key gives nullopt rather than an empty value.
  if (!r.Pas()) return std::nullopt;
  return r.Texte(0);
}

void TBasePartie::EcritReglage(const std::string& Cle, const std::string& Valeur) {
  std::lock_guard l(FVerrou);
  // Inserts the key or, when it exists, replaces only its value.
  TRequete(FBase, "INSERT INTO reglages(cle, valeur) VALUES(?, ?) ON CONFLICT(cle) DO UPDATE SET valeur = excluded.valeur")
      .Lie(1, Cle)
      .Lie(2, Valeur)
      .Pas();
}

void TBasePartie::Journal(const TLigneJournal& Ligne) {
  std::lock_guard l(FVerrou);
  TRequete(FBase, (std::string("INSERT INTO journal(moment, adresse, joueur, requete, statut) VALUES(") + Maintenant +
                   ", ?, ?, ?, ?)")
                      .c_str())
      .Lie(1, Ligne.Adresse)
      .Lie(2, Ligne.Joueur)
      .Lie(3, Ligne.Requete)
      .Lie(4, Ligne.Statut)
      .Pas();
}

}  // namespace orbserveur
