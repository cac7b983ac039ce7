/*
 * Three report windows. THistoForm is a self-deleting top-level report view with a select-all
 * menu. TImpMondeForm builds its content from a world's report lines and orders, then places
 * itself by the pointer in SetFormSize. It paints the report, a grey rule and the orders, with a
 * button on the rule emitting AllerOrdres. TCRForm owns a simulated state and shows given lines or
 * the state's own report; its Plan button emits that state.
 */
#include "fenetres.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/orbdata.h"
#include "report/compterendu.h"
#include "vuecr.h"

THistoForm::THistoForm(int monde, const QStringList& lignes, const QFont& police, QWidget* parent)
    : TVueCR(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlag(Qt::Window);
  setWindowTitle(QString("Historique du monde %1").arg(monde));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFont(police);
  setPlainText(lignes.join('\n'));
  resize(520, 360);
}

// A menu is built on each right click; it replaces the view's default edit menu.
void THistoForm::contextMenuEvent(QContextMenuEvent* e) {
  QMenu menu(this);
  QAction* tout = menu.addAction("Tout sélectionner");
  tout->setShortcut(QKeySequence("Ctrl+A"));
  connect(tout, &QAction::triggered, this, &QPlainTextEdit::selectAll);
  menu.exec(e->globalPos());
}

namespace {

// ciNoir, and any value not listed, falls back to black.
QColor CouleurImp(orb::TCouleurImp c) {
  switch (c) {
    case orb::ciRouge: return Qt::red;
    case orb::ciGris: return Qt::gray;
    case orb::ciVert: return QColor(0, 128, 0);
    case orb::ciMarron: return QColor(128, 0, 0);
    case orb::ciNoir: break;
  }
  return Qt::black;
}

std::vector<std::string> VersStd(const QStringList& l) {
  std::vector<std::string> r;
  r.reserve(static_cast<size_t>(l.size()));
  for (const QString& s : l) r.push_back(s.toStdString());
  return r;
}

}  // namespace

// As a Qt::Popup the window closes on a click outside it; the button stays hidden until
// SetFormSize finds a rule.
TImpMondeForm::TImpMondeForm(QWidget* parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint) {
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  FBouton = new QPushButton("Aller modifier les ordres", this);
  FBouton->hide();
  // Emitting before close lets the owner receive the world number while the popup still exists.
  connect(FBouton, &QPushButton::clicked, this, [this] {
    emit AllerOrdres(NoMonde);
    close();
  });
}

void TImpMondeForm::SetCRMonde(const QStringList& cr) {
  FCR = cr;
  Recalcule();
}

void TImpMondeForm::SetOrdresMonde(const QStringList& ordres) {
  FOrdres = ordres;
  Recalcule();
}

void TImpMondeForm::UpdateFont(const QFont& police) {
  setFont(police);
  Recalcule();
}

// Setters only recompute and repaint; the geometry changes only in SetFormSize, so a caller that
// changes content sizes it again.
void TImpMondeForm::Recalcule() {
  FContenu = orb::ContenuImpMonde(VersStd(FCR), VersStd(FOrdres), FData);
  update();
}

void TImpMondeForm::SetFormSize(const QPoint& pointeur) {
  const QFontMetrics fm(font());
  const int h = fm.height();
  const orb::TRectImp taille = orb::TailleImpMonde(
      FContenu, [&](std::string_view s) { return fm.horizontalAdvance(QString::fromUtf8(s.data(), static_cast<int>(s.size()))); },
      h);
  QScreen* ecran = QGuiApplication::screenAt(pointeur);
  if (!ecran) ecran = QGuiApplication::primaryScreen();
  // When no screen is available at all, a 1024 by 768 area at the origin is used.
  const QRect g = ecran ? ecran->geometry() : QRect(0, 0, 1024, 768);
  const orb::TRectImp r = orb::PlaceImpMonde(taille, pointeur.x(), pointeur.y(), {g.x(), g.y(), g.width(), g.height()});
  setGeometry(r.X, r.Y, r.L, r.H);
  // RangRegle is the row of the rule, negative when there is none. With the rule at row 4, font
  // height 15, popup width 300 and button hint 180, the button spans x 120 to 300 at y 60. A popup
  // narrower than the hint gets a button from x 0 across its full width.
  const int regle = FContenu.RangRegle();
  FBouton->setVisible(regle >= 0);
  if (regle >= 0) {
    FBouton->setFont(font());
    const int lb = FBouton->sizeHint().width();
    FBouton->setGeometry(std::max(0, r.L - lb), regle * h, std::min(lb, r.L), h);
  }
}

void TImpMondeForm::paintEvent(QPaintEvent*) {
  QPainter g(this);
  const QFontMetrics fm(font());
  const int h = fm.height();
  int rang = 0;
  auto ecrit = [&](const orb::TLigneImp& l) {
    g.setPen(CouleurImp(l.Couleur));
    g.drawText(1, rang * h + fm.ascent(), QString::fromStdString(l.Texte));
    ++rang;
  };
  for (const orb::TLigneImp& l : FContenu.Compte) ecrit(l);
  if (FContenu.RangRegle() >= 0) {
    g.setPen(Qt::gray);
    // The rule runs half a line down its own row and stops at the button's left edge.
    const int y = rang * h + h / 2;
    g.drawLine(0, y, FBouton->isVisible() ? FBouton->x() : width(), y);
    ++rang;
    for (const orb::TLigneImp& l : FContenu.Ordres) ecrit(l);
  }
}

void TImpMondeForm::mousePressEvent(QMouseEvent*) { close(); }

// Losing activation closes the popup, so it does not linger behind another window.
void TImpMondeForm::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) close();
}

TCRForm::TCRForm(QWidget* parent) : QWidget(parent) {
  setWindowTitle("CR de la simulation d'Eval");
  auto* barre = new QToolBar;
  FPlan = new QToolButton;
  FPlan->setText("Plan");
  FPlan->setToolTip("Plan de la simulation");
  barre->addWidget(FPlan);
  connect(FPlan, &QToolButton::clicked, this,
          [this] { emit Plan(FData.get(), window()->isMaximized()); });
  FVue = new TVueCR;
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(barre);
  l->addWidget(FVue);
}

TCRForm::~TCRForm() = default;

// A null state clears the view; Plan then emits null.
void TCRForm::SetData(std::unique_ptr<orb::TOrbData> theData, const QStringList& lignes) {
  FData = std::move(theData);
  if (!FData) {
    FVue->clear();
    return;
  }
  if (!lignes.isEmpty()) {
    FVue->SetLignes(lignes);
  } else {
    // With no given lines, extra information is filled into the owned copy, then the report is
    // generated for the state's own player number.
    FData->RempliInfoSupLight(orb::PlanAvecCR);
    FVue->setPlainText(QString::fromStdString(orb::TexteCompteRendu(*FData, nullptr, FData->NoJou())));
  }
  FVue->setFocus();
}

void TCRForm::UpdateFont(const QFont& police) { FVue->setFont(police); }
