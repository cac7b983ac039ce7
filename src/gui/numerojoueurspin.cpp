/*
 * A spin box for a player number. Its arrows move only through the numbers the core reports as
 * free, and while editing it accepts any text. The entry is judged when editing ends: a refused
 * entry is replaced by the core's value and reported through Refus.
 */
#include "numerojoueurspin.h"

#include <QLineEdit>

#include "app/numerojoueur.h"
#include "model/orbdata.h"

TNumeroJoueurSpin::TNumeroJoueurSpin(QWidget* parent) : QSpinBox(parent) {
  // Wide enough for any typed number: the refusal is the core's.
  setRange(-1, 999999);
  setValue(1);
  connect(this, &QAbstractSpinBox::editingFinished, this, &TNumeroJoueurSpin::Saisie);
}

void TNumeroJoueurSpin::SetData(const orb::TOrbData* data) {
  FData = data;
  if (FData) setValue(orb::PremierNumeroLibre(*FData));
}

void TNumeroJoueurSpin::stepBy(int steps) {
  if (!FData || steps == 0) return;
  // Looks for a free number from value() + steps in the direction of the step. A result of 0 or
  // less leaves the current value as it is.
  const int n = orb::NumeroLibreVers(*FData, value() + steps, steps > 0);
  if (n > 0) setValue(n);
}

QAbstractSpinBox::StepEnabled TNumeroJoueurSpin::stepEnabled() const {
  return FData ? (StepUpEnabled | StepDownEnabled) : StepNone;
}

int TNumeroJoueurSpin::valueFromText(const QString& text) const {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? v : 0;
}

QValidator::State TNumeroJoueurSpin::validate(QString&, int&) const { return QValidator::Acceptable; }

void TNumeroJoueurSpin::Saisie() {
  if (!FData) return;
  const orb::TSaisieNumero s = orb::SaisieNumeroJoueur(*FData, lineEdit()->text().toStdString());
  if (!s.Refuse) return;
  setValue(s.Valeur);
  emit Refus(orb::MessageNumeroJoueurIncorrect);
}
