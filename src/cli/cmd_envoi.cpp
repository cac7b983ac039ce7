// The orders leaving the program (prepared text, sending to the game server)
// and the check for newer versions.
#include <QCoreApplication>
#include <cstdlib>
#include <iostream>

#include "app/envoiordres.h"
#include "app/versions.h"
#include "commandes.h"
#include "model/encodage.h"
#include "model/orbdata.h"
#include "model/orberreur.h"
#include "model/orbutils.h"
#include "model/ouvrepartie.h"
#include "motdepasse.h"
#include "reseau.h"

namespace orbcli {

using namespace orb;

namespace {

// "--set KEY=VALUE" as many times as given; false with a message on a bad one.
bool PrendPreferences(Arguments& args, TOptionsEnvoi& options, std::string& erreur) {
  std::string reglage;
  while (PrendOption(args, "--set", reglage)) {
    const size_t egal = reglage.find('=');
    const std::string cle = reglage.substr(0, egal);
    // Without '=', the whole text becomes the key and the value is empty.
    const std::string valeur = egal == std::string::npos ? std::string() : reglage.substr(egal + 1);
    int32_t n = 0;
    const bool nombre = ConvertitEntier(valeur, n);
    if (cle == "EnleveComment" || cle == "RetourLigne") {
      // The two switches accept only 0 or 1: "RetourLigne=1" sets it true, while "RetourLigne=2"
      // stops with a message. TailleLigne accepts any integer, and its range is not checked here.
      if (!nombre || (n != 0 && n != 1)) {
        erreur = "--set " + cle + " : 0 ou 1 attendu";
        return false;
      }
      (cle == "EnleveComment" ? options.EnleveComment : options.RetourLigne) = n == 1;
    } else if (cle == "TailleLigne") {
      if (!nombre) {
        erreur = "--set TailleLigne : nombre attendu";
        return false;
      }
      options.TailleLigne = n;
    } else {
      erreur = "--set : réglage inconnu « " + Extrait(cle) + " » (EnleveComment, RetourLigne, TailleLigne)";
      return false;
    }
  }
  return true;
}

// Network and secret store run on Qt's event loop.
struct Application {
  // Members are built in declaration order, so argc and argv exist before app is constructed and
  // outlive it; QCoreApplication needs them to stay valid for its whole life.
  int argc = 1;
  char nom[12] = "orbutil-cli";
  char* argv[2] = {nom, nullptr};
  QCoreApplication app{argc, argv};
};

// The password from the environment, else from the secret store; never from
// the command line.
QString MotDePasse(const TOrbData& d) {
  // A variable that is set but empty still wins, and MotDePasseNonVide then refuses the empty
  // password.
  if (const char* env = std::getenv("ORBUTIL_PASSWORD")) return QString::fromUtf8(env);
  try {
    return orbnet::LitMotDePasse(d);
  } catch (const EOrbErreur& e) {
    // Keeps the store's message first and appends the hint about the environment variable.
    throw EOrbErreur(std::string(e.what()) +
                     "\nDonnez le mot de passe dans la variable d'environnement ORBUTIL_PASSWORD.");
  }
}

// MotDePasse, EOrbErreur with the program's message when there is none.
QString MotDePasseNonVide(const TOrbData& d) {
  const QString m = MotDePasse(d);
  if (m.isEmpty()) throw EOrbErreur(MsgMotDePasseVide);
  return m;
}

// A missing --proxy leaves proxy empty and succeeds. The last colon separates host from port, so
// "[::1]:8080" gives host "::1" and port 8080. The port must lie between 1 and 65535, and an empty
// host is refused.
bool PrendProxy(Arguments& args, std::optional<QNetworkProxy>& proxy, std::string& erreur) {
  std::string texte;
  if (!PrendOption(args, "--proxy", texte)) return true;
  const size_t dp = texte.rfind(':');
  int32_t port = 0;
  std::string hote = texte.substr(0, dp == std::string::npos ? 0 : dp);
  if (hote.size() > 2 && hote.front() == '[' && hote.back() == ']') hote = hote.substr(1, hote.size() - 2);
  if (dp == std::string::npos || hote.empty() || !ConvertitEntier(texte.substr(dp + 1), port) ||
      port < 1 || port > 65535) {
    erreur = "--proxy : HOTE:PORT attendu";
    return false;
  }
  proxy = QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(hote), static_cast<quint16>(port));
  return true;
}

std::string SansRetourChariot(std::string message) {
  // Each search restarts from the start and removes the '\r' of a "\n\r" pair, so "a\n\rb" becomes
  // "a\nb"; the pair "\r\n" is left as it is.
  for (size_t p; (p = message.find("\n\r")) != std::string::npos;) message.erase(p + 1, 1);
  return message;
}

}  // namespace

