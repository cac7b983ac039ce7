// The order editor on the offscreen platform: on a small hand-made game in a
// folder of the test's own, and docked in the main window.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <memory>

#include "app/config.h"
#include "model/orbdata.h"
#include "orbwin.h"
#include "ordresform.h"
#include "surligneurordres.h"

namespace {

// Root of the test data tree; only dansLaFenetrePrincipale reads from it, and it copies a game
// into the temporary folder before opening it.
const QString Donnees = ORB_TEST_DATA;

// Gives an empty array when the file cannot be opened, so a missing file makes the comparison fail
// instead of stopping the test.
QByteArray Lit(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Ecrit(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  // A QVERIFY failure here returns from this helper only, so the calling test goes on but is still
  // marked as failed.
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(octets);
}

// Player 1 ("Alpha", home world 7) of 50 worlds: 10-20-45 and 10-30-31-45
// lead from world 10 to 45; his fleet 12 stands on world 10, fleet 13 nowhere.
// Player 3 has no name, so the players' menu hides him.
std::unique_ptr<orb::TOrbData> Galaxie(const QString& dossier) {
  auto d = std::make_unique<orb::TOrbData>();
  // The game is at turn 6, and the skeleton asks for orders for turn 7, which is why the form's
  // order file is GalO0107.TXT.
  d->RenameFile((dossier + "/GAL0106.ORX").toStdString());
  d->Par.NbJou = 4;
  d->Par.NbMonde = 50;
  d->Par.NbFlotte = 20;
  d->SetNoJou(1);
  d->SetTour(6);
  d->SetNomPartie("Galaxie");
  d->jou(1).Pseudo = "Alpha";
  d->jou(2).Pseudo = "Béta";
  d->jou(4).Pseudo = "Delta";
  d->jou(1).Md = 7;
  // The reach used when a move is completed. With 3, the two-jump route 10-20-45 fits.
  // entreeCompleteLeDeplacement lowers it to 1 so that no route fits.
  d->EvalDEP = 3;
  for (int j = 1; j <= 4; ++j) d->jou(j).Equipe.Add(std::to_string(j));
  for (auto [a, b] : {std::pair{10, 20}, {20, 45}, {10, 30}, {30, 31}, {31, 45}, {10, 7}})
    d->AjouteConnexion({a, b}, true);
  // Every world and every connection is marked known to player 1, so nothing in the map limits the
  // route search.
  for (int m = 1; m <= 50; ++m) {
    d->SetConnu(m, 1, true);
    d->SetAVuConnect(m, 1, true);
  }
  d->F(12) = {.Localisation = 10, .NbVC = 2, .Proprio = 1};
  // Localisation is left at its default, so fleet 13 stands on no world.
  d->F(13) = {.NbVC = 1, .Proprio = 1};
  return d;
}

// The report handed to each form. The skeleton's world sections and the "F_12 -> " line come from
// the M_10 and F_12 entries.
const QStringList Rapport = {"M_10   (7,20,30) \"Alpha\" P=5(10)", "       F_12   \"Alpha\" []=2 ", "",
                             "M_45   (20,31) P=0(0)", "", "Ordres du joueur \"Alpha\""};

// Presses a key carrying a text, as a keyboard would.
void Tape(QWidget* w, const QString& texte) {
  // Key code 0 with only a text, so the editor acts on the character itself. Characters such as µ
  // have no Qt key of their own.
  QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, texte);
  QApplication::sendEvent(w, &appui);
  QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, texte);
  QApplication::sendEvent(w, &relache);
}

// Answers the next modal question with `bouton`, after checking its texts.
void Repond(QMessageBox::StandardButton bouton, QString* titre, QString* texte) {
  // A zero timer queues the answer so it runs inside the dialog's own event loop. The caller must
  // arm it just before the blocking call. If no modal box is open, the outputs are not touched.
  QTimer::singleShot(0, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    *titre = box->windowTitle();
    *texte = box->text();
    box->button(bouton)->click();
  });
}

}  // namespace

// QtTest runs each private slot as a test and calls init before each one.
class TestOrdresForm : public QObject {
  Q_OBJECT

  QTemporaryDir FDossier;
  // Rebuilt by init for each test, so changes such as EvalDEP do not carry over into later tests.
  std::unique_ptr<orb::TOrbData> FData;
  // The form's order file. It is written only by a save, never when the form opens.
  QString Fichier() const { return FDossier.filePath("GalO0107.TXT"); }

