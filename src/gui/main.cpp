// orbutil [--config PATH] [FILE]
// orbutil --screenshot OUT.png [--config PATH] FILE
// orbutil --version | --help
#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <cstring>
#include <iostream>

#include "aide.h"
#include "app/config.h"
#include "model/orbutils.h"
#include "orbwin.h"

namespace {

const char* const TexteUsage =
    "usage : orbutil [--config CHEMIN] [FICHIER]\n"
    "        orbutil --screenshot SORTIE.png [--config CHEMIN] FICHIER\n"
    "        orbutil --version | --help\n";

// A bad command line exits with code 2.
int Usage() {
  std::cerr << TexteUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before any window system is needed.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "orbutil " << orb::TexteVersion(orb::VersionProgramme) << '\n';
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << TexteUsage;
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("Orbutil");
  QApplication::setDesktopFileName("orbutil");
  InitRessources();
  QApplication::setWindowIcon(QIcon(":/bureau/orbutil.svg"));

  QStringList args = QApplication::arguments();
  args.removeFirst();
  QString config, capture, fichier;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // Both options take the next argument; a missing value or a second file name is a usage error.
    // For example, "a.orb --config c.ini" gives file a.orb and config c.ini.
    if (a == "--config" || a == "--screenshot") {
      if (i + 1 >= args.size()) return Usage();
      (a == "--config" ? config : capture) = args[++i];
    } else if (fichier.isEmpty()) {
      fichier = a;
    } else {
      return Usage();
    }
  }
  const std::string cheminConfig = config.isEmpty() ? orb::CheminConfigParDefaut() : config.toStdString();

  if (!capture.isEmpty()) {
    if (fichier.isEmpty()) return Usage();
    // Nothing may wait for a user: no message box, no secret-store prompt.
    TOrbWin fenetre(cheminConfig, nullptr, true);
    fenetre.setWindowState(Qt::WindowNoState);
    fenetre.setGeometry(0, 0, 1280, 800);
    fenetre.show();
    if (!fenetre.OuvreFichier(fichier)) return 1;
    // The grab waits first for history loading, then for placement, each in a local loop ended by
    // the matching signal.
    if (fenetre.HistoireEnCours()) {
      QEventLoop boucle;
      QObject::connect(&fenetre, &TOrbWin::HistoireChargee, &boucle, &QEventLoop::quit);
      boucle.exec();
    }
    if (fenetre.PlacementEnCours()) {
      QEventLoop boucle;
      QObject::connect(&fenetre, &TOrbWin::PlacementFini, &boucle, &QEventLoop::quit);
      boucle.exec();
    }
    // The size is set again and pending events are processed several times so layout and painting
    // finish before the grab.
    fenetre.resize(1280, 800);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const bool ok = fenetre.grab().save(capture);
    fenetre.close();
    if (!ok) {
      std::cerr << "orbutil : impossible d'écrire " << capture.toStdString() << std::endl;
      return 1;
    }
    return 0;
  }

  // The interactive window gets a TCoffreKeychain secret store; the screenshot mode passes null.
  TOrbWin fenetre(cheminConfig, std::make_unique<TCoffreKeychain>());
  fenetre.show();
  // Opening is queued until the event loop runs, after show. The reference capture holds because
  // fenetre and fichier live until exec returns.
  if (!fichier.isEmpty()) QTimer::singleShot(0, &fenetre, [&] { fenetre.OuvreArgument(fichier); });
  return QApplication::exec();
}
