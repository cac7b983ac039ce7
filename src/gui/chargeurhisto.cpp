/*
 * Runs orb::LitToursHisto on a QThread over a shared job that holds the turns, the error messages
 * and a stop flag. Progress and the end of the work are delivered on this object's thread. After
 * Fini, the owner takes the results with PrendTours and PrendErreurs.
 */
#include "chargeurhisto.h"

#include <utility>

void TChargeurHisto::Lance(std::vector<orb::TTourHisto> tours) {
  Arrete();
  auto travail = std::make_shared<TTravail>();
  travail->Tours = std::move(tours);
  FTravail = travail;
  FThread = QThread::create([this, travail] {
    travail->Erreurs = orb::LitToursHisto(travail->Tours, travail->Arret, [this, travail](int fait, int total) {
      QMetaObject::invokeMethod(
          this,
          [this, travail, fait, total] {
            // A progress report queued by a job that has since been replaced is dropped.
            if (travail == FTravail) emit Progression(fait, total);
          },
          Qt::QueuedConnection);
    });
  });
  connect(FThread, &QThread::finished, this, [this, travail] {
    // This is ignored for a job that was replaced or stopped, because Arrete has then deleted that
    // job's thread and FThread may belong to another job.
    if (travail != FTravail || travail->Arret) return;
    FThread->deleteLater();
    FThread = nullptr;
    emit Fini();
  });
  FThread->start();
}

void TChargeurHisto::Arrete() {
  if (!FThread) return;
  FTravail->Arret = true;
  FThread->wait();
  delete FThread;
  FThread = nullptr;
  FTravail.reset();
}

std::vector<orb::TTourHisto> TChargeurHisto::PrendTours() {
  return FTravail ? std::exchange(FTravail->Tours, {}) : std::vector<orb::TTourHisto>{};
}

std::vector<std::string> TChargeurHisto::PrendErreurs() {
  return FTravail ? std::exchange(FTravail->Erreurs, {}) : std::vector<std::string>{};
}