  std::unique_ptr<TOrdresForm> Form(orb::TPreferences p = {}) {
    auto f = std::make_unique<TOrdresForm>(FData.get(), Rapport, p, Fichier());
    f->resize(700, 400);
    f->show();
    // Lets the show and the first layout finish before a test looks at the editor.
    QApplication::processEvents();
    return f;
  }
  // Puts the caret at the end of `ligne` (0-based), appended when missing.
  static void VaLigne(TOrdresForm& f, int ligne) {
    QTextCursor c(f.Editeur()->document()->findBlockByNumber(ligne));
    c.movePosition(QTextCursor::EndOfBlock);
    f.Editeur()->setTextCursor(c);
  }
  static QString Ligne(TOrdresForm& f, int ligne) {
    return f.Editeur()->document()->findBlockByNumber(ligne).text();
  }
  // Replaces the text as an edit would, the caret at the end of its last line.
  static void Texte(TOrdresForm& f, const QString& t) {
    f.Editeur()->selectAll();
    f.Editeur()->insertPlainText(t);
    // Texte replaces the text through the editor's own editing path, so the form sees a
    // modification as it would from typing.
    f.Editeur()->moveCursor(QTextCursor::End);
  }

private slots:
  // Empties and recreates the temporary folder, so the previous test's order file, or the folder
  // made in fermeture, is gone.
  void init() {
    QDir(FDossier.path()).removeRecursively();
    QDir().mkpath(FDossier.path());
    FData = Galaxie(FDossier.path());
  }

  void squeletteSansFichier() {
    auto f = Form();
    QCOMPARE(f->windowTitle(), "Saisie des ordres - [GalO0107.TXT] (Alt+F3)");
    const QStringList l = f->Lignes();
    QCOMPARE(l[1], "# Ordres du joueur \"Alpha\":1 pour le tour 7 #");
    // The separators 30 and 31 stay in the form's lines. They are only turned into spaces when a
    // file is loaded.
    QCOMPARE(l[8], QString("; Monde 10\x1e(@M_10@)\x1f"));
    QVERIFY(l.contains("F_12 -> "));
    QVERIFY(l.contains("; Autres ordres (@M_0@)"));
    QCOMPARE(f->NbLignes(), l.size());
    QVERIFY(!f->Modifie());
    // Building the skeleton writes nothing to disk.
    QVERIFY(!QFile::exists(Fichier()));
  }

  void chargeUnFichierAvecLesCaracteres30Et31() {
    // Latin-1 bytes with CRLF endings. On load, each byte 30 or 31 becomes a space and the CR is
    // dropped.
    Ecrit(Fichier(), "; Monde 3\x1e(@M_3@)\x1f\r\nM_3 = \"\xC9t\xE9\"\r\n");
    auto f = Form();
    QCOMPARE(f->Lignes(), (QStringList{"; Monde 3 (@M_3@) ", "M_3 = \"Été\""}));
    // The final line break does not add an empty third line.
    QCOMPARE(f->NbLignes(), 2);
    QVERIFY(!f->Modifie());
  }

  void conversionAzerty() {
    // With conversion on, ".", "/", "<" and "µ" become ";", ":", ">" and "*". A letter is never
    // changed.
    struct Cas { QString Tape, Avec, Sans; } cas[] = {{".", ";", "."}, {"/", ":", "/"}, {"<", ">", "<"},
                                                       {"µ", "*", "µ"}, {"a", "a", "a"}};
    for (bool conversion : {true, false}) {
      orb::TPreferences p;
      p.ConversionCaract = conversion;
      auto f = Form(p);
      QSignalSpy statut(f.get(), &TOrdresForm::StatutOrdres);
      for (const Cas& c : cas) {
        // Clearing between cases leaves only the one typed character to compare.
        Texte(*f, "");
        Tape(f->Editeur(), c.Tape);
        QCOMPARE(f->Editeur()->toPlainText(), conversion ? c.Avec : c.Sans);
      }
      QVERIFY(!statut.isEmpty());
      QCOMPARE(statut.last().at(0).toString(), "Ordres modifiés");
    }
  }

