#pragma once
// The history of a world, the world pop-up of the map and the report of a
// simulated turn.
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/impmonde.h"
#include "vuecr.h"

class QPushButton;
class QToolButton;

// "Historique du monde %d": independent, freed when closed. A report view,
// so the main window's find works in it once it has the focus.
class THistoForm : public TVueCR {
  Q_OBJECT
public:
  THistoForm(int monde, const QStringList& lignes, const QFont& police, QWidget* parent = nullptr);

protected:
  void contextMenuEvent(QContextMenuEvent* e) override;
};

// The world pop-up: borderless, white, on top; a click or the loss of the
// focus closes it.
class TImpMondeForm : public QWidget {
  Q_OBJECT
public:
  explicit TImpMondeForm(QWidget* parent = nullptr);
  void SetCRMonde(const QStringList& cr);
  void SetOrdresMonde(const QStringList& ordres);
  // The state only serves the orders' range checks; may be null.
  void SetData(const orb::TOrbData* data) { FData = data; }
  // Sized to its lines, centred on the pointer, inside its monitor.
  void SetFormSize(const QPoint& pointeur);
  void UpdateFont(const QFont& police);
  const orb::TContenuImpMonde& Contenu() const { return FContenu; }
  QPushButton* BoutonOrdres() const { return FBouton; }
  int NoMonde = 0;

signals:
  // "Aller modifier les ordres": the owner shows the world and its orders.
  void AllerOrdres(int monde);

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void changeEvent(QEvent* e) override;

private:
  void Recalcule();

  const orb::TOrbData* FData = nullptr;
  QStringList FCR, FOrdres;
  orb::TContenuImpMonde FContenu;
  QPushButton* FBouton;
};

// "CR de la simulation d'Eval": its own copy of the simulated state.
class TCRForm : public QWidget {
  Q_OBJECT
public:
  explicit TCRForm(QWidget* parent = nullptr);
  ~TCRForm() override;
  // The report shown: `lignes` when given (the simulation makes its own
  // against the turn before), else the state's own report.
  void SetData(std::unique_ptr<orb::TOrbData> theData, const QStringList& lignes = {});
  void UpdateFont(const QFont& police);
  const orb::TOrbData* Data() const { return FData.get(); }
  TVueCR* Vue() const { return FVue; }
  QToolButton* BoutonPlan() const { return FPlan; }

signals:
  // The tool button: a map window on the simulated state (the owner's).
  void Plan(const orb::TOrbData* data, bool maximise);

private:
  std::unique_ptr<orb::TOrbData> FData;
  TVueCR* FVue;
  QToolButton* FPlan;
};
