#pragma once
// The player number of an owner the file does not know, with its up-down
// arrows: only free numbers are reached (for the extract import dialog).
#include <QSpinBox>

namespace orb {
class TOrbData;
}

class TNumeroJoueurSpin : public QSpinBox {
  Q_OBJECT
public:
  explicit TNumeroJoueurSpin(QWidget* parent = nullptr);
  // Proposes the first free number; the arrows go from 1 to NbJou.
  void SetData(const orb::TOrbData* data);
  void stepBy(int steps) override;

signals:
  // "Erreur : numéro de joueur incorrect", shown by the owner.
  void Refus(const QString& message);

protected:
  StepEnabled stepEnabled() const override;
  // A text that is no number counts as 0 and is judged on leaving the edit.
  int valueFromText(const QString& text) const override;
  QValidator::State validate(QString& input, int& pos) const override;

private:
  void Saisie();
  const orb::TOrbData* FData = nullptr;
};