  void entreeCompleteLeDeplacement() {
    auto f = Form();
    QSignalSpy chemin(f.get(), &TOrdresForm::CheminComplete);
    QSignalSpy message(f.get(), &TOrdresForm::Message);
    Texte(*f, "; Monde 10 (@M_10@)\nF_12 -> 45");
    QTest::keyClick(f->Editeur(), Qt::Key_Return);
    // The shorter route 10-20-45 (2 jumps) wins over 10-30-31-45 (3 jumps). The order replaces the
    // line, and the typed text is kept as a comment aligned at a fixed column.
    QCOMPARE(f->Lignes(), (QStringList{"; Monde 10 (@M_10@)", "F 12 MM 20 45              ; F 12 -> 45 [dist = 2]"}));
    // Return completes the line in place and adds no new line.
    QCOMPARE(f->Editeur()->textCursor().blockNumber(), 1);
    QVERIFY(f->Editeur()->textCursor().atBlockEnd());
    QCOMPARE(chemin.count(), 1);
    QCOMPARE(chemin.at(0).at(0).value<QVector<int>>(), (QVector<int>{10, 20, 45}));

    // No route within the reach: the key is swallowed, the line stays.
    FData->EvalDEP = 1;
    // The form reads FData through its pointer, so the reach lowered after construction is used at
    // the next Return.
    Texte(*f, "F 12 -> 45");
    QTest::keyClick(f->Editeur(), Qt::Key_Return);
    QCOMPARE(f->Lignes(), QStringList{"F 12 -> 45"});
    // A fleet the state places nowhere.
    Texte(*f, "F 13 -> md");
    QTest::keyClick(f->Editeur(), Qt::Key_Return);
    QCOMPARE(f->Lignes(), QStringList{"F 13 -> md"});
    // Only the fleet with no world emits a message. The no-route case before it stays silent.
    QCOMPARE(message.count(), 1);
    QCOMPARE(message.at(0).at(0).toString(), "Vous ne possédez pas la flotte 13");
    // Any other line: a new line, indented like this one.
    Texte(*f, "  M_10 C 3 VI");
    QTest::keyClick(f->Editeur(), Qt::Key_Return);
    QCOMPARE(f->Lignes(), (QStringList{"  M_10 C 3 VI", "  "}));
    // Only the successful completion emitted CheminComplete.
    QCOMPARE(chemin.count(), 1);
  }

  void menuDesJoueurs() {
    auto f = Form();
    QMenu* menu = f->JoueursMenu();
    // Each entry is named "Jou<n>". Player 9 exists as an entry but is hidden, since the game has
    // 4 players.
    QCOMPARE(menu->actions().size(), 32);
    const auto entree = [&](int n) { return menu->findChild<QAction*>(QString("Jou%1").arg(n)); };
    QVERIFY(entree(2)->isVisible());
    QCOMPARE(entree(2)->text(), "Béta:2");
    QVERIFY(entree(4)->isVisible());
    QVERIFY(!entree(1)->isVisible());  // the player himself
    QVERIFY(!entree(3)->isVisible());  // no name
    QVERIFY(!entree(9)->isVisible());

    Texte(*f, "");
    entree(2)->trigger();
    // On an empty line, only the player's number is inserted.
    QCOMPARE(f->Lignes(), QStringList{"2"});

    Texte(*f, "M_10 C 3 VI\nA :");
    entree(4)->trigger();
    // After "A :", the number is added and the name follows as an aligned comment. The action
    // works on the caret's line, which Texte leaves at the last one.
    QCOMPARE(f->Lignes(), (QStringList{"M_10 C 3 VI", "A : 4                      ; A : \"Delta\""}));

    Texte(*f, "@C ");
    entree(2)->trigger();
    // "@C " expands into three orders, C, CP and DP, each given the chosen player.
    QCOMPARE(f->Lignes(), (QStringList{"C : 2                      ; C : \"Béta\"", "CP : 2                     ; CP : \"Béta\"",
                                       "DP : 2                     ; DP : \"Béta\""}));
    QVERIFY(f->Modifie());
  }

