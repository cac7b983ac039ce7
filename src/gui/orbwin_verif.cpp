// The main window's order check and turn simulation: the results tab that
// leads back to the order line, the map and the report, and the simulated
// report with its map.
#include <QApplication>
#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTreeWidget>

#include "app/verifordres.h"
#include "fenetres.h"
#include "model/orberreur.h"
#include "orbwin.h"
#include "ordresform.h"
#include "planform.h"
#include "vuecr.h"
#include "winplan.h"

using namespace orb;

namespace {

// Converts the core's strings for display, reading their bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Enter on a row does what a double click does.
class TListeResultats : public QTreeWidget {
public:
  // Called on Return or Enter when set; the key then goes no further, so the tree's own handling
  // of those keys is skipped.
  std::function<void()> Entree;

protected:
  void keyPressEvent(QKeyEvent* e) override {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Entree) {
      Entree();
      return;
    }
    // Every other key keeps the standard tree navigation.
    QTreeWidget::keyPressEvent(e);
  }
};

// One string per text block, empty blocks included, so index n matches the block number n that
// findBlockByNumber uses.
std::vector<std::string> LignesDe(const QPlainTextEdit* e) {
  std::vector<std::string> l;
  for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) l.push_back(b.text().toStdString());
  return l;
}

}  // namespace

QTreeWidget* TOrbWin::ListeVerif() const { return FVerif.data(); }
TCRForm* TOrbWin::CRSimulation() const { return FCRSimul.data(); }

void TOrbWin::CmdVerification() {
  // Needs an open order editor; the check runs on the order lines, and FLignesVerif keeps the
  // shown rows so tree row i is entry i.
  if (!MWData || !FOrdres) return;
  bool trouvees = false;
  const std::vector<std::string> lignes = LignesOrdres(&trouvees);
  // The findings are recomputed on every call, even when the tab already exists.
  FLignesVerif = LignesAffichees(VerifieOrdres(*MWData, lignes));
  if (!FVerif) {
    // The results list is built once and added as a tab; later calls only refill it.
    auto* liste = new TListeResultats;
    liste->Entree = [this] { ModifieResultat(); };
    FVerif = liste;
    liste->setColumnCount(2);
    liste->setHeaderLabels({"Ordre", "Erreur"});
    liste->setRootIsDecorated(false);
    liste->setContextMenuPolicy(Qt::CustomContextMenu);
    // Moving the current row, by mouse or keys, selects that result, which moves the map, the
    // report and the editor to it.
    connect(liste, &QTreeWidget::currentItemChanged, this, [this, liste] {
      SelectionneResultat(liste->indexOfTopLevelItem(liste->currentItem()));
    });
    connect(liste, &QTreeWidget::itemDoubleClicked, this, [this] { ModifieResultat(); });
    // The menu is built for each request and deleted once exec returns; a null menu means the row
    // offers nothing.
    connect(liste, &QWidget::customContextMenuRequested, this, [this, liste](const QPoint& p) {
      if (QMenu* m = MenuResultat()) {
        m->exec(liste->viewport()->mapToGlobal(p));
        delete m;
      }
    });
    PageVerifOrdres = PageControlCR->addTab(liste, "Vérification des ordres");
  }
  // Signals stay blocked while refilling, so clearing and adding rows do not call
  // SelectionneResultat on a half-filled list.
  const QSignalBlocker bloque(FVerif.data());
  FVerif->clear();
  const QStyle* s = style();
  for (const TLigneAffichee& l : FLignesVerif) {
    auto* item = new QTreeWidgetItem(FVerif.data(), {Q(l.Ordre), Q(l.Erreur)});
    // Any icon other than Erreur or Avertissement shows as information.
    const QStyle::StandardPixmap icone = l.Icone == TIconeResultat::Erreur ? QStyle::SP_MessageBoxCritical
                                         : l.Icone == TIconeResultat::Avertissement ? QStyle::SP_MessageBoxWarning
                                                                                    : QStyle::SP_MessageBoxInformation;
    item->setIcon(0, s->standardIcon(icone));
    item->setToolTip(0, Q(l.Ordre));
  }
  FVerif->setFont(MemoFont);
  // The orders fit, the findings keep at least half of the width.
  FVerif->resizeColumnToContents(0);
  // With a 900-pixel viewport the orders column is capped at 450 pixels; below 240 pixels the cap
  // stays at 120.
  FVerif->setColumnWidth(0, std::min(FVerif->columnWidth(0), std::max(120, FVerif->viewport()->width() / 2)));
  PageControlCR->setCurrentWidget(FVerif);
}

