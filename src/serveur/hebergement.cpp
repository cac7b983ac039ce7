/*
 * Hosts one game from its folder. The constructor loads the latest archive through Charge, checks
 * it against the SQLite base, restores the password hashes and the deadline, and rewrites any
 * order file that disagrees with the base. Request threads call Authentifie and RecoitOrdres,
 * which store orders in the base first and then as files. The thread running Boucle wakes on each
 * new order or at the deadline and, when DoitJouer agrees, runs JoueTour, which calls the referee
 * and reloads the published turn. FVerrou guards the shared state; FEcriture is held shared by
 * order writers and alone before a turn starts.
 */
#include "hebergement.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "app/arbitre.h"
#include "app/lotfichiers.h"
#include "model/fichiers.h"
#include "model/orberreur.h"
#include "model/orbutils.h"
#include "model/ouvrepartie.h"
#include "secrets.h"

namespace orbserveur {

namespace fs = std::filesystem;

// The whole line, newline included, is built before the lock is taken, so each line goes out in
// one write under a mutex shared by every caller; the flush makes it visible at once.
void Journal(const std::string& ligne) {
  static std::mutex verrou;
  const std::string texte = ligne + "\n";
  std::lock_guard l(verrou);
  std::cerr.write(texte.data(), static_cast<std::streamsize>(texte.size()));
  std::cerr.flush();
}

namespace {

// Length given to MotDePasseAleatoire for each player's password at init.
constexpr int LongueurMotDePasse = 20;
// A UTF-8 order file says so, so that no character of the player is lost.
constexpr std::string_view MarqueUtf8 = "\xEF\xBB\xBF";

// Keeps only the last path component, so "a/b/x.txt" gives "x.txt"; Charge joins it to the game
// folder.
std::string Nom(const std::string& chemin) { return fs::path(chemin).filename().string(); }

}  // namespace

std::optional<THorloge::time_point> LitEcheance(const std::string& Texte) {
  int a, mo, j, h, mi;
  char fin;
  // A field may be shorter than its width, so a 16-character text with a short field leaves a
  // character over: %c then reads it, sscanf returns 6 and the text is refused. "2025-03-01 18:00"
  // is consumed whole and gives exactly 5.
  if (Texte.size() != 16 || std::sscanf(Texte.c_str(), "%4d-%2d-%2d %2d:%2d%c", &a, &mo, &j, &h, &mi, &fin) != 5)
    return std::nullopt;
  std::tm t{};
  t.tm_year = a - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = j;
  t.tm_hour = h;
  t.tm_min = mi;
  // -1 lets mktime decide for itself whether daylight saving applies at that local time.
  t.tm_isdst = -1;
  // mktime normalises its argument, so it gets a copy; comparing hour and minute too refuses any
  // normalised field, not only the day.
  std::tm verif = t;
  const std::time_t s = std::mktime(&verif);
  // mktime carries a 31st of February into March: such a date is refused.
  if (s == -1 || verif.tm_mday != j || verif.tm_mon != mo - 1 || verif.tm_hour != h || verif.tm_min != mi)
    return std::nullopt;
  return THorloge::from_time_t(s);
}

// The clear passwords exist only in the returned text, e.g. "1\t<password>\n2\t<password>\n" for
// two players; the base receives only their hashes, in player order.
std::string InitPartie(const std::string& Dossier) {
  const auto partie = orb::OuvrePartie(orb::DerniereArchive(Dossier));
  if (partie->NbJou() < 1 || partie->NbJou() > orb::MaxJou)
    throw orb::EOrbErreur("L'archive " + partie->FileName() + " ne compte aucun joueur");
  const std::string chemin = (fs::path(Dossier) / NomBase).string();
  std::error_code ec;
  if (fs::exists(chemin, ec))
    throw orb::EOrbErreur("Le dossier " + Dossier + " est déjà préparé pour le serveur (" + chemin + ")");
  std::string lignes;
  std::vector<std::string> haches;
  for (int j = 1; j <= partie->NbJou(); ++j) {
    const std::string mdp = MotDePasseAleatoire(LongueurMotDePasse);
    haches.push_back(HacheMotDePasse(mdp));
    lignes += std::to_string(j) + "\t" + mdp + "\n";
  }
  try {
    TBasePartie base(chemin, true);
    base.EcritJoueurs(haches);
    base.EcritReglage("partie", partie->NomPartie());
  } catch (...) {
    // The partly made base is removed together with SQLite's -wal and -shm files, so a new init
    // does not stop on the "already prepared" check; removal errors go to ec and the first
    // exception is rethrown.
    for (const char* suffixe : {"", "-wal", "-shm"}) fs::remove(chemin + suffixe, ec);
    throw;
  }
  return lignes;
}

THebergement::THebergement(const std::string& Dossier, const TOptionsHebergement& Options)
    : FDossier(Dossier.empty() ? "." : Dossier), FOptions(Options) {
  // Opened with Creation false: a folder never initialised makes the constructor fail here.
  FBase = std::make_unique<TBasePartie>((fs::path(FDossier) / NomBase).string(), false);
  // A turn killed before its publication left its files in a hidden folder.
  if (const int n = orb::NettoieLotsAbandonnes(FDossier))
    Journal("orbutil-serveur : " + std::to_string(n) + " tour(s) interrompu(s) nettoyé(s)");
  // Charge requires FVerrou; it also resizes FJoueurs, so hashes can only be copied after it.
  std::lock_guard l(FVerrou);
  Charge();
  const auto partie = FBase->Reglage("partie");
  if (partie && *partie != FNom)
    throw orb::EOrbErreur("La base est celle de la partie " + *partie + ", le dossier tient la partie " + FNom);
  // Given FTour, the last turn the archive holds, so runs left "en_cours" are settled against what
  // was really published.
  FBase->RepareTours(FTour);
  const auto haches = FBase->Haches();
  // This count check also keeps the indexing below within FJoueurs.
  if (static_cast<int>(haches.size()) != static_cast<int>(FJoueurs.size()))
    throw orb::EOrbErreur("La base compte " + std::to_string(haches.size()) + " joueurs, la partie " +
                          std::to_string(FJoueurs.size()));
  for (size_t j = 0; j < haches.size(); ++j) FJoueurs[j].Hache = haches[j];

  // The deadline holds for one turn: given again after that turn ran (a
  // restart with the same command line), it is spent and left aside.
  if (FOptions.Echeance) {
    const auto quand = LitEcheance(*FOptions.Echeance);
    if (!quand) throw orb::EOrbErreur("Échéance invalide « " + *FOptions.Echeance + " » (AAAA-MM-JJ HH:MM attendu)");
    const auto pourTour = FBase->Reglage("echeance_tour");
    const auto texte = FBase->Reglage("echeance");
    // Example: "2025-03-01 18:00" stored for turn 5; after turn 5 ran, FTour is 5 and the deadline
    // is spent. A restart with FTour still 4 keeps it. A different text always applies to FTour +
    // 1.
    const bool dejaVenue = texte && *texte == *FOptions.Echeance && pourTour && std::stoi(*pourTour) <= FTour;
    if (dejaVenue) {
      Journal("orbutil-serveur : l'échéance " + *FOptions.Echeance + " valait pour le tour " + *pourTour +
              ", déjà joué : aucune échéance pour le tour " + std::to_string(FTour + 1));
    } else {
      FEcheance = quand;
      FTexteEcheance = FOptions.Echeance;
      FBase->EcritReglage("echeance", *FOptions.Echeance);
      FBase->EcritReglage("echeance_tour", std::to_string(FTour + 1));
    }
  }
}

// The turn thread uses every member, so it is stopped and joined before they are destroyed.
THebergement::~THebergement() { Arrete(); }

// Called from the constructor and after each published turn. Order files are named for the coming
// turn FTour + 1, reports for FTour. Sha256Recu is cleared for every player and refilled from the
// base, so orders of an earlier turn no longer count.
void THebergement::Charge() {
  const auto partie = orb::OuvrePartie(orb::DerniereArchive(FDossier));
  FNom = partie->NomPartie();
  FUtilisateurPrefixe = orb::Majuscules(FNom) + "-";
  FTour = partie->Tour();
  FTourFinal = partie->TourFinal();
  const int nb = partie->NbJou();
  if (nb < 1 || nb > orb::MaxJou) throw orb::EOrbErreur("L'archive " + partie->FileName() + " ne compte aucun joueur");
  // Indexed by player number, slot 0 unused; owners outside 1..nb are ignored.
  std::vector<bool> actif(static_cast<size_t>(nb) + 1, false);
  for (int m = 1; m <= partie->NbMonde(); ++m)
    if (partie->M(m).Proprio >= 1 && partie->M(m).Proprio <= nb) actif[partie->M(m).Proprio] = true;
  FJoueurs.resize(static_cast<size_t>(nb));
  FFichiersOrdres.clear();
  FFichiersDonnees.clear();
  FFichiersRapport.clear();
  const auto recus = FBase->DerniersOrdres(FTour + 1);
  for (int j = 1; j <= nb; ++j) {
    TJoueur& jo = FJoueurs[static_cast<size_t>(j - 1)];
    jo.Pseudo = partie->GetPseudo(j);
    jo.Actif = actif[static_cast<size_t>(j)];
    jo.Sha256Recu.clear();
    // The names come from the core, which keeps a game name from leaving
    // the folder; only the file name part is kept.
    FFichiersOrdres.push_back((fs::path(FDossier) / Nom(partie->GetNomFicOrdresJouTr(j, FTour + 1))).string());
    FFichiersDonnees.push_back((fs::path(FDossier) / Nom(partie->GetORXFileName(j))).string());
    FFichiersRapport.push_back((fs::path(FDossier) / Nom(partie->GetNomListingJouTr(j, FTour))).string());
  }
  // The database holds every order received: a file lost or older than the
  // latest order (a crash between the two writes) is written again.
  for (const TOrdresRecus& o : recus) {
    if (o.Joueur < 1 || o.Joueur > nb) continue;
    FJoueurs[static_cast<size_t>(o.Joueur - 1)].Sha256Recu = o.Sha256;
    std::string octets;
    const std::string chemin = CheminOrdres(o.Joueur);
    // A good file is the UTF-8 mark followed by exactly the stored text; a missing, unreadable or
    // differing one is rewritten from the base.
    if (!orb::LitFichier(chemin, octets) || octets != std::string(MarqueUtf8) + o.Texte) EcritOrdres(o.Joueur, o.Texte);
  }
}

// Joueur must be in 1..number of players; when no existing file matches, the expected name is
// used.
std::string THebergement::CheminOrdres(int Joueur) const {
  // The referee finds an order file whatever its case: the one it would
  // read is the one replaced.
  const std::string& nom = FFichiersOrdres[static_cast<size_t>(Joueur - 1)];
  const std::string trouve = orb::TrouveFichier(nom);
  return trouve.empty() ? nom : trouve;
}

void THebergement::EcritOrdres(int Joueur, const std::string& Texte) {
  // Same bytes as RecoitOrdres writes, mark then text, so the comparison in Charge matches them.
  orb::EcritFichierAtomique(CheminOrdres(Joueur), std::string(MarqueUtf8) + Texte);
}

void THebergement::Demarre() {
  // While the thread runs, a second call does nothing.
  if (!FFil.joinable()) FFil = std::thread([this] { Boucle(); });
}

void THebergement::Arrete() {
  {
    std::lock_guard l(FVerrou);
    // Set under FVerrou, which Boucle holds between its check and its wait, so the notification
    // cannot be missed; the join waits for a turn being run.
    FArret = true;
  }
  FReveil.notify_all();
  if (FFil.joinable()) FFil.join();
}

int THebergement::NbJou() {
  std::lock_guard l(FVerrou);
  return static_cast<int>(FJoueurs.size());
}

// The user name is the prefix plus one or two digits without a leading zero: with prefix "ALPHA-",
// "ALPHA-7" gives player 7, while "ALPHA-07" and "ALPHA-" are refused.
std::optional<int> THebergement::Authentifie(const std::string& Utilisateur, const std::string& MotDePasse) {
  std::string hache, empreinte;
  int joueur = 0;
  {
    std::lock_guard l(FVerrou);
    // The size test guarantees at least one character after the prefix, so numero[0] exists below.
    if (Utilisateur.size() <= FUtilisateurPrefixe.size() || Utilisateur.compare(0, FUtilisateurPrefixe.size(), FUtilisateurPrefixe) != 0)
      return std::nullopt;
    const std::string numero = Utilisateur.substr(FUtilisateurPrefixe.size());
    if (numero.size() > 2 || !std::all_of(numero.begin(), numero.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        numero[0] == '0')
      return std::nullopt;
    joueur = std::stoi(numero);
    if (joueur < 1 || joueur > static_cast<int>(FJoueurs.size())) return std::nullopt;
    hache = FJoueurs[static_cast<size_t>(joueur - 1)].Hache;
    empreinte = FJoueurs[static_cast<size_t>(joueur - 1)].Empreinte;
  }
  // After one success, a password with the same fingerprint is accepted without the costly check;
  // an empty fingerprint means no password has been found good yet.
  const std::string celle = EmpreinteMotDePasse(MotDePasse);
  if (!empreinte.empty() && EgalConstant(empreinte, celle)) return joueur;
  // The hash check runs outside FVerrou, at most two at once.
  FHachages.acquire();
  const bool bon = VerifieMotDePasse(hache, MotDePasse);
  FHachages.release();
  if (!bon) return std::nullopt;
  std::lock_guard l(FVerrou);
  FJoueurs[static_cast<size_t>(joueur - 1)].Empreinte = celle;
  return joueur;
}

// Joueur must be an authenticated player in range. Every refusal is 409 with Tour set to the
// awaited turn. FEcriture shared, then FVerrou, as in JoueTour, so the two never wait on each
// other in reverse.
TReponseOrdres THebergement::RecoitOrdres(int Joueur, int Tour, const std::string& Texte, const std::string& Adresse) {
  TReponseOrdres r;
  {
    std::shared_lock ecriture(FEcriture);
    std::unique_lock l(FVerrou);
    r.Tour = FTour + 1;
    // Returns a copy of r as the refusal.
    auto refus = [&](std::string message) {
      r.Statut = 409;
      r.Message = std::move(message);
      return r;
    };
    if (FTourFinal > 0 && FTour >= FTourFinal)
      return refus("La partie " + FNom + " est terminée : le tour " + std::to_string(FTour) + " était le dernier");
    if (FEnCours) return refus("Le tour " + std::to_string(FTour + 1) + " est en cours d'évaluation");
    if (Tour != FTour + 1)
      return refus("Ordres du tour " + std::to_string(Tour) + " refusés : le serveur attend ceux du tour " +
                   std::to_string(FTour + 1));
    if (FEcheance && THorloge::now() >= *FEcheance)
      return refus("L'échéance du tour " + std::to_string(FTour + 1) + " (" + *FTexteEcheance + ") est passée");
    // Read under FVerrou, since Charge rebuilds the name lists.
    const std::string chemin = CheminOrdres(Joueur);
    // FVerrou is released while hashing and writing, so other requests are served; the shared
    // FEcriture still keeps a turn from starting.
    l.unlock();
    r.Sha256 = Sha256Hex(Texte);
    {
      // Indexed by the player number itself, slot 0 unused.
      std::lock_guard joueur(FVerrousJoueurs[static_cast<size_t>(Joueur)]);
      // The database first: a crash before the file is written is mended
      // at the next start, and the order is never lost.
      FBase->AjouteOrdres({r.Tour, Joueur, Texte, r.Sha256}, Adresse);
      orb::EcritFichierAtomique(chemin, std::string(MarqueUtf8) + Texte);
      l.lock();
      FJoueurs[static_cast<size_t>(Joueur - 1)].Sha256Recu = r.Sha256;
      // A new order lifts the wait that follows a failed run.
      FEchecSansNouveaute = false;
    }
  }
  // Notified with no lock held, so Boucle can at once re-check whether the turn should run.
  FReveil.notify_all();
  return r;
}

TEtatPartie THebergement::Etat() {
  std::lock_guard l(FVerrou);
  TEtatPartie e;
  e.Nom = FNom;
  e.Tour = FTour;
  e.TourFinal = FTourFinal;
  // A TourFinal of 0 means no last turn.
  e.Terminee = FTourFinal > 0 && FTour >= FTourFinal;
  e.EnCours = FEnCours;
  e.Echeance = FTexteEcheance;
  for (size_t j = 0; j < FJoueurs.size(); ++j)
    e.Joueurs.push_back({static_cast<int>(j + 1), FJoueurs[j].Pseudo, FJoueurs[j].Actif, !FJoueurs[j].Sha256Recu.empty()});
  return e;
}

std::optional<TFichierJoueur> THebergement::FichierJoueur(int Joueur, bool Rapport) {
  std::lock_guard l(FVerrou);
  if (Joueur < 1 || Joueur > static_cast<int>(FJoueurs.size())) return std::nullopt;
  // The report is that of turn FTour; nothing is returned for a player out of range or when no
  // file is found.
  const std::string& nom = (Rapport ? FFichiersRapport : FFichiersDonnees)[static_cast<size_t>(Joueur - 1)];
  const std::string trouve = orb::TrouveFichier(nom);
  if (trouve.empty()) return std::nullopt;
  return TFichierJoueur{trouve, FTour};
}

// FVerrou held. A passed deadline runs the turn even with orders missing; otherwise Auto needs
// every active player to have sent, and with no active player it never runs.
bool THebergement::DoitJouer(THorloge::time_point Maintenant) const {
  if (FEnCours || FArret || FEchecSansNouveaute) return false;
  if (FTourFinal > 0 && FTour >= FTourFinal) return false;
  if (FEcheance && Maintenant >= *FEcheance) return true;
  if (!FOptions.Auto) return false;
  bool unActif = false;
  for (const TJoueur& j : FJoueurs) {
    if (!j.Actif) continue;
    unActif = true;
    if (j.Sha256Recu.empty()) return false;
  }
  return unActif;
}

void THebergement::Boucle() {
  std::unique_lock l(FVerrou);
  while (!FArret) {
    if (DoitJouer(THorloge::now())) {
      JoueTour(l);
      continue;
    }
    // While a deadline lies ahead, the wait ends at it; after a failure it waits without limit
    // until RecoitOrdres notifies. Any wakeup just re-evaluates DoitJouer.
    if (FEcheance && !FEchecSansNouveaute && THorloge::now() < *FEcheance)
      FReveil.wait_until(l, *FEcheance);
    else
      FReveil.wait(l);
  }
}

void THebergement::JoueTour(std::unique_lock<std::mutex>& l) {
  // The orders being written are finished first; FEcriture is taken before
  // FVerrou, as by the orders.
  l.unlock();
  {
    // The exclusive hold waits for every order still being written.
    std::unique_lock ecriture(FEcriture);
    l.lock();
    // The state may have changed while unlocked, so the check is made again; returning keeps l
    // locked, as Boucle expects.
    if (!DoitJouer(THorloge::now())) return;
    // From here RecoitOrdres refuses orders with 409, so FEcriture can be released.
    FEnCours = true;
  }
  const int tour = FTour + 1;
  // The base and the referee run without FVerrou, so requests are served during the turn.
  l.unlock();
  Journal("orbutil-serveur : évaluation du tour " + std::to_string(tour));
  const auto debut = std::chrono::steady_clock::now();
  const long long id = FBase->DebutTour(tour);
  std::string erreur;
  try {
    const auto pause = [this] {
      if (FOptions.PauseAvantPublicationMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(FOptions.PauseAvantPublicationMs));
    };
    // No seed of ours: the archive's own makes a turn run again after a
    // crash give the very same result.
    const orb::TResultatTour r = orb::TourArbitre(FDossier, std::nullopt, false, pause);
    FBase->FinTour(id, "publie", "");
    for (const orb::TBilanJoueur& b : r.Bilans)
      Journal("orbutil-serveur : tour " + std::to_string(tour) + ", joueur " + std::to_string(b.Joueur) + " : " +
              (b.FichierOrdres ? std::to_string(b.Lus) + " ordre(s) lu(s), " + std::to_string(b.Refuses) + " refusé(s)"
                               : std::string("aucun ordre")));
  } catch (const std::exception& e) {
    erreur = e.what();
    FBase->FinTour(id, "echec", erreur);
  }
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut).count();
  l.lock();
  FEnCours = false;
  if (erreur.empty()) {
    try {
      // A deadline holds for one turn only, so it goes once the turn is published.
      FEcheance.reset();
      FTexteEcheance.reset();
      // Reloads the newly published turn and the orders awaited for the next one.
      Charge();
      Journal("orbutil-serveur : tour " + std::to_string(tour) + " publié en " + std::to_string(ms) + " ms");
    } catch (const std::exception& e) {
      erreur = e.what();
    }
  }
  if (!erreur.empty()) {
    Journal("orbutil-serveur : échec du tour " + std::to_string(tour) + " : " + erreur);
    // A failed run, of the referee or of the reload, is not retried until a new order arrives.
    FEchecSansNouveaute = true;
  }
}

int TFreinEchecs::Attente(const std::string& Adresse) {
  std::lock_guard l(FVerrou);
  const auto it = FAdresses.find(Adresse);
  if (it == FAdresses.end()) return 0;
  const auto reste = it->second.BloqueJusqua - THorloge::now();
  if (reste <= THorloge::duration::zero()) return 0;
  // Rounded up: 1.2 s left gives 2.
  return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(reste).count());
}

void TFreinEchecs::Echec(const std::string& Adresse) {
  constexpr int Toleres = 5;
  const auto maintenant = THorloge::now();
  std::lock_guard l(FVerrou);
  // An address quiet for an hour starts again from nothing; the table stays small.
  std::erase_if(FAdresses, [&](const auto& e) { return maintenant - e.second.Dernier > std::chrono::hours(1); });
  TEchecs& e = FAdresses[Adresse];
  e.Dernier = maintenant;
  // Failures 1 to 5 block nothing; the 6th blocks 1 s, the 7th 2 s, and from the 14th on the
  // exponent is capped at 8, giving 256 s.
  if (++e.Nombre > Toleres) {
    const int s = 1 << std::min(e.Nombre - Toleres - 1, 8);  // 1 s up to 256 s
    e.BloqueJusqua = maintenant + std::chrono::seconds(s);
  }
}

void TFreinEchecs::Succes(const std::string& Adresse) {
  std::lock_guard l(FVerrou);
  // A success removes the entry, so the count starts again from zero.
  FAdresses.erase(Adresse);
}

}  // namespace orbserveur
