#pragma once
// Requests to the game server and the web site. Each call waits for its
// answer in a local event loop, so the windows keep painting; the caller
// shows an application-modal window meanwhile so that nothing else can be
// used. A QCoreApplication (or a GUI one) must exist.
#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QSslCertificate>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "app/envoiordres.h"
#include "app/recuperetour.h"
#include "app/versions.h"
#include "model/orberreur.h"

namespace orbnet {

// A request that got no HTTP answer: refused, unreachable, certificate not
// trusted, too slow. The message says which, in French.
class EReseau : public orb::EOrbErreur {
public:
  using orb::EOrbErreur::EOrbErreur;
};

struct TOptionsReseau {
  // Trusted besides the system's authorities (a test server's own, say).
  QList<QSslCertificate> Autorites;
  int DelaiMs = 60000;
  // A bigger answer is abandoned (a data file of a large game included).
  qint64 TailleMax = 1 << 20;
};

// The certificates of a PEM file; EOrbErreur when there is none.
QList<QSslCertificate> LitCertificats(const std::string& Fichier);

struct TReponse {
  int Statut = 0;
  QByteArray Corps;
  QByteArray TourServeur;  // the game server's "X-Orbutil-Tour" header
};

// PUT with Basic authentication over HTTPS, the server's certificate checked;
// never through a proxy, never following a redirect. Any HTTP answer is
// returned; EReseau when there is none.
TReponse PutOrdres(const orb::TRequeteOrdres& Requete, const QString& MotDePasse,
                   const TOptionsReseau& Options);

// The editor's lines prepared for the server and sent. Empty on status 200,
// else the refusal message with the server's text; EOrbErreur for a bad
// address or game, EReseau for a network failure.
std::optional<std::string> EnvoieOrdres(const std::string& Serveur,
                                        const std::vector<std::string>& LignesEditeur,
                                        const orb::TOrbData& Data,
                                        const orb::TOptionsEnvoi& Preferences,
                                        const QString& MotDePasse, const TOptionsReseau& Options);

// GET with Basic authentication over HTTPS, under the same rules as PutOrdres.
TReponse GetAuthentifie(const std::string& Adresse, const std::string& Utilisateur, const QString& MotDePasse,
                        const TOptionsReseau& Options);

// The player's new turn fetched from the game server (data file, then
// report) and put beside the open file. EOrbErreur with the refusal or
// the reason, EReseau for a network failure.
orb::TTourRecupere RecupereTour(const std::string& Serveur, const orb::TOrbData& Data,
                                const QString& MotDePasse, TOptionsReseau Options);

// GET of a document, through the proxy when one is given (none otherwise).
// EReseau for a network failure or a status other than 200.
QByteArray Telecharge(const QString& Adresse, const std::optional<QNetworkProxy>& Proxy,
                      const TOptionsReseau& Options);

orb::TVerifVersion VerifieVersionEnLigne(const QString& Adresse,
                                         const std::optional<QNetworkProxy>& Proxy,
                                         const TOptionsReseau& Options);

}  // namespace orbnet
