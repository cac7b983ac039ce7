/*
 * Imports pasted report text into a copy of a game state on two stacked pages: the text page, and
 * a page asking the number of an unknown owner name. Prepare copies the state and resets the
 * parser. OK runs Importe, which either accepts or switches pages through Demande. Poursuivre
 * records the number and runs Importe again on the whole text. PrendResultat hands over the copy
 * only after an import ended with no unknown name; Cancel drops it.
 */
#include "extraitcr.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "extract/crparser.h"
#include "model/orbdata.h"
#include "numerojoueurspin.h"

using namespace orb;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TExtraitCRDialog::TExtraitCRDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("ExtraitCRDialog");
  setWindowTitle("Photos de mondes / Extraits de CR");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setSizeGripEnabled(false);

  Cartes = new QStackedWidget;
  CardCR = new QWidget;
  auto* lcr = new QVBoxLayout(CardCR);
  auto* label = new QLabel(
      "Collez ci-dessous vos extraits de CR texte et ils seront importés dans le fichier .orx de ce tour");
  label->setWordWrap(true);
  lcr->addWidget(label);
  Memo = new QPlainTextEdit;
  Memo->setObjectName("Memo");
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  lcr->addWidget(Memo);
  Cartes->addWidget(CardCR);

  CardNumJou = new QWidget;
  auto* lnj = new QVBoxLayout(CardNumJou);
  auto* inconnu = new QLabel(
      "Ce joueur vous est inconnu. Merci de préciser son numéro afin de pouvoir il'afficher correctement sur votre "
      "CR");
  inconnu->setObjectName("JoueurInconnuLabel");
  inconnu->setWordWrap(true);
  lnj->addWidget(inconnu);
  NomJoueurInconnuEdit = new QLineEdit;
  NomJoueurInconnuEdit->setObjectName("NomJoueurInconnuEdit");
  NomJoueurInconnuEdit->setEnabled(false);
  lnj->addWidget(NomJoueurInconnuEdit);
  NumJouEdit = new TNumeroJoueurSpin;
  NumJouEdit->setObjectName("NumJouEdit");
  lnj->addWidget(NumJouEdit);
  PoursuivreButton = new QPushButton("Poursuivre >>>");
  PoursuivreButton->setObjectName("PoursuivreButton");
  lnj->addWidget(PoursuivreButton);
  lnj->addStretch();
  Cartes->addWidget(CardNumJou);

  OKBtn = new QPushButton("OK");
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("Annuler");
  CancelBtn->setObjectName("CancelBtn");
  auto* boutons = new QVBoxLayout;
  boutons->addWidget(OKBtn);
  boutons->addWidget(CancelBtn);
  boutons->addStretch();
  auto* l = new QHBoxLayout(this);
  l->addWidget(Cartes, 1);
  l->addLayout(boutons);
  setFixedSize(560, 360);

  // Parser messages go through Affiche, so a test that sets Message receives them instead of a
  // message box.
  Parser.Message = [this](const std::string& texte) { Affiche(Q(texte)); };
  connect(OKBtn, &QPushButton::clicked, this, &TExtraitCRDialog::Importe);
  connect(CancelBtn, &QPushButton::clicked, this, &TExtraitCRDialog::reject);
  connect(PoursuivreButton, &QPushButton::clicked, this, &TExtraitCRDialog::Poursuivre);
  connect(NumJouEdit, &TNumeroJoueurSpin::Refus, this, &TExtraitCRDialog::Affiche);
}

TExtraitCRDialog::~TExtraitCRDialog() = default;

void TExtraitCRDialog::Affiche(const QString& texte) {
  if (Message)
    Message(texte);
  else
    QMessageBox::information(this, windowTitle(), texte);
}

// The spin is detached from any earlier copy and OK is enabled again, since Demande disables OK
// and attaches the spin to the copy.
void TExtraitCRDialog::Prepare(const TOrbData& Data) {
  Parser.Reset();
  FData = std::make_unique<TOrbData>();
  Data.AssignTo(*FData);
  FAccepte = false;
  NumJouEdit->SetData(nullptr);
  Memo->clear();
  OKBtn->setEnabled(true);
  Cartes->setCurrentWidget(CardCR);
  Memo->setFocus();
}

bool TExtraitCRDialog::Run(const TOrbData& Data) {
  Prepare(Data);
  return exec() == QDialog::Accepted;
}

std::unique_ptr<TOrbData> TExtraitCRDialog::PrendResultat() {
  // Clearing the flag makes a second call return null; the copy is moved out, so there is none
  // until the next Prepare.
  if (!FAccepte) return nullptr;
  FAccepte = false;
  return std::move(FData);
}

void TExtraitCRDialog::Importe() {
  // After Cancel or a taken result there is no copy, so OK does nothing.
  if (!FData) return;
  // The whole extract again each time: its messages replace those of the last reading.
  std::vector<std::string> lignes = DecoupeLignes(Memo->toPlainText().toStdString());
  Parser.Reset();
  Parser.ImportExtrait(*FData, lignes);
  // Continuation lines joined by the parser are joined in the memo too.
  QStringList texte;
  for (const auto& ligne : lignes) texte << Q(ligne);
  Memo->setPlainText(texte.join('\n'));
  // Only an import with no unknown names is accepted. With two unknown names, and each update
  // accepted, it takes two rounds of Poursuivre before the dialog closes.
  if (Parser.JoueursInconnus.empty()) {
    FAccepte = true;
    accept();
  } else {
    Demande();
  }
}

void TExtraitCRDialog::Demande() {
  // OK stays disabled while a number is asked, so only Poursuivre or Cancel move on.
  OKBtn->setEnabled(false);
  Cartes->setCurrentWidget(CardNumJou);
  NomJoueurInconnuEdit->setText(Q(Parser.JoueursInconnus.front()));
  // Proposes the first free number; the arrows stay within 1..NbJou.
  NumJouEdit->SetData(FData.get());
}

void TExtraitCRDialog::Poursuivre() {
  if (!FData) return;
  // Commits text typed into the spin but not yet confirmed, before value is read.
  NumJouEdit->interpretText();
  const std::string nom = NomJoueurInconnuEdit->text().toStdString();
  // When the parser refuses the number, the dialog stays on the number page.
  if (Parser.UpdateJoueurInconnu(nom, NumJouEdit->value())) Importe();
}

void TExtraitCRDialog::reject() {
  // Erreurs and JoueursInconnus read empty after Cancel, and the dropped copy makes PrendResultat
  // return null.
  Parser.Erreurs.clear();
  Parser.JoueursInconnus.clear();
  FAccepte = false;
  FData.reset();
  NumJouEdit->SetData(nullptr);
  QDialog::reject();
}

void TExtraitCRDialog::closeEvent(QCloseEvent* e) {
  // While an owner number is pending, the window's close button is ignored; Cancel still ends the
  // dialog.
  if (!Parser.JoueursInconnus.empty()) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}