  void fermeture() {
    QString titre, texte;
    auto f = Form();
    // An unmodified form closes without asking.
    QVERIFY(f->FermetureAcceptee());  // nothing modified: no question
    Texte(*f, "Z 12");
    Repond(QMessageBox::Cancel, &titre, &texte);
    // Cancel refuses the close and writes nothing.
    QVERIFY(!f->FermetureAcceptee());
    QCOMPARE(titre, "Sauvegarde dans [" + Fichier() + "]");
    QCOMPARE(texte, "Les ordres ont été modifiés.\nVoulez-vous les sauver ?");
    QVERIFY(!QFile::exists(Fichier()));
    Repond(QMessageBox::No, &titre, &texte);
    // No accepts the close but leaves the text unsaved, so the next call asks again.
    QVERIFY(f->FermetureAcceptee());
    QVERIFY(!QFile::exists(Fichier()));
    Repond(QMessageBox::Yes, &titre, &texte);
    QVERIFY(f->FermetureAcceptee());
    // Yes writes the lines with CRLF endings and clears the modified flag.
    QCOMPARE(Lit(Fichier()), QByteArray("Z 12\r\n"));
    QVERIFY(!f->Modifie());

    // A save that fails keeps the window and the text.
    Texte(*f, "Z 13");
    QVERIFY(QFile::remove(Fichier()));
    // A folder at the file's path makes the save fail to open its file.
    QVERIFY(QDir().mkpath(Fichier()));  // a folder where the file should go
    QSignalSpy message(f.get(), &TOrdresForm::Message);
    Repond(QMessageBox::Yes, &titre, &texte);
    // After a failed save, the close is refused, one message is emitted, and the text stays
    // modified.
    QVERIFY(!f->FermetureAcceptee());
    QCOMPARE(message.count(), 1);
    QVERIFY(f->Modifie());
    QCOMPARE(f->Lignes(), QStringList{"Z 13"});
  }

  void sauvegardeAutomatique() {
    orb::TPreferences p;
    p.SauvegardeAuto = false;
    auto sans = Form(p);
    QVERIFY(!sans->AutoSaveTimer()->isActive());

    auto f = Form();
    QVERIFY(f->AutoSaveTimer()->isActive());
    // By default the autosave runs every 60000 ms.
    QCOMPARE(f->AutoSaveTimer()->interval(), 60000);
    QSignalSpy statut(f.get(), &TOrdresForm::StatutOrdres);
    Texte(*f, "; Monde 3\x1e(@M_3@)\x1f\nM_3 = \"Été\"");
    // A short interval lets QTRY_VERIFY see the save within its default wait.
    f->AutoSaveTimer()->setInterval(20);
    QTRY_VERIFY(QFile::exists(Fichier()));
    // The autosave writes the same bytes that chargeUnFichierAvecLesCaracteres30Et31 reads:
    // separators 30 and 31, Latin-1 text and CRLF endings.
    QCOMPARE(Lit(Fichier()), QByteArray("; Monde 3\x1e(@M_3@)\x1f\r\nM_3 = \"\xC9t\xE9\"\r\n"));
    QTRY_VERIFY(!f->Modifie());
    // After a save, the status text is emptied.
    QCOMPARE(statut.last().at(0).toString(), "");
    // Switched off by the preferences: the timer stops at once.
    p.SauvegardeAuto = false;
    f->SetPreferences(p);
    QVERIFY(!f->AutoSaveTimer()->isActive());
  }

  void suiviDuCurseurEtMarqueurs() {
    orb::TPreferences p;
    p.CursorTrack = true;
    auto f = Form(p);
    QSignalSpy centre(f.get(), &TOrdresForm::CentreMonde);
    QSignalSpy montre(f.get(), &TOrdresForm::MontreMonde);
    QSignalSpy message(f.get(), &TOrdresForm::Message);
    Texte(*f, "# tête\n; Monde 3 (@M_3@)\nM_3 C 4\n; Monde 12 (@M_12@)\nF_1 -> 4");
    f->Editeur()->setFocus();
    VaLigne(*f, 0);
    QTest::keyClick(f->Editeur(), Qt::Key_Down);
    QTest::keyClick(f->Editeur(), Qt::Key_Down);
    QTest::keyClick(f->Editeur(), Qt::Key_Down);
    QTest::keyClick(f->Editeur(), Qt::Key_Down);
    QTest::keyClick(f->Editeur(), Qt::Key_Up);
    // Once per change of world.
    QCOMPARE(centre.count(), 2);
    QCOMPARE(centre.at(0).at(0).toInt(), 3);
    QCOMPARE(centre.at(1).at(0).toInt(), 12);

    // "Aller sur le monde courant": always shown, or the message.
    f->ChercheMondeCourant(false);
    QCOMPARE(montre.count(), 1);
    QCOMPARE(montre.at(0).at(0).toInt(), 12);
    VaLigne(*f, 0);
    f->ChercheMondeCourant(false);
    QCOMPARE(message.count(), 1);
    QCOMPARE(message.at(0).at(0).toString(), "Impossible de trouver @M_m@ haut-dessus de la ligne courante");

    // A click inside a marker shows its world.
    QTextCursor c(f->Editeur()->document()->findBlockByNumber(1));
    // Offset 13 of "; Monde 3 (@M_3@)" falls inside "@M_3@". The 2-pixel shift puts the click on
    // the character rather than on the caret's edge.
    c.setPosition(c.position() + 13);
    const QPoint p1 = f->Editeur()->cursorRect(c).center() + QPoint(2, 0);
    QTest::mouseClick(f->Editeur()->viewport(), Qt::LeftButton, {}, p1);
    QCOMPARE(f->Editeur()->textCursor().blockNumber(), 1);
    QCOMPARE(montre.count(), 2);
    QCOMPARE(montre.at(1).at(0).toInt(), 3);
    // TrouveMonde: the marker line at the top, caret at its start.
    VaLigne(*f, 0);
    f->TrouveMonde(12, false);
    QCOMPARE(f->Editeur()->textCursor().blockNumber(), 3);
    QVERIFY(f->Editeur()->textCursor().atBlockStart());
    // An unknown world leaves the caret where it was.
    f->TrouveMonde(99, false);
    QCOMPARE(f->Editeur()->textCursor().blockNumber(), 3);
  }

