/*
 * Blocking HTTP calls built on Qt networking: each public function makes a QNetworkAccessManager
 * on its own stack, builds the request and hands the reply to Attend, which runs a local event
 * loop under a time limit and a size limit and turns every failure without an HTTP status into
 * EReseau. Game-server calls go through RequeteServeur (HTTPS only, peer verified, Basic
 * authentication, redirects returned as answers) with proxies switched off. Telecharge fetches
 * public documents over HTTP or HTTPS, through a proxy when one is given. RecupereTour chains two
 * authenticated GETs and asks again once when the server's turn changes between them.
 */
#include "reseau.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "model/encodage.h"

namespace orbnet {

namespace {

// Keeps only the scheme, host and port, so user info or a path never appears in a message.
QString Serveur(const QUrl& url) {
  return url
      .adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
      .toDisplayString();
}

// Waits for the reply; an HTTP answer of any status is returned, anything
// else raises EReseau with a French message.
TReponse Attend(QNetworkReply* reponse, const TOptionsReseau& Options) {
  const QString serveur = Serveur(reponse->request().url());
  bool expire = false, tropGrande = false;
  QStringList erreursSsl;
  QEventLoop boucle;
  QTimer minuterie;
  minuterie.setSingleShot(true);
  // Giving the reply as the context ends the connection when the reply is deleted; abort then ends
  // the wait through finished.
  QObject::connect(&minuterie, &QTimer::timeout, reponse, [&] {
    expire = true;
    reponse->abort();
  });
  // The count of bytes received is checked as data arrives, so an oversized body is cut off
  // without being read in full.
  QObject::connect(reponse, &QNetworkReply::downloadProgress, reponse, [&](qint64 recus, qint64) {
    if (recus > Options.TailleMax) {
      tropGrande = true;
      reponse->abort();
    }
  });
  // Certificate errors are only collected here for the message; without a call to ignore them the
  // handshake fails.
  QObject::connect(reponse, &QNetworkReply::sslErrors, reponse, [&](const QList<QSslError>& e) {
    for (const auto& x : e) erreursSsl << x.errorString();
  });
  QObject::connect(reponse, &QNetworkReply::finished, &boucle, &QEventLoop::quit);
  minuterie.start(Options.DelaiMs);
  // A reply already finished has emitted finished, and the loop would otherwise wait until the
  // timer aborts it.
  if (!reponse->isFinished()) boucle.exec();
  minuterie.stop();

  // Throws every time, so the final return of Attend is never reached.
  auto echec = [&](const QString& message) { throw EReseau(message.toStdString()); };
  // Through a proxy the connection goes to the proxy: a refusal is its own.
  const QNetworkProxy proxy = reponse->manager() ? reponse->manager()->proxy() : QNetworkProxy();
  const bool parProxy = proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::Socks5Proxy;
  const QString nomProxy = QString("%1:%2").arg(proxy.hostName()).arg(proxy.port());
  // The delay is rounded up to whole seconds: 60000 ms gives 60, 1500 ms gives 2.
  if (expire)
    echec(QString("Le serveur %1 n'a pas répondu dans les %2 secondes")
              .arg(serveur)
              .arg((Options.DelaiMs + 999) / 1000));
  if (tropGrande) echec(QString("La réponse de %1 est trop grande").arg(serveur));
  const QVariant statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Any status counts as an answer, 401, 404, 500 and unfollowed redirects included; the caller
  // judges it.
  if (statut.isValid()) return {statut.toInt(), reponse->readAll(), reponse->rawHeader("X-Orbutil-Tour")};
  switch (reponse->error()) {
    case QNetworkReply::ConnectionRefusedError:
      echec(parProxy ? QString("Connexion refusée par le proxy %1").arg(nomProxy)
                     : QString("Connexion refusée par %1").arg(serveur));
      break;
    case QNetworkReply::HostNotFoundError:
      echec(parProxy ? QString("Proxy %1 introuvable").arg(nomProxy) : QString("Serveur %1 introuvable").arg(serveur));
      break;
    case QNetworkReply::SslHandshakeFailedError:
      echec(QString("Connexion sécurisée impossible avec %1 : %2")
                .arg(serveur, erreursSsl.isEmpty() ? reponse->errorString()
                                                   : "certificat refusé (" + erreursSsl.join(" ; ") + ")"));
      break;
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
      echec(QString("Le proxy %1 ne répond pas : %2").arg(nomProxy, reponse->errorString()));
      break;
    default:
      break;
  }
  // Reached for every error not handled above and after each case whose message did not throw.
  echec(QString("Erreur réseau avec %1 : %2").arg(serveur, reponse->errorString()));
  return {};
}

}  // namespace

QList<QSslCertificate> LitCertificats(const std::string& Fichier) {
  // FixedString makes the path literal, so characters such as * are not read as a pattern.
  const auto certificats = QSslCertificate::fromPath(QString::fromStdString(Fichier), QSsl::Pem,
                                                      QSslCertificate::PatternSyntax::FixedString);
  if (certificats.isEmpty())
    throw orb::EOrbErreur("Aucun certificat lisible dans « " + Fichier + " »");
  return certificats;
}

namespace {

// A request to the game server carrying the password: HTTPS with the
// server's certificate checked, never through a proxy nor a redirect.
QNetworkRequest RequeteServeur(const std::string& Adresse, const std::string& Utilisateur, const QString& MotDePasse,
                               const TOptionsReseau& Options) {
  // StrictMode makes a malformed address invalid instead of being repaired.
  QNetworkRequest requete(QUrl(QString::fromStdString(Adresse), QUrl::StrictMode));
  // Only https passes, in any case; plain http or an invalid address is refused before the
  // password is put in the request.
  if (!requete.url().isValid() || requete.url().scheme().compare("https", Qt::CaseInsensitive) != 0)
    throw orb::EOrbErreur("Adresse du serveur des ordres invalide : « " + orb::Extrait(Adresse) + " »");
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  // VerifyPeer refuses a server whose chain does not lead to a system authority or to one in
  // Options.Autorites.
  ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
  ssl.addCaCertificates(Options.Autorites);
  requete.setSslConfiguration(ssl);
  // A redirect would carry the password elsewhere: it is an answer like any other.
  requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  // The credentials are the user name and the password in UTF-8, joined by a colon and then
  // Base64-encoded, as Basic authentication requires.
  QByteArray identite = QString::fromStdString(Utilisateur).toUtf8() + ':' + MotDePasse.toUtf8();
  requete.setRawHeader("Authorization", "Basic " + identite.toBase64());
  // The plain joined bytes are overwritten once their Base64 copy is in the header.
  identite.fill('\0');
  return requete;
}

}  // namespace

TReponse PutOrdres(const orb::TRequeteOrdres& Requete, const QString& MotDePasse,
                   const TOptionsReseau& Options) {
  QNetworkAccessManager acces;
  // Setting no proxy on the manager keeps any proxy out of the path, so Attend sees parProxy false
  // for these requests.
  acces.setProxy(QNetworkProxy::NoProxy);
  QNetworkRequest requete = RequeteServeur(Requete.Adresse, Requete.Utilisateur, MotDePasse, Options);
  requete.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=utf-8");
  // The manager must outlive the reply, which is why Attend is called while it is still in scope.
  return Attend(acces.put(requete, QByteArray::fromStdString(Requete.Corps)), Options);
}

TReponse GetAuthentifie(const std::string& Adresse, const std::string& Utilisateur, const QString& MotDePasse,
                        const TOptionsReseau& Options) {
  QNetworkAccessManager acces;
  acces.setProxy(QNetworkProxy::NoProxy);
  return Attend(acces.get(RequeteServeur(Adresse, Utilisateur, MotDePasse, Options)), Options);
}

orb::TTourRecupere RecupereTour(const std::string& Serveur, const orb::TOrbData& Data,
                                const QString& MotDePasse, TOptionsReseau Options) {
  const std::string utilisateur = orb::UtilisateurServeur(Data);
  const std::string numero = std::to_string(Data.NoJou());
  const std::string adresseDonnees = orb::AdresseApi(Serveur, "tour/" + numero);
  const std::string adresseRapport = orb::AdresseApi(Serveur, "rapport/" + numero);
  // The data file of a full game is several times the size of an order.
  Options.TailleMax = std::max<qint64>(Options.TailleMax, 64 << 20);
  auto refus = [](const TReponse& r) {
    return orb::EOrbErreur(orb::MsgErreurRecuperation + orb::TexteRefusServeur(r.Corps.toStdString()));
  };
  // At most two passes: the only continue is guarded by essai == 0.
  for (int essai = 0;; ++essai) {
    const TReponse donnees = GetAuthentifie(adresseDonnees, utilisateur, MotDePasse, Options);
    if (donnees.Statut != 200) throw refus(donnees);
    std::optional<std::string> rapport;
    // A missing or non-numeric turn header reads as 0, so no report is asked for then; a report is
    // fetched only when the server's turn is newer than the open one.
    if (donnees.TourServeur.toInt() > Data.Tour()) {
      const TReponse r = GetAuthentifie(adresseRapport, utilisateur, MotDePasse, Options);
      // A turn published between the two requests: both are asked again.
      if (r.TourServeur != donnees.TourServeur && essai == 0) continue;
      // The report is kept only with status 200 and the same turn as the data file; a 404 leaves
      // it absent and the data file is still stored.
      if (r.Statut == 200 && r.TourServeur == donnees.TourServeur) rapport = r.Corps.toStdString();
      else if (r.Statut != 404) throw refus(r);
    }
    return orb::RangeTourRecupere(Data, donnees.Corps.toStdString(), rapport);
  }
}

std::optional<std::string> EnvoieOrdres(const std::string& Serveur,
                                        const std::vector<std::string>& LignesEditeur,
                                        const orb::TOrbData& Data,
                                        const orb::TOptionsEnvoi& Preferences,
                                        const QString& MotDePasse, const TOptionsReseau& Options) {
  const auto lignes =
      orb::PrepareOrdres(LignesEditeur, Data, Preferences, orb::TVarianteEnvoi::Serveur);
  const TReponse r = PutOrdres(orb::RequeteOrdres(Serveur, Data, lignes), MotDePasse, Options);
  // Any status other than 200, a redirect included, becomes the refusal message built from the
  // server's body.
  if (r.Statut == 200) return std::nullopt;
  return orb::MessageRefusEnvoi(r.Corps.toStdString());
}

QByteArray Telecharge(const QString& Adresse, const std::optional<QNetworkProxy>& Proxy,
                      const TOptionsReseau& Options) {
  const QUrl url(Adresse, QUrl::StrictMode);
  const QString schema = url.scheme().toLower();
  // An address needs a host and the http or https scheme; anything else is refused before any
  // request is made.
  if (!url.isValid() || url.host().isEmpty() || (schema != "http" && schema != "https"))
    throw orb::EOrbErreur("Adresse invalide : « " + orb::Extrait(Adresse.toStdString()) + " »");
  QNetworkAccessManager acces;
  // Without a proxy given, the system's proxy settings are not used either.
  acces.setProxy(Proxy ? *Proxy : QNetworkProxy(QNetworkProxy::NoProxy));
  QNetworkRequest requete(url);
  // Unlike the game-server requests, the default peer verification is kept here, and extra
  // authorities are still added.
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  ssl.addCaCertificates(Options.Autorites);
  requete.setSslConfiguration(ssl);
  const TReponse r = Attend(acces.get(requete), Options);
  if (r.Statut != 200)
    throw EReseau(QString("%1 a répondu %2").arg(Serveur(url)).arg(r.Statut).toStdString());
  return r.Corps;
}

orb::TVerifVersion VerifieVersionEnLigne(const QString& Adresse,
                                         const std::optional<QNetworkProxy>& Proxy,
                                         const TOptionsReseau& Options) {
  // An address of only spaces counts as unset and fails before any network access.
  if (Adresse.trimmed().isEmpty())
    throw orb::EOrbErreur("Aucune adresse du document des versions n'est configurée");
  return orb::VerifieVersion(Telecharge(Adresse, Proxy, Options).toStdString());
}

}  // namespace orbnet
