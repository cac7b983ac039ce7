// Opens each secondary window on a real display and keeps its picture:
// captures_fenetres DATA_DIR OUT_DIR. Exit 1 when a picture is missing or blank.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QTest>
#include <iostream>

#include "app/simucombat.h"
#include "envoi.h"
#include "extraitcr.h"
#include "fenetres.h"
#include "flottes.h"
#include "model/orbdata.h"
#include "model/ouvrepartie.h"
#include "orbwin.h"
#include "ordresform.h"
#include "planform.h"
#include "winplan.h"
#include "relations.h"
#include "simulateurs.h"
#include "statistiques.h"

namespace {

int Echecs = 0;

// A picture with at least two colours, written as PNG.
void Garde(QWidget& w, const QString& dossier, const QString& nom) {
  w.show();
  (void)QTest::qWaitForWindowExposed(&w, 3000);
  QTest::qWait(150);
  const QImage image = w.grab().toImage();
  bool varie = false;
  for (int y = 0; y < image.height() && !varie; y += 3)
    for (int x = 0; x < image.width() && !varie; x += 3) varie = image.pixel(x, y) != image.pixel(0, 0);
  const QString chemin = dossier + "/" + nom + ".png";
  if (image.isNull() || !varie || !image.save(chemin)) {
    std::cerr << "image manquante ou vide : " << chemin.toStdString() << std::endl;
    ++Echecs;
  }
  w.hide();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::cerr << "usage : captures_fenetres DONNEES SORTIE" << std::endl;
    return 2;
  }
  const QString donnees = argv[1], sortie = argv[2];
  QDir().mkpath(sortie);
  auto data = orb::OuvrePartie((donnees + "/flottes/FLO0105.ORX").toStdString());
  const QFont police("DejaVu Sans Mono", 10);

  TSimuForm simu;
  simu.Edit(orb::TSimuCombat::chATT)->setText("10");
  simu.show();
  simu.Tir();
  Garde(simu, sortie, "simulateur-combat");

  TSimuPopForm pop([] { return 7; });
  pop.SetParams(20, 4, 30);
  Garde(pop, sortie, "simulateur-population");

  TFlottesForm flottes;
  flottes.Neutres()->setChecked(true);
  flottes.Alien()->setChecked(true);
  flottes.AssignData(data.get());
  Garde(flottes, sortie, "liste-flottes");

  TRelationsForm relations;
  relations.SetData(*data);
  relations.Liste()->setCurrentItem(relations.Liste()->topLevelItem(0));
  Garde(relations, sortie, "relations");

  orb::TEditionRelations edition(*data);
  TDetailsJouForm details;
  details.Init(&edition, 2);
  Garde(details, sortie, "details-joueur");

  THistoForm histo(1, {"Tour 1 : Monde 1 découvert", "Tour 3 : 3 industries", "Tour 5 : 12 habitants"}, police);
  histo.setAttribute(Qt::WA_DeleteOnClose, false);
  Garde(histo, sortie, "historique");

  TImpMondeForm imp;
  imp.UpdateFont(police);
  imp.NoMonde = 1;
  imp.SetData(data.get());
  imp.SetCRMonde({"M_1 (Alpha) : P=12(50) I=3", "\"Monde protégé\"", "### Rien à signaler"});
  imp.SetOrdresMonde({"M_1 C 3", "ordre inconnu"});
  imp.SetFormSize(QPoint(300, 300));
  Garde(imp, sortie, "monde-popup");

  TCRForm cr;
  cr.UpdateFont(police);
  cr.SetData(orb::OuvrePartie((donnees + "/flottes/FLO0105.ORX").toStdString()));
  cr.resize(640, 480);
  Garde(cr, sortie, "cr-simulation");

  // The order check's results tab of the main window, on a player's file.
  {
    QTemporaryDir dossier;
    const QString partie = dossier.filePath("RAP0110.ORX");
    QFile::copy(donnees + "/rapport/RAP0110.ORX", partie);
    TOrbWin fenetre(dossier.filePath("ORBUTIL.INI").toStdString(), nullptr, true);
    fenetre.resize(1100, 760);
    if (fenetre.OuvreFichier(partie)) {
      fenetre.CmdVerification();
      Garde(fenetre, sortie, "verification-ordres");
    } else {
      std::cerr << "partie non ouverte : " << partie.toStdString() << std::endl;
      ++Echecs;
    }
  }

