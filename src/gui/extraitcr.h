#pragma once
// Pasted report extracts imported into a game state; owner names the file
// does not know are asked for one by one, the extract read again after each.
// The import works on a copy: the caller takes it only after OK.
#include <QDialog>
#include <functional>
#include <memory>

#include "extract/crparser.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class TNumeroJoueurSpin;

namespace orb {
class TOrbData;
}

class TExtraitCRDialog : public QDialog {
  Q_OBJECT
public:
  explicit TExtraitCRDialog(QWidget* parent = nullptr);
  ~TExtraitCRDialog() override;

  // Shows the dialog modally on a copy of Data; true when it closed with OK.
  bool Run(const orb::TOrbData& Data);
  // Prepares a run without showing the dialog (Run does it first).
  void Prepare(const orb::TOrbData& Data);
  // The updated copy after OK; null before.
  std::unique_ptr<orb::TOrbData> PrendResultat();

  const std::vector<std::string>& Erreurs() const { return Parser.Erreurs; }
  const std::vector<std::string>& JoueursInconnus() const { return Parser.JoueursInconnus; }

  // Messages of the dialog and of the parser; a message box unless replaced (tests).
  std::function<void(const QString&)> Message;

  QPlainTextEdit* Memo = nullptr;
  QStackedWidget* Cartes = nullptr;
  QWidget* CardCR = nullptr;
  QWidget* CardNumJou = nullptr;
  QLineEdit* NomJoueurInconnuEdit = nullptr;
  TNumeroJoueurSpin* NumJouEdit = nullptr;
  QPushButton* PoursuivreButton = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

public slots:
  void reject() override;

protected:
  void closeEvent(QCloseEvent* e) override;

private:
  void Importe();
  void Demande();
  void Poursuivre();
  void Affiche(const QString& texte);

  orb::TCRParser Parser;
  std::unique_ptr<orb::TOrbData> FData;
  bool FAccepte = false;
};
