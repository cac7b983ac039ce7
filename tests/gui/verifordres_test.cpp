// The order check's results tab and the simulated turn, in the main window
// on the offscreen platform, on a player's file copied to a folder of the test.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>

#include "app/verifordres.h"
#include "fenetres.h"
#include "orbwin.h"
#include "ordresform.h"
#include "planform.h"
#include "vuecr.h"

using namespace orb;

namespace {

// Root of the test data; init copies its report RAP0110.ORX into a game folder of the test.
const QString Donnees = ORB_TEST_DATA;

// The editor's text as one string per block, in order, so vector index i is block number i;
// VerifieOrdres and SelectionResultat take this form, and the indexes match the line numbers that
// Rangees looks for.
std::vector<std::string> Lignes(const QPlainTextEdit* e) {
  std::vector<std::string> l;
  for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) l.push_back(b.text().toStdString());
  return l;
}

// Text of the block holding the cursor, used to see where a selected result moved the editor.
QString LigneCaret(const QPlainTextEdit* e) { return e->textCursor().block().text(); }

}  // namespace

class TestVerifOrdres : public QObject {
  Q_OBJECT

  QTemporaryDir FDossier;
  // Built anew by each init and dropped by cleanup, so each test starts on the freshly opened
  // file.
  std::unique_ptr<TOrbWin> F;

  // Rows of the results tab with that tag.
  QList<int> Rangees(int tag) const {
    // Recomputes the check from the editor's current text instead of reading the tree, so row i
    // matches the tree's row i only after ActVerif has run on the same text. A tag is compared
    // both to an editor line number (a faulty line) and to constants such as TagFlotteSansOrdre.
    const auto lignes = LignesAffichees(VerifieOrdres(*F->Data(), Lignes(F->Ordres()->Editeur())));
    QList<int> r;
    for (size_t i = 0; i < lignes.size(); ++i)
      if (lignes[i].Tag == tag) r << static_cast<int>(i);
    return r;
  }
  QStringList TextesMenu() {
    // The menu is owned here and freed on return; a null menu gives an empty list.
    std::unique_ptr<QMenu> m(F->MenuResultat());
    QStringList t;
    if (m)
      for (QAction* a : m->actions()) t << a->text();
    return t;
  }
  void AjouteLigne(const QString& l) {
    QTextCursor c(F->Ordres()->Editeur()->document());
    // The newline goes before the text, so the new line is always the last block: with 40 blocks
    // it becomes block 40 of 41, which is NbLignesEditeur() - 1.
    c.movePosition(QTextCursor::End);
    c.insertText("\n" + l);
  }
  int NbLignesEditeur() const { return F->Ordres()->Editeur()->document()->blockCount(); }

private slots:
  void init() {
    // The temporary folder lives as long as the test object, so what earlier tests wrote is
    // removed first; mkpath then recreates the folder together with "partie".
    QDir(FDossier.path()).removeRecursively();
    QDir().mkpath(FDossier.filePath("partie"));
    QVERIFY(QFile::copy(Donnees + "/rapport/RAP0110.ORX", FDossier.filePath("partie/RAP0110.ORX")));
    F = std::make_unique<TOrbWin>(FDossier.filePath("ORBUTIL.INI").toStdString(), nullptr, true);
    F->resize(1000, 700);
    F->show();
    QVERIFY(F->OuvreFichier(FDossier.filePath("partie/RAP0110.ORX")));
    QVERIFY(F->Ordres());
  }
  void cleanup() { F.reset(); }

