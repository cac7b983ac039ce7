/*
 * Builds the map window around its own copy of the game state. The constructor copies the state
 * and its earlier turns, then creates the toolbar and the map control, and forwards the control's
 * clicks, order requests, menu requests and edge keys. Actions are found again by object name, and
 * MajBoutons re-derives their checked, enabled and text states from the control's display mode and
 * lock, the placement form and the full-screen flag, so it is called after each of those changes.
 * Searches ask through Demande, then share one template that reports the message and centres the
 * control on the world found. Messages are either queued and written to standard error, or shown
 * in a box, depending on sansAttente.
 */
#include "planform.h"

#include <QActionGroup>
#include <QColorDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>
#include <iostream>

#include "model/orberreur.h"
#include "placemondesform.h"
#include "winplan.h"

using namespace orb;

namespace {

// The toolbar's pictures, drawn here: a glyph on a plain tile.
QIcon Icone(const QString& glyphe, const QColor& fond = QColor(40, 40, 70)) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(fond);
  p.setPen(QPen(QColor(200, 200, 220), 1));
  p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
  QFont f("Arial");
  // Glyphs longer than two characters, such as "[ ]", get an 11 px font so they fit the 32 px
  // tile; shorter ones get 16 px.
  f.setPixelSize(glyphe.size() > 2 ? 11 : 16);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, glyphe);
  return QIcon(pm);
}

}  // namespace

TPlanForm::TPlanForm(const TOrbData& Data2, TTypePlan LeType, const std::string& cheminConfig, int tailleMonde,
                     TypeAffichage affichage, bool sansAttente, QWidget* parent)
    : QWidget(parent), FData(std::make_unique<TOrbDataPlan>()), FType(LeType),
      FSansAttente(sansAttente) {
  setObjectName("PlanForm");
  setWindowTitle("Affichage du plan (Alt+F1)");
  // AssignTo copies the state and CopieHisto adds its earlier turns, so later changes to Data2 do
  // not reach the map until UpdateData or AdopteHisto.
  Data2.AssignTo(*FData);
  FData->CopieHisto(Data2);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  FBarre = new QToolBar;
  FBarre->setIconSize(QSize(26, 26));
  l->addWidget(FBarre);
  // The control gets a raw pointer to FData, so the control must be gone before FData is freed,
  // which is why the destructor deletes it first.
  FWinPlan = new TWinPlan(FData.get(), LeType, cheminConfig, tailleMonde, affichage);
  l->addWidget(FWinPlan, 1);
  // The toolbar must exist before MajBoutons, which looks up "Verrou", "Placer" and "PleinEcran"
  // by name and uses them without a null check.
  CreeBarre();
  connect(FWinPlan, &TWinPlan::MondeClique, this, &TPlanForm::MondeClique);
  connect(FWinPlan, &TWinPlan::SaisieOrdres, this, &TPlanForm::SaisieOrdres);
  // A fresh menu is built on each request and deletes itself once closed; without
  // WA_DeleteOnClose, each menu would stay as a child of the form until the form dies.
  connect(FWinPlan, &TWinPlan::MenuDemande, this, [this](int m, const QPoint& global) {
    QMenu* menu = ConstruitMenu(m);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(global);
  });
  // Edge keys are handled as if no modifier were held, so they scroll the map rather than move the
  // offsets.
  connect(FWinPlan, &TWinPlan::ToucheBord, this, [this](int touche) { Touche(touche, Qt::NoModifier); });
  // Focus given to the form goes on to the map control, which is where the
  // WidgetWithChildrenShortcut shortcuts are usually triggered.
  setFocusProxy(FWinPlan);
  MajBoutons();
}

TPlanForm::~TPlanForm() {
  // The control saves its colours from the state it draws: it goes before the state.
  delete FWinPlan;
}

TPlaceMondesForm* TPlanForm::Placement() const { return FPlacement.data(); }

// findChild searches descendants recursively, so this finds both the toolbar actions and the
// search actions added to the form itself; an unknown name gives null.
QAction* TPlanForm::Action(const QString& nom) const { return findChild<QAction*>(nom); }