int CmdPrepare(const Arguments& arguments) {
  Arguments args = arguments;
  const char* usage = "usage : orbutil-cli prepare FICHIER FICHIER_ORDRES (--server | --clipboard) [--set CLE=VALEUR]...";
  TOptionsEnvoi options;
  std::string erreur;
  // The --set options are removed first so that only the positional arguments remain for the count
  // check.
  if (!PrendPreferences(args, options, erreur)) return ErreurUsage(erreur);
  const bool serveur = PrendDrapeau(args, "--server");
  const bool pressePapier = PrendDrapeau(args, "--clipboard");
  // Exactly two files are required and exactly one of --server or --clipboard; giving both or
  // neither prints the usage.
  if (args.size() != 2 || serveur == pressePapier) return ErreurUsage(usage);
  const auto d = OuvrePartie(args[0]);
  const auto lignes = PrepareOrdres(LitLignesOrdres(args[1]), *d, options,
                                    serveur ? TVarianteEnvoi::Serveur : TVarianteEnvoi::PressePapier);
  std::cout << TexteOrdres(lignes);
  return 0;
}

int CmdSend(const Arguments& arguments) {
  Arguments args = arguments;
  const char* usage =
      "usage : orbutil-cli send FICHIER FICHIER_ORDRES --server URL [--ca FICHIER_CERTIFICAT] [--set CLE=VALEUR]...";
  TOptionsEnvoi options;
  std::string erreur, serveur, autorite;
  if (!PrendPreferences(args, options, erreur)) return ErreurUsage(erreur);
  if (!PrendOption(args, "--server", serveur)) return ErreurUsage(usage);
  const bool avecAutorite = PrendOption(args, "--ca", autorite);
  if (args.size() != 2) return ErreurUsage(usage);

  const auto d = OuvrePartie(args[0]);
  const auto lignes = LitLignesOrdres(args[1]);
  RequeteOrdres(serveur, *d, {});  // a bad address or game is told before the password is sought
  // Qt is started only after the checks that need no network, and before the secret store or
  // network is used.
  Application qt;
  orbnet::TOptionsReseau reseau;
  if (avecAutorite) reseau.Autorites = orbnet::LitCertificats(autorite);
  const QString motDePasse = MotDePasseNonVide(*d);
  if (const auto refus = orbnet::EnvoieOrdres(serveur, lignes, *d, options, motDePasse, reseau)) {
    std::cerr << *refus << '\n';
    return 1;
  }
  return 0;
}

int CmdFetch(const Arguments& arguments) {
  Arguments args = arguments;
  const char* usage = "usage : orbutil-cli fetch FICHIER --server URL [--ca FICHIER_CERTIFICAT]";
  std::string serveur, autorite;
  if (!PrendOption(args, "--server", serveur)) return ErreurUsage(usage);
  const bool avecAutorite = PrendOption(args, "--ca", autorite);
  if (args.size() != 1) return ErreurUsage(usage);
  const auto d = OuvrePartie(args[0]);
  UtilisateurServeur(*d);  // a file that is not a player's is told before the password is sought
  AdresseApi(serveur, "");
  Application qt;
  orbnet::TOptionsReseau reseau;
  if (avecAutorite) reseau.Autorites = orbnet::LitCertificats(autorite);
  const QString motDePasse = MotDePasseNonVide(*d);
  const TTourRecupere r = orbnet::RecupereTour(serveur, *d, motDePasse, reseau);
  // Having no new turn is not an error: a message is printed and the exit code is 0.
  if (!r.Nouveau) {
    std::cout << MessagePasDeNouveauTour(r.Tour) << '\n';
    return 0;
  }
  // The new turn opened: its path, then what it holds.
  const auto nouveau = OuvrePartie(r.Donnees);
  // The new file is opened before anything is printed, so an unreadable turn fails without partial
  // output.
  std::cout << r.Donnees << '\n';
  if (!r.Rapport.empty()) std::cout << r.Rapport << '\n';
  std::cout << "Tour " << nouveau->Tour() << " de la partie " << nouveau->NomPartie() << ", joueur "
            << nouveau->NoJou() << '\n';
  return 0;
}

int CmdVersionCheck(const Arguments& arguments) {
  Arguments args = arguments;
  std::string adresse, erreur;
  std::optional<QNetworkProxy> proxy;
  if (!PrendProxy(args, proxy, erreur)) return ErreurUsage(erreur);
  if (!PrendOption(args, "--url", adresse) || !args.empty())
    return ErreurUsage("usage : orbutil-cli version-check --url URL [--proxy HOTE:PORT]");
  Application qt;
  TVerifVersion v;
  try {
    v = orbnet::VerifieVersionEnLigne(QString::fromStdString(adresse), proxy, orbnet::TOptionsReseau{});
  } catch (const EConversion& e) {
    std::cerr << Affichable(e.what()) << '\n';
    return 2;
  }
  // The exit code is 0 when the version is determined and 2 when it is not or the document was
  // refused; the message is printed in both cases.
  if (!v.Determinee) std::cout << MsgVersionIndeterminee << '\n';
  std::cout << SansRetourChariot(v.Message) << '\n';
  return v.Determinee ? 0 : 2;
}

}  // namespace orbcli
