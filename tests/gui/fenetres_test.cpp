// The secondary windows, the simulators and the ways orders leave, on the
// offscreen platform; the network commands against servers of this test on
// the loopback (HTTPS with a certificate made here).
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSpinBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "app/config.h"
#include "app/envoiordres.h"
#include "app/listeflottes.h"
#include "dialogues.h"
#include "envoi.h"
#include "fenetres.h"
#include "flottes.h"
#include "model/orbdata.h"
#include "model/ouvrepartie.h"
#include "numerojoueurspin.h"
#include "orbwin.h"
#include "ordresform.h"
#include "relations.h"
#include "simulateurs.h"
#include "vuecr.h"

using orb::TSimuCombat;

namespace {

const QString Donnees = ORB_TEST_DATA;

// Acts on the next modal dialog of type T once its event loop runs. The
// count returned says whether it did: a dialog that stopped being modal
// would otherwise skip the checks of the action without a word.
template <class T>
[[nodiscard]] std::shared_ptr<int> Pendant(std::function<void(T*)> action) {
  // The timer has no parent and polls every 10 ms, because the dialog only becomes the active
  // modal widget once its own exec loop runs, which is after the command that opens it has been
  // called and before that command returns.
  auto* minuteur = new QTimer;
  // The count is shared by the caller and the lambda, so it survives this function; each test
  // checks it is 1 after the command returns, proving the action ran exactly once.
  auto appels = std::make_shared<int>(0);
  minuteur->setInterval(10);
  // Everything is captured by value, since the slot runs long after this function's frame is gone.
  QObject::connect(minuteur, &QTimer::timeout, [minuteur, action, appels] {
    // qobject_cast yields null when no modal widget is active or it is of another type, so such a
    // dialog is left alone and polling goes on.
    if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
      // Stopping before the action matters: the action may itself open nested modal dialogs, and a
      // running timer would act on them too.
      minuteur->stop();
      minuteur->deleteLater();
      // Counted before the action, so a check that fails inside the action still shows the dialog
      // was reached.
      ++*appels;
      action(d);
      // A failed check returns early: never leave the test waiting on a dialog.
      if (d->isVisible()) d->reject();
    }
  });
  minuteur->start();
  return appels;
}

// One HTTP request at a time: reads the head and the body, answers from
// `repond`, closes. `tls` gives it a certificate.
class TServeurTest : public QObject {
public:
  // One parsed request: header names are stored lower-cased, so a lookup such as "authorization"
  // matches whatever case the client sent.
  struct TRequete {
    QByteArray Methode, Chemin, Corps;
    QMap<QByteArray, QByteArray> Entetes;
  };
  // Left empty, every request gets status 200 with an empty body.
  std::function<std::pair<int, QByteArray>(const TRequete&)> Repond;
  // Every complete request, in order of arrival; the tests count them to know whether the client
  // reached the server at all.
  QList<TRequete> Requetes;
  QByteArray EntetesEnPlus;  // "Name: value\r\n" lines added to every answer

  // With a certificate, a QSslServer does the TLS handshake before handing out sockets; without
  // one, a plain QTcpServer answers plain HTTP. The key is dereferenced whenever a certificate is
  // given, so both must come together.
  explicit TServeurTest(const QSslCertificate* cert = nullptr, const QSslKey* cle = nullptr) {
    if (cert) {
      auto* s = new QSslServer(this);
      QSslConfiguration c = QSslConfiguration::defaultConfiguration();
      c.setLocalCertificate(*cert);
      c.setPrivateKey(*cle);
      s->setSslConfiguration(c);
      FServeur = s;
    } else {
      FServeur = new QTcpServer(this);
    }
    // No port is given, so the system picks a free one on the loopback; Port() reports it for the
    // addresses the tests build.
    FServeur->listen(QHostAddress::LocalHost);
    // The loop drains every queued connection, since one signal can stand for several.
    connect(FServeur, &QTcpServer::pendingConnectionAvailable, this, [this] {
      while (QTcpSocket* s = FServeur->nextPendingConnection()) {
        // Each socket gets its own heap buffer, because a request may arrive over several
        // readyRead signals; it is freed when the socket is destroyed.
        auto* tampon = new QByteArray;
        connect(s, &QObject::destroyed, [tampon] { delete tampon; });
        // Deleting on disconnect also fires destroyed, which frees the buffer above.
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, this, [this, s, tampon] { Lit(s, *tampon); });
      }
    });
  }
  quint16 Port() const { return FServeur->serverPort(); }

private:
  // Returns without answering until both the blank line ending the head and the whole body are
  // buffered; the bytes stay in the buffer for the next call.
  void Lit(QTcpSocket* s, QByteArray& tampon) {
    tampon += s->readAll();
    const qsizetype fin = tampon.indexOf("\r\n\r\n");
    if (fin < 0) return;
    TRequete r;
    // Splitting on '\n' leaves a trailing '\r' on each line, which the trimmed() calls remove.
    const QList<QByteArray> lignes = tampon.left(fin).split('\n');
    // The request line "PUT /api/ordres/1 HTTP/1.1" gives method "PUT" and path "/api/ordres/1";
    // value() yields an empty array if a part is missing.
    const QList<QByteArray> premiere = lignes[0].trimmed().split(' ');
    r.Methode = premiere.value(0);
    r.Chemin = premiere.value(1);
    for (qsizetype i = 1; i < lignes.size(); ++i) {
      const qsizetype p = lignes[i].indexOf(':');
      // p > 0 skips lines with no colon or with an empty name; only the first colon splits, so
      // values keep their own colons.
      if (p > 0) r.Entetes[lignes[i].left(p).trimmed().toLower()] = lignes[i].mid(p + 1).trimmed();
    }
    // A request without Content-Length counts as having no body.
    const int longueur = r.Entetes.value("content-length", "0").toInt();
    // With the blank line at fin = 100 and Content-Length 20, the head plus its four separator
    // bytes plus the body need 124 buffered bytes before the request is handled.
    if (tampon.size() < fin + 4 + longueur) return;
    r.Corps = tampon.mid(fin + 4, longueur);
    Requetes << r;
    const auto [statut, corps] = Repond ? Repond(r) : std::pair<int, QByteArray>{200, QByteArray()};
    // The reason phrase is always "X"; Connection: close and the disconnect below mark the end of
    // the answer. Extra headers go just before the blank line.
    s->write("HTTP/1.1 " + QByteArray::number(statut) + " X\r\nContent-Type: text/plain; charset=utf-8\r\n" +
             "Content-Length: " + QByteArray::number(corps.size()) + "\r\nConnection: close\r\n" + EntetesEnPlus +
             "\r\n" + corps);
    s->disconnectFromHost();
  }
  // Owned by this object through the parent given at creation.
  QTcpServer* FServeur;
};

}  // namespace

