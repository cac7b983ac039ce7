// The transport's own limits against servers of this process, and the
// clipboard variant on the offscreen platform.
#include <QClipboard>
#include <QGuiApplication>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QtTest>
#include <memory>

#include "pressepapier.h"
#include "reseau.h"

class ReseauTest : public QObject {
  Q_OBJECT

private slots:
  // A server that takes the connection and never answers is given up on,
  // and the program stays alive meanwhile.
  void delaiDepasse_data() {
    QTest::addColumn<QString>("schema");
    QTest::newRow("PUT https") << "https";
    QTest::newRow("GET http") << "http";
  }
  void delaiDepasse() {
    QFETCH(QString, schema);
    QTcpServer muet;
    QVERIFY(muet.listen(QHostAddress::LocalHost));
    std::vector<std::unique_ptr<QTcpSocket>> connexions;
    connect(&muet, &QTcpServer::newConnection, [&] {
      while (muet.hasPendingConnections()) connexions.emplace_back(muet.nextPendingConnection());
    });
    const QString adresse = QString("%1://127.0.0.1:%2").arg(schema).arg(muet.serverPort());
    orbnet::TOptionsReseau options;
    options.DelaiMs = 1500;
    // The wait runs the event loop: a window would keep painting.
    int tops = 0;
    QTimer battement;
    connect(&battement, &QTimer::timeout, [&] { ++tops; });
    battement.start(100);
    QElapsedTimer chrono;
    chrono.start();
    try {
      if (schema == "https")
        orbnet::PutOrdres({(adresse + "/api/ordres/1").toStdString(), "ENV-1", "{}"}, "x", options);
      else
        orbnet::Telecharge(adresse + "/version.txt", std::nullopt, options);
      QFAIL("pas d'erreur");
    } catch (const orbnet::EReseau& e) {
      QCOMPARE(QString::fromUtf8(e.what()),
               QString("Le serveur %1 n'a pas répondu dans les 2 secondes").arg(adresse));
    }
    QVERIFY(!connexions.empty());
    QVERIFY(chrono.elapsed() >= 1400);
    QVERIFY2(tops >= 5, qPrintable(QString::number(tops)));
  }

  // A proxy the process is given, by its configuration or by the
  // environment, never carries the password: the upload goes straight to the
  // server. Qt never proxies a loopback name, hence 0.0.0.0, which Linux
  // takes for this machine.
  void envoiJamaisParUnProxy_data() {
    QTest::addColumn<bool>("environnement");
    QTest::newRow("configuration") << false;
    QTest::newRow("environnement") << true;
  }
  void envoiJamaisParUnProxy() {
    QFETCH(bool, environnement);
    QTcpServer mandataire, serveur;
    QVERIFY(mandataire.listen(QHostAddress::LocalHost));
    QVERIFY(serveur.listen(QHostAddress::LocalHost));
    int parMandataire = 0, direct = 0;
    const auto compte = [](QTcpServer& s, int& n) {
      connect(&s, &QTcpServer::newConnection, [&s, &n] {
        while (s.hasPendingConnections()) {
          ++n;
          s.nextPendingConnection()->close();
        }
      });
    };
    compte(mandataire, parMandataire);
    compte(serveur, direct);
    const QByteArray adresseMandataire = "http://127.0.0.1:" + QByteArray::number(mandataire.serverPort());
    const char* variables[] = {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"};
    if (environnement) {
      for (const char* v : variables) qputenv(v, adresseMandataire);
      QNetworkProxyFactory::setUseSystemConfiguration(true);
      // The system's factory must see the proxy, or this row proves nothing.
      const auto vus = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(QUrl("https://0.0.0.0:1/")));
      QVERIFY(!vus.isEmpty() && vus.first().port() == mandataire.serverPort());
    } else {
      QNetworkProxy::setApplicationProxy(
          QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", mandataire.serverPort()));
    }
    orbnet::TOptionsReseau options;
    options.DelaiMs = 10000;
    bool echec = false;
    try {
      orbnet::PutOrdres({QString("https://0.0.0.0:%1/api/ordres/1").arg(serveur.serverPort()).toStdString(),
                         "ENV-1", "{}"},
                        "x", options);
    } catch (const orbnet::EReseau&) {
      echec = true;  // the server hangs up: only where the connection went matters
    }
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    for (const char* v : variables) qunsetenv(v);
    QVERIFY(echec);
    QCOMPARE(parMandataire, 0);
    QVERIFY(direct >= 1);
  }

  void certificatsIllisibles() {
    QTemporaryFile vide;
    QVERIFY(vide.open());
    vide.write("pas un certificat\n");
    vide.close();
    QVERIFY_THROWS_EXCEPTION(orb::EOrbErreur, orbnet::LitCertificats(vide.fileName().toStdString()));
  }

  void pressePapier() {
    auto d = std::make_unique<orb::TOrbData>();
    d->SetNomPartie("env");
    d->SetNoJou(1);
    d->SetTour(10);
    const std::vector<std::string> editeur{"; Monde 1\x1E(@M_1@)\x1F", "M_1 C 3 ; Été",
                                           ";" + std::string(49, 'x')};
    const std::string message = orbnet::CopieOrdres(editeur, *d, {false, true, 40});
    QCOMPARE(QString::fromStdString(message), QString("Les ordres ont été copiés dans le presse-papier"));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("# Ordres envoyés via copier-coller (Orbutil version 4.02)\r\n"
                     "; Monde 1 (@M_1@) \r\n"
                     "M_1 C 3 ; Été\r\n") +
                 ";" + QString(39, 'x') + "\r\n   ;" + QString(10, 'x') + "\r\n");
  }
};

QTEST_MAIN(ReseauTest)
#include "reseau_test.moc"
