/*
 * Two secret stores sit behind one interface: one backed by QtKeychain jobs, and one a QMap that
 * can also act as a missing store. Both answer through the callback only after the call has
 * returned, from the event loop, and never from inside Lit or Ecrit.
 */
#include "coffre.h"

#include <QTimer>
#include <qt6keychain/keychain.h>

#include "motdepasse.h"

namespace {
// Every entry is read and written under this one service name and told apart by its key.
const char* const Service = orbnet::ServiceMotsDePasse;
}

void TCoffreKeychain::Lit(const QString& cle, std::function<void(TReponseCoffre, const QString&)> fini) {
  auto* job = new QKeychain::ReadPasswordJob(Service);
  job->setAutoDelete(true);
  job->setKey(cle);
  QObject::connect(job, &QKeychain::Job::finished, [fini](QKeychain::Job* j) {
    auto* lecture = static_cast<QKeychain::ReadPasswordJob*>(j);
    // Any error other than a missing entry counts as an unavailable store, and the text passed on
    // is then empty.
    if (j->error() == QKeychain::NoError)
      fini(TReponseCoffre::Trouve, lecture->textData());
    else
      fini(j->error() == QKeychain::EntryNotFound ? TReponseCoffre::Absent : TReponseCoffre::Indisponible, {});
  });
  job->start();
}

void TCoffreKeychain::Ecrit(const QString& cle, const QString& valeur, std::function<void(bool)> fini) {
  auto* job = new QKeychain::WritePasswordJob(Service);
  job->setAutoDelete(true);
  job->setKey(cle);
  job->setTextData(valeur);
  QObject::connect(job, &QKeychain::Job::finished,
                   [fini](QKeychain::Job* j) { fini(j->error() == QKeychain::NoError); });
  job->start();
}

void TCoffreMemoire::Lit(const QString& cle, std::function<void(TReponseCoffre, const QString&)> fini) {
  // The answer and the value are fixed at the time of the call, so a write made before the timer
  // fires does not change them.
  const TReponseCoffre r = !FDisponible          ? TReponseCoffre::Indisponible
                           : Valeurs.contains(cle) ? TReponseCoffre::Trouve
                                                   : TReponseCoffre::Absent;
  const QString v = Valeurs.value(cle);
  QTimer::singleShot(0, [fini, r, v] { fini(r, v); });
}

void TCoffreMemoire::Ecrit(const QString& cle, const QString& valeur, std::function<void(bool)> fini) {
  // An unavailable store keeps nothing and reports failure.
  if (FDisponible) Valeurs[cle] = valeur;
  const bool ok = FDisponible;
  QTimer::singleShot(0, [fini, ok] { fini(ok); });
}