  void resultatsEtSelection() {
    for (const char* a : {"ActVerif", "ActSimul", "ActSimulInter"}) QVERIFY(F->Action(a)->isEnabled());
    AjouteLigne("XYZ");
    const int xyz = NbLignesEditeur() - 1;
    F->Action("ActVerif")->trigger();
    QTreeWidget* liste = F->ListeVerif();
    QVERIFY(liste);
    QCOMPARE(F->Onglets()->currentWidget(), liste);
    QCOMPARE(F->Onglets()->tabText(F->Onglets()->currentIndex()), "Vérification des ordres");
    QCOMPARE(liste->headerItem()->text(0), "Ordre");
    QCOMPARE(liste->headerItem()->text(1), "Erreur");
    // Expected rows come from the same functions the window uses, so the tree must show exactly
    // these orders, in this order, each with an icon.
    const auto attendues = LignesAffichees(VerifieOrdres(*F->Data(), Lignes(F->Ordres()->Editeur())));
    QCOMPARE(liste->topLevelItemCount(), static_cast<int>(attendues.size()));
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
      QCOMPARE(liste->topLevelItem(i)->text(0).toStdString(), attendues[static_cast<size_t>(i)].Ordre);
      QVERIFY(!liste->topLevelItem(i)->icon(0).isNull());
    }

    // A faulty order line: selected whole in the editor, offered for editing.
    const QList<int> rangXyz = Rangees(xyz);
    QCOMPARE(rangXyz.size(), 1);
    F->SelectionneResultat(rangXyz[0]);
    // The whole faulty line is selected, not just a position in it.
    QCOMPARE(F->Ordres()->Editeur()->textCursor().selectedText(), "XYZ");
    QVERIFY(TextesMenu().contains(TexteModifierOrdre));

