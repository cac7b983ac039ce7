#pragma once
// The placement window: shows the placement's progress lines while the
// placement runs on a worker thread, on a copy of the state, so that the
// window stays alive.
#include <QDialog>
#include <functional>
#include <memory>
#include <thread>

#include "map/placemondes.h"

class QPlainTextEdit;
class QPushButton;

class TPlaceMondesForm : public QDialog, public orb::TPlacementEcouteur {
  Q_OBJECT
public:
  // sansAttente: never shown, closed at the end as "Fermer" would.
  TPlaceMondesForm(QWidget* parent, bool sansAttente);
  ~TPlaceMondesForm() override;

  // Runs `travail` on the copy in a worker thread; `fin` receives the copy
  // back on the window's thread.
  void Lance(std::unique_ptr<orb::TOrbData> copie, std::function<void(orb::TOrbData&)> travail,
             std::function<void(std::unique_ptr<orb::TOrbData>)> fin);
  bool EnCours() const { return FEnCours; }
  QString Texte() const;

  // Listener of the placement, called from the worker thread.
  void Debut(const std::string& message) override;
  void AjouteLigne(const std::string& ligne) override;
  void Fin(const std::vector<std::string>& lignes) override;

signals:
  void Termine();

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

private:
  void Montre();

  bool FSansAttente;
  bool FEnCours = false;
  QPlainTextEdit* Message;
  QPushButton* FermerButton;
  // The copy being placed: the window keeps it so that it goes with the window.
  std::unique_ptr<orb::TOrbData> FCopie;
  std::function<void(std::unique_ptr<orb::TOrbData>)> FFin;
  std::thread FTravail;
};
