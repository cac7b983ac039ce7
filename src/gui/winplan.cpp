/*
 * The map widget. It holds a TOrbDataPlan pointer that may be null, in which case it paints black
 * and ignores the mouse, a TVuePlan for zoom, scrolling and geometry, and colours and drawing
 * options read from the configuration. Painting goes to DessinePlan, then draws the drag state on
 * top. A mouse gesture spreads over press, move and release through FAppui, FMondeAppui, FDefile,
 * MondeBouge, ConnexionTrace, FAutoDefile and FIgnoreRelache; each edit it makes to the data emits
 * DataModifiee.
 */
#include "winplan.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QWheelEvent>
#include <cmath>

#include "app/config.h"
#include "fenetres.h"
#include "model/orberreur.h"

using namespace orb;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TWinPlan::TWinPlan(TOrbDataPlan* data, TTypePlan type, const std::string& cheminConfig, int tailleMonde,
                   TypeAffichage affichage, QWidget* parent)
    : QWidget(parent), FData(data), FType(type), FCheminConfig(cheminConfig) {
  setObjectName("WinPlan");
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  FPolice = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  const QScreen* ecran = QGuiApplication::primaryScreen();
  // The largest world size follows the screen: 100 at 96 dpi, 200 at 192 dpi.
  if (ecran) FVue.TailleMaxEcran = static_cast<int>(100 * ecran->logicalDotsPerInch() / 96);
  FVue.SetTailleMonde(tailleMonde);
  FVue.Affichage = affichage;
  try {
    // An exception while reading leaves the default options and colours.
    const TFichierConfig ini(FCheminConfig);
    const TPreferences p = LitPreferences(ini);
    FOptions.Transparence = p.UtiliseTransparence;
    FOptions.DessineChemin = p.DessineChemin;
    if (FData) FCouleurs.Lit(ini, FData->NomPartie());
  } catch (const EOrbErreur&) {
    // An unreadable configuration leaves the defaults.
  }
  if (FData) {
    // The extra tables are filled before the view reads the data, and filled again after every
    // change to worlds or connections below.
    FData->RempliTablesSup();
    FVue.Init(*FData);
  }
  // Ticks only while a middle-button autoscroll runs; AutoDefile stops the timer itself once it
  // ends.
  FTimerDefile.setInterval(50);
  connect(&FTimerDefile, &QTimer::timeout, this, &TWinPlan::AutoDefile);
}

// Colours are saved one last time when the map goes away.
TWinPlan::~TWinPlan() { SauveCouleurs(); }

void TWinPlan::SetData(TOrbDataPlan* data) {
  FData = data;
  if (FData) {
    FData->RempliTablesSup();
    FVue.Redimensionne(*FData, width(), height());
  }
  update();
}

void TWinPlan::SetAffichage(TypeAffichage a) {
  FVue.Affichage = a;
  update();
}

void TWinPlan::ZoomInButtonClick() {
  // Repaints only when the view says the zoom actually changed.
  if (FData && FVue.ZoomAvant(*FData)) update();
}

void TWinPlan::ZoomOutButtonClick() {
  if (FData && FVue.ZoomArriere(*FData)) update();
}

void TWinPlan::ChercheMonde(int monde) {
  if (!FData) return;
  FVue.ChercheMonde(*FData, monde);
  update();
}

void TWinPlan::RechercheCouronne(int origine, int distMax) {
  if (!FData) return;
  FVue.ListMdesCourRech = orb::RechercheCouronne(*FData, origine, distMax);
  update();
}

void TWinPlan::NettoyeAffichage() {
  FVue.NettoyeAffichage();
  update();
}

void TWinPlan::DessineChemin(const TChemin& chemin) {
  FVue.Chemin = chemin;
  update();
}

void TWinPlan::Defile(double dx, double dy) {
  // Without a radar level the map does not scroll at all.
  if (!FData || FData->GetRadar() == 0) return;
  const double x0 = FVue.Xmin, y0 = FVue.Ymin;
  FVue.Defile(*FData, dx, dy);
  const int ddx = static_cast<int>(std::lround(FVue.Xmin - x0)), ddy = static_cast<int>(std::lround(FVue.Ymin - y0));
  // Only the strip uncovered by the move is drawn again.
  if (ddx != 0 || ddy != 0) scroll(-ddx, -ddy);
}

void TWinPlan::SetCouleurJoueur(int j, const QColor& c) {
  if (!FData) return;
  // Colours are stored relative to the own player, FData->NoJou().
  FCouleurs.SetCouleurJoueur(FData->NoJou(), j,
                             TRGB{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())});
  SauveCouleurs();
  update();
}

