#include "motdepasse.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

#include "model/orberreur.h"

namespace orbnet {

QString CleMotDePasse(const std::string& NomPartie, int NoJou) {
  return QString("%1:%2").arg(QString::fromStdString(NomPartie)).arg(NoJou);
}

QString LitMotDePasse(const std::string& NomPartie, int NoJou) {
  QKeychain::ReadPasswordJob lecture(ServiceMotsDePasse);
  lecture.setAutoDelete(false);
  lecture.setKey(CleMotDePasse(NomPartie, NoJou));
  QEventLoop boucle;
  bool fini = false;
  QObject::connect(&lecture, &QKeychain::Job::finished, &boucle, [&] {
    fini = true;
    boucle.quit();
  });
  lecture.start();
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
