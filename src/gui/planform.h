#pragma once
// The map window: its own copy of the state, the map control, the toolbar,
// the context menu of a world, keys, wheel, searches and full screen.
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>

#include "map/chemin.h"
#include "map/vueplan.h"

class QAction;
class QMenu;
class QToolBar;
class TPlaceMondesForm;
class TWinPlan;

class TPlanForm : public QWidget {
  Q_OBJECT
public:
  // sansAttente: messages are kept (Messages) and written to standard error
  // instead of boxes, and no question waits for the user.
  TPlanForm(const orb::TOrbData& Data2, orb::TTypePlan LeType, const std::string& cheminConfig, int tailleMonde,
            orb::TypeAffichage affichage, bool sansAttente, QWidget* parent = nullptr);
  ~TPlanForm() override;

  orb::TOrbDataPlan* Data() const { return FData.get(); }
  TWinPlan* WinPlan() const { return FWinPlan; }
  orb::TTypePlan TypePlan() const { return FType; }
  QAction* Action(const QString& nom) const;
  const QStringList& Messages() const { return FMessages; }

  // A new copy of the state, then redraw.
  void UpdateData(const orb::TOrbData& Data2);
  void RedessinePlan();
  // The earlier turns loaded for the main state, copied into the map's copy
  // (pop-ups, histories, older information in the economic mode).
  void AdopteHisto(const orb::TOrbData& Data2);

  // The searches: ask, then act on the answer (the answer alone for tests
  // and for a caller that already has it).
  void ChercherMonde(bool TrouveOrdres);
  void ChercherFlotte(bool TrouveOrdres);
  void ChercherTresor(bool TrouveOrdres);
  void RechercheMonde(const QString& reponse, bool TrouveOrdres);
  void RechercheFlotte(const QString& reponse, bool TrouveOrdres);
  void RechercheTresor(const QString& reponse, bool TrouveOrdres);

  // The context menu for a world (0: none), built anew each time.
  QMenu* ConstruitMenu(int monde);
  // "Mds": the comma text of the extra home worlds.
  QString GetMDepSup() const;
  void BasculeMondeDepart(int monde);
  bool isFullScreen() const { return FPleinEcran; }
  void FullScreen() { FullScreen(!FPleinEcran); }
  void FullScreen(bool plein);
  // Rearranges every placed world of the copy (worker thread), then redraws.
  void PlaceMondesAction();
  TPlaceMondesForm* Placement() const;
  void SetLock(bool lock);
  // What the order editor's world markers give: whether a world has a block.
  std::function<bool(int)> EditeurAMonde;

public slots:
  // The order editor's route, drawn over the map.
  void DessineChemin(const orb::TChemin& Chemin);
  void SaisieOrdres(int Monde) { emit OrdresDemandes(Monde); }

signals:
  // A click on a world.
  void MondeClique(int monde);
  // The orders of a world are asked for (report view and order editor follow).
  void OrdresDemandes(int monde);
  // A search found a world; TrouveOrdres: the order editor goes to it too.
  void MondeTrouve(int monde, bool TrouveOrdres);
  // "Sauvegarder le plan": the copy was saved as the player's data file.
  void PlanSauve();
  // Ctrl+arrows moved the offsets.
  void OffsetsChanges(int xoff, int yoff);
  // Full screen left or entered: the main window docks the map back.
  void PleinEcranChange(bool plein);

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

private:
  void CreeBarre();
  void Touche(int touche, Qt::KeyboardModifiers mod);
  void Message(const QString& texte);
  void MajBoutons();
  void Sauvegarder();
  QString Demande(const QString& titre, const QString& question);

  std::unique_ptr<orb::TOrbDataPlan> FData;
  orb::TTypePlan FType;
  bool FSansAttente;
  TWinPlan* FWinPlan;
  QToolBar* FBarre;
  bool FPleinEcran = false;
  QStringList FMessages;
  QPointer<TPlaceMondesForm> FPlacement;
};