void TPlanForm::CreeBarre() {
  // Each action gets an object name so Action can find it again, and a tooltip equal to its text.
  auto ajoute = [&](const char* nom, const QString& glyphe, const QString& bulle, auto fonction) {
    QAction* a = FBarre->addAction(Icone(glyphe), bulle);
    a->setObjectName(nom);
    a->setToolTip(bulle);
    connect(a, &QAction::triggered, this, fonction);
    return a;
  };
  ajoute("ZoomAvant", "+", "Zoom avant", [this] { FWinPlan->ZoomInButtonClick(); });
  ajoute("ZoomArriere", "−", "Zoom arrière", [this] { FWinPlan->ZoomOutButtonClick(); });
  FBarre->addSeparator();
  // A QActionGroup is exclusive by default, so checking one mode unchecks the others.
  auto* groupe = new QActionGroup(this);
  const struct {
    const char* Nom;
    const char* Glyphe;
    const char* Bulle;
    TypeAffichage Mode;
  } modes[] = {{"ModeNumeros", "N°", "Numéros de mondes", ta_NoMonde},
               {"ModeFlottes", "F", "Nombre de flottes", ta_NbFlottes},
               {"ModeTresors", "T", "Nombre de trésors", ta_NbTresors},
               {"ModeIndustries", "I", "Nombre d'industries", ta_NbIndustries},
               {"ModeMP", "MP", "Nombre de MP", ta_NbMP},
               {"ModeEconomique", "€", "Mode économique", ta_Economique},
               {"ModeMilitaire", "⚔", "Mode militaire", ta_Militaire},
               {"ModeExplo", "?", "Mode exploration", ta_Explo}};
  for (const auto& m : modes) {
    QAction* a = ajoute(m.Nom, m.Glyphe, m.Bulle, [this, mode = m.Mode] {
      FWinPlan->SetAffichage(mode);
      MajBoutons();
    });
    a->setCheckable(true);
    // The mode number in data is how MajBoutons tells the mode buttons from the other checkable
    // ones: Verrou and PleinEcran carry no data.
    a->setData(static_cast<int>(m.Mode));
    groupe->addAction(a);
  }
  FBarre->addSeparator();
  ajoute("Sauvegarder", "S", "Sauvegarder le plan", [this] { Sauvegarder(); });
  // Verrou is checked when the map is unlocked, so its state and text show what a click would do.
  QAction* verrou = ajoute("Verrou", "V", "Déverrouiller le plan", [this] { SetLock(!FWinPlan->Lock()); });
  verrou->setCheckable(true);
  QAction* placer = ajoute("Placer", "P", "Placer les mondes sur le plan", [this] { PlaceMondesAction(); });
  placer->setShortcut(QKeySequence("Ctrl+P"));
  // Ctrl+P fires only while focus is inside this form or one of its children.
  placer->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  QAction* plein = ajoute("PleinEcran", "[ ]", "Plein écran (F11)", [this] { FullScreen(); });
  plein->setCheckable(true);
  // The map's own searches: without the orders; hidden ones with them.
  auto recherche = [&](const char* nom, const QString& texte, const char* touche, auto fonction, bool visible) {
    QAction* a = new QAction(texte, this);
    a->setObjectName(nom);
    a->setShortcut(QKeySequence(touche));
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    a->setVisible(visible);
    connect(a, &QAction::triggered, this, fonction);
    addAction(a);
  };
  recherche("PlanChercherMonde", "Chercher Monde", "Ctrl+M", [this] { ChercherMonde(false); }, true);
  recherche("PlanChercherFlotte", "Chercher une flotte", "Ctrl+L", [this] { ChercherFlotte(false); }, true);
  recherche("PlanChercherTresor", "Chercher un trésor", "Ctrl+T", [this] { ChercherTresor(false); }, true);
  recherche("PlanChercherMondeOrdres", "Chercher Monde et ses ordres", "Shift+Ctrl+M", [this] { ChercherMonde(true); }, false);
  recherche("PlanChercherFlotteOrdres", "Chercher une flotte et ses ordres", "Shift+Ctrl+L", [this] { ChercherFlotte(true); }, false);
  recherche("PlanChercherTresorOrdres", "Chercher un trésor et ses ordres", "Shift+Ctrl+T", [this] { ChercherTresor(true); }, false);
}

// A mode button is checked only when its stored mode equals the control's current display mode.
void TPlanForm::MajBoutons() {
  for (QAction* a : FBarre->actions())
    if (a->isCheckable() && a->data().isValid()) a->setChecked(a->data().toInt() == FWinPlan->Affichage());
  QAction* verrou = Action("Verrou");
  verrou->setChecked(!FWinPlan->Lock());
  const QString texte = FWinPlan->Lock() ? "Déverrouiller le plan" : "Verrouiller le plan";
  verrou->setText(texte);
  verrou->setToolTip(texte);
  verrou->setIcon(Icone(FWinPlan->Lock() ? "V" : "D"));
  // FPlacement is a QPointer, so it becomes null once the placement form is destroyed and Placer
  // is then enabled again whenever the map is unlocked.
  Action("Placer")->setEnabled(!FWinPlan->Lock() && !(FPlacement && FPlacement->EnCours()));
  QAction* plein = Action("PleinEcran");
  plein->setChecked(FPleinEcran);
  plein->setToolTip(FPleinEcran ? "Sortie du plein écran (F11)" : "Plein écran (F11)");
  // The full-screen text follows the tooltip, so both name the action a click would perform.
  plein->setText(plein->toolTip());
}