  // The demo game's map: a world clicked shows the shared pop-up over the
  // main window, with the editor's orders for that world; then its history.
  {
    QTemporaryDir dossier;
    for (const QString& n : QDir(ORB_DEMO).entryList({"DEMO01*.ORX"}))
      QFile::copy(QString(ORB_DEMO) + "/" + n, dossier.filePath(n));
    TOrbWin fenetre(dossier.filePath("ORBUTIL.INI").toStdString(), nullptr, true);
    fenetre.resize(1200, 860);
    fenetre.show();
    (void)QTest::qWaitForWindowExposed(&fenetre, 3000);
    if (fenetre.OuvreFichier(dossier.filePath("DEMO0110.ORX")) &&
        QTest::qWaitFor([&] { return !fenetre.HistoireEnCours() && !fenetre.PlacementEnCours(); }, 10000)) {
      TPlanForm* plan = fenetre.Plan();
      const orb::TOrbDataPlan& d = *plan->Data();
      int m = 0;
      for (int i = 1; i <= d.NbMonde() && !m; ++i)
        if (d.TourSurListing[static_cast<size_t>(i)] == d.Tour() && d.M(i).X && fenetre.Ordres()->AMonde(i)) m = i;
      TWinPlan* w = plan->WinPlan();
      fenetre.Ordres()->TrouveMonde(m, true);
      QTextCursor curseur = fenetre.Ordres()->Editeur()->textCursor();
      curseur.movePosition(QTextCursor::EndOfBlock);
      curseur.insertText(QString("\nM_%1 C 2 VI\nF_999 X ?").arg(m));
      w->ChercheMonde(m);
      const orb::TVuePlan& v = w->Vue();
      const QPoint point(static_cast<int>(v.Centre(v.GetX(d, m)) - v.Xmin),
                         static_cast<int>(v.Centre(v.GetY(d, m)) - v.Ymin));
      QTest::mouseClick(w, Qt::LeftButton, {}, point);
      QTest::qWait(300);
      const QImage ecran = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
      if (!fenetre.ImpMonde()->isVisible() || !ecran.save(sortie + "/plan-monde-popup.png")) {
        std::cerr << "pop-up du plan absent" << std::endl;
        ++Echecs;
      }
      fenetre.ImpMonde()->close();
      if (THistoForm* h = w->AfficheHistoriqueMonde(m)) {
        h->setAttribute(Qt::WA_DeleteOnClose, false);
        h->resize(640, 480);
        Garde(*h, sortie, "plan-historique");
        delete h;
      } else {
        std::cerr << "historique du monde " << m << " vide" << std::endl;
        ++Echecs;
      }
      if (THistoForm* h = w->AfficheHistoriqueEMonde(m)) {
        h->setAttribute(Qt::WA_DeleteOnClose, false);
        h->resize(640, 300);
        Garde(*h, sortie, "plan-historique-express");
        delete h;
      }
      // The history's charts: the worlds of the players player 1 knows.
      fenetre.CmdStatistiques();
      if (TStatsForm* stats = fenetre.Statistiques()) {
        stats->Choisit(orb::shMondes);
        stats->resize(960, 600);
        Garde(*stats, sortie, "statistiques");
      } else {
        std::cerr << "fenêtre des statistiques absente" << std::endl;
        ++Echecs;
      }
    } else {
      std::cerr << "partie de démonstration non ouverte" << std::endl;
      ++Echecs;
    }
  }

  TEnvoiSplashForm splash;
  splash.SetText("Envoi des ordres...");
  Garde(splash, sortie, "envoi-attente");

  // The extract pasted, then the first owner the file does not know.
  auto histo0202 = orb::OuvrePartie((donnees + "/histo/HIS0202.orx").toStdString());
  TExtraitCRDialog extrait;
  extrait.Message = [](const QString&) {};
  extrait.Prepare(*histo0202);
  QFile photo(donnees + "/extrait/photo.txt");
  if (photo.open(QIODevice::ReadOnly)) extrait.Memo->setPlainText(QString::fromLatin1(photo.readAll()));
  Garde(extrait, sortie, "extrait-cr");
  extrait.OKBtn->click();
  Garde(extrait, sortie, "extrait-cr-joueur-inconnu");

  return Echecs == 0 ? 0 : 1;
}