  void couleursDesJetons() {
    auto f = Form();
    Texte(*f, "A 7 ; allié\nM_12 C 5 VI ; (@M_12@)");
    QApplication::processEvents();
    const auto couleurA = [&](int ligne, int col) {
      for (const QTextLayout::FormatRange& r : f->Editeur()->document()->findBlockByNumber(ligne).layout()->formats())
        if (col >= r.start && col < r.start + r.length) return r.format.foreground().color();
      return QColor();
    };
    QCOMPARE(couleurA(0, 0), QColor(255, 0, 0));
    QCOMPARE(couleurA(0, 2), QColor(255, 0, 0));
    QCOMPARE(couleurA(0, 4), QColor(0, 128, 0));
    QCOMPARE(couleurA(0, 10), QColor(0, 128, 0));  // after an accented letter
    QCOMPARE(couleurA(1, 0), QColor());              // text: the editor's own
    QCOMPARE(couleurA(1, 2), QColor(128, 0, 0));
    QCOMPARE(couleurA(1, 12), QColor(0, 128, 0));
    QCOMPARE(couleurA(1, 15), QColor(0, 0, 255));
  }

  void dansLaFenetrePrincipale() {
    QVERIFY(QDir().mkpath(FDossier.filePath("partie")));
    const QString orx = FDossier.filePath("partie/HIS0202.orx");
    QVERIFY(QFile::copy(Donnees + "/histo/HIS0202.orx", orx));
    // The main window keeps its settings in the temporary folder.
    auto w = std::make_unique<TOrbWin>(FDossier.filePath("ORBUTIL.INI").toStdString(), nullptr, true);
    w->resize(1000, 700);
    w->show();
    QVERIFY(w->OuvreFichier(orx));
    TOrdresForm* f = w->Ordres();
    QVERIFY(f);
    QVERIFY(f->isVisibleTo(w.get()));
    // The docked form and the main window agree on the order file.
    QCOMPARE(f->FichierOrdres(), w->GetOrdresFileName());
    QVERIFY(w->Action("ActSauverOrdres")->isEnabled());
    QVERIFY(f->Lignes()[1].startsWith("# Ordres du joueur \"Bleu\":2 pour le tour 3"));

    Texte(*f, "Z 12");
    // Default preferences convert, so "." becomes ";". The window shows the form's status in field
    // 4.
    Tape(f->Editeur(), ".");
    QCOMPARE(w->Statut(4), "Ordres modifiés");
    // Keeping the orders keeps the game open.
    QString titre, texte;
    Repond(QMessageBox::Cancel, &titre, &texte);
    // Answering Cancel to the save question makes OuvreFichier fail and keeps the same form.
    QVERIFY(!w->OuvreFichier(orx));
    QCOMPARE(w->Ordres(), f);
    QCOMPARE(f->Lignes(), QStringList{"Z 12;"});
    w->Action("ActSauverOrdres")->trigger();
    // Saving through the window's action writes CRLF and clears the status.
    QCOMPARE(Lit(w->GetOrdresFileName()), QByteArray("Z 12;\r\n"));
    QCOMPARE(w->Statut(4), "");
    // Reopened: the order file, not a skeleton.
    QVERIFY(w->OuvreFichier(orx));
    // When the file exists, reopening the game loads it instead of building a skeleton.
    QCOMPARE(w->Ordres()->Lignes(), QStringList{"Z 12;"});
  }
};

QTEST_MAIN(TestOrdresForm)
#include "ordresform_test.moc"