void TPlanForm::SetLock(bool lock) {
  FWinPlan->SetLock(lock);
  MajBoutons();
  FWinPlan->update();
}

// The new copy is handed to the control before FData is replaced, so the control never points at a
// freed state; the old copy is freed by the move assignment.
void TPlanForm::UpdateData(const TOrbData& Data2) {
  auto nouveau = std::make_unique<TOrbDataPlan>();
  Data2.AssignTo(*nouveau);
  nouveau->CopieHisto(Data2);
  FWinPlan->SetData(nouveau.get());
  FData = std::move(nouveau);
}

void TPlanForm::RedessinePlan() { FWinPlan->update(); }

void TPlanForm::AdopteHisto(const TOrbData& Data2) {
  FData->CopieHisto(Data2);
  // RempliTablesSup is run after each change to the copy in this file, here after the history is
  // copied in.
  FData->RempliTablesSup();
  FWinPlan->update();
}

void TPlanForm::DessineChemin(const TChemin& Chemin) { FWinPlan->DessineChemin(Chemin); }

void TPlanForm::Message(const QString& texte) {
  // Every message is recorded in FMessages, even when a box is shown as well.
  FMessages << texte;
  if (FSansAttente) {
    std::cerr << "orbutil : " << texte.toStdString() << std::endl;
    return;
  }
  QMessageBox::information(this, "Orbutil", texte);
}

QString TPlanForm::Demande(const QString& titre, const QString& question) {
  // In sansAttente mode the answer is empty, and the search then runs with that empty answer.
  if (FSansAttente) return {};
  return QInputDialog::getText(this, titre, question);
}

void TPlanForm::ChercherMonde(bool TrouveOrdres) {
  RechercheMonde(Demande(TrouveOrdres ? "Recherche d'un monde (+ordres)" : "Recherche d'un monde",
                         "Quel monde recherchez-vous ?"),
                 TrouveOrdres);
}

void TPlanForm::ChercherFlotte(bool TrouveOrdres) {
  RechercheFlotte(Demande(TrouveOrdres ? "Recherche d'une flotte (+ordres)" : "Recherche d'une flotte",
                          "Quelle flotte recherchez-vous ?"),
                  TrouveOrdres);
}

void TPlanForm::ChercherTresor(bool TrouveOrdres) {
  RechercheTresor(Demande(TrouveOrdres ? "Recherche d'un trésor (+ordres)" : "Recherche d'un trésor",
                          "Quel trésor recherchez-vous ?"),
                  TrouveOrdres);
}

namespace {
// Shared by the three searches: the message, if any, is shown first, and only a non-zero world
// centres the control and emits MondeTrouve. Message is private, so it is passed as a member
// pointer taken inside the class.
template <class F>
void Applique(TPlanForm* f, TWinPlan* w, const TOrbData& d, const QString& reponse, bool ordres, F recherche,
              void (TPlanForm::*message)(const QString&)) {
  const TResultatRecherche r = recherche(d, reponse.toStdString());
  if (!r.Message.empty()) (f->*message)(QString::fromStdString(r.Message));
  if (r.Monde) {
    w->ChercheMonde(r.Monde);
    emit f->MondeTrouve(r.Monde, ordres);
  }
}
}  // namespace

void TPlanForm::RechercheMonde(const QString& reponse, bool TrouveOrdres) {
  Applique(this, FWinPlan, *FData, reponse, TrouveOrdres, orb::RechercheMonde, &TPlanForm::Message);
}

void TPlanForm::RechercheFlotte(const QString& reponse, bool TrouveOrdres) {
  Applique(this, FWinPlan, *FData, reponse, TrouveOrdres, orb::RechercheFlotte, &TPlanForm::Message);
}

void TPlanForm::RechercheTresor(const QString& reponse, bool TrouveOrdres) {
  Applique(this, FWinPlan, *FData, reponse, TrouveOrdres, orb::RechercheTresor, &TPlanForm::Message);
}