// Every test shares one temporary folder and one certificate; init() wipes only the configuration,
// so each test starts with a fresh ini file.
class TestFenetres : public QObject {
  Q_OBJECT

  QTemporaryDir FDossier;
  // Made once in initTestCase and trusted only where a test sets it as an authority.
  QSslCertificate FCert;
  QSslKey FCle;
  QString Config() const { return FDossier.filePath("config/ORBUTIL.INI"); }
  // Each window gets an in-memory store, so passwords never reach the real one; the fixed size
  // gives every layout check the same geometry.
  std::unique_ptr<TOrbWin> Fenetre() {
    auto f = std::make_unique<TOrbWin>(Config().toStdString(), std::make_unique<TCoffreMemoire>(), true);
    f->resize(1000, 700);
    f->show();
    return f;
  }
  // A copy of a game in the test's folder, with its order file when given.
  QString Partie(const QString& source, const QString& ordres = {}, const QString& nomOrdres = {}) {
    QDir().mkpath(FDossier.filePath("partie"));
    const QString cible = FDossier.filePath("partie/" + QFileInfo(source).fileName());
    // QFile::copy refuses to overwrite, so an earlier test's copy is removed first.
    QFile::remove(cible);
    QFile::copy(source, cible);
    if (!ordres.isEmpty()) {
      QFile::remove(FDossier.filePath("partie/" + nomOrdres));
      QFile::copy(ordres, FDossier.filePath("partie/" + nomOrdres));
    }
    return cible;
  }
  // A window with the send test game open, its password set and the orders server pointed at this
  // test's HTTPS server. With autorite false the certificate is not trusted, so the TLS connection
  // must fail.
  std::unique_ptr<TOrbWin> FenetreEnvoi(TServeurTest& serveur, bool autorite = true) {
    auto f = Fenetre();
    // QVERIFY returns from the enclosing function, which must return void; wrapping it in a lambda
    // lets it work here, though a failure only leaves the lambda.
    [&] { QVERIFY(f->OuvreFichier(Partie(Donnees + "/envoi/ENV0110.ORX", Donnees + "/envoi/ORDRES.TXT", "ENVO0111.TXT"))); }();
    f->SetMotDePasse("s3cr3t-Ä:x");
    TReseauConfigForm* dlg = nullptr;
    const auto vu = Pendant<TReseauConfigForm>([&](TReseauConfigForm* d) {
      dlg = d;
      d->SetAdresses(QString("https://127.0.0.1:%1/").arg(serveur.Port()), "");
      d->accept();
    });
    f->CmdReseau();
    [&] { QCOMPARE(*vu, 1); }();
    if (autorite) f->OptionsReseau.Autorites = {FCert};
    // A 20-second delay on the network calls.
    f->OptionsReseau.DelaiMs = 20000;
    // Every confirmation is answered yes, so no question box blocks the test.
    f->Question = [](const QString&, const QString&) { return true; };
    return f;
  }

private slots:
  void initTestCase() {
    QVERIFY(FDossier.isValid());
    const QString cert = FDossier.filePath("cert.pem"), cle = FDossier.filePath("cle.pem");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                              "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                              "-keyout", cle, "-out", cert});
    QVERIFY(openssl.waitForFinished(30000));
    QCOMPARE(openssl.exitCode(), 0);
    QFile fc(cert), fk(cle);
    QVERIFY(fc.open(QIODevice::ReadOnly) && fk.open(QIODevice::ReadOnly));
    FCert = QSslCertificate(&fc, QSsl::Pem);
    // QSsl::Ec must match the "-newkey ec" used above, or the key would load as null.
    FCle = QSslKey(&fk, QSsl::Ec, QSsl::Pem);
    QVERIFY(!FCert.isNull() && !FCle.isNull());
  }

  // Removes only the configuration folder; the game copies under "partie" stay between tests.
  void init() { QDir(FDossier.filePath("config")).removeRecursively(); }

