#pragma once
// The galaxy map control: draws its state through the shared map drawing and
// turns the mouse into the view's and the state's changes (core functions).
#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "dessinplan.h"
#include "map/vueplan.h"

class QPrinter;
class THistoForm;
class TImpMondeForm;

class TWinPlan : public QWidget {
  Q_OBJECT
public:
  // `data` is not owned (the map window keeps it); `cheminConfig` is where
  // the colours are read and, for the main map, written.
  TWinPlan(orb::TOrbDataPlan* data, orb::TTypePlan type, const std::string& cheminConfig, int tailleMonde,
           orb::TypeAffichage affichage, QWidget* parent = nullptr);
  ~TWinPlan() override;

  orb::TOrbDataPlan* Data() const { return FData; }
  // A new state to draw (same map window), the view kept.
  void SetData(orb::TOrbDataPlan* data);
  orb::TVuePlan& Vue() { return FVue; }
  const orb::TVuePlan& Vue() const { return FVue; }
  orb::TCouleursJoueurs& Couleurs() { return FCouleurs; }
  TOptionsDessin& Options() { return FOptions; }

  orb::TypeAffichage Affichage() const { return FVue.Affichage; }
  void SetAffichage(orb::TypeAffichage a);
  bool Lock() const { return FVue.Lock; }
  void SetLock(bool l) { FVue.Lock = l; }
  bool modeArchitecte() const { return FData && orb::ModeArchitecte(*FData, FVue.Lock); }

  void ZoomInButtonClick();
  void ZoomOutButtonClick();
  void ChercheMonde(int monde);
  void RechercheCouronne(int origine, int distMax);
  void NettoyeAffichage();
  // The route shown over the map (copied).
  void DessineChemin(const orb::TChemin& chemin);
  void RedessineTout() { update(); }
  // A rubber line from the world to the pointer; releasing a button over
  // another world connects the two both ways (editing mode only).
  void DebutTraceConnexion(int monde) {
    if (modeArchitecte()) ConnexionTrace = monde;
  }
  // Moves the visible window by pixels, copying what stays visible.
  void Defile(double dx, double dy);
  void ScrollDown() { Defile(0, FVue.SmallChange); }
  void ScrollUp() { Defile(0, -FVue.SmallChange); }
  // The colour of player j's worlds; saved for the main map.
  void SetCouleurJoueur(int j, const QColor& c);
  void SauveCouleurs();
  // Prints the whole map on one page; the message when it cannot.
  QString ImprimerPlan(QPrinter& imprimante);
  // The world under a client point (0 for none).
  int MondeSous(const QPoint& p) const { return FData ? FVue.CoordMondeToNumMonde(*FData, p.x(), p.y()) : 0; }
  // The world's history in a window of its own (none when no loaded turn
  // knows the world): full blocks, or one short line per turn.
  THistoForm* AfficheHistoriqueMonde(int monde);
  THistoForm* AfficheHistoriqueEMonde(int monde);
  // The world pop-up at a global point; false when the world was never in a report.
  bool AfficheMonde(int monde, const QPoint& global);
  // The pop-up shared with the other maps (the main window's); without one
  // the control makes its own.
  void SetImpMonde(TImpMondeForm* f);
  TImpMondeForm* ImpMonde();
  // The report font, for the pop-up and the histories.
  void SetPoliceTexte(const QFont& f);
  // The order lines of a world's block in the order editor, for the pop-up
  // (none until an editor gives them).
  std::function<std::vector<std::string>(int)> LignesOrdres;

signals:
  // A click (press and release) on a world.
  void MondeClique(int monde);
  // The world's orders are asked for (left with right held, middle click).
  void SaisieOrdres(int monde);
  // A right press: the map window builds its menu for this world (0: none).
  void MenuDemande(int monde, const QPoint& global);
  // The map changed its state (world moved, connection added or removed).
  void DataModifiee();
  // Edge scrolling while a world is dragged: the map window's key.
  void ToucheBord(int touche);

protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

private:
  void AutoDefile();
  void MetCurseur(const QPoint& p);
  THistoForm* OuvreHistoire(int monde, bool express);

  orb::TOrbDataPlan* FData;
  orb::TTypePlan FType;
  std::string FCheminConfig;
  orb::TVuePlan FVue;
  orb::TCouleursJoueurs FCouleurs;
  TOptionsDessin FOptions;

  QPoint FAppui, FDernier;
  int FMondeAppui = 0;
  bool FDefile = false;
  bool FIgnoreRelache = false;
  int MondeBouge = 0;
  int ConnexionTrace = 0;
  QPoint FAppuiDroit;
  QPoint FAppuiMilieu, FPointeur;
  bool FAutoDefile = false;
  QTimer FTimerDefile;
  QPointer<TImpMondeForm> FImpMonde;
  QMetaObject::Connection FLienImpMonde;
  QFont FPolice;
};