TSelectionResultat TOrbWin::SelectionCourante(int* ligne) const {
  // *ligne receives the tree's current row even when the selection comes back empty.
  const int i = FVerif ? FVerif->indexOfTopLevelItem(FVerif->currentItem()) : -1;
  if (ligne) *ligne = i;
  // An out-of-range row, a missing game or a missing editor gives a default TSelectionResultat.
  if (!MWData || !FOrdres || i < 0 || i >= static_cast<int>(FLignesVerif.size())) return {};
  // The editor's current lines are passed, so the result is matched against the text as it stands
  // now.
  return SelectionResultat(*MWData, FLignesVerif[static_cast<size_t>(i)], LignesDe(FOrdres->Editeur()));
}

void TOrbWin::TrouveMondeSurCR(int monde) {
  // Worlds are numbered from 1; a negative line from LigneMondeCR means the world has no line, and
  // nothing moves.
  if (!FVueCR || monde < 1) return;
  const int l = LigneMondeCR(LignesDe(FVueCR), monde);
  if (l < 0) return;
  const QTextBlock b = FVueCR->document()->findBlockByNumber(l);
  FVueCR->setTextCursor(QTextCursor(b));
  FVueCR->verticalScrollBar()->setValue(b.blockNumber());
}

void TOrbWin::SelectionneResultat(int ligne) {
  if (!FVerif || ligne < 0 || ligne >= FVerif->topLevelItemCount()) return;
  // Called both from the tree's signal and directly; a direct call for another row only changes
  // the current item and lets the signal re-enter with that row.
  if (FVerif->indexOfTopLevelItem(FVerif->currentItem()) != ligne) {
    FVerif->setCurrentItem(FVerif->topLevelItem(ligne));  // comes back here through the signal
    return;
  }
  const TSelectionResultat s = SelectionCourante(nullptr);
  // The map centres only when PeutCentrerSurMonde allows that world for this game.
  if (s.Monde > 0 && FPlan && PeutCentrerSurMonde(*MWData, s.Monde)) {
    FPlan->WinPlan()->Vue().ChercheMonde(*FPlan->Data(), s.Monde);
    FPlan->RedessinePlan();
  }
  if (s.Monde > 0) TrouveMondeSurCR(s.Monde);
  // A known editor line is selected whole and centred; otherwise a positive BlocEditeur asks the
  // editor to find that world's block.
  if (s.LigneEditeur >= 0) {
    QPlainTextEdit* e = FOrdres->Editeur();
    const QTextBlock b = e->document()->findBlockByNumber(s.LigneEditeur);
    QTextCursor c(b);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    e->setTextCursor(c);
    e->centerCursor();
  } else if (s.BlocEditeur > 0) {
    FOrdres->TrouveMonde(s.BlocEditeur, true);
  }
}

void TOrbWin::ModifieResultat() {
  const TSelectionResultat s = SelectionCourante(nullptr);
  // Acts only when the result leads to an editor line or block; it repeats the selection, then
  // moves keyboard focus to the editor.
  if (!FOrdres || (s.LigneEditeur < 0 && s.BlocEditeur <= 0)) return;
  SelectionneResultat(FVerif->indexOfTopLevelItem(FVerif->currentItem()));
  FOrdres->Editeur()->setFocus();
}

