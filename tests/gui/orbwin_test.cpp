// The main window on the offscreen platform, in a configuration folder of
// the test's own.
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QSplitter>
#include <QMimeData>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QPrinter>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include "aide.h"
#include "app/saisieordres.h"
#include "app/verifordres.h"
#include "dialogues.h"
#include "fenetres.h"
#include "impression.h"
#include "map/vueplan.h"
#include "ordresform.h"
#include "planform.h"
#include "winplan.h"
#include "model/orberreur.h"
#include "model/ouvrepartie.h"
#include "orbwin.h"
#include "vuecr.h"

namespace {

// Root of the sample games copied into each test's folder by init; the build provides the path
// through ORB_TEST_DATA.
const QString Donnees = ORB_TEST_DATA;

// Returns an empty string when the file cannot be opened, so a missing or unreadable configuration
// just makes later contains() checks fail. The content is decoded as UTF-8.
QString LitTexte(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// QVERIFY inside this helper returns only from the helper, so the failure is recorded but the
// calling test keeps running. WriteOnly truncates, so an empty array leaves an empty file.
void EcritTexte(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(octets);
}

}  // namespace

// One temporary folder lives as long as the test object, and init empties and refills it before
// every test function and every data row. Config and Partie build paths inside it.
class TestOrbWin : public QObject {
  Q_OBJECT

  QTemporaryDir FDossier;
  // The config subfolder is created by init; the file itself exists only once a test or the window
  // writes it.
  QString Config() const { return FDossier.filePath("config/ORBUTIL.INI"); }
  QString Partie(const QString& nom) const { return FDossier.filePath("partie/" + nom); }
  // The window takes ownership of the store passed in, and a null pointer gives it an empty one.
  // It is resized and shown so that splitters and panels get real geometry.
  std::unique_ptr<TOrbWin> Fenetre(TCoffreSecrets* coffre = nullptr) {
    auto f = std::make_unique<TOrbWin>(Config().toStdString(), std::unique_ptr<TCoffreSecrets>(coffre), true);
    f->resize(1000, 700);
    f->show();
    return f;
  }

private slots:
  // QFile::copy does not overwrite, so the previous test's files must be removed first or the
  // copies would fail. Each sample is copied by file name alone, which flattens the histo and
  // lecture subfolders into partie.
  void init() {
    QDir(FDossier.path()).removeRecursively();
    QDir().mkpath(FDossier.filePath("config"));
    QDir().mkpath(FDossier.filePath("partie"));
    // Several turns of the same game are copied in mixed letter case, next to a complete archive
    // and a file the reader rejects.
    for (const char* f : {"histo/HIS0202.orx", "histo/his0201_1.ORX", "histo/HIS0201.orx", "histo/his0200.ORX",
                          "lecture/PARTIE03.ORK", "lecture/MALFORME.ORX"})
      QVERIFY(QFile::copy(Donnees + "/" + f, Partie(QFileInfo(f).fileName())));
  }

  // Opening a player's file fills the status bar, picks up the referee's report that sits beside
  // it, shows the orders panel and loads the game history in the background. The report bytes use
  // CRLF line ends and single-byte accented letters. The view is expected to show plain newlines,
  // the decoded accents and no trailing empty line.
  void ouvreUnFichierDeJoueur() {
    // The referee's report beside the file is the one shown.
    EcritTexte(Partie("HISR0202.txt"), "Compte rendu de l'arbitre\r\nd\xE9j\xE0 re\xE7u\r\n");
    auto f = Fenetre();
    QSignalSpy histoire(f.get(), &TOrbWin::HistoireChargee);
    QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
    QCOMPARE(f->Statut(0), "Partie HIS");
    QCOMPARE(f->Statut(1), "\"Bleu\":2");
    QCOMPARE(f->Statut(2), "Tour 2");
    QCOMPARE(f->Statut(3), "DEP=1");
    QCOMPARE(f->Statut(4), "");
    QCOMPARE(f->windowTitle(), "Orbutil - " + Partie("HIS0202.orx"));
    QCOMPARE(f->Onglets()->count(), 1);
    QCOMPARE(f->Onglets()->tabText(0), "Compte-rendu");
    QCOMPARE(f->VueCR()->toPlainText(), "Compte rendu de l'arbitre\ndéjà reçu");
    QVERIFY(f->PanneauOrdres()->isVisibleTo(f.get()));
    QVERIFY(f->Action("ActMotDePasse")->isEnabled());
    // The orders file keeps the opened name with O after the game code and the last two digits one
    // higher, giving HISO0203.TXT.
    QCOMPARE(f->GetOrdresFileName(), Partie("HISO0203.TXT"));

    // The history arrives later, whole.
    QVERIFY(histoire.count() == 1 || histoire.wait(10000));
    QVERIFY(!f->HistoireEnCours());
    QVERIFY(f->Data()->FDataHisto[0] != nullptr);
    // Slot 1 of the history holds the turn before the open one: turn 1 for this game on turn 2.
    QVERIFY(f->Data()->FDataHisto[1] != nullptr);
    QCOMPARE(f->Data()->FDataHisto[1]->Tour(), 1);
  }

