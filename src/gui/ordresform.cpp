/*
 * Editor for the coming turn's orders. The constructor builds a plain-text editor with a
 * highlighter, a players' context menu and an autosave timer, then loads the order file, or builds
 * a skeleton from the report lines when no file is found. Keys, focus and clicks on the editor and
 * its viewport pass through eventFilter. It turns Enter into move completion or auto-indent and
 * Tab into blanks, converts keys when the preferences ask, and follows the current world from the
 * caret. Saving goes through SaveOrdres; FIllisible, set when an existing file fails to load,
 * blocks both saving and typing. Results reach the main window only through signals.
 */
#include "ordresform.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "app/saisieordres.h"
#include "app/squeletteordres.h"
#include "model/fichiers.h"
#include "model/orbdata.h"
#include "model/orberreur.h"
#include "surligneurordres.h"

using namespace orb;

namespace {

// Turns the core's std::string results into QString; fromStdString reads them as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The one wording used for the status panel, both by the document's modification flag and by key
// presses.
constexpr const char* TexteModifie = "Ordres modifiés";

}  // namespace

TOrdresForm::TOrdresForm(TOrbData* data, const QStringList& CR, const TPreferences& prefs,
                         const QString& fichierOrdres, QWidget* parent)
    : QWidget(parent), Data(data), FFichier(fichierOrdres) {
  setObjectName("OrdresForm");
  mwEdit = new QPlainTextEdit(this);
  mwEdit->setObjectName("mwEdit");
  // Without wrapping each block is exactly one line, so block numbers, the scroll bar value and
  // the core's line indexes all count the same lines.
  mwEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  mwEdit->setContextMenuPolicy(Qt::CustomContextMenu);
  mwEdit->installEventFilter(this);
  // Keys and focus arrive on the editor itself, mouse buttons on its viewport, so both are
  // filtered.
  mwEdit->viewport()->installEventFilter(this);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(mwEdit);

  SynOrbalisSyn = new TSurligneurOrdres(mwEdit->document());
  FJoueursMenu = new QMenu(this);
  connect(mwEdit, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { FJoueursMenu->exec(mwEdit->viewport()->mapToGlobal(p)); });
  // Only the change to modified is reported; the return to unmodified is announced by the empty
  // status that SaveOrdres and CreateData emit.
  connect(mwEdit->document(), &QTextDocument::modificationChanged, this, [this](bool m) {
    if (m) emit StatutOrdres(TexteModifie);
  });
  FAutoSave = new QTimer(this);
  // 60000 ms, one save a minute; the timer only runs when SetPreferences starts it.
  FAutoSave->setInterval(60000);
  connect(FAutoSave, &QTimer::timeout, this, [this] { SaveOrdres(); });
  // Must come before CreateData: the skeleton is built from FPrefs.
  SetPreferences(prefs);
  // Built once here so the menu exists at once, and built again on each show so that it follows
  // the pseudos known at that time.
  ConstruitJoueursMenu();
  // Built at once: the signals that report its messages are connected by
  // whoever created the window only after this returns, so it is the
  // constructor's last step and its messages wait for the event loop.
  CreateData(CR);
}

TOrdresForm::~TOrdresForm() = default;

void TOrdresForm::CreateData(const QStringList& CR) {
  // Only the file name goes in the title, not its folder.
  setWindowTitle(QString("Saisie des ordres - [%1] (Alt+F3)").arg(QFileInfo(FFichier).fileName()));
  std::vector<std::string> lignes;
  // An empty result means no file was found, and a skeleton is built instead; otherwise FFichier
  // takes the found path so that later saves go there.
  const std::string trouve = TrouveFichier(FFichier.toStdString());
  if (!trouve.empty()) {
    FFichier = Q(trouve);
    try {
      lignes = LitFichierOrdres(trouve);
    } catch (const EOrbErreur& e) {
      // Shown once the window is connected; the file stays as it is.
      FIllisible = true;
      mwEdit->setReadOnly(true);
      FAutoSave->stop();
      const QString m = Q(e.what());
      // The text is copied into the lambda because the exception dies with the catch block.
      QTimer::singleShot(0, this, [this, m] { emit Message(m); });
    }
  } else {
    // The report lines are converted for the core, which builds the skeleton from them and from
    // the data.
    std::vector<std::string> cr;
    cr.reserve(static_cast<size_t>(CR.size()));
    for (const QString& s : CR) cr.push_back(s.toStdString());
    lignes = SqueletteOrdres(*Data, cr, FPrefs);
    // The skeleton is not yet on disk but counts as unmodified, so the status panel is cleared.
    QTimer::singleShot(0, this, [this] { emit StatutOrdres(QString()); });
  }
  // Lines are joined without a trailing newline, which matches Lignes' split: {"a","b"} gives
  // "a\nb", two blocks, and back {"a","b"}. An empty vector gives "" and one empty block.
  QString texte;
  for (size_t i = 0; i < lignes.size(); ++i) {
    if (i > 0) texte += '\n';
    texte += Q(lignes[i]);
  }
  mwEdit->setPlainText(texte);
  // Counted once after loading; edits do not update it.
  FNbLignes = mwEdit->document()->blockCount();
  // The loaded text counts as unmodified, so closing at once asks nothing.
  mwEdit->document()->setModified(false);
}