QMenu* TOrbWin::MenuResultat() {
  int ligne = -1;
  const TSelectionResultat s = SelectionCourante(&ligne);
  // Entrees is a bit set; zero gives no menu. Each set bit adds one action calling AppliqueEntree
  // with that bit, so the menu and a direct call share the same checks.
  if (!s.Entrees) return nullptr;
  auto* m = new QMenu(this);
  auto entree = [&](unsigned bit, const char* texte) {
    if (s.Entrees & bit) connect(m->addAction(texte), &QAction::triggered, this, [this, bit] { AppliqueEntree(bit); });
  };
  entree(emModifierOrdre, TexteModifierOrdre);
  entree(emMarquerBon, TexteMarquerBon);
  entree(emMarquerRien, TexteMarquerRien);
  entree(emMarquerProdOK, TexteMarquerProdOK);
  return m;
}

void TOrbWin::AppliqueEntree(unsigned entree) {
  int ligne = -1;
  const TSelectionResultat s = SelectionCourante(&ligne);
  // The entry is checked against the current row again, so a bit that row does not offer changes
  // nothing.
  if (!(s.Entrees & entree)) return;
  if (entree == emModifierOrdre) {
    ModifieResultat();
    return;
  }
  QPlainTextEdit* e = FOrdres->Editeur();
  // ligne indexes FLignesVerif here, since SelectionCourante returns an empty selection for any
  // row outside it.
  const std::string& legende = FLignesVerif[static_cast<size_t>(ligne)].Ordre;
  QTextCursor c(e->document());
  if (entree == emMarquerBon) {
    // The whole order line is selected, then replaced by its marked form.
    const QTextBlock b = e->document()->findBlockByNumber(s.LigneEditeur);
    c = QTextCursor(b);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(Q(LigneMarqueeBonne(b.text().toStdString())));
  } else {
    // The marker lines go at the end of the text, on a line of their own.
    c.movePosition(QTextCursor::End);
    const QString l = Q(entree == emMarquerRien ? LigneMarqueurRien(legende) : LigneMarqueurProdOK(legende));
    // An empty last block takes the marker line as is; otherwise a newline comes first so the
    // marker does not join the last order.
    c.insertText(c.block().text().isEmpty() ? l : "\n" + l);
  }
}

// Both commands share Simule and differ only in the step where the simulation stops.
void TOrbWin::CmdSimulation() { Simule(EtapeStopSimulation); }
void TOrbWin::CmdSimulationIntermediaire() { Simule(EtapeStopIntermediaire); }

void TOrbWin::Simule(int etapeStop) {
  if (!MWData) return;
  bool trouvees = false;
  // Through LignesOrdres, the order file on disk is simulated when no editor is open; with no
  // orders at all the list is empty and the simulation still runs.
  const std::vector<std::string> lignes = LignesOrdres(&trouvees);
  TResultatSimulation r;
  {
    // The wait cursor is restored on both paths before any message box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
      r = SimuleEvaluation(*MWData, lignes, etapeStop);
    } catch (const EOrbErreur& e) {
      QApplication::restoreOverrideCursor();
      Message(Q(e.what()));
      return;
    }
    QApplication::restoreOverrideCursor();
  }
  QStringList cr;
  for (const std::string& l : r.CompteRendu) cr << Q(l);
  if (!FCRSimul) {
    // The simulated report tab is made once; each Plan request opens a separate map window deleted
    // on close, and its entry in FPlansSimul turns null once it closes.
    FCRSimul = new TCRForm;
    connect(FCRSimul, &TCRForm::Plan, this, [this](const TOrbData* d, bool maximise) {
      // A null state opens no map.
      if (!d) return;
      auto* p = new TPlanForm(*d, PlanSansCR, FCheminConfig, FConfig.PlanTailleMonde,
                              AffichageDepuisConfig(FConfig.PlanAffichage), FSansAttente);
      p->setAttribute(Qt::WA_DeleteOnClose);
      p->setWindowTitle("Plan de la simulation");
      PrepareCarte(p);
      FPlansSimul << p;
      if (maximise)
        p->showMaximized();
      else
        p->show();
    });
    PageSimulEval = PageControlCR->addTab(FCRSimul, TitreCRSimulation);
  }
  // The report made against the turn before, as the core gives it.
  FCRSimul->SetData(std::move(r.Etat), cr);
  // The font is set on every run, so a tab made earlier follows the current report font.
  FCRSimul->UpdateFont(MemoFont);
  PageControlCR->setCurrentWidget(FCRSimul);
}