    // A fleet without orders: the editor goes to its world's block, the
    // report to its world's line.
    const QList<int> flottes = Rangees(TagFlotteSansOrdre);
    QVERIFY(!flottes.isEmpty());
    // Moving to the end first proves that SelectionneResultat moves the caret, rather than the
    // caret already being there.
    F->Ordres()->Editeur()->moveCursor(QTextCursor::End);
    F->SelectionneResultat(flottes[0]);
    const TSelectionResultat s =
        SelectionResultat(*F->Data(), attendues[static_cast<size_t>(flottes[0])], Lignes(F->Ordres()->Editeur()));
    QVERIFY(s.Monde > 0);
    QVERIFY2(LigneCaret(F->Ordres()->Editeur()).contains(QString("@M_%1@").arg(s.BlocEditeur)),
             qPrintable(LigneCaret(F->Ordres()->Editeur())));
    std::vector<std::string> cr;
    for (QTextBlock b = F->VueCR()->document()->begin(); b.isValid(); b = b.next()) cr.push_back(b.text().toStdString());
    // The report view's caret must sit on the line that LigneMondeCR finds for the fleet's world.
    const int lcr = LigneMondeCR(cr, s.Monde);
    QVERIFY(lcr >= 0);
    QCOMPARE(F->VueCR()->textCursor().blockNumber(), lcr);
    QCOMPARE(TextesMenu(), QStringList{TexteMarquerRien});
  }

  void marqueursRelusParLaVerificationSuivante() {
    // A wrong order acknowledged: the line keeps its text, the next check passes it over.
    AjouteLigne("M_5 C 2 I");
    const int ligne = NbLignesEditeur() - 1;
    F->Action("ActVerif")->trigger();
    QCOMPARE(Rangees(ligne).size(), 1);
    F->SelectionneResultat(Rangees(ligne)[0]);
    QCOMPARE(TextesMenu(), (QStringList{TexteModifierOrdre, TexteMarquerBon}));
    // Marking it good rewrites the line in place to the LigneMarqueeBonne form, which the next
    // check skips.
    F->AppliqueEntree(emMarquerBon);
    QCOMPARE(Lignes(F->Ordres()->Editeur())[static_cast<size_t>(ligne)], LigneMarqueeBonne("M_5 C 2 I"));
    F->Action("ActVerif")->trigger();
    QVERIFY(Rangees(ligne).isEmpty());

    // Every fleet doing nothing and every production marked from the menu.
    for (int tag : {TagFlotteSansOrdre, TagProduction}) {
      QVERIFY(!Rangees(tag).isEmpty());
      // Each pass marks the first remaining row, which appends a marker line at the end of the
      // editor; the recheck then leaves one row fewer, so n counts down from the first count to 1.
      for (int n = Rangees(tag).size(); n > 0; --n) {
        const QList<int> r = Rangees(tag);
        QCOMPARE(r.size(), n);
        F->SelectionneResultat(r[0]);
        const QString attendu = tag == TagFlotteSansOrdre ? TexteMarquerRien : TexteMarquerProdOK;
        QCOMPARE(TextesMenu(), QStringList{attendu});
        // Read before AppliqueEntree, because the marker line is built from the row's caption.
        const QString legende = F->ListeVerif()->topLevelItem(r[0])->text(0);
        F->AppliqueEntree(tag == TagFlotteSansOrdre ? emMarquerRien : emMarquerProdOK);
        const std::string marque = tag == TagFlotteSansOrdre ? LigneMarqueurRien(legende.toStdString())
                                                              : LigneMarqueurProdOK(legende.toStdString());
        QCOMPARE(Lignes(F->Ordres()->Editeur()).back(), marque);
        // Rerunning the check refreshes the tree, so on the next pass r[0] indexes a current row.
        F->Action("ActVerif")->trigger();
        QCOMPARE(Rangees(tag).size(), n - 1);
      }
    }
  }

  void simulationSurUneCopie() {
    TOrbData avant;
    // A copy made before the simulation, so the open game can be compared with it afterwards.
    F->Data()->AssignTo(avant);
    AjouteLigne("XYZ");
    const int onglets = F->Onglets()->count();
    F->Action("ActSimul")->trigger();
    TCRForm* cr = F->CRSimulation();
    QVERIFY(cr);
    QCOMPARE(F->Onglets()->count(), onglets + 1);
    QCOMPARE(F->Onglets()->currentWidget(), cr);
    QCOMPARE(F->Onglets()->tabText(F->Onglets()->currentIndex()), TitreCRSimulation);
    // The simulated report echoes the faulty line with its syntax error.
    QVERIFY(cr->Vue()->toPlainText().contains("XYZ <- Erreur de syntaxe"));
    QVERIFY(cr->Data());
    QCOMPARE(cr->Data()->Tour(), avant.Tour() + 1);
    // The open game is the one opened.
    QCOMPARE(F->Data()->Tour(), avant.Tour());
    QVERIFY(F->Data()->Par == avant.Par);
    QVERIFY(F->Data()->Par2 == avant.Par2);
    QCOMPARE(F->Data()->Ordres().DumpOrdres(), avant.Ordres().DumpOrdres());
    QCOMPARE(F->Data()->NoJou(), avant.NoJou());

    // Its map: a window of its own on the simulated state.
    cr->BoutonPlan()->click();
    QCOMPARE(F->PlansSimulation().size(), 1);
    TPlanForm* plan = F->PlansSimulation()[0];
    QCOMPARE(plan->TypePlan(), PlanSansCR);
    QCOMPARE(plan->Data()->Tour(), avant.Tour() + 1);

    // The intermediate one reuses the tab.
    F->Action("ActSimulInter")->trigger();
    // The tab count stays at one more than before, so the intermediate simulation took the
    // existing tab.
    QCOMPARE(F->Onglets()->count(), onglets + 1);
    QCOMPARE(F->Data()->Tour(), avant.Tour());
  }

  void simulationEchoueeLaissePartieOuverte() {
    // A refused simulation (here: the state taken for an archive) says why
    // and leaves the open game and the tabs as they were.
    F->Data()->FTypeFicDonnees = tfd_ORK;
    TOrbData avant;
    F->Data()->AssignTo(avant);
    const int onglets = F->Onglets()->count();
    const int messages = F->MessagesMontres().size();
    F->Action("ActSimul")->trigger();
    F->Data()->FTypeFicDonnees = tfd_ORX;
    QCOMPARE(F->MessagesMontres().size(), messages + 1);
    QCOMPARE(F->MessagesMontres().back(), QString::fromUtf8(MsgSimulationSansORX));
    QVERIFY(!F->CRSimulation());
    QCOMPARE(F->Onglets()->count(), onglets);
    QVERIFY(F->Data()->Par == avant.Par);
    QCOMPARE(F->Data()->Tour(), avant.Tour());
  }
};

// QTEST_MAIN generates main, and the moc include is needed because the Q_OBJECT class is defined
// in this source file.
QTEST_MAIN(TestVerifOrdres)
#include "verifordres_test.moc"