QString TPlanForm::GetMDepSup() const { return QString::fromStdString(FData->MDepSup.CommaText()); }

// A non-empty message from the toggle is shown, and the map is redrawn in both cases.
void TPlanForm::BasculeMondeDepart(int monde) {
  const std::string m = orb::BasculeMondeDepart(*FData, monde);
  if (!m.empty()) Message(QString::fromStdString(m));
  FWinPlan->update();
}

QMenu* TPlanForm::ConstruitMenu(int m) {
  auto* menu = new QMenu(this);
  menu->setObjectName("MenuPlan");
  const TOrbData& d = *FData;
  // Only numbers from 1 to NbMonde count as a world; with 0 the menu holds just the searches,
  // Nettoyer l'affichage and Placer.
  const bool monde = m >= 1 && m <= d.NbMonde();
  menu->addAction("Chercher Monde", this, [this] { ChercherMonde(false); });
  // TourSurListing is read only after monde is true, so the index is within range; the history
  // entries need the world to have been seen on a turn after 0.
  const bool vuApres0 = monde && d.TourSurListing[static_cast<size_t>(m)] > 0;
  if (vuApres0) {
    menu->addAction(QString("Historique du monde %1").arg(m), this, [this, m] { FWinPlan->AfficheHistoriqueMonde(m); });
    menu->addAction(QString("Historique express du monde %1").arg(m), this,
                    [this, m] { FWinPlan->AfficheHistoriqueEMonde(m); });
    // EditeurAMonde may be empty, and then no order entry is offered.
    if (EditeurAMonde && EditeurAMonde(m))
      menu->addAction(QString("Saisie des ordres du monde %1").arg(m), this, [this, m] { SaisieOrdres(m); });
  }
  if (monde && !FWinPlan->Lock()) {
    QAction* a = menu->addAction(QString("M_%1 est un Monde de Départ").arg(m), this, [this, m] { BasculeMondeDepart(m); });
    a->setCheckable(true);
    // The check mark shows whether the world is a home world when the menu is built.
    a->setChecked(d.EstMd(m));
  }
  if (monde && d.M(m).Proprio != 0) {
    menu->addAction("Changer la couleur...", this, [this, m] {
      // The owner is read again when the entry is chosen, from whatever copy FData holds at that
      // moment.
      const int j = FData->M(m).Proprio;
      const QColor c = QColorDialog::getColor(QCouleur(FWinPlan->Couleurs().CouleurJoueur(FData->NoJou(), j)), this);
      if (c.isValid()) FWinPlan->SetCouleurJoueur(j, c);
    });
  }
  menu->addAction("Chercher une flotte", this, [this] { ChercherFlotte(false); });
  menu->addAction("Chercher un trésor", this, [this] { ChercherTresor(false); });
  if (monde) {
    QMenu* sous = menu->addMenu("Indiquer les mondes accessibles en...");
    // Seven entries, from 1 to 7 moves, with the singular form only for 1.
    for (int n = 1; n <= 7; ++n)
      sous->addAction(n == 1 ? QString("1 déplacement") : QString("%1 déplacements").arg(n), this,
                      [this, m, n] { FWinPlan->RechercheCouronne(m, n); });
  }
  menu->addAction("Nettoyer l'affichage", this, [this] { FWinPlan->NettoyeAffichage(); });
  if (monde && FWinPlan->modeArchitecte()) {
    menu->addSeparator();
    // The cursor position is taken once, when the menu is built, in control coordinates. The new
    // world is asked for two world sizes to its right: with the cursor at (100, 50) and a world
    // size of 10, at (120, 50).
    const QPoint local = FWinPlan->mapFromGlobal(QCursor::pos());
    menu->addAction("Ajouter un monde connecté à celui-ci", this, [this, m, local] {
      // The tables are rebuilt only when the add succeeds, but the map is redrawn in both cases.
      if (AjouteMondeConnecte(*FData, FWinPlan->Vue(), m, local.x() + 2.0 * FWinPlan->Vue().TailleMonde(), local.y()))
        FData->RempliTablesSup();
      FWinPlan->update();
    });
    menu->addAction("Créer une connexion", this, [this, m] { FWinPlan->DebutTraceConnexion(m); });
    menu->addAction("Supprimer le monde", this, [this, m] {
      FData->SupprimeMonde(m);
      FData->RempliTablesSup();
      FWinPlan->update();
    });
  }
  menu->addSeparator();
  QAction* placer = menu->addAction("Placer les mondes sur le plan", this, [this] { PlaceMondesAction(); });
  // Unlike the toolbar button, this does not check for a placement in progress; PlaceMondesAction
  // returns early in that case.
  placer->setEnabled(!FWinPlan->Lock());
  return menu;
}

