#pragma once
// Reads the earlier turns of a game on a thread of its own. The states read
// are a separate object, taken by the window's thread once the thread is done.
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

#include "app/chargehisto.h"

class TChargeurHisto : public QObject {
  Q_OBJECT
public:
  explicit TChargeurHisto(QObject* parent = nullptr) : QObject(parent) {}
  ~TChargeurHisto() override { Arrete(); }

  void Lance(std::vector<orb::TTourHisto> tours);
  // Stops the reading under way and waits for its thread; nothing is handed over.
  void Arrete();
  bool EnCours() const { return FThread != nullptr; }
  // After Fini: the states read and the messages of the files that could not be.
  std::vector<orb::TTourHisto> PrendTours();
  std::vector<std::string> PrendErreurs();

signals:
  void Progression(int fait, int total);
  void Fini();

private:
  struct TTravail {
    std::vector<orb::TTourHisto> Tours;
    std::vector<std::string> Erreurs;
    std::atomic<bool> Arret{false};
  };
  std::shared_ptr<TTravail> FTravail;
  QThread* FThread = nullptr;
};