void TWinPlan::SauveCouleurs() {
  // Colours are written only for a map of type PlanAvecCR with data and a configuration path.
  if (!FData || FType != PlanAvecCR || FCheminConfig.empty()) return;
  try {
    TFichierConfig ini(FCheminConfig);
    FCouleurs.Ecrit(ini, FData->NomPartie());
    ini.Sauve();
  } catch (const EOrbErreur&) {
    // The colours stay for this run; the configuration reports its own troubles elsewhere.
  }
}

QString TWinPlan::ImprimerPlan(QPrinter& imprimante) {
  if (!FData) return "Il faut d'abord ouvrir le plan";
  if (FData->GetRadar() == 0) return "Vous devez avoir un niveau en radar\rau moins égal à 1 pour imprimer le plan";
  imprimante.setDocName("Orbutil - Plan");
  QPainter p;
  if (!p.begin(&imprimante)) return "Impossible d'imprimer le plan";
  // The page view is sized to the printer's width, and the options are copied with Imprimer set,
  // so the screen view and options stay unchanged.
  const TVuePlan page = VueImpression(*FData, FVue, p.device()->width());
  TOptionsDessin o = FOptions;
  o.Imprimer = true;
  DessinePlan(p, *FData, page, FCouleurs, o, QRect(0, 0, page.LargeurClient, page.HauteurClient));
  // An empty string means success; any other text is the message to show.
  return {};
}

THistoForm* TWinPlan::OuvreHistoire(int monde, bool express) {
  if (!FData) return nullptr;
  const std::string t = TexteHistoriqueMonde(*FData, monde, express);
  // A world with no history text opens no window.
  if (t.empty()) return nullptr;
  auto* f = new THistoForm(monde, Q(t).split('\n'), FPolice, this);
  f->show();
  return f;
}

THistoForm* TWinPlan::AfficheHistoriqueMonde(int monde) { return OuvreHistoire(monde, false); }

THistoForm* TWinPlan::AfficheHistoriqueEMonde(int monde) { return OuvreHistoire(monde, true); }

void TWinPlan::SetImpMonde(TImpMondeForm* f) { FImpMonde = f; }

TImpMondeForm* TWinPlan::ImpMonde() {
  // Created on first use with this map as parent, unless SetImpMonde already gave a form.
  if (!FImpMonde) {
    FImpMonde = new TImpMondeForm(this);
    FImpMonde->UpdateFont(FPolice);
  }
  return FImpMonde;
}

void TWinPlan::SetPoliceTexte(const QFont& f) {
  FPolice = f;
  // Only a pop-up owned by this map follows its font; one given through SetImpMonde with another
  // parent keeps its own.
  if (FImpMonde && FImpMonde->parent() == this) FImpMonde->UpdateFont(f);
}

bool TWinPlan::AfficheMonde(int monde, const QPoint& global) {
  if (!FData) return false;
  bool courant = false;
  const std::vector<std::string> cr = CRPopupMonde(*FData, monde, courant);
  if (cr.empty()) return false;
  QStringList ordres;
  // Orders are listed only when CRPopupMonde reports the current turn and a LignesOrdres callback
  // is set.
  if (courant && LignesOrdres)
    for (const std::string& l : LignesOrdres(monde)) ordres << Q(l);
  QStringList lignes;
  for (const std::string& l : cr) lignes << Q(l);
  TImpMondeForm* f = ImpMonde();
  f->NoMonde = monde;
  f->SetData(FData);
  f->SetCRMonde(lignes);
  f->SetOrdresMonde(ordres);
  // The pop-up may be shared between maps: its button leads to this one's orders.
  disconnect(FLienImpMonde);
  FLienImpMonde = connect(f, &TImpMondeForm::AllerOrdres, this, &TWinPlan::SaisieOrdres);
  f->SetFormSize(global);
  f->show();
  return true;
}

