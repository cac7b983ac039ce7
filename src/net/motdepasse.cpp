/*
 * Reads a player's password from the desktop keychain by running its asynchronous read job inside
 * a local event loop that the job's finished signal ends.
 */
#include "motdepasse.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

#include "app/config.h"
#include "model/orberreur.h"

namespace orbnet {

QString LitMotDePasse(const orb::TOrbData& d) {
  QKeychain::ReadPasswordJob lecture(ServiceMotsDePasse);
  // The job lives on the stack, so it must not delete itself once it finishes.
  lecture.setAutoDelete(false);
  lecture.setKey(QString::fromStdString(orb::CleCoffreMotDePasse(d)));
  QEventLoop boucle;
  bool fini = false;
  QObject::connect(&lecture, &QKeychain::Job::finished, &boucle, [&] {
    fini = true;
    boucle.quit();
  });
  lecture.start();
  // A job that finished inside start has already emitted its signal, and nothing would then end
  // the loop.
  if (!fini) boucle.exec();
  switch (lecture.error()) {
    case QKeychain::NoError:
      return lecture.textData();
    case QKeychain::EntryNotFound:
      return {};
    default:
      throw orb::EOrbErreur("Le trousseau des mots de passe n'est pas disponible : " +
                            lecture.errorString().toStdString());
  }
}

}  // namespace orbnet