  void simulateurDeCombat() {
    TSimuForm f;
    f.show();
    QCOMPARE(f.EditCAtt()->text(), "50");
    QCOMPARE(f.EditCDef()->text(), "100");
    // Enter in an edit fires.
    f.Edit(TSimuCombat::chVCAtt)->setFocus();
    // Return in an edit runs the simulation at once, without the "Tir !" button.
    QTest::keyClick(f.Edit(TSimuCombat::chVCAtt), Qt::Key_Return);
    const QStringList attendu{"0", "0", "0", "1", "0", "1"};
    for (int i = 0; i < 6; ++i) QCOMPARE(f.Resultat(i)->text(), attendu[i]);

    // Typed texts, taken on leaving the edit.
    struct Cas {
      TSimuCombat::TChamp champ;
      const char *tape, *montre;
    };
    // Out-of-range or non-numeric text is replaced when the edit is left: "250" in ATT shows
    // "100", "0" or a word in CAR shows "1", a word in VCDef or DEF shows "0".
    const Cas cas[] = {{TSimuCombat::chATT, "250", "100"}, {TSimuCombat::chCAR, "0", "1"},
                       {TSimuCombat::chCAR, "mot", "1"},    {TSimuCombat::chVCDef, "mot", "0"},
                       {TSimuCombat::chDEF, "x", "0"}};
    for (const Cas& c : cas) {
      QLineEdit* e = f.Edit(c.champ);
      e->setText(c.tape);
      emit e->editingFinished();
      QCOMPARE(e->text(), QString(c.montre));
    }
    // ATT ended at 100, so the derived attack capacity is recomputed from 100.
    QCOMPARE(f.EditCAtt()->text(), QString::number(orb::CapaciteAttaque(100)));
    QCOMPARE(f.EditCDef()->text(), "100");

    // The second example, ambush and flight ticked: same raw destruction.
    const std::pair<TSimuCombat::TChamp, const char*> valeurs[] = {
        {TSimuCombat::chATT, "10"}, {TSimuCombat::chVCAtt, "20"}, {TSimuCombat::chVTAtt, "10"},
        {TSimuCombat::chDEF, "5"},  {TSimuCombat::chCAR, "3"},    {TSimuCombat::chCargT, "12"},
        {TSimuCombat::chVCDef, "4"}, {TSimuCombat::chVTDef, "6"}};
    for (const auto& [champ, texte] : valeurs) {
      f.Edit(champ)->setText(texte);
      emit f.Edit(champ)->editingFinished();
    }
    f.Embuscade()->setChecked(true);
    f.Fuite()->setChecked(true);
    // The click runs the combat with the eight values typed above and both boxes ticked; the
    // derived attack capacity becomes 118.
    QTest::mouseClick(f.BoutonTir(), Qt::LeftButton);
    QCOMPARE(f.EditCAtt()->text(), "118");
    QCOMPARE(f.Resultat(5)->text(), "29");
    QCOMPARE(f.Resultat(3)->text(), "4");
    QCOMPARE(f.Resultat(4)->text(), "6");
    QCOMPARE(f.Resultat(2)->text(), "0");
    // "Tir !" is skipped by Tab.
    QCOMPARE(f.BoutonTir()->focusPolicy(), Qt::ClickFocus);

    // Quitter closes; the numbers stay for the next showing, from the main window too.
    auto w = Fenetre();
    // The main window's simulator is its own form, separate from f, so it starts from "1" in ATT.
    const auto vu = Pendant<TSimuForm>([](TSimuForm* d) {
      QCOMPARE(d->Edit(TSimuCombat::chATT)->text(), "1");
      d->Edit(TSimuCombat::chATT)->setText("3");
      emit d->Edit(TSimuCombat::chATT)->editingFinished();
      for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == "Quitter") b->click();
    });
    w->CmdSimCombat();
    QCOMPARE(*vu, 1);
    QVERIFY(!w->SimuForm()->isVisible());
    // The second showing keeps the 3 typed before Quitter, and the capacity derived from it, 61.
    const auto vuEncore = Pendant<TSimuForm>([](TSimuForm* d) {
      QCOMPARE(d->Edit(TSimuCombat::chATT)->text(), "3");
      QCOMPARE(d->EditCAtt()->text(), "61");
      d->reject();
    });
    w->CmdSimCombat();
    QCOMPARE(*vuEncore, 1);
  }

  void simulateurDePopulation() {
    auto w = Fenetre();
    TSimuPopForm* f = w->SimuPopForm();
    QCOMPARE(f->EditPop()->text(), "0");
    QVERIFY(f->Memo()->toPlainText().isEmpty());
    // The turn of the open game.
    QVERIFY(w->OuvreFichier(Partie(Donnees + "/envoi/ENV0110.ORX")));
    // Population 20, conversion 4, maximum 30: the memo holds 11 lines, one for the current turn
    // and one for each of the next ten.
    f->SetParams(20, 4, 30);
    const QStringList lignes = f->Memo()->toPlainText().split('\n');
    QCOMPARE(lignes.size(), 11);
    QCOMPARE(lignes.first(), QString("Tour %1 : P=20(30)/4C").arg(w->Data()->Tour()));
    QCOMPARE(lignes.last(), QString("Tour %1 : P=30C(30)").arg(w->Data()->Tour() + 10));
    // Typed texts: no integer counts as 0 and empties the memo; the edits stay as typed.
    f->EditMaxPop()->setText("beaucoup");
    f->Simulation();
    QVERIFY(f->Memo()->toPlainText().isEmpty());
    QCOMPARE(f->EditMaxPop()->text(), "beaucoup");
    f->EditMaxPop()->setText("50");
    f->EditPop()->setText("10");
    f->EditConv()->setText("0");
    f->Simulation();
    // Population 10, maximum 50, no conversion: ten turns later the population is 26.
    QVERIFY(f->Memo()->toPlainText().endsWith(QString("Tour %1 : P=26(50)").arg(w->Data()->Tour() + 10)));
    // OK closes with the modal result OK; the help button asks for topic 1009.
    QSignalSpy aide(f, &TSimuPopForm::Aide);
    const auto vu = Pendant<TSimuPopForm>([](TSimuPopForm* d) {
      for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == "&Aide") b->click();
      for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == "OK") b->click();
    });
    w->CmdSimPop();
    QCOMPARE(*vu, 1);
    QCOMPARE(f->result(), int(QDialog::Accepted));
    QCOMPARE(aide.size(), 1);
    QCOMPARE(aide[0][0].toInt(), 1009);
  }

  void listeDesFlottes() {
    auto w = Fenetre();
    // The fleet list needs an open game; the action is disabled before one is opened.
    QVERIFY(!w->Action("ActListeFlottes")->isEnabled());
    QVERIFY(w->OuvreFichier(Partie(Donnees + "/flottes/FLO0105.ORX")));
    w->Action("ActListeFlottes")->trigger();
    TFlottesForm* f = w->FlottesForm();
    QVERIFY(f);
    QCOMPARE(w->Onglets()->currentWidget(), f);
    QCOMPARE(w->Onglets()->tabText(w->Onglets()->currentIndex()), "Liste des flottes");
    // Reads the first five columns of every row, one "a|b|c|d|e" string per row.
    auto grille = [&] {
      QStringList r;
      for (int i = 0; i < f->Grille()->rowCount(); ++i) {
        QStringList c;
        for (int j = 0; j < 5; ++j) c << f->Grille()->item(i, j)->text();
        r << c.join('|');
      }
      return r;
    };
    // Row 0 of GrilleFlottes is the header, which the table shows in its header view, so rows
    // start at 1.
    auto attendu = [&](const orb::TFiltreFlottes& filtre, int cle) {
      QStringList r;
      const auto g = orb::GrilleFlottes(*w->Data(), filtre, cle);
      for (size_t i = 1; i < g.size(); ++i) {
        QStringList c;
        for (const std::string& s : g[i]) c << QString::fromStdString(s);
        r << c.join('|');
      }
      return r;
    };
    QCOMPARE(grille(), attendu({}, orb::CleFlottesDepart));
    // The saved text is the file the command line writes.
    QFile reference(Donnees + "/flottes/liste_depart.txt");
    QVERIFY(reference.open(QIODevice::ReadOnly));
    // The reference file ends with a newline, which Texte() leaves out, hence the added '\n'.
    QCOMPARE(f->Texte().join('\n') + '\n', QString::fromUtf8(reference.readAll()));
    QVERIFY(f->Sauve(FDossier.filePath("liste.txt")));
    QFile sauve(FDossier.filePath("liste.txt"));
    QVERIFY(sauve.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(sauve.readAll()), f->Texte().join('\n') + '\n');
    // Saving into a folder that does not exist returns false.
    QVERIFY(!f->Sauve(FDossier.filePath("absent/dossier/liste.txt")));

    // Every box, then a click on the "Vaisseaux" header.
    f->Neutres()->setChecked(true);
    f->Alien()->setChecked(true);
    QCOMPARE(grille(), attendu({true, true, true}, orb::CleFlottesDepart));
    // The signal is emitted directly; the sort key becomes the column index, 2.
    f->Grille()->horizontalHeader()->sectionClicked(2);
    QCOMPARE(f->Cle(), 2);
    QCOMPARE(grille(), attendu({true, true, true}, 2));
    // Checks that key 2 really orders the rows differently from key 0.
    QVERIFY(grille() != attendu({true, true, true}, 0));
    // None: the header and one empty row.
    for (QCheckBox* b : {f->Tiennes(), f->Neutres(), f->Alien()}) b->setChecked(false);
    // With no box ticked, the grid keeps one row of five empty cells.
    QCOMPARE(grille(), QStringList{"||||"});

    // "Stats" says the counts.
    for (QPushButton* b : f->findChildren<QPushButton*>())
      if (b->text() == "Stats") b->click();
    QVERIFY(w->MessagesMontres().last().startsWith("Statistiques des flottes :\n\nFlottes possédées : "));

    // The context menu: stay on top floats it, unticking docks it again, "Fermer" closes it.
    QStringList entrees;
    for (QAction* a : f->MenuContexte()->actions()) entrees << a->text();
    QCOMPARE(entrees, (QStringList{"Toujours visible", "Imprimer", "Sauver sous...", "Fermer"}));
    const QSize taille = f->size();
    // Ticking takes the list out of the tabs and makes it a top-level window that keeps its size
    // and stays on top; unticking puts it back as the current tab.
    f->ActionToujoursVisible()->setChecked(true);
    QVERIFY(f->isWindow());
    QVERIFY(f->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(f->size(), taille);
    QCOMPARE(w->Onglets()->indexOf(f), -1);
    f->ActionToujoursVisible()->setChecked(false);
    QCOMPARE(w->Onglets()->indexOf(f), w->Onglets()->currentIndex());
    f->MenuContexte()->actions().last()->trigger();
    // Closing is deferred, so QTRY_VERIFY waits for the list to be gone.
    QTRY_VERIFY(!w->FlottesForm());
    QCOMPARE(w->Onglets()->count(), 1);
    // A list left floating goes with the main window.
    w->Action("ActListeFlottes")->trigger();
    // QPointer becomes null when its widget is deleted; resetting w must delete the floating list
    // along with the window.
    QPointer<TFlottesForm> flottante(w->FlottesForm());
    flottante->ActionToujoursVisible()->setChecked(true);
    QVERIFY(flottante->isWindow());
    w.reset();
    QVERIFY(!flottante);
  }

  void relationsOkEtAnnuler() {
    auto w = Fenetre();
    QVERIFY(w->OuvreFichier(Partie(Donnees + "/flottes/FLO0105.ORX")));
    QVERIFY(w->Action("ActRelations")->isEnabled());
    // Counts the signals telling that relations changed; rejected edits must emit none.
    QSignalSpy carte(w.get(), &TOrbWin::RelationsChangees);
    // The class the opening left (the configuration has none yet).
    const int classe = w->Data()->jou(2).Classe;
    // Shared by both runs: selects Lyra, sets class 6, confidence 5, ATT 10, turns the first
    // declaration off and the second on, and sets ConfianceMax to 2.
    auto modifie = [classe](TRelationsForm* d) {
      QCOMPARE(d->Liste()->topLevelItemCount(), 2);
      QCOMPARE(d->Liste()->topLevelItem(0)->text(0), "Lyra:2");
      QVERIFY(!d->BoutonModifier()->isEnabled());
      d->Liste()->setCurrentItem(d->Liste()->topLevelItem(0));
      QVERIFY(d->BoutonModifier()->isEnabled());
      // The hook gets the details dialog before it runs; the zero-delay timer acts once its event
      // loop has started.
      d->AvantDetails = [classe](TDetailsJouForm& det) {
        QTimer::singleShot(0, &det, [&det, classe] {
          QCOMPARE(det.windowTitle(), "Détails sur Lyra");
          QCOMPARE(det.Classes()->currentRow(), classe);
          QCOMPARE(det.Classes()->count(), 8);
          det.Classes()->setCurrentRow(6);
          det.Confiance()->setValue(5);
          det.ATT()->setValue(10);
          det.Declaration(0)->setChecked(false);
          det.Declaration(1)->setChecked(true);
          det.accept();
        });
        // A failed check above must not leave the dialog waiting.
        QTimer::singleShot(5000, &det, &QDialog::reject);
      };
      // Modifier opens the details dialog modally and returns after the accept above, so the list
      // already shows the new values.
      d->Modifier();
      QCOMPARE(d->Liste()->topLevelItem(0)->text(1), "5");
      QCOMPARE(d->Liste()->topLevelItem(0)->text(4), "Ennemi");
      d->ConfianceMax()->setValue(2);
    };
    // Cancel, even after the details' OK, leaves the game as it was.
    const auto vu = Pendant<TRelationsForm>([&](TRelationsForm* d) {
      modifie(d);
      d->reject();
    });
    w->CmdRelations();
    QCOMPARE(*vu, 1);
    QCOMPARE(int(w->Data()->jou(2).Classe), classe);
    QVERIFY(w->Data()->EstAllie(2, 1));
    QCOMPARE(carte.size(), 0);
    // A rejected run writes nothing to the configuration.
    QVERIFY(!orb::TFichierConfig(Config().toStdString()).Existe(w->Data()->NomPartie() + "-Relations01", "ConfianceMax"));

    const auto vuEncore = Pendant<TRelationsForm>([&](TRelationsForm* d) {
      modifie(d);
      d->accept();
    });
    w->CmdRelations();
    QCOMPARE(*vuEncore, 1);
    QCOMPARE(int(w->Data()->jou(2).Classe), 6);
    QCOMPARE(w->Data()->Confiance[2], 5);
    QCOMPARE(w->Data()->jou(2).CA, orb::CapaciteAttaque(10));
    QVERIFY(!w->Data()->EstAllie(2, 1));
    QVERIFY(w->Data()->EstChargeur(2, 1));
    QCOMPARE(w->Data()->ConfianceVaisseaux(), 2);
    QCOMPARE(carte.size(), 1);
    // Values are stored in the section named after the game, under keys ending with the player
    // number on two digits, such as "Classe02".
    const orb::TFichierConfig ini(Config().toStdString());
    const std::string section = w->Data()->NomPartie() + "-Relations01";
    QCOMPARE(ini.LitEntier(section, "ConfianceMax", -1), 2);
    QCOMPARE(ini.LitEntier(section, "Classe02", -1), 6);
    QCOMPARE(ini.LitEntier(section, "Confiance02", -1), 5);
    QCOMPARE(ini.LitEntier(section, "ATT02", -1), 10);
    QCOMPARE(ini.LitTexte(section, "Allie02"), "0");
    QCOMPARE(ini.LitTexte(section, "Chargeur02"), "1");
    QCOMPARE(ini.LitEntier(section, "Classe03", -1), int(w->Data()->jou(3).Classe));
    QVERIFY(ini.Existe(section, "DechargeurPop03"));
  }

  // Player 1 knows players 2, 3 and 6 by name: the arrows jump over them and
  // over player 1; a typed number outside the game is refused and replaced.
  void numeroDeJoueurLibre() {
    auto data = orb::OuvrePartie((Donnees + "/flottes/FLO0105.ORX").toStdString());
    // Eight players widen the range, so numbers above the known ones can be tried.
    data->Par.NbJou = 8;
    data->ConnuDeNom(1, 6, true);
    const int nb = 8;
    TNumeroJoueurSpin n;
    QSignalSpy refus(&n, &TNumeroJoueurSpin::Refus);
    n.SetData(data.get());
    // 1 is the player's own number and 2 and 3 already have names, so the lowest free number, 4,
    // is chosen.
    QCOMPARE(n.value(), 4);
    n.stepBy(-1);  // 3, 2 and 1 are taken: it stays
    QCOMPARE(n.value(), 4);
    n.stepBy(1);
    QCOMPARE(n.value(), 5);
    n.stepBy(1);  // over 6, known by name
    QCOMPARE(n.value(), 7);
    n.setValue(nb);
    n.stepBy(1);  // nothing above the last player
    QCOMPARE(n.value(), nb);
    n.setValue(2);
    n.stepBy(1);  // from a taken number upwards: the next free one
    QCOMPARE(n.value(), 4);
    QCOMPARE(refus.size(), 0);
    struct Cas {
      QString tape;
      int valeur;
      bool refuse;
    };
    // "0" and a word fall back to 4, the lowest free number, while 9 falls to 8, the last player;
    // each refusal emits one message.
    const Cas cas[] = {{"5", 5, false}, {"0", 4, true}, {"mot", 4, true}, {QString::number(nb + 1), nb, true}};
    for (const Cas& c : cas) {
      n.findChild<QLineEdit*>()->setText(c.tape);
      emit n.editingFinished();
      QCOMPARE(n.value(), c.valeur);
      QCOMPARE(refus.size() > 0, c.refuse);
      if (c.refuse) QCOMPARE(refus.takeLast()[0].toString(), "Erreur : numéro de joueur incorrect");
    }
    // Up and down keys take the same path.
    n.setValue(5);
    n.setFocus();
    // The Down key goes through the same stepping, from 5 to 4.
    QTest::keyClick(&n, Qt::Key_Down);
    QCOMPARE(n.value(), 4);
  }

  void fenetresDeMonde() {
    QFont police("DejaVu Sans Mono", 10);
    // Created with new and watched by a QPointer: closing must delete the window, which happens
    // later, hence QTRY_VERIFY.
    auto* h = new THistoForm(12, {"Tour 3 : rien", "Tour 4 : tout"}, police);
    QPointer<THistoForm> garde(h);
    h->show();
    QCOMPARE(h->windowTitle(), "Historique du monde 12");
    QCOMPARE(h->toPlainText(), "Tour 3 : rien\nTour 4 : tout");
    h->close();
    QTRY_VERIFY(!garde);

    auto data = orb::OuvrePartie((Donnees + "/flottes/FLO0105.ORX").toStdString());
    TImpMondeForm imp;
    imp.UpdateFont(police);
    imp.NoMonde = 1;
    imp.SetCRMonde({"M_1 : Monde", "\"Attention\"", "### fin"});
    imp.SetOrdresMonde({"M_1 C 3", "n'importe quoi"});
    // Three report lines, a rule and two order lines make 6 rows; the quote marks around
    // "Attention" are removed.
    QCOMPARE(imp.Contenu().NbRangs(), 6);
    QCOMPARE(imp.Contenu().Compte[1].Texte, "Attention");
    imp.SetFormSize(QPoint(200, 200));
    const int h1 = QFontMetrics(police).height();
    // Six rows of the font's height plus a third of a row.
    QCOMPARE(imp.height(), 6 * h1 + h1 / 3);
    QVERIFY(imp.BoutonOrdres()->isVisibleTo(&imp));
    QCOMPARE(imp.BoutonOrdres()->geometry().right(), imp.width() - 1);
    imp.show();
    QSignalSpy aller(&imp, &TImpMondeForm::AllerOrdres);
    // The button emits AllerOrdres with the world number, 1, and hides the window.
    imp.BoutonOrdres()->click();
    QCOMPARE(aller.size(), 1);
    QCOMPARE(aller[0][0].toInt(), 1);
    QVERIFY(!imp.isVisible());
    // Without orders: no rule, no button.
    imp.SetOrdresMonde({});
    imp.SetFormSize(QPoint(10, 10));
    QVERIFY(!imp.BoutonOrdres()->isVisibleTo(&imp));
    // Even at a small size the window stays at non-negative coordinates.
    QVERIFY(imp.x() >= 0 && imp.y() >= 0);

    TCRForm cr;
    QSignalSpy plan(&cr, &TCRForm::Plan);
    // The game is moved in, so data must not be used after this line.
    cr.SetData(std::move(data));
    QVERIFY(cr.Vue()->toPlainText().size() > 100);
    cr.BoutonPlan()->click();
    QCOMPARE(plan.size(), 1);
  }

  void configurationReseau() {
    auto w = Fenetre();
    QCOMPARE(w->ConfigGenerale().ServeurOrdres, "");
    // Reject keeps the earlier configuration; the accept run shows the surrounding spaces are
    // trimmed.
    const auto vu = Pendant<TReseauConfigForm>([](TReseauConfigForm* d) {
      d->SetAdresses("https://jeu.example.org", "http://site.example.org/version.txt");
      d->reject();
    });
    w->CmdReseau();
    QCOMPARE(*vu, 1);
    QCOMPARE(w->ConfigGenerale().ServeurOrdres, "");
    const auto vuEncore = Pendant<TReseauConfigForm>([](TReseauConfigForm* d) {
      d->SetAdresses(" https://jeu.example.org ", "http://site.example.org/version.txt");
      d->accept();
    });
    w->CmdReseau();
    QCOMPARE(*vuEncore, 1);
    QCOMPARE(w->ConfigGenerale().ServeurOrdres, "https://jeu.example.org");
    // The version address is written in section "Email" under "Adresse_Version".
    w->EcritConfiguration();
    const orb::TFichierConfig ini(Config().toStdString());
    QCOMPARE(ini.LitTexte("Email", "Adresse_Version"), "http://site.example.org/version.txt");
  }

  void envoiAccepte() {
    TServeurTest serveur(&FCert, &FCle);
    auto f = FenetreEnvoi(serveur);
    QVERIFY(f->Action("ActEnvoyer")->isEnabled());
    bool attente = false, modale = false, sablier = false;
    // Runs while the client waits for the answer, so it samples the interface mid-send: the splash
    // shown with its text, the splash as the active modal widget and a wait cursor.
    serveur.Repond = [&](const TServeurTest::TRequete&) {
      attente = f->EnvoiSplash()->isVisible() && f->EnvoiSplash()->Texte() == "Envoi des ordres...";
      modale = QApplication::activeModalWidget() == f->EnvoiSplash();
      sablier = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
      return std::pair<int, QByteArray>{200, "ok"};
    };
    const qsizetype avant = f->MessagesMontres().size();
    f->CmdEnvoyer();
    QCOMPARE(serveur.Requetes.size(), 1);
    const auto& r = serveur.Requetes[0];
    QCOMPARE(r.Methode, "PUT");
    QCOMPARE(r.Chemin, "/api/ordres/1");
    // Basic authentication of player login and password; only the first colon splits the pair, so
    // the password's own colon survives.
    QCOMPARE(r.Entetes.value("authorization"), "Basic " + QByteArray("ENV-1:s3cr3t-Ä:x").toBase64());
    const QJsonObject corps = QJsonDocument::fromJson(r.Corps).object();
    // The orders are for turn 11, the turn after the open game's turn 10.
    QCOMPARE(corps.value("tour").toInt(), 11);
    QFile prepare(Donnees + "/envoi/prepare_serveur.txt");
    QVERIFY(prepare.open(QIODevice::ReadOnly));
    QCOMPARE(corps.value("ordres").toString(), QString::fromUtf8(prepare.readAll()));
    QVERIFY(attente && modale && sablier);
    QVERIFY(!f->EnvoiSplash()->isVisible());
    QVERIFY(!QApplication::overrideCursor());
    // Success says nothing.
    QCOMPARE(f->MessagesMontres().size(), avant);
    // No message ever shows the password.
    for (const QString& m : f->MessagesMontres()) QVERIFY(!m.contains("s3cr3t"));
  }

  void envoiRefuseOuAbandonne_data() {
    // The whole message, or the part that names the cause when the rest
    // comes from the system (the certificate's fault, the address).
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("entier");
    QTest::newRow("refus") << "refus" << "Erreur dans l'envoi des ordres : Tour fermé" << true;
    // Without the certificate as an authority, TLS fails before any request, so only the start of
    // the message is checked.
    QTest::newRow("sans autorité") << "autorite" << "Connexion sécurisée impossible avec https://127.0.0.1:" << false;
    // Declining the confirmation sends nothing and shows nothing.
    QTest::newRow("non") << "non" << "" << true;
    QTest::newRow("sans ordres") << "ordres" << QString(orb::MsgOrdresNonOuverts) << true;
    QTest::newRow("http") << "http" << "n'est pas en https://" << false;
  }
  void envoiRefuseOuAbandonne() {
    QFETCH(QString, cas);
    QFETCH(QString, message);
    QFETCH(bool, entier);
    TServeurTest serveur(&FCert, &FCle);
    serveur.Repond = [](const TServeurTest::TRequete&) {
      return std::pair<int, QByteArray>{403, "Tour fermé"};
    };
    auto f = FenetreEnvoi(serveur, cas != "autorite");
    if (cas == "non") f->Question = [](const QString& titre, const QString& texte) {
      return !(titre == "Avertissement" && texte == orb::MsgConfirmeEnvoi);
    };
    // Orders leave from the editor, or from the saved file without one.
    if (cas == "ordres") {
      // With no order file and the editor deleted, there are no orders to send.
      QVERIFY(QFile::remove(FDossier.filePath("partie/ENVO0111.TXT")));
      f->Ordres()->deleteLater();
      // Runs the deferred deletion now, so Ordres() is null before the send.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QVERIFY(!f->Ordres());
    }
    if (cas == "http") {
      const auto vu = Pendant<TReseauConfigForm>([&](TReseauConfigForm* d) {
        d->SetAdresses(QString("http://127.0.0.1:%1/").arg(serveur.Port()), "");
        d->accept();
      });
      f->CmdReseau();
      QCOMPARE(*vu, 1);
    }
    const qsizetype avant = f->MessagesMontres().size();
    f->CmdEnvoyer();
    // Splash and wait cursor are gone on every path, early returns included.
    QVERIFY(!f->EnvoiSplash()->isVisible());
    QVERIFY(!QApplication::overrideCursor());
    if (cas == "non") {
      QCOMPARE(f->MessagesMontres().size(), avant);
      QCOMPARE(serveur.Requetes.size(), 0);
      return;
    }
    QCOMPARE(f->MessagesMontres().size(), avant + 1);
    const QString dit = f->MessagesMontres().last();
    if (entier)
      QCOMPARE(dit, message);
    else
      QVERIFY2(dit.contains(message), qPrintable(dit));
    QVERIFY(!dit.contains("s3cr3t"));
    // Only the server's refusal comes from a request actually sent.
    QCOMPARE(serveur.Requetes.size(), cas == "refus" ? 1 : 0);
  }

  void motDePasseDemandeAvantEnvoi() {
    TServeurTest serveur(&FCert, &FCle);
    auto f = FenetreEnvoi(serveur);
    f->SetMotDePasse(QString());
    // An empty password makes the send ask for one; the one typed here is the one sent.
    const auto vu = Pendant<TModifSMForm>([](TModifSMForm* d) {
      d->findChild<QLineEdit*>()->setText("nouveau");
      d->accept();
    });
    f->CmdEnvoyer();
    QCOMPARE(*vu, 1);
    QVERIFY(f->MessagesMontres().contains(orb::MsgMotDePasseVide));
    QCOMPARE(serveur.Requetes.size(), 1);
    QCOMPARE(serveur.Requetes[0].Entetes.value("authorization"), "Basic " + QByteArray("ENV-1:nouveau").toBase64());
  }

  void recuperationDuNouveauTour() {
    TServeurTest serveur(&FCert, &FCle);
    auto f = FenetreEnvoi(serveur);
    QVERIFY(f->Action("ActRecuperer")->isEnabled());
    QFile source(Donnees + "/envoi/ENV0110.ORX");
    QVERIFY(source.open(QIODevice::ReadOnly));
    // The turn-11 file is the same game with its turn number raised.
    const QByteArray tour11 = source.readAll().replace("Tour=10", "Tour=11");
    const QByteArray rapport = "Compte rendu du tour 11\r\n";
    // The header tells the client the server's turn.
    serveur.EntetesEnPlus = "X-Orbutil-Tour: 11\r\n";
    serveur.Repond = [&](const TServeurTest::TRequete& r) {
      if (r.Chemin == "/api/tour/1") return std::pair<int, QByteArray>{200, tour11};
      if (r.Chemin == "/api/rapport/1") return std::pair<int, QByteArray>{200, rapport};
      return std::pair<int, QByteArray>{404, "inconnu"};
    };
    // One GET for the game file, one for the report.
    f->Action("ActRecuperer")->trigger();
    QCOMPARE(serveur.Requetes.size(), 2);
    for (const auto& r : serveur.Requetes) {
      QCOMPARE(r.Methode, "GET");
      QCOMPARE(r.Entetes.value("authorization"), "Basic " + QByteArray("ENV-1:s3cr3t-Ä:x").toBase64());
    }
    // Written beside the open file under the referee's names, then opened.
    const QString orx = FDossier.filePath("partie/env0111.ORX");
    QFile ecrit(orx), cr(FDossier.filePath("partie/envR0111.txt"));
    QVERIFY(ecrit.open(QIODevice::ReadOnly) && cr.open(QIODevice::ReadOnly));
    QCOMPARE(ecrit.readAll(), tour11);
    QCOMPARE(cr.readAll(), rapport);
    QCOMPARE(f->Data()->Tour(), 11);
    QCOMPARE(QFileInfo(f->Data()->FileName().c_str()).fileName(), "env0111.ORX");
    QVERIFY(!f->EnvoiSplash()->isVisible());

    // Nothing newer: said, and nothing written. (The password lives in the
    // store under the game and player, which this test's store lacks.)
    f->SetMotDePasse("s3cr3t-Ä:x");
    f->Action("ActRecuperer")->trigger();
    // A single further request: the server's turn is still 11, so no file is written.
    QCOMPARE(f->MessagesMontres().last(), "Pas de nouveau tour : le serveur en est toujours au tour 11");
    QCOMPARE(serveur.Requetes.size(), 3);
    // A refusal shows the server's text.
    serveur.Repond = [](const TServeurTest::TRequete&) { return std::pair<int, QByteArray>{401, "Identifiant ou mot de passe incorrect"}; };
    f->Action("ActRecuperer")->trigger();
    QCOMPARE(f->MessagesMontres().last(),
             "Erreur dans la récupération du tour : Identifiant ou mot de passe incorrect");
  }

  void copieDansLePressePapier() {
    auto f = Fenetre();
    QVERIFY(!f->Action("ActCopier")->isEnabled());
    // Removes any order file left by an earlier test, so the opened game has none.
    QFile::remove(FDossier.filePath("partie/ENVO0111.TXT"));
    QVERIFY(f->OuvreFichier(Partie(Donnees + "/envoi/ENV0110.ORX")));
    f->Ordres()->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f->Ordres());
    f->CmdCopier();
    // Without an order editor, copying only shows this message.
    QCOMPARE(f->MessagesMontres().last(), QString(orb::MsgOrdresNonOuverts));
    QVERIFY(f->OuvreFichier(Partie(Donnees + "/envoi/ENV0110.ORX", Donnees + "/envoi/ORDRES.TXT", "ENVO0111.TXT")));
    f->Action("ActCopier")->trigger();
    QCOMPARE(f->MessagesMontres().last(), "Les ordres ont été copiés dans le presse-papier");
    const QString texte = QGuiApplication::clipboard()->text();
    QVERIFY(texte.startsWith("# Ordres envoyés via copier-coller (Orbutil version 4.02)\r\n; Monde 1 (@M_1@) \r\n"));
  }

  void testDesVersions_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("message");
    // "402 000" is shown as 4.02; "402 001" as 4.02pl1 and "403 001 000" as 4.03b1; a third line
    // makes the document unreadable.
    QTest::newRow("à jour") << QByteArray("Orbutil : 402 000\nBeta : 402 000 000\n")
                            << "Vous utilisez actuellement Orbutil 4.02\n\nVersion finale : à jour\nVersion Beta : à jour";
    QTest::newRow("plus récente") << QByteArray("Orbutil : 402 001\nBeta : 403 001 000\n")
                                  << "Vous utilisez actuellement Orbutil 4.02\n\nVersion Finale : la version 4.02pl1 est "
                                     "disponible\nVersion beta : la version 4.03b1 est disponible";
    QTest::newRow("trois lignes") << QByteArray("Orbutil : 402 000\nBeta : 402 000 000\nfin\n")
                                  << "Impossible de déterminer la version la plus récente\n\nVous utilisez "
                                     "actuellement Orbutil 4.02\n\n\n";
  }
  void testDesVersions() {
    QFETCH(QByteArray, document);
    QFETCH(QString, message);
    // No certificate: a plain HTTP server for the version file.
    TServeurTest serveur;
    serveur.Repond = [&](const TServeurTest::TRequete& r) {
      return r.Chemin == "/version.txt" ? std::pair<int, QByteArray>{200, document}
                                        : std::pair<int, QByteArray>{404, "absent"};
    };
    auto f = Fenetre();
    // Before an address is set, the message points to the network configuration.
    f->CmdTestVersions();
    QVERIFY(f->MessagesMontres().last().contains("Configuration Réseau"));
    const auto vu = Pendant<TReseauConfigForm>([&](TReseauConfigForm* d) {
      d->SetAdresses("", QString("http://127.0.0.1:%1/version.txt").arg(serveur.Port()));
      d->accept();
    });
    f->CmdReseau();
    QCOMPARE(*vu, 1);
    f->Action("ActTestVersions")->trigger();
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(serveur.Requetes.size(), 1);
    QVERIFY2(f->MessagesMontres().last().startsWith(message), qPrintable(f->MessagesMontres().last()));
    // The about box's button runs the same check.
    const auto vuAPropos = Pendant<TAPropos>([](TAPropos* d) {
      for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text().startsWith("Regarder")) b->click();
      d->accept();
    });
    f->CmdAPropos();
    QCOMPARE(*vuAPropos, 1);
    QCOMPARE(serveur.Requetes.size(), 2);
  }

  void testDesVersionsSansServeur() {
    quint16 port = 0;
    {
      QTcpServer libre;
      QVERIFY(libre.listen(QHostAddress::LocalHost));
      port = libre.serverPort();
    }
    auto f = Fenetre();
    const auto vu = Pendant<TReseauConfigForm>([&](TReseauConfigForm* d) {
      d->SetAdresses("", QString("http://127.0.0.1:%1/version.txt").arg(port));
      d->accept();
    });
    f->CmdReseau();
    QCOMPARE(*vu, 1);
    const qsizetype avant = f->MessagesMontres().size();
    f->CmdTestVersions();
    // The refusal is reported in exactly one message naming the address.
    QCOMPARE(f->MessagesMontres().size(), avant + 1);
    QVERIFY2(f->MessagesMontres().last().contains(QString("Connexion refusée par http://127.0.0.1:%1").arg(port)),
             qPrintable(f->MessagesMontres().last()));
    QVERIFY(!QApplication::overrideCursor());
  }
};

// QTEST_MAIN makes the application and runs every private slot; the .moc include is needed because
// the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestFenetres)
#include "fenetres_test.moc"