  // Opening a second game while the first one's history is still loading must drop the first load.
  // Its history must never reach the window later.
  void uneAutrePartieArreteLeChargementEnCours() {
    auto f = Fenetre();
    QSignalSpy histoire(f.get(), &TOrbWin::HistoireChargee);
    QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
    QVERIFY(f->OuvreFichier(Partie("PARTIE03.ORK")));
    // Only the game now open hands over a history: once it has, whatever the
    // first reading had queued is delivered before a later zero timer.
    QVERIFY(histoire.count() == 1 || histoire.wait(10000));
    bool apres = false;
    QTimer::singleShot(0, [&] { apres = true; });
    QTRY_VERIFY(apres);
    QCOMPARE(histoire.count(), 1);
    QVERIFY(!f->HistoireEnCours());
    QCOMPARE(f->Statut(0), "Partie DEMO");
    // The spy count stays at 1, so wait() here needs a fresh emission. This proves that reopening
    // the first game starts a new load instead of reusing the one it interrupted.
    QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
    QVERIFY(histoire.wait(10000));
    QVERIFY(f->Data()->FDataHisto[0] != nullptr);
  }

  // An archive belongs to no player, so the player and DEP fields stay empty, the orders panel is
  // hidden and the password command is off.
  void ouvreUneArchive() {
    auto f = Fenetre();
    QVERIFY(f->OuvreFichier(Partie("PARTIE03.ORK")));
    QCOMPARE(f->Statut(0), "Partie DEMO");
    QCOMPARE(f->Statut(1), "");
    QCOMPARE(f->Statut(3), "");
    QVERIFY(!f->PanneauOrdres()->isVisibleTo(f.get()));
    QVERIFY(!f->Action("ActMotDePasse")->isEnabled());
    // No report file: the report is generated from the state.
    QVERIFY(f->VueCR()->toPlainText().contains("Résultat du tour No. 3 de la partie DEMO"));
  }

  // The asterisk marks the malformed file. Its expected message is taken from the reader's own
  // exception rather than written here, and %1 is later replaced by the full path.
  void refusGardeLaPartieOuverte_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("message");
    QTest::newRow("type inconnu") << "notes.txt" << "Type de fichier inconnu";
    QTest::newRow("ancien format") << "VIEUX.AVD" << "Type de fichier inconnu";
    QTest::newRow("absent") << "ABS0101.orx" << "Le fichier %1 n'existe pas";
    QTest::newRow("mal formé") << "MALFORME.ORX" << "*";
  }
  // Any refused opening shows exactly one message and leaves everything as it was: the data
  // object, file name, report, title and a recent list holding only the game already open.
  void refusGardeLaPartieOuverte() {
    QFETCH(QString, fichier);
    QFETCH(QString, message);
    // init cleared the folder, so these two files are written again for every row.
    EcritTexte(Partie("VIEUX.AVD"), "ancien");
    EcritTexte(Partie("notes.txt"), "notes");
    if (message == "*") {
      try {
        // The reader is called directly to capture its error text. Reaching QFAIL means the file
        // was accepted.
        orb::OuvrePartie(Partie(fichier).toStdString());
        QFAIL("le fichier mal formé a été lu");
      } catch (const orb::EOrbErreur& e) {
        message = QString::fromStdString(e.what());
      }
    }
    auto f = Fenetre();
    QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
    const QString rapport = f->VueCR()->toPlainText();
    const orb::TOrbData* avant = f->Data();
    QVERIFY(!f->OuvreFichier(Partie(fichier)));
    if (message.contains("%1")) message = message.arg(Partie(fichier));
    QCOMPARE(f->MessagesMontres(), QStringList{message});
    // Comparing pointers shows that the game already open was kept, not reloaded.
    QCOMPARE(f->Data(), avant);
    QCOMPARE(QString::fromStdString(f->Data()->FileName()), Partie("HIS0202.orx"));
    QCOMPARE(f->VueCR()->toPlainText(), rapport);
    QCOMPARE(f->windowTitle(), "Orbutil - " + Partie("HIS0202.orx"));
    QCOMPARE(f->Recents().Liste().size(), 1u);
  }