bool TOrdresForm::Modifie() const { return mwEdit->document()->isModified(); }

// split keeps empty parts, so a trailing newline in the editor gives an empty last line in the
// file.
QStringList TOrdresForm::Lignes() const { return mwEdit->toPlainText().split('\n'); }

bool TOrdresForm::SaveOrdres() {
  // Checked first, so neither a caller nor the close question can replace an order file that could
  // not be read.
  if (FIllisible) {
    emit Message(QString("Le fichier d'ordres %1 n'a pas pu être lu : il n'est pas remplacé.").arg(FFichier));
    return false;
  }
  std::vector<std::string> lignes;
  for (const QString& l : Lignes()) lignes.push_back(l.toStdString());
  try {
    SauveFichierOrdres(FFichier.toStdString(), lignes);
  } catch (const EOrbErreur& e) {
    emit Message(Q(e.what()));
    return false;
  }
  // Cleared only after a successful write; on failure the text stays modified and closing will ask
  // again.
  mwEdit->document()->setModified(false);
  emit StatutOrdres(QString());
  return true;
}

bool TOrdresForm::FermetureAcceptee() {
  if (!Modifie()) return true;
  QMessageBox box(QMessageBox::Information, QString("Sauvegarde dans [%1]").arg(FFichier),
                  "Les ordres ont été modifiés.\nVoulez-vous les sauver ?",
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
  // Yes returns the save's result, so a failed save keeps the window open; Cancel and Escape fall
  // to the default and keep it too.
  switch (box.exec()) {
    case QMessageBox::Yes: return SaveOrdres();
    case QMessageBox::No: return true;
    default: return false;
  }
}

void TOrdresForm::SetPreferences(const TPreferences& prefs) {
  FPrefs = prefs;
  CursorTrack = prefs.CursorTrack;
  // FIllisible keeps the timer stopped even when later preferences ask for automatic saving.
  if (prefs.SauvegardeAuto && !FIllisible)
    FAutoSave->start();
  else
    FAutoSave->stop();
}

void TOrdresForm::UpdateFont(const QFont& f) { mwEdit->setFont(f); }

void TOrdresForm::ConstruitJoueursMenu() {
  FJoueursMenu->clear();
  // Every entry from 1 to MaxJou is created, hidden when the player has no pseudo or is the player
  // themself, so the object names "Jou1" onward exist whatever the data holds. A label reads
  // "pseudo:number".
  for (int n = 1; n <= MaxJou; ++n) {
    const std::string pseudo = Data->GetPseudo(n);
    QAction* a = FJoueursMenu->addAction(QString("%1:%2").arg(Q(pseudo)).arg(n));
    a->setObjectName(QString("Jou%1").arg(n));
    a->setVisible(!pseudo.empty() && n != Data->NoJou());
    connect(a, &QAction::triggered, this, [this, n] { ChoisitJoueur(n); });
  }
}

void TOrdresForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  ConstruitJoueursMenu();
}

// The core rewrites the whole current line from its text and the caret column; the selection from
// start to end of block is then replaced, leaving the caret at the end of the new line.
void TOrdresForm::ChoisitJoueur(int n) {
  QTextCursor c = mwEdit->textCursor();
  const QTextBlock bloc = c.block();
  const QString nouveau =
      Q(InsereJoueur(*Data, bloc.text().toStdString(), c.positionInBlock(), n));
  c.movePosition(QTextCursor::StartOfBlock);
  c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  c.insertText(nouveau);
  mwEdit->setTextCursor(c);
}

int TOrdresForm::LigneCaret() const { return mwEdit->textCursor().blockNumber(); }

void TOrdresForm::TrouveMonde(int NoMonde, bool b_Show) {
  QTextDocument* doc = mwEdit->document();
  // The core reads lines one by one through the lambda; a negative result leaves caret and view
  // where they are.
  const int ligne = orb::TrouveMonde(NoMonde, doc->blockCount(),
                                     [doc](int i) { return doc->findBlockByNumber(i).text().toStdString(); });
  if (ligne < 0) return;
  mwEdit->setTextCursor(QTextCursor(doc->findBlockByNumber(ligne)));
  // With no wrapping the vertical scroll bar counts lines, so this puts the found line at the top
  // of the view.
  mwEdit->verticalScrollBar()->setValue(ligne);
  if (b_Show) {
    show();
    mwEdit->setFocus();
  }
}

bool TOrdresForm::AMonde(int NoMonde) const {
  const QTextDocument* doc = mwEdit->document();
  return orb::TrouveMonde(NoMonde, doc->blockCount(),
                          [doc](int i) { return doc->findBlockByNumber(i).text().toStdString(); }) >= 0;
}

