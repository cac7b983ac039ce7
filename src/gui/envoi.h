#pragma once
// "Info": the waiting window of a request to the game server.
#include <QDialog>

class QLabel;

class TEnvoiSplashForm : public QDialog {
  Q_OBJECT
public:
  explicit TEnvoiSplashForm(QWidget* parent = nullptr);
  void SetText(const QString& texte);
  QString Texte() const;
  // Shown application-modal with the busy cursor and painted at once; the
  // request that follows runs the event loop, so the window keeps painting.
  void Montre(const QString& texte);
  void Cache();
  bool Occupe() const { return FOccupe; }

protected:
  // The user cannot close it while the request runs: it ends by itself
  // (answer, failure or the transport's time limit).
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

private:
  QLabel* FLabel;
  bool FOccupe = false;
};
