#pragma once
// "Liste des flottes": the located fleets of the open game in a grid.
#include <QWidget>

#include "app/listeflottes.h"

class QAction;
class QCheckBox;
class QMenu;
class QPrinter;
class QTableWidget;

class TFlottesForm : public QWidget {
  Q_OBJECT
public:
  explicit TFlottesForm(QWidget* parent = nullptr);
  // The state stays the main window's; null empties the grid.
  void AssignData(const orb::TOrbData* theData);
  // Refills from the boxes and the sort key.
  void Remplit();
  int Cle() const { return FCle; }
  void SetCle(int cle);
  QCheckBox* Tiennes() const { return FTiennes; }
  QCheckBox* Neutres() const { return FNeutres; }
  QCheckBox* Alien() const { return FAlien; }
  QTableWidget* Grille() const { return FGrille; }
  QMenu* MenuContexte() const { return FMenu; }
  QAction* ActionToujoursVisible() const { return FToujours; }
  // The lines that printing and saving write.
  QStringList Texte() const;
  // "Sauver sous..." to that file; false when it cannot be written.
  bool Sauve(const QString& chemin);
  // "Stats": the message shown.
  QString Stats() const;

signals:
  void Message(const QString& texte);
  // "Toujours visible" unticked while the list floats: the owner docks it again.
  void Redocke();
  void Ferme();

private:
  void ToujoursVisible(bool oui);
  void Imprime();
  void SauveSous();

  const orb::TOrbData* FData = nullptr;
  int FCle = orb::CleFlottesDepart;
  std::vector<orb::TLigneFlottes> FLignes;
  QCheckBox* FTiennes;
  QCheckBox* FNeutres;
  QCheckBox* FAlien;
  QTableWidget* FGrille;
  QMenu* FMenu;
  QAction* FToujours;
};