  // The window is destroyed at the end of the inner block, which saves the recent list. The second
  // window then rebuilds that list from the configuration.
  void fichiersRecents() {
    {
      auto f = Fenetre();
      QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
      QVERIFY(f->OuvreFichier(Partie("PARTIE03.ORK")));
      // The same file under another case moves to the top without a duplicate.
      QVERIFY(f->OuvreFichier(Partie("his0202.ORX")));
      // The list keeps the spelling used last, and it has two entries rather than three.
      QCOMPARE(f->Recents().Liste(),
               (std::vector<std::string>{Partie("his0202.ORX").toStdString(), Partie("PARTIE03.ORK").toStdString()}));
      int visibles = 0;
      for (QAction* a : f->ActionsRecents()) visibles += a->isVisible();
      QCOMPARE(visibles, 2);
      // Entries are numbered from &1, which gives each menu item a keyboard mnemonic.
      QVERIFY(f->ActionsRecents()[0]->text().startsWith("&1 "));
      QVERIFY(f->ActionsRecents()[1]->text().endsWith("PARTIE03.ORK"));
      // Choosing an entry opens it.
      f->ActionsRecents()[1]->trigger();
      QCOMPARE(f->Statut(0), "Partie DEMO");
    }
    // A file deleted since is gone at the next start.
    QVERIFY(QFile::remove(Partie("HIS0202.orx")));
    // Of the two saved entries only the archive still exists, so one action stays visible and the
    // next one is hidden.
    auto f = Fenetre();
    QCOMPARE(f->Recents().Liste(), std::vector<std::string>{Partie("PARTIE03.ORK").toStdString()});
    QVERIFY(f->ActionsRecents()[0]->isVisible());
    QVERIFY(!f->ActionsRecents()[1]->isVisible());
  }

  // The game's section matches regardless of letter case. A stored DEP below the file's level is
  // raised to it: 0 becomes 1, while 7 is kept. With no configuration at all the file's 1 is used.
  void reglagesDeLaPartie_data() {
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("dep");
    QTest::newRow("plus bas que le fichier") << QByteArray("[HIS]\nDEP=0\n") << "DEP=1";
    QTest::newRow("plus haut") << QByteArray("[his]\nDEP=7\n") << "DEP=7";
    QTest::newRow("absent") << QByteArray() << "DEP=1";
  }
  void reglagesDeLaPartie() {
    QFETCH(QByteArray, config);
    QFETCH(QString, dep);
    // An empty array still writes an empty configuration file, which is the "absent" row.
    EcritTexte(Config(), config);
    auto f = Fenetre();
    QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
    QCOMPARE(f->Statut(3), dep);
    // Closing writes the configuration. mid(4) strips "DEP=", so the value looked for is the bare
    // number 1 or 7.
    f->close();
    // Written back as the level the game now expects.
    QVERIFY(LitTexte(Config()).contains("DEP=" + dep.mid(4)));
  }

  // A level that is not a number, "trois", is ignored and 1 stays. " 3 " is trimmed and accepted.
  // Right after the change the status shows the spaced form "DEP = 3", while reopening shows
  // "DEP=3".
  void niveauDeDeplacement() {
    auto f = Fenetre();
    QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
    f->AppliqueNiveauDEP("trois");
    QCOMPARE(f->Data()->EvalDEP, 1);
    QCOMPARE(f->Statut(3), "DEP=1");
    f->AppliqueNiveauDEP(" 3 ");
    QCOMPARE(f->Data()->EvalDEP, 3);
    QCOMPARE(f->Statut(3), "DEP = 3");
    // Remembered at once, and read back at the next opening.
    QVERIFY(LitTexte(Config()).contains("DEP=3"));
    // Switching to another game and back makes the window read the level again from the
    // configuration, not from memory.
    QVERIFY(f->OuvreFichier(Partie("PARTIE03.ORK")));
    QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
    QCOMPARE(f->Statut(3), "DEP=3");
  }

