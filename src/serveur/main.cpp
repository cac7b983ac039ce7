// orbutil-serveur: hosts a game made by "orbutil-cli newgame" over HTTPS.
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "hebergement.h"
#include "model/orberreur.h"
#include "routes.h"
#include "secrets.h"

using namespace orbserveur;

namespace {

// Printed after every usage error.
constexpr const char* Usage =
    "usage : orbutil-serveur init DOSSIER [--passwords FICHIER]\n"
    "        orbutil-serveur run DOSSIER --cert CERTIFICAT --key CLE [--port P] [--bind ADRESSE]\n"
    "                            [--deadline \"AAAA-MM-JJ HH:MM\"] [--auto]\n";

// Status 2 for usage errors, apart from 1 for failures caught in main.
int ErreurUsage(const std::string& message) {
  std::cerr << message << "\n" << Usage;
  return 2;
}

// Takes the first occurrence of the option together with its value, wherever it stands; a last
// argument with no value is left behind and fails the caller's count check.
bool PrendOption(std::vector<std::string>& args, const std::string& nom, std::string& valeur) {
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] == nom && i + 1 < args.size()) {
      valeur = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      return true;
    }
  return false;
}

bool PrendDrapeau(std::vector<std::string>& args, const std::string& nom) {
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] == nom) {
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  return false;
}

int Init(std::vector<std::string> args) {
  std::string fichier;
  const bool versFichier = PrendOption(args, "--passwords", fichier);
  if (args.size() != 1) return ErreurUsage("init : un dossier attendu");
  // The file is made before the passwords, so that none is drawn for nothing.
  int fd = -1;
  if (versFichier) {
    // O_EXCL refuses an existing file, and mode 0600 leaves it readable by its owner only.
    fd = ::open(fichier.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw orb::EOrbErreur("Impossible de créer " + fichier + " : " + std::strerror(errno));
  }
  std::string lignes;
  try {
    lignes = InitPartie(args[0]);
  } catch (...) {
    // The empty file is closed and removed if initialisation fails.
    if (fd >= 0) {
      ::close(fd);
      ::unlink(fichier.c_str());
    }
    throw;
  }
  if (fd < 0) {
    std::cout << lignes;
    return 0;
  }
  const bool ecrit = ::write(fd, lignes.data(), lignes.size()) == static_cast<ssize_t>(lignes.size());
  // The buffer of clear passwords is zeroed once written.
  std::fill(lignes.begin(), lignes.end(), '\0');
  if (::close(fd) != 0 || !ecrit) throw orb::EOrbErreur("Impossible d'écrire " + fichier);
  std::cerr << "Mots de passe écrits dans " << fichier << "\n";
  return 0;
}

int Run(std::vector<std::string> args) {
  std::string cert, cle, port = "8443", adresse = "127.0.0.1", echeance, pause;
  TOptionsHebergement options;
  options.Auto = PrendDrapeau(args, "--auto");
  // An empty deadline is none: a service file always passes the option.
  if (PrendOption(args, "--deadline", echeance) && !echeance.empty()) options.Echeance = echeance;
  PrendOption(args, "--port", port);
  PrendOption(args, "--bind", adresse);
  if (!PrendOption(args, "--cert", cert) || !PrendOption(args, "--key", cle) || args.size() != 1)
    return ErreurUsage("run : un dossier, --cert et --key attendus");
  char* fin = nullptr;
  const long p = std::strtol(port.c_str(), &fin, 10);
  // strtol must consume the whole text: "80x" and "" are refused. Port 0 asks for any free port.
  if (port.empty() || *fin != '\0' || p < 0 || p > 65535) return ErreurUsage("--port : nombre de 0 à 65535 attendu");
  if (const char* ms = std::getenv("ORBUTIL_SERVEUR_PAUSE_TOUR_MS")) options.PauseAvantPublicationMs = std::atoi(ms);

  // SIGINT and SIGTERM are taken by one thread, which stops the server
  // cleanly; a turn being run is finished first.
  sigset_t signaux;
  sigemptyset(&signaux);
  sigaddset(&signaux, SIGINT);
  sigaddset(&signaux, SIGTERM);
  // Blocked before any thread exists, so every thread made later inherits the mask and only
  // sigwait receives these signals.
  pthread_sigmask(SIG_BLOCK, &signaux, nullptr);
  // Ignored so a write to a closed connection does not end the process.
  signal(SIGPIPE, SIG_IGN);

  THebergement partie(args[0], options);
  httplib::SSLServer serveur(cert.c_str(), cle.c_str());
  if (!serveur.is_valid())
    throw orb::EOrbErreur("Certificat ou clé illisible (" + cert + ", " + cle + ")");
  TFreinEchecs frein;
  InstalleRoutes(serveur, partie, frein, TOptionsHttp{});
  int lie = static_cast<int>(p);
  if (p == 0) {
    // The port actually chosen is returned, and printed below.
    lie = serveur.bind_to_any_port(adresse);
  } else if (!serveur.bind_to_port(adresse, lie)) {
    lie = -1;
  }
  if (lie < 0) throw orb::EOrbErreur("Impossible d'écouter sur " + adresse + ":" + port);
  std::cerr << "orbutil-serveur : partie " << partie.Etat().Nom << ", tour " << partie.Etat().Tour
            << ", à l'écoute sur https://" << adresse << ":" << lie << std::endl;
  // The detached thread captures serveur and signaux by reference; on the first signal, stop makes
  // listen_after_bind return.
  std::thread attente([&] {
    int s = 0;
    sigwait(&signaux, &s);
    serveur.stop();
  });
  attente.detach();
  partie.Demarre();
  serveur.listen_after_bind();
  // Stops the turn thread only once the listener has returned, letting a turn being run finish.
  partie.Arrete();
  std::cerr << "orbutil-serveur : arrêt" << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return ErreurUsage("commande attendue : init ou run");
  const std::string commande = args[0];
  args.erase(args.begin());
  try {
    // Called before either command; any std::exception below ends with a message and status 1.
    InitSecrets();
    if (commande == "init") return Init(args);
    if (commande == "run") return Run(args);
    return ErreurUsage("commande inconnue : " + commande);
  } catch (const std::exception& e) {
    std::cerr << "orbutil-serveur : " << e.what() << "\n";
    return 1;
  }
}
