/*
 * Dialog that shows the progress of a world placement running on a worker thread. Lance hands a
 * state copy and a job to a std::thread. Debut, AjouteLigne and Fin are called from that thread
 * and post their text to the window's thread through queued invokeMethod calls. When the job
 * returns, a queued lambda joins the thread, enables Fermer again, hands the copy to fin and emits
 * Termine. FEnCours refuses a second Lance, and also Escape and closing, while a run is going.
 */
#include "placemondesform.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orb;

TPlaceMondesForm::TPlaceMondesForm(QWidget* parent, bool sansAttente) : QDialog(parent), FSansAttente(sansAttente) {
  setObjectName("PlaceMondesForm");
  setWindowTitle("Placement des mondes sur le plan");
  auto* l = new QVBoxLayout(this);
  Message = new QPlainTextEdit;
  Message->setObjectName("Message");
  Message->setReadOnly(true);
  l->addWidget(Message);
  FermerButton = new QPushButton("Fermer");
  FermerButton->setObjectName("FermerButton");
  FermerButton->setDefault(true);
  l->addWidget(FermerButton, 0, Qt::AlignRight);
  connect(FermerButton, &QPushButton::clicked, this, &QDialog::accept);
  resize(420, 300);
}

TPlaceMondesForm::~TPlaceMondesForm() {
  // A std::thread destroyed while joinable ends the program, so the destructor waits for a job
  // still running.
  if (FTravail.joinable()) FTravail.join();
}

QString TPlaceMondesForm::Texte() const { return Message->toPlainText(); }

void TPlaceMondesForm::Montre() {
  // In sansAttente mode the progress calls fill the text without ever showing the window.
  if (!FSansAttente && !isVisible()) show();
}

void TPlaceMondesForm::Lance(std::unique_ptr<TOrbData> copie, std::function<void(TOrbData&)> travail,
                             std::function<void(std::unique_ptr<TOrbData>)> fin) {
  // A second call during a run returns at once; its copy and functions are dropped with the
  // arguments.
  if (FEnCours) return;
  FEnCours = true;
  FermerButton->setEnabled(false);
  FCopie = std::move(copie);
  FFin = std::move(fin);
  // The worker gets a plain pointer; FCopie keeps ownership until fin receives it.
  TOrbData* etat = FCopie.get();
  FTravail = std::thread([this, etat, travail = std::move(travail)] {
    travail(*etat);
    // Back on the window's thread; dropped with the window if it is gone.
    QMetaObject::invokeMethod(
        this,
        [this] {
          // The worker may still be leaving its lambda after posting this one, so the join waits
          // for it to finish.
          if (FTravail.joinable()) FTravail.join();
          FEnCours = false;
          FermerButton->setEnabled(true);
          // FEnCours is cleared and FFin moved to a local before fin runs, so fin may call Lance
          // again without overwriting the function being executed.
          auto fin = std::move(FFin);
          fin(std::move(FCopie));
          emit Termine();
          if (FSansAttente) accept();
        },
        Qt::QueuedConnection);
  });
}

void TPlaceMondesForm::Debut(const std::string& message) {
  const QString t = QString::fromStdString(message);
  QMetaObject::invokeMethod(this, [this, t] {
    Message->setPlainText(t);
    Montre();
  }, Qt::QueuedConnection);
}

void TPlaceMondesForm::AjouteLigne(const std::string& ligne) {
  const QString t = QString::fromStdString(ligne);
  QMetaObject::invokeMethod(this, [this, t] {
    Message->appendPlainText(t);
    Montre();
  }, Qt::QueuedConnection);
}

void TPlaceMondesForm::Fin(const std::vector<std::string>& lignes) {
  QStringList l;
  for (const auto& s : lignes) l << QString::fromStdString(s);
  QMetaObject::invokeMethod(this, [this, l] {
    Message->setPlainText(l.join('\n'));
    Montre();
  }, Qt::QueuedConnection);
}

void TPlaceMondesForm::keyPressEvent(QKeyEvent* e) {
  // Escape closes like "Fermer", once the placement is over.
  if (e->key() == Qt::Key_Escape && FEnCours) return;
  QDialog::keyPressEvent(e);
}

void TPlaceMondesForm::closeEvent(QCloseEvent* e) {
  // The close request is refused while the worker still uses the copy and the window.
  if (FEnCours) e->ignore();
  else QDialog::closeEvent(e);
}