// The core looks for the world from the caret's line upward. In tracking mode CentreMonde is
// emitted only when the world changes: moving twice inside world 12's block emits 12 once, and a
// line with no world above it emits nothing.
void TOrdresForm::ChercheMondeCourant(bool track) {
  QTextDocument* doc = mwEdit->document();
  const int m = orb::ChercheMondeCourant(
      LigneCaret(), [doc](int i) { return doc->findBlockByNumber(i).text().toStdString(); });
  if (track) {
    if (m >= 1 && m != OldMondeTrack) {
      OldMondeTrack = m;
      emit CentreMonde(m);
    }
    return;
  }
  if (m >= 1)
    emit MontreMonde(m);
  else
    emit Message("Impossible de trouver @M_m@ haut-dessus de la ligne courante");
}

// Returns true when the Enter key is consumed. An unknown fleet shows the core's message and keeps
// the line. A line that is not a move request returns false, so the caller indents as usual. A
// completed move replaces the line and sends its path to the map without inserting a newline.
bool TOrdresForm::ToucheEntree() {
  QTextCursor c = mwEdit->textCursor();
  const std::string ligne = c.block().text().toStdString();
  const TCompletion r = CompleteDeplacement(*Data, ligne, Data->EvalDEP);
  switch (r.Resultat) {
    case TCompletion::FlotteInconnue:
      emit Message(Q(r.Message));
      return true;
    case TCompletion::Aucune:
      // A request without a route swallows the key and keeps the line.
      return LitDemandeDeplacement(ligne).has_value();
    case TCompletion::Complete: break;
  }
  c.movePosition(QTextCursor::StartOfBlock);
  c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  c.insertText(Q(r.Ligne));
  mwEdit->setTextCursor(c);
  QVector<int> mondes;
  // The core's path is copied world by world into the Qt container the signal carries.
  for (int k = 0; k < r.Chemin.Count(); ++k) mondes << r.Chemin[k];
  emit CheminComplete(mondes);
  return true;
}

bool TOrdresForm::eventFilter(QObject* o, QEvent* e) {
  if (o == mwEdit) {
    switch (e->type()) {
      case QEvent::FocusIn: emit Activation(true); break;
      case QEvent::FocusOut: emit Activation(false); break;
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // A read-only editor gets no status change and no special keys; the key goes on to the
        // default handling.
        if (mwEdit->isReadOnly()) break;
        const bool entree = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Sent for every key that may change the text, before knowing whether it does: Delete at
        // the end of the text also marks the status.
        if (!k->text().isEmpty() || entree || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)
          emit StatutOrdres(TexteModifie);
        // Only a bare Enter is handled here; with Shift or another modifier the editor's own
        // handling applies.
        if (entree && k->modifiers() == Qt::NoModifier) {
          if (ToucheEntree()) return true;
          // Automatic indent: the new line starts where this one does.
          const QString l = mwEdit->textCursor().block().text();
          int n = 0;
          while (n < l.size() && (l[n] == ' ' || l[n] == '\t')) ++n;
          // The blanks and tabs that begin the line are copied after the newline. Example: on "
          // \tF 3" n becomes 3 and the new line starts with "  \t". The prefix is taken from the
          // whole line even when the caret splits it.
          mwEdit->textCursor().insertText("\n" + l.left(n));
          mwEdit->ensureCursorVisible();
          return true;
        }
        if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier) {
          // Tabs become blanks up to the next multiple of 8.
          const int col = mwEdit->textCursor().positionInBlock();
          // Example: at column 3, 5 blanks take the caret to 8; at column 8, 8 blanks take it to
          // 16.
          mwEdit->textCursor().insertText(QString(8 - col % 8, ' '));
          return true;
        }
        // Only one-character keys without Ctrl or Alt are converted; when ConvertitAzerty returns
        // the same character the key goes on unchanged.
        if (FPrefs.ConversionCaract && k->text().size() == 1 &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
          const char32_t c = k->text()[0].unicode();
          const char32_t voulu = ConvertitAzerty(c);
          if (voulu != c) {
            mwEdit->textCursor().insertText(QString(QChar(static_cast<char16_t>(voulu))));
            mwEdit->ensureCursorVisible();
            return true;
          }
        }
        break;
      }
      case QEvent::KeyRelease: {
        // Handled on release, once the editor has moved the caret, so the search starts from the
        // new line.
        static const int suivies[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_PageUp, Qt::Key_PageDown,
                                      Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Left,   Qt::Key_Right};
        const int touche = static_cast<QKeyEvent*>(e)->key();
        if (CursorTrack && std::find(std::begin(suivies), std::end(suivies), touche) != std::end(suivies))
          ChercheMondeCourant(true);
        break;
      }
      default: break;
    }
  } else if (o == mwEdit->viewport() && e->type() == QEvent::MouseButtonRelease) {
    // The press has already placed the caret, so the world looked for is the one under the click;
    // a result of 0 or less shows nothing.
    if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      if (CursorTrack) ChercheMondeCourant(true);
      const QTextCursor c = mwEdit->textCursor();
      const int m = MondeSousClic(c.block().text().toStdString(), c.positionInBlock());
      if (m > 0) emit MontreMonde(m);
    }
  }
  // Events not consumed above go on through the base filter to the editor.
  return QWidget::eventFilter(o, e);
}
