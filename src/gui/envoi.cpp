/*
 * Shows a fixed-size, application-modal waiting label while a server request runs. Montre sets the
 * text and the busy flag, centres the window and pushes a wait cursor. Cache undoes both, and
 * while the flag is set, closing and Escape are ignored.
 */
#include "envoi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TEnvoiSplashForm::TEnvoiSplashForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Info");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowModality(Qt::ApplicationModal);
  FLabel = new QLabel;
  FLabel->setAlignment(Qt::AlignCenter);
  auto* l = new QVBoxLayout(this);
  l->addWidget(FLabel);
  setFixedSize(260, 80);
}

void TEnvoiSplashForm::SetText(const QString& texte) { FLabel->setText(texte); }
QString TEnvoiSplashForm::Texte() const { return FLabel->text(); }

void TEnvoiSplashForm::Montre(const QString& texte) {
  SetText(texte);
  FOccupe = true;
  if (const QScreen* ecran = (parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()))
    move(ecran->geometry().center() - rect().center());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  show();
  raise();
  repaint();
}

void TEnvoiSplashForm::Cache() {
  // Without this guard, a second Cache would pop a cursor that Montre never pushed.
  if (!FOccupe) return;
  FOccupe = false;
  QApplication::restoreOverrideCursor();
  hide();
}

void TEnvoiSplashForm::closeEvent(QCloseEvent* e) {
  if (FOccupe)
    e->ignore();
  else
    QDialog::closeEvent(e);
}

void TEnvoiSplashForm::reject() {
  if (!FOccupe) QDialog::reject();
}