void TWinPlan::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (!FData) {
    p.fillRect(e->rect(), Qt::black);
    return;
  }
  DessinePlan(p, *FData, FVue, FCouleurs, FOptions, e->rect());
  if (MondeBouge) {
    // The dragged world follows the pointer.
    const double T = FVue.TailleMonde();
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(QCouleur(FCouleurs.CouleurJoueur(FData->NoJou(), FData->M(MondeBouge).Proprio)));
    // A square of 1.4 world sizes centred on the pointer, in the owner's colour.
    p.drawRect(QRectF(FPointeur.x() - 0.7 * T, FPointeur.y() - 0.7 * T, 1.4 * T, 1.4 * T));
  }
  if (ConnexionTrace) {
    // XOR drawing keeps the line visible on any background.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::gray, 2));
    // From the centre of the starting world, shifted by the scroll origin, to the pointer.
    p.drawLine(QPointF(FVue.Centre(FVue.GetX(*FData, ConnexionTrace)) - FVue.Xmin,
                       FVue.Centre(FVue.GetY(*FData, ConnexionTrace)) - FVue.Ymin),
               QPointF(FPointeur));
  }
  if (FAutoDefile) {
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    // The autoscroll marker: a circle of radius 8 around the middle-button press point.
    p.drawEllipse(FAppuiMilieu, 8, 8);
    p.drawPoint(FAppuiMilieu);
  }
}

void TWinPlan::resizeEvent(QResizeEvent*) {
  if (FData) FVue.Redimensionne(*FData, width(), height());
  update();
}

void TWinPlan::MetCurseur(const QPoint& p) {
  if (MondeBouge) {
    setCursor(Qt::ClosedHandCursor);
    return;
  }
  int a, b;
  // Open hand over a world when the view is not locked, cross over a connection in architect mode,
  // otherwise the default cursor.
  if (!FVue.Lock && MondeSous(p)) setCursor(Qt::OpenHandCursor);
  else if (modeArchitecte() && FVue.ConnexionSousPoint(*FData, p.x(), p.y(), a, b)) setCursor(Qt::CrossCursor);
  else unsetCursor();
}

void TWinPlan::mousePressEvent(QMouseEvent* e) {
  if (!FData) return;
  const QPoint p = e->position().toPoint();
  const int m = MondeSous(p);
  if (e->button() == Qt::LeftButton) {
    // Left pressed while right is held opens the world's orders; the releases that follow are
    // ignored until every button is up.
    if (e->buttons() & Qt::RightButton) {
      if (m) emit SaisieOrdres(m);
      FIgnoreRelache = true;
      return;
    }
    FAppui = FDernier = p;
    FMondeAppui = m;
    FDefile = false;
    // A press on empty space hands the focus to the parent.
    if (!m && parentWidget()) parentWidget()->setFocus();
    if (m && (e->modifiers() & Qt::ControlModifier) && !FVue.Lock) {
      // Outside architect mode a Ctrl-click on a world does nothing, and its release is ignored as
      // well.
      if (!modeArchitecte()) {
        FIgnoreRelache = true;
        return;
      }
      // AjouteMondeConnecte returns the new world's number, or 0 when none was added; a new world
      // is dragged at once.
      const int n = AjouteMondeConnecte(*FData, FVue, m, p.x(), p.y());
      if (n) {
        FData->RempliTablesSup();
        MondeBouge = n;
        FPointeur = p;
        emit DataModifiee();
        update();
      }
    }
  } else if (e->button() == Qt::RightButton) {
    FAppuiDroit = p;
    FMondeAppui = m;
    // Both buttons: straight to the world's orders, without the menu.
    if (e->buttons() & Qt::LeftButton) {
      if (m) emit SaisieOrdres(m);
      FIgnoreRelache = true;
    } else {
      // Right button alone asks for the menu with the world under the pointer, 0 if none.
      emit MenuDemande(m, e->globalPosition().toPoint());
    }
  } else if (e->button() == Qt::MiddleButton) {
    FAppuiMilieu = FPointeur = p;
    FMondeAppui = m;
    // Autoscroll starts only once the pointer moves more than 4 pixels from here.
    FAutoDefile = false;
  }
}

