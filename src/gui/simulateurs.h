#pragma once
// The two simulators of the "&Aide" menu: one fire of a fleet at another,
// and ten turns of a world's population left alone.
#include <QDialog>
#include <functional>

#include "app/simucombat.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Simulateur de combats": the numbers typed stay from one showing to the next.
class TSimuForm : public QDialog {
  Q_OBJECT
public:
  explicit TSimuForm(QWidget* parent = nullptr);
  QLineEdit* Edit(orb::TSimuCombat::TChamp champ) const { return FEdits[champ]; }
  QCheckBox* Embuscade() const { return FEmbuscade; }
  QCheckBox* Fuite() const { return FFuite; }
  QPushButton* BoutonTir() const { return FTir; }
  // The six results in the order "VC restants :", "VT restants :",
  // "Carg.restante :", "VC détruits :", "VT détruits :", "Destruction brute".
  QLineEdit* Resultat(int i) const { return FResultats[i]; }
  QLineEdit* EditCAtt() const { return FCAtt; }
  QLineEdit* EditCDef() const { return FCDef; }
  const orb::TSimuCombat& Simu() const { return FSimu; }
  void Tir();

signals:
  void Aide(int sujet);

protected:
  void showEvent(QShowEvent* e) override;

private:
  void Prend(orb::TSimuCombat::TChamp champ);

  orb::TSimuCombat FSimu;
  QLineEdit* FEdits[8];
  QLineEdit* FCAtt;
  QLineEdit* FCDef;
  QCheckBox* FEmbuscade;
  QCheckBox* FFuite;
  QPushButton* FTir;
  QLineEdit* FResultats[6];
};

// "Simulation d'évolution de la population".
class TSimuPopForm : public QDialog {
  Q_OBJECT
public:
  // `tour` gives the turn of the open game, 0 when none is open.
  explicit TSimuPopForm(std::function<int()> tour, QWidget* parent = nullptr);
  void SetParams(int Pop, int Conv, int MaxPop);
  // "Simulation": the edits as typed, 0 for a text that is no integer.
  void Simulation();
  QLineEdit* EditPop() const { return FPop; }
  QLineEdit* EditConv() const { return FConv; }
  QLineEdit* EditMaxPop() const { return FMaxPop; }
  QPlainTextEdit* Memo() const { return FMemo; }

signals:
  void Aide(int sujet);

private:
  void Simule();

  std::function<int()> FTourPartie;
  int ValPop = 0, ValConv = 0, ValMaxPop = 0;
  QLineEdit* FPop;
  QLineEdit* FConv;
  QLineEdit* FMaxPop;
  QPlainTextEdit* FMemo;
};