  void lesSeparateursReglentLesRapports() {
    auto f = Fenetre();
    QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
    // The layout must settle before the handle's geometry and the panel widths mean anything.
    QApplication::processEvents();
    QWidget* plan = f->findChild<QWidget*>("PanelPlan");
    auto* s = qobject_cast<QSplitter*>(plan->parentWidget());
    QSplitterHandle* poignee = s->handle(1);
    const QPoint centre = poignee->rect().center();
    // Handle 1 separates the first two widgets of the splitter that contains the map panel.
    // Dragging it 200 pixels left shrinks the map.
    QTest::mousePress(poignee, Qt::LeftButton, {}, centre);
    // The move event is built by hand so that it carries the held left button in its button state,
    // both as a local and as a global position.
    QMouseEvent bouge(QEvent::MouseMove, QPointF(centre + QPoint(-200, 0)), poignee->mapToGlobal(QPointF(centre + QPoint(-200, 0))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(poignee, &bouge);
    QTest::mouseRelease(poignee, Qt::LeftButton, {}, centre + QPoint(-200, 0));
    // The ratio is the map width as a rounded percentage of the splitter: a 400 pixel map in a
    // 1000 pixel splitter gives 40. Below 45 confirms the drag took effect.
    const int attendu = qRound(plan->width() * 100.0 / s->width());
    QVERIFY(attendu < 45);
    QCOMPARE(f->PlanWidthRatio(), attendu);
    // A new size keeps the ratio.
    f->resize(1200, 700);
    // After the resize the map width is within two points of the stored ratio, which leaves room
    // for rounding and the handle's width.
    QApplication::processEvents();
    QVERIFY(qAbs(plan->width() * 100.0 / s->width() - attendu) < 2);
    QCOMPARE(f->VueCR()->font().family(), f->Police().family());
  }

  void configurationEcriteALaFermetureEtRelue() {
    // The configuration sets ratios and a font, plus email and proxy values that the window must
    // keep unchanged when it saves.
    EcritTexte(Config(), "[Fenetres]\nPlan_Largeur_Ratio=30\nCR_Hauteur_Ratio=70\n[Fonte]\nNom=DejaVu Sans Mono\nTaille=9\n"
                         "[Email]\nEmail=moi@example.org\nUse_Proxy=1\nProxy_Name=mandataire\nProxy_Port=3128\n");
    {
      auto f = Fenetre();
      QCOMPARE(f->PlanWidthRatio(), 30);
      QCOMPARE(f->CRHeightRatio(), 70);
      QCOMPARE(f->Police().family(), "DejaVu Sans Mono");
      QCOMPARE(f->Police().pointSize(), 9);
      // The geometry set here must come out as the saved width and height, with a normal window
      // state.
      f->setGeometry(40, 50, 900, 650);
      QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
      QApplication::processEvents();
      // The panels follow the ratios.
      const QWidget* plan = f->findChild<QWidget*>("PanelPlan");
      const QSplitter* s = qobject_cast<QSplitter*>(plan->parentWidget());
      // The panels' shares match the configured 30 and 70 percent within two points, allowing for
      // rounding and the handle's width.
      QVERIFY(qAbs(plan->width() * 100.0 / s->width() - 30) < 2);
      const QWidget* ordres = f->PanneauOrdres();
      const QSplitter* d = qobject_cast<QSplitter*>(ordres->parentWidget());
      QVERIFY(qAbs(f->Onglets()->height() * 100.0 / d->height() - 70) < 2);
      f->close();
    }
    const QString texte = LitTexte(Config());
    // Allie=0,0,0 is absent from the starting file, so its presence shows that the window writes
    // its own value when it saves.
    for (const char* attendu : {"Orbutil_Largeur=900", "Orbutil_Hauteur=650", "Orbutil_Etat=Normale",
                                "Plan_Largeur_Ratio=30", "CR_Hauteur_Ratio=70", "Nom=DejaVu Sans Mono", "Taille=9",
                                "Email=moi@example.org", "Use_Proxy=1", "Proxy_Name=mandataire", "Proxy_Port=3128",
                                "Allie=0,0,0"})
      QVERIFY2(texte.contains(attendu), attendu);
    // Fic1 holds the first entry of the recent list.
    QVERIFY(texte.contains("Fic1=" + Partie("HIS0202.orx")));
    auto f = Fenetre();
    QCOMPARE(f->Recents().Liste().front(), Partie("HIS0202.orx").toStdString());
    QCOMPARE(f->PlanWidthRatio(), 30);
  }

  // A folder where the configuration file goes: each save says so, and the
  // preferences dialog stays open with the choices it could not write.
  void configurationImpossibleAEcrire() {
    auto f = Fenetre();
    // A folder with the configuration file's name makes every write of that file fail.
    QVERIFY(QDir().mkpath(Config()));
    // Only the start of the message is fixed. The text after the colon varies with the system
    // error.
    const QString echec = "Impossible d'écrire le fichier " + Config() + " : ";
    const auto echecs = [&] {
      qsizetype n = 0;
      for (const QString& m : f->MessagesMontres()) n += m.startsWith(echec);
      return n;
    };
    auto* pref = f->findChild<TPrefForm*>();
    QVERIFY(pref);
    pref->show();
    // Accepting writes the preferences. The write fails, so the dialog stays open and is not
    // accepted, and one failure is reported.
    pref->accept();
    QVERIFY(pref->isVisible());
    QVERIFY(pref->result() != QDialog::Accepted);
    QCOMPARE(echecs(), 1);
    pref->reject();

    // Opening a game saves the recent list, which is the second failed write.
    QVERIFY(f->OuvreFichier(Partie("PARTIE03.ORK")));
    QCOMPARE(echecs(), 2);
    // The list stays right for this run.
    QCOMPARE(f->Recents().Liste().front(), Partie("PARTIE03.ORK").toStdString());

    // Closing is the third save. At the end the configuration path is still the folder, so nothing
    // replaced it.
    f->close();
    QCOMPARE(echecs(), 3);
    QVERIFY(QFileInfo(Config()).isDir());
  }

  void motDePasseVersLeCoffre() {
    // Only the entry for this game and turn leaves the file. AUTRE:1 belongs to another game and
    // must stay.
    EcritTexte(Config(), "[Password]\nHIS:2=secret\nAUTRE:1=garde\n");
    // The window owns the store once it is passed to it. The store is only read inside the block,
    // while that window is alive.
    auto* coffre = new TCoffreMemoire;
    {
      auto f = Fenetre(coffre);
      QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
      QCOMPARE(f->MotDePasse(), "secret");
      // The store works through the event loop, so QTRY keeps polling until the password has moved
      // there under the key Password/HIS:2.
      QTRY_COMPARE(coffre->Valeurs.value("Password/HIS:2"), "secret");
      QTRY_VERIFY(!LitTexte(Config()).contains("secret"));
      QVERIFY(LitTexte(Config()).contains("AUTRE:1=garde"));
      QVERIFY(f->MessagesMontres().isEmpty());
      // Another game has no password; the first comes back from the store.
      QVERIFY(f->OuvreFichier(Partie("PARTIE03.ORK")));
      QCOMPARE(f->MotDePasse(), "");
      QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
      // The password comes back from the store asynchronously, so the check keeps polling.
      QTRY_COMPARE(f->MotDePasse(), "secret");
      f->SetMotDePasse("nouveau");
      QTRY_COMPARE(coffre->Valeurs.value("Password/HIS:2"), "nouveau");
      f->close();
    }
    // Even the save on close never writes the new password into the configuration.
    QVERIFY(!LitTexte(Config()).contains("nouveau"));
  }

  void sansCoffreLeMotDePasseResteEtOnLeDitUneFois() {
    EcritTexte(Config(), "[Password]\nHIS:2=secret\n");
    // This store is built with false. The window keeps the password from the configuration and
    // reports the store's failure only once, however many times it is used.
    auto f = Fenetre(new TCoffreMemoire(false));
    QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
    QCOMPARE(f->MotDePasse(), "secret");
    QTRY_COMPARE(f->MessagesMontres().size(), 1);
    // Reopening the game and setting a new password must not add a second message.
    QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
    f->SetMotDePasse("autre");
    // The store answers on the event loop: past a later zero timer, it has.
    bool apres = false;
    QTimer::singleShot(0, [&] { apres = true; });
    QTRY_VERIFY(apres);
    QCOMPARE(f->MessagesMontres().size(), 1);
    QCOMPARE(f->MotDePasse(), "autre");
    // Nothing lost, nothing new in clear.
    QVERIFY(LitTexte(Config()).contains("HIS:2=secret"));
    // The new password stays in memory only. The configuration keeps the old entry and gains
    // nothing readable.
    QVERIFY(!LitTexte(Config()).contains("autre"));
  }

  void ligneDeCommandeEtFichierDepose() {
    auto f = Fenetre();
    // The quotes around the argument are removed before opening.
    f->OuvreArgument("\"" + Partie("PARTIE03.ORK") + "\"");
    QCOMPARE(f->Statut(0), "Partie DEMO");
    // A game is open: the command line no longer counts.
    f->OuvreArgument(Partie("HIS0202.orx"));
    // The second argument was ignored, so the archive is still the open game.
    QCOMPARE(f->Statut(0), "Partie DEMO");

    // Each drop carries two files. Only the first is opened, as the status shows after the first
    // drop.
    auto depose = [&](const QString& chemin) {
      QMimeData donnees;
      donnees.setUrls({QUrl::fromLocalFile(chemin), QUrl::fromLocalFile(Partie("PARTIE03.ORK"))});
      // The enter event is sent before the drop, as in a real drag.
      QDragEnterEvent entree(QPoint(10, 10), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(f.get(), &entree);
      QDropEvent e(QPointF(10, 10), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(f.get(), &e);
    };
    depose(Partie("HIS0202.orx"));
    QCOMPARE(f->Statut(0), "Partie HIS");
    // A .txt file is turned away at the drop with its own message, and nothing is opened.
    depose(Partie("notes.txt"));
    QCOMPARE(f->MessagesMontres(), QStringList{"Mauvais type de fichier"});
    EcritTexte(Partie("VIEUX.AVD"), "ancien");
    // The .AVD file gets past the drop but is refused by the opening, with the usual unknown-type
    // message.
    depose(Partie("VIEUX.AVD"));
    QCOMPARE(f->MessagesMontres().last(), "Type de fichier inconnu");
    QCOMPARE(f->Statut(0), "Partie HIS");
  }

  void chercherDansLeCompteRendu() {
    auto f = Fenetre();
    QVERIFY(f->OuvreFichier(Partie("PARTIE03.ORK")));
    TVueCR* vue = f->VueCR();
    // Without options the search ignores case, so the lower-case word finds the capitalized one in
    // the report.
    f->SetRecherche("résultat", {});
    f->CmdOccurrenceSuivante();
    QCOMPARE(vue->textCursor().selectedText(), "Résultat");
    const int position = vue->textCursor().position();
    // The selection from the previous find stays in place. A search that fails leaves the cursor
    // where it was, so a position that has not moved means no match.
    f->SetRecherche("RÉSULTAT", QTextDocument::FindCaseSensitively);
    f->CmdOccurrenceSuivante();
    QCOMPARE(vue->textCursor().position(), position);
    // Whole-word search does not match the fragment inside the longer word.
    f->SetRecherche("Résul", QTextDocument::FindWholeWords);
    f->CmdOccurrenceSuivante();
    QCOMPARE(vue->textCursor().position(), position);
    // A backward search from the selection finds an earlier line, so the new position is lower.
    f->SetRecherche("compte rendu", QTextDocument::FindBackward);
    f->CmdOccurrenceSuivante();
    QCOMPARE(vue->textCursor().selectedText(), "Compte rendu");
    QVERIFY(vue->textCursor().position() < position);
  }

  void compteRenduGenereEtImprime() {
    auto f = Fenetre();
    QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
    // The dynamic report is built from the game state and opens in its own window, one per
    // command.
    f->CmdCRDynamique();
    QCOMPARE(f->FenetresCR().size(), 1);
    TFenetreCR* cr = f->FenetresCR().first();
    QCOMPARE(cr->windowTitle(), "CR de la simulation d'Eval");
    QVERIFY(cr->Vue()->toPlainText().contains("Résultat du tour No. 2 de la partie HIS"));

    // No report file: printing it is refused with its name.
    f->CmdImprimerCR();
    // Unlike the first test, no report file was written beside the game here.
    QCOMPARE(f->MessagesMontres(), QStringList{"Impossible d'ouvrir le fichier " + Partie("HISR0202.txt")});

    QPrinter imprimante;
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(FDossier.filePath("cr.pdf"));
    QStringList lignes;
    // A hundred and fifty lines need at least two pages, and ImprimeLignes returns the page count
    // it printed.
    for (int i = 0; i < 150; ++i) lignes << QString("Ligne %1 du compte-rendu").arg(i);
    // The PDF output goes to the test's folder, and its header proves that something was actually
    // written there.
    QVERIFY(ImprimeLignes(imprimante, lignes) >= 2);
    QVERIFY(LitTexte(FDossier.filePath("cr.pdf")).startsWith("%PDF"));
  }

  void fusionRefuseeSansDossier() {
    auto f = Fenetre();
    // Merging needs an open game and a Fusion folder beside it. The result is written into that
    // folder under the game's file name.
    f->CmdFusion();
    QCOMPARE(f->MessagesMontres().last(), "Ouvrez votre fichier ORX avant");
    QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
    f->CmdFusion();
    QCOMPARE(f->MessagesMontres().last(), "Le répertoire " + Partie("Fusion") + " n'existe pas");
    QVERIFY(QDir().mkpath(Partie("Fusion")));
    f->CmdFusion();
    QVERIFY(f->MessagesMontres().last().startsWith("Fusion terminée. Le fichier résultant se trouve dans"));
    QVERIFY(QFile::exists(Partie("Fusion/HIS0202.orx")));
  }

  void aideEtMenus() {
    auto f = Fenetre();
    // PageAide returns a qrc: URL. mid(3) drops the scheme, so "qrc:/aide/ordres.html" becomes the
    // resource path ":/aide/ordres.html" that QFile can check.
    for (int sujet : {0, 1000, 1001, 1006, 1008, 1011, 1012})
      QVERIFY2(QFile::exists(PageAide(sujet).mid(3)), qPrintable(PageAide(sujet)));
    f->CmdAide(1000);
    QCOMPARE(f->Aide()->PageCourante(), "qrc:/aide/ordres.html");
    // An unknown topic returns false and falls back to the index page.
    QVERIFY(!f->Aide()->Montre(4242));
    QCOMPARE(f->Aide()->PageCourante(), "qrc:/aide/index.html");
    QCOMPARE(f->Action("ActListeOrdres")->shortcut(), QKeySequence("F4"));
    QCOMPARE(f->Action("ActOuvrir")->shortcut(), QKeySequence("Ctrl+O"));
    QCOMPARE(f->Action("ActQuitter")->shortcut(), QKeySequence("Alt+X"));
    // Commands of the open game wait for one.
    for (const char* nom : {"ActImprimerCR", "ActCRDyn", "ActChercher", "ActNiveauDEP", "ActMotDePasse"})
      QVERIFY2(!f->Action(nom)->isEnabled(), nom);
    // Opening a game enables each of these commands.
    QVERIFY(f->OuvreFichier(Partie("HIS0202.orx")));
    for (const char* nom : {"ActImprimerCR", "ActCRDyn", "ActChercher", "ActNiveauDEP", "ActMotDePasse"})
      QVERIFY2(f->Action(nom)->isEnabled(), nom);
    // Replace stays off even with a game open.
    QVERIFY(!f->Action("ActRemplacer")->isEnabled());
    TAPropos apropos(f.get());
    QStringList textes;
    for (const QLabel* l : apropos.findChildren<QLabel*>()) textes << l->text();
    QVERIFY(textes.contains("Version 4.02"));
    // The version check: its button asks for it.
    QSignalSpy verif(&apropos, &TAPropos::TestVersions);
    // The button is found by its text. Clicking it must emit the check request exactly once.
    for (QPushButton* b : apropos.findChildren<QPushButton*>())
      if (b->text() == "Regarder s'il existe des versions plus récentes de Orbutil") b->click();
    QCOMPARE(verif.size(), 1);
    // The command for finding a world in the orders is hidden in the main window.
    QVERIFY(!f->Action("ActChercherMondeOrdres")->isVisible());
  }

  // The map reads the editor as it stands: a click on a world shows its
  // report block and its unsaved orders; the pop-up's button and the
  // context menu lead to the world's block; a history window takes find.
  void planRelieALEditeur() {
    // The demo game: a placed map and ten turns of history.
    for (const QString& n : QDir(ORB_DEMO).entryList({"DEMO01*.ORX"}))
      QVERIFY(QFile::copy(QString(ORB_DEMO) + "/" + n, Partie(n)));
    // The history has to be loaded and the map placement finished before the map and orders forms
    // are used.
    auto f = Fenetre();
    QSignalSpy histoire(f.get(), &TOrbWin::HistoireChargee);
    QVERIFY(f->OuvreFichier(Partie("DEMO0110.ORX")));
    QVERIFY(histoire.count() == 1 || histoire.wait(10000));
    QTRY_VERIFY(!f->PlacementEnCours());
    TPlanForm* plan = f->Plan();
    TOrdresForm* ordres = f->Ordres();
    QVERIFY(plan && ordres);
    const orb::TOrbDataPlan& d = *plan->Data();
    // m is the first world listed on the current turn, placed on the map and having a block in the
    // orders. sansBloc is the first one that meets the same conditions without a block, or 0 if
    // there is none.
    int m = 0, sansBloc = 0;
    for (int i = 1; i <= d.NbMonde(); ++i) {
      // TourSurListing is indexed by world number from 1. A zero X marks a world without a
      // position on the map.
      if (d.TourSurListing[static_cast<size_t>(i)] != d.Tour() || !d.M(i).X) continue;
      if (ordres->AMonde(i) && !m) m = i;
      if (!ordres->AMonde(i) && !sansBloc) sansBloc = i;
    }
    QVERIFY(m);

    // An order typed under the world's marker, not saved.
    QPlainTextEdit* e = ordres->Editeur();
    // TrouveMonde takes the world number, the block count and a way to read each line, and returns
    // the number of the world's block.
    QTextCursor c(e->document()->findBlockByNumber(orb::TrouveMonde(m, e->document()->blockCount(), [e](int i) {
      return e->document()->findBlockByNumber(i).text().toStdString();
    })));
    c.movePosition(QTextCursor::EndOfBlock);
    const QString ordre = QString("M_%1 C VI 1").arg(m);
    // The order goes on a new line at the end of the world's block and is never saved, so the map
    // has to read the editor's current text.
    c.insertText("\n" + ordre);

    TWinPlan* w = plan->WinPlan();
    w->ChercheMonde(m);
    const orb::TVuePlan& v = w->Vue();
    // A world's centre in map coordinates, minus the view's minimum, gives the pixel to click.
    // MondeSous must map that pixel back to the same world first.
    const QPoint point(static_cast<int>(v.Centre(v.GetX(d, m)) - v.Xmin), static_cast<int>(v.Centre(v.GetY(d, m)) - v.Ymin));
    QCOMPARE(w->MondeSous(point), m);
    QTest::mouseClick(w, Qt::LeftButton, {}, point);
    TImpMondeForm* imp = f->ImpMonde();
    QTRY_VERIFY(imp->isVisible());
    QCOMPARE(imp->NoMonde, m);
    bool courant = false;
    // The pop-up's report must have exactly as many lines as CRPopupMonde builds for this world,
    // and it must be flagged as current.
    const std::vector<std::string> cr = orb::CRPopupMonde(d, m, courant);
    QVERIFY(courant);
    QCOMPARE(imp->Contenu().Compte.size(), cr.size());
    // The last order in the pop-up is the unsaved line typed above.
    QVERIFY(!imp->Contenu().Ordres.empty());
    QCOMPARE(QString::fromStdString(imp->Contenu().Ordres.back().Texte), ordre);

    // The button: the editor at the world's block, the report at its line.
    e->setTextCursor(QTextCursor(e->document()->firstBlock()));
    // The editor's cursor was moved to the first block beforehand, so a cursor now on the world's
    // marker proves the button moved it.
    imp->BoutonOrdres()->click();
    QVERIFY(!imp->isVisible());
    QVERIFY(e->textCursor().block().text().contains(QString("@M_%1@").arg(m)));
    std::vector<std::string> lignesCR;
    for (const QString& l : f->VueCR()->toPlainText().split('\n')) lignesCR.push_back(l.toStdString());
    // LigneMondeCR finds the world's line in the report text. The report view's cursor must stand
    // on that line.
    const int ligneCR = orb::LigneMondeCR(lignesCR, m);
    QVERIFY(ligneCR >= 0);
    QCOMPARE(f->VueCR()->textCursor().blockNumber(), ligneCR);

    // The caller owns the menu ConstruitMenu returns, so it is deleted once its texts are read.
    auto textes = [](QMenu* menu) {
      QStringList t;
      for (const QAction* a : menu->actions()) t << a->text();
      delete menu;
      return t;
    };
    QVERIFY(textes(plan->ConstruitMenu(m)).contains(QString("Saisie des ordres du monde %1").arg(m)));
    // The order entry is offered only for a world that has a block in the orders.
    if (sansBloc)
      QVERIFY(!textes(plan->ConstruitMenu(sansBloc)).contains(QString("Saisie des ordres du monde %1").arg(sansBloc)));

    // A history window: titled, in the report font, and find works in it once focused.
    THistoForm* h = w->AfficheHistoriqueMonde(m);
    // The history window uses the report font.
    QVERIFY(h);
    QCOMPARE(h->windowTitle(), QString("Historique du monde %1").arg(m));
    QCOMPARE(h->font(), f->Police());
    // Find works on the widget that has focus, so the test waits until the history window gets it.
    h->activateWindow();
    h->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(h));
    QVERIFY(f->Action("ActChercher")->isEnabled());
    f->SetRecherche("Information datant", {});
    f->CmdOccurrenceSuivante();
    QCOMPARE(h->textCursor().selectedText(), "Information datant");
    // The match is selected in the history window, while the report view stays without a
    // selection.
    QVERIFY(f->VueCR()->textCursor().selectedText().isEmpty());
    h->close();
  }

  void dialogues() {
    // Settings stored in the configuration are read by Relit, and accepting writes the changes
    // back. Reading the file again must give exactly the changed preferences.
    EcritTexte(Config(), "[Preferences]\nOrdres_Traces=1\nTailleLigne=50\n");
    TPrefForm pref(Config().toStdString());
    pref.Relit();
    QVERIFY(pref.Preferences().OrdresTraces);
    QCOMPARE(pref.Preferences().TailleLigne, 50);
    orb::TPreferences p = pref.Preferences();
    p.SauvegardeAuto = false;
    pref.SetPreferences(p);
    pref.accept();
    QCOMPARE(orb::LitPreferences(orb::TFichierConfig(Config().toStdString())), p);

    // With nothing checked the options are empty. Checking every box and the first radio button
    // yields whole words, case sensitive and backward.
    TChercheDialog cherche;
    QCOMPARE(cherche.Options(), QTextDocument::FindFlags());
    for (QCheckBox* c : cherche.findChildren<QCheckBox*>()) c->setChecked(true);
    cherche.findChild<QRadioButton*>()->setChecked(true);
    QCOMPARE(cherche.Options(), QTextDocument::FindWholeWords | QTextDocument::FindCaseSensitively |
                                    QTextDocument::FindBackward);

    TReseauConfigForm reseau;
    // A port of 0 is shown as an empty second field and read back as 0.
    reseau.SetValeurs(true, "mandataire", 0);
    QCOMPARE(reseau.ProxyPort(), 0);
    QVERIFY(reseau.findChildren<QLineEdit*>().at(1)->text().isEmpty());

    TModifSMForm mdp;
    // An empty password emits Refus with the message and leaves the dialog not accepted.
    QSignalSpy refus(&mdp, &TModifSMForm::Refus);
    mdp.SetMotDePasse("");
    mdp.accept();
    QCOMPARE(refus.count(), 1);
    QCOMPARE(refus.first().first().toString(), "Veuillez entrer votre mot de passe");
    QVERIFY(mdp.result() != QDialog::Accepted);
    // Once accepted, the password is still readable through MotDePasse, even though the input
    // field has been cleared.
    mdp.SetMotDePasse("abc");
    mdp.accept();
    QCOMPARE(mdp.MotDePasse(), "abc");
    QVERIFY(mdp.findChild<QLineEdit*>()->text().isEmpty());
  }
};

// QTEST_MAIN builds the application and runs each private slot in turn, calling init before each
// function and each data row.
QTEST_MAIN(TestOrbWin)
#include "orbwin_test.moc"