void TWinPlan::mouseMoveEvent(QMouseEvent* e) {
  if (!FData) return;
  const QPoint p = e->position().toPoint();
  FPointeur = p;
  if (e->buttons() & Qt::LeftButton) {
    if (MondeBouge) {
      // Near an edge the map scrolls under the dragged world.
      if (p.x() <= 3) emit ToucheBord(Qt::Key_Left);
      else if (p.x() >= width() - 4) emit ToucheBord(Qt::Key_Right);
      else if (p.y() <= 3) emit ToucheBord(Qt::Key_PageUp);
      else if (p.y() >= height() - 4) emit ToucheBord(Qt::Key_Down);
      update();
      return;
    }
    // Distance in x plus y: 4 right and 3 down gives 7, over the threshold of 6.
    const int distance = std::abs(p.x() - FAppui.x()) + std::abs(p.y() - FAppui.y());
    if (!FDefile && distance > 6 && FMondeAppui && !FVue.Lock) {
      // The world leaves its cell and follows the pointer.
      MondeBouge = FMondeAppui;
      // The world's X and Y are zeroed while it is dragged; PoseMonde sets them again on release.
      FData->M(MondeBouge).X = 0;
      FData->M(MondeBouge).Y = 0;
      update();
      return;
    }
    // Once scrolling has started, the world under the press can no longer be picked up; moving the
    // pointer 10 pixels right passes dx = -10, so the map follows the pointer.
    if (FDefile || distance > 6) {
      FDefile = true;
      Defile(FDernier.x() - p.x(), FDernier.y() - p.y());
      FDernier = p;
    }
    return;
  }
  if ((e->buttons() & Qt::RightButton) && !ConnexionTrace && FMondeAppui && modeArchitecte()) {
    // In architect mode a right drag of at least 7 pixels starts a connection from the pressed
    // world.
    if (std::abs(p.x() - FAppuiDroit.x()) + std::abs(p.y() - FAppuiDroit.y()) >= 7) ConnexionTrace = FMondeAppui;
  }
  if (ConnexionTrace) {
    update();
    return;
  }
  if (e->buttons() & Qt::MiddleButton) {
    if (!FAutoDefile && std::abs(p.x() - FAppuiMilieu.x()) + std::abs(p.y() - FAppuiMilieu.y()) > 4) {
      FAutoDefile = true;
      FTimerDefile.start();
    }
    return;
  }
  MetCurseur(p);
}

void TWinPlan::AutoDefile() {
  if (!FAutoDefile) {
    FTimerDefile.stop();
    return;
  }
  // A quarter of the pointer's offset per 50 ms tick: 40 pixels to the right scrolls 10 pixels
  // each tick.
  Defile((FPointeur.x() - FAppuiMilieu.x()) / 4.0, (FPointeur.y() - FAppuiMilieu.y()) / 4.0);
  update();
}

void TWinPlan::mouseReleaseEvent(QMouseEvent* e) {
  if (!FData) return;
  const QPoint p = e->position().toPoint();
  if (FIgnoreRelache) {
    // A swallowed gesture ends only when its last button is released.
    if (!e->buttons()) FIgnoreRelache = false;
    return;
  }
  if (ConnexionTrace && (e->button() == Qt::RightButton || e->button() == Qt::LeftButton)) {
    const int cible = MondeSous(p);
    // A connection is added only to another world; releasing on empty space or on the same world
    // just cancels the trace.
    if (cible && cible != ConnexionTrace) {
      FData->AjouteConnexion(TConnexion{ConnexionTrace, cible}, true);
      emit DataModifiee();
    }
    ConnexionTrace = 0;
    update();
    return;
  }
  if (e->button() == Qt::LeftButton) {
    if (MondeBouge) {
      // The dragged world is placed at the release point, then the tables are refilled.
      FVue.PoseMonde(*FData, MondeBouge, p.x(), p.y());
      MondeBouge = 0;
      FData->RempliTablesSup();
      emit DataModifiee();
      MetCurseur(p);
      update();
      return;
    }
    const int m = MondeSous(p);
    // A click means no scrolling and a release on the same world that was pressed.
    if (!FDefile && m && m == FMondeAppui) {
      emit MondeClique(m);
      AfficheMonde(m, e->globalPosition().toPoint());
    } else if (!FDefile && !m && modeArchitecte()) {
      int a, b;
      if (FVue.ConnexionSousPoint(*FData, p.x(), p.y(), a, b)) {
        FData->SupprimeConnexion(a, b);
        emit DataModifiee();
        update();
      }
    }
    FDefile = false;
  } else if (e->button() == Qt::MiddleButton) {
    // A middle click, with no autoscroll, on the world pressed opens its orders.
    const bool clic = !FAutoDefile && FMondeAppui && MondeSous(p) == FMondeAppui;
    FAutoDefile = false;
    FTimerDefile.stop();
    update();
    if (clic) emit SaisieOrdres(FMondeAppui);
  }
}

void TWinPlan::wheelEvent(QWheelEvent* e) {
  const int d = e->angleDelta().y();
  if (d == 0 || !FData) return;
  // Ctrl with the wheel zooms one step per event whatever the size of the delta; without Ctrl the
  // wheel scrolls up or down.
  if (e->modifiers() & Qt::ControlModifier) {
    if (d > 0) ZoomInButtonClick();
    else ZoomOutButtonClick();
  } else {
    if (d < 0) ScrollDown();
    else ScrollUp();
  }
  e->accept();
}
