/*
 * Read-only views for turn reports, plus the find dialog. TVueCR shows unwrapped, selectable text;
 * TFenetreCR wraps one in a window that deletes itself when closed; TChercheDialog only collects
 * the text and flags and emits Suivant, leaving the search to whoever is connected, who can pass
 * Texte and Options to TVueCR::Cherche.
 */
#include "vuecr.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TVueCR::TVueCR(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // Text can be selected with the mouse or the keyboard but nothing else.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TVueCR::SetLignes(const QStringList& lignes) { setPlainText(lignes.join('\n')); }

bool TVueCR::Cherche(const QString& texte, QTextDocument::FindFlags options) {
  // An empty text finds nothing and does not beep.
  if (texte.isEmpty()) return false;
  // When nothing is found, find leaves the cursor where it was; only the beep tells the user.
  if (find(texte, options)) return true;
  QApplication::beep();
  return false;
}

TFenetreCR::TFenetreCR(const QString& titre, const QString& texte, const QFont& police) {
  // The window frees itself on close, so callers need not keep it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(titre);
  FVue = new TVueCR(this);
  FVue->setFont(police);
  FVue->setPlainText(texte);
  auto* l = new QVBoxLayout(this);
  // With no margins the report fills the whole window.
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(FVue);
  resize(700, 600);
}

TChercheDialog::TChercheDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Chercher");
  FTexte = new QLineEdit;
  FMotEntier = new QCheckBox("Mot &entier seulement");
  FCasse = new QCheckBox("&Respecter la casse");
  auto* direction = new QGroupBox("Direction");
  FHaut = new QRadioButton("&Haut");
  auto* bas = new QRadioButton("&Bas");
  // Down is the default direction; only FHaut is kept, as Options reads the direction from it
  // alone.
  bas->setChecked(true);
  auto* ld = new QHBoxLayout(direction);
  ld->addWidget(FHaut);
  ld->addWidget(bas);
  auto* boutons = new QDialogButtonBox;
  auto* suivant = boutons->addButton("&Suivant", QDialogButtonBox::AcceptRole);
  boutons->addButton("Annuler", QDialogButtonBox::RejectRole);
  suivant->setDefault(true);
  connect(suivant, &QPushButton::clicked, this, &TChercheDialog::Suivant);
  // Only the box's rejected signal is connected, so Suivant emits the signal and leaves the dialog
  // open for the next search.
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* l = new QVBoxLayout(this);
  auto* ligne = new QHBoxLayout;
  ligne->addWidget(new QLabel("&Rechercher :"));
  ligne->addWidget(FTexte);
  l->addLayout(ligne);
  l->addWidget(FMotEntier);
  l->addWidget(FCasse);
  l->addWidget(direction);
  l->addWidget(boutons);
}

QString TChercheDialog::Texte() const { return FTexte->text(); }
void TChercheDialog::SetTexte(const QString& t) { FTexte->setText(t); }

// With nothing checked the flags are empty: search forward, case-insensitive, partial words
// allowed.
QTextDocument::FindFlags TChercheDialog::Options() const {
  QTextDocument::FindFlags f;
  if (FMotEntier->isChecked()) f |= QTextDocument::FindWholeWords;
  if (FCasse->isChecked()) f |= QTextDocument::FindCaseSensitively;
  if (FHaut->isChecked()) f |= QTextDocument::FindBackward;
  return f;
}