void TPlanForm::Sauvegarder() {
  try {
    // Only a successful save emits PlanSauve; an EOrbErreur is shown as a message instead.
    FData->SauveEnORX(FData->NoJou());
  } catch (const EOrbErreur& e) {
    Message(QString::fromStdString(e.what()));
    return;
  }
  emit PlanSauve();
}

void TPlanForm::PlaceMondesAction() {
  // Nothing happens while locked or while a placement is still running.
  if (FWinPlan->Lock() || (FPlacement && FPlacement->EnCours())) return;
  // One placement form is created and reused for as long as it lives.
  if (!FPlacement) FPlacement = new TPlaceMondesForm(this, FSansAttente);
  // The placement works on its own copy of the state, so FData is not touched while it runs. When
  // it ends, only the coordinates are copied back, and then the tables, the buttons and the map
  // are brought up to date.
  auto copie = std::make_unique<TOrbData>();
  FData->AssignTo(*copie);
  TPlaceMondesForm* f = FPlacement;
  f->Lance(
      std::move(copie), [f](TOrbData& d) { TPlaceMondesPlan(d, f).PlaceMondesPlan(); },
      [this](std::unique_ptr<TOrbData> place) {
        CopieCoordonnees(*place, *FData);
        FData->RempliTablesSup();
        MajBoutons();
        FWinPlan->update();
      });
  // Called right after Lance so that Placer is disabled while the placement runs.
  MajBoutons();
}

void TPlanForm::FullScreen(bool plein) {
  // Setting the same state again does nothing, so PleinEcranChange is emitted only on a real
  // change.
  if (plein == FPleinEcran) return;
  FPleinEcran = plein;
  MajBoutons();
  // The main window takes the window out of its panel or docks it back.
  emit PleinEcranChange(plein);
}

void TPlanForm::Touche(int touche, Qt::KeyboardModifiers mod) {
  TVuePlan& v = FWinPlan->Vue();
  const TOrbDataPlan& d = *FData;
  // With Ctrl, the arrows move the offsets by one step, in the direction opposite to the key, and
  // Home returns to the home world. Any other Ctrl key returns without emitting OffsetsChanges or
  // redrawing.
  if (mod & Qt::ControlModifier) {
    switch (touche) {
      case Qt::Key_Home: v.RetourMondeDepart(d); break;
      case Qt::Key_Left: v.SetXOff(d, v.XOff() + 1); break;
      case Qt::Key_Right: v.SetXOff(d, v.XOff() - 1); break;
      case Qt::Key_Up: v.SetYOff(d, v.YOff() + 1); break;
      case Qt::Key_Down: v.SetYOff(d, v.YOff() - 1); break;
      default: return;
    }
    emit OffsetsChanges(v.XOff(), v.YOff());
    FWinPlan->update();
    return;
  }
  switch (touche) {
    // Without Ctrl, the arrows scroll by SmallChange, Page Up/Down scroll vertically by
    // LargeChange, and Home/End scroll horizontally by LargeChange.
    case Qt::Key_PageUp: FWinPlan->Defile(0, -v.LargeChange); break;
    case Qt::Key_PageDown: FWinPlan->Defile(0, v.LargeChange); break;
    case Qt::Key_Up: FWinPlan->Defile(0, -v.SmallChange); break;
    case Qt::Key_Down: FWinPlan->Defile(0, v.SmallChange); break;
    case Qt::Key_Home: FWinPlan->Defile(-v.LargeChange, 0); break;
    case Qt::Key_End: FWinPlan->Defile(v.LargeChange, 0); break;
    case Qt::Key_Left: FWinPlan->Defile(-v.SmallChange, 0); break;
    case Qt::Key_Right: FWinPlan->Defile(v.SmallChange, 0); break;
    default: break;
  }
}

// The same handling when the key goes down and when it comes up: one tap, two steps.
void TPlanForm::keyPressEvent(QKeyEvent* e) { Touche(e->key(), e->modifiers()); }
void TPlanForm::keyReleaseEvent(QKeyEvent* e) { Touche(e->key(), e->modifiers()); }

void TPlanForm::closeEvent(QCloseEvent* e) {
  // The colours are saved on each close, before the base handling of the event.
  FWinPlan->SauveCouleurs();
  QWidget::closeEvent(e);
}
