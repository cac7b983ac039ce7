// Opens each secondary window on a real display and keeps its picture:
// captures_fenetres DATA_DIR OUT_DIR. Exit 1 when a window is not in the
// state its picture is meant to show, or a picture is missing or blank.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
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
#include "model/orbutils.h"
#include "model/ouvrepartie.h"
#include "orbwin.h"
#include "ordresform.h"
#include "planform.h"
#include "winplan.h"
#include "relations.h"
#include "simulateurs.h"
#include "statistiques.h"

namespace {

// Counts each failed expectation and each bad picture; a nonzero count makes main exit with 1.
int Echecs = 0;

// The state a picture is about to show; a failure is counted, never skipped.
bool Attendu(bool vrai, const std::string& quoi) {
  if (!vrai) {
    std::cerr << "état inattendu : " << quoi << std::endl;
    ++Echecs;
  }
  // Returns the condition so the caller can skip work that depends on it.
  return vrai;
}

// A picture with at least two colours, written as PNG.
void Garde(QWidget& w, const QString& dossier, const QString& nom) {
  w.show();
  (void)QTest::qWaitForWindowExposed(&w, 3000);
  // The exposure wait is capped at 3 seconds and its result ignored; the extra 150 ms gives
  // pending paint events time to run before the grab.
  QTest::qWait(150);
  const QImage image = w.grab().toImage();
  // Every third pixel in both directions is compared with the top-left one; a single difference is
  // enough for the picture to count as not blank.
  bool varie = false;
  for (int y = 0; y < image.height() && !varie; y += 3)
    for (int x = 0; x < image.width() && !varie; x += 3) varie = image.pixel(x, y) != image.pixel(0, 0);
  const QString chemin = dossier + "/" + nom + ".png";
  // A null image, a single-colour one or a failed save each add one failure.
  if (image.isNull() || !varie || !image.save(chemin)) {
    std::cerr << "image manquante ou vide : " << chemin.toStdString() << std::endl;
    ++Echecs;
  }
  w.hide();
}

}  // namespace

int main(int argc, char** argv) {
  // QApplication is built before the argument count is checked because it removes the options it
  // handles from argc and argv; a usage error returns 2, apart from failures.
  QApplication app(argc, argv);
  if (argc != 3) {
    std::cerr << "usage : captures_fenetres DONNEES SORTIE" << std::endl;
    return 2;
  }
  const QString donnees = argv[1], sortie = argv[2];
  // mkpath creates the output folder together with its parent folders.
  QDir().mkpath(sortie);
  auto data = orb::OuvrePartie((donnees + "/flottes/FLO0105.ORX").toStdString());
  const QFont police("DejaVu Sans Mono", 10);

  TSimuForm simu;
  simu.Edit(orb::TSimuCombat::chATT)->setText("10");
  simu.show();
  // Tir works from the 10 typed into the chATT field; the attack capacity field must then read
  // CapaciteAttaque(10).
  simu.Tir();
  Attendu(simu.EditCAtt()->text() == QString::number(orb::CapaciteAttaque(10)), "capacité d'attaque du simulateur");
  Garde(simu, sortie, "simulateur-combat");

  TSimuPopForm pop([] { return 7; });
  pop.SetParams(20, 4, 30);
  // The memo must split into exactly 11 pieces on newlines.
  Attendu(pop.Memo()->toPlainText().split('\n').size() == 11, "dix tours simulés");
  Garde(pop, sortie, "simulateur-population");

  TFlottesForm flottes;
  flottes.Neutres()->setChecked(true);
  flottes.Alien()->setChecked(true);
  // Both filters are on when the data is assigned; the grid needs at least one row.
  flottes.AssignData(data.get());
  Attendu(flottes.Grille()->rowCount() > 0, "flottes listées");
  Garde(flottes, sortie, "liste-flottes");

  TRelationsForm relations;
  relations.SetData(*data);
  // The first player is selected so the picture shows a current item; a null current item fails.
  relations.Liste()->setCurrentItem(relations.Liste()->topLevelItem(0));
  Attendu(relations.Liste()->topLevelItemCount() > 1 && relations.Liste()->currentItem(), "joueurs listés, le premier choisi");
  Garde(relations, sortie, "relations");

  orb::TEditionRelations edition(*data);
  TDetailsJouForm details;
  details.Init(&edition, 2);
  Attendu(details.Classes()->currentRow() >= 0, "classe du joueur 2 choisie");
  Garde(details, sortie, "details-joueur");

  THistoForm histo(1, {"Tour 1 : Monde 1 découvert", "Tour 3 : 3 industries", "Tour 5 : 12 habitants"}, police);
  // Delete-on-close is turned off because these windows live on the stack or are deleted
  // explicitly below.
  histo.setAttribute(Qt::WA_DeleteOnClose, false);
  Attendu(histo.toPlainText().contains("Tour 3 : 3 industries"), "historique écrit");
  Garde(histo, sortie, "historique");

  TImpMondeForm imp;
  imp.UpdateFont(police);
  imp.NoMonde = 1;
  imp.SetData(data.get());
  imp.SetCRMonde({"M_1 (Alpha) : P=12(50) I=3", "\"Monde protégé\"", "### Rien à signaler"});
  imp.SetOrdresMonde({"M_1 C 3", "ordre inconnu"});
  imp.SetFormSize(QPoint(300, 300));
  // The pop-up must hold the three report lines and both orders, including the unknown one.
  Attendu(imp.Contenu().Compte.size() == 3 && imp.Contenu().Ordres.size() == 2, "monde et ordres dans le pop-up");
  Garde(imp, sortie, "monde-popup");

  TCRForm cr;
  cr.UpdateFont(police);
  // The report window gets its own data from a second opening of the same game file.
  cr.SetData(orb::OuvrePartie((donnees + "/flottes/FLO0105.ORX").toStdString()));
  cr.resize(640, 480);
  Attendu(!cr.Vue()->toPlainText().isEmpty(), "compte rendu de simulation écrit");
  Garde(cr, sortie, "cr-simulation");

  // The order check's results tab of the main window, on a player's file.
  {
    // The game file is copied into a temporary folder, and the settings file named for TOrbWin
    // lies in that folder as well.
    QTemporaryDir dossier;
    const QString partie = dossier.filePath("RAP0110.ORX");
    QFile::copy(donnees + "/rapport/RAP0110.ORX", partie);
    TOrbWin fenetre(dossier.filePath("ORBUTIL.INI").toStdString(), nullptr, true);
    fenetre.resize(1100, 760);
    // Verification runs only if the file opened; its results tree must be the current tab and hold
    // at least one item.
    if (Attendu(fenetre.OuvreFichier(partie), "partie ouverte : " + partie.toStdString())) {
      fenetre.CmdVerification();
      const QTreeWidget* liste = fenetre.ListeVerif();
      Attendu(liste && fenetre.Onglets()->currentWidget() == liste && liste->topLevelItemCount() > 0,
              "onglet de vérification montré, rempli");
      Garde(fenetre, sortie, "verification-ordres");
    }
  }

  // The demo game's map: a world clicked shows the shared pop-up over the
  // main window, with the editor's orders for that world; then its history.
  {
    QTemporaryDir dossier;
    // ORB_DEMO is a macro naming the demo folder; every DEMO01*.ORX file is copied so that the
    // game and its other turns open from the temporary folder.
    for (const QString& n : QDir(ORB_DEMO).entryList({"DEMO01*.ORX"}))
      QFile::copy(QString(ORB_DEMO) + "/" + n, dossier.filePath(n));
    TOrbWin fenetre(dossier.filePath("ORBUTIL.INI").toStdString(), nullptr, true);
    fenetre.resize(1200, 860);
    fenetre.show();
    (void)QTest::qWaitForWindowExposed(&fenetre, 3000);
    // The map is used only after the history load and the placement have finished, waiting at most
    // 10 seconds.
    if (fenetre.OuvreFichier(dossier.filePath("DEMO0110.ORX")) &&
        QTest::qWaitFor([&] { return !fenetre.HistoireEnCours() && !fenetre.PlacementEnCours(); }, 10000)) {
      TPlanForm* plan = fenetre.Plan();
      const orb::TOrbDataPlan& d = *plan->Data();
      int m = 0;
      // Picks the first world listed this turn, placed on the map (nonzero X) and having orders in
      // the editor; if none is found the run ends with 1 before the remaining pictures.
      for (int i = 1; i <= d.NbMonde() && !m; ++i)
        if (d.TourSurListing[static_cast<size_t>(i)] == d.Tour() && d.M(i).X && fenetre.Ordres()->AMonde(i)) m = i;
      TWinPlan* w = plan->WinPlan();
      if (!Attendu(m != 0, "un monde du tour avec des ordres")) return 1;
      fenetre.Ordres()->TrouveMonde(m, true);
      QTextCursor curseur = fenetre.Ordres()->Editeur()->textCursor();
      curseur.movePosition(QTextCursor::EndOfBlock);
      // Two more lines, an order for the world and one for an unknown fleet, go at the end of the
      // world's block so that the pop-up shows at least two orders.
      curseur.insertText(QString("\nM_%1 C 2 VI\nF_999 X ?").arg(m));
      w->ChercheMonde(m);
      const orb::TVuePlan& v = w->Vue();
      // The click point is the world's centre in map coordinates shifted by the view's minimum,
      // giving a position inside the plan widget.
      const QPoint point(static_cast<int>(v.Centre(v.GetX(d, m)) - v.Xmin),
                         static_cast<int>(v.Centre(v.GetY(d, m)) - v.Ymin));
      QTest::mouseClick(w, Qt::LeftButton, {}, point);
      (void)QTest::qWaitFor([&] { return fenetre.ImpMonde() && fenetre.ImpMonde()->isVisible(); }, 5000);
      Attendu(fenetre.ImpMonde() && fenetre.ImpMonde()->Contenu().Ordres.size() >= 2, "ordres du monde dans le pop-up");
      // The whole primary screen is grabbed because the pop-up is a separate window lying over the
      // main window.
      const QImage ecran = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
      if (!fenetre.ImpMonde()->isVisible() || !ecran.save(sortie + "/plan-monde-popup.png")) {
        std::cerr << "pop-up du plan absent" << std::endl;
        ++Echecs;
      }
      fenetre.ImpMonde()->close();
      // Each history window comes back as a pointer, null when the world has no history, and is
      // deleted here once captured.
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
      } else {
        Attendu(false, "historique express du monde " + std::to_string(m));
      }
      // The history's charts: the worlds of the players player 1 knows.
      fenetre.CmdStatistiques();
      // The statistics window may not open; a null pointer counts as a failure.
      if (TStatsForm* stats = fenetre.Statistiques()) {
        stats->Choisit(orb::shMondes);
        stats->resize(960, 600);
        Garde(*stats, sortie, "statistiques");
      } else {
        Attendu(false, "fenêtre des statistiques ouverte");
      }
    } else {
      std::cerr << "partie de démonstration non ouverte" << std::endl;
      ++Echecs;
    }
  }

  TEnvoiSplashForm splash;
  splash.SetText("Envoi des ordres...");
  Attendu(splash.Texte() == "Envoi des ordres...", "texte de l'attente");
  Garde(splash, sortie, "envoi-attente");

  // The extract pasted, then the first owner the file does not know.
  auto histo0202 = orb::OuvrePartie((donnees + "/histo/HIS0202.orx").toStdString());
  TExtraitCRDialog extrait;
  // Messages from the dialog are dropped by a no-op handler.
  extrait.Message = [](const QString&) {};
  extrait.Prepare(*histo0202);
  QFile photo(donnees + "/extrait/photo.txt");
  if (!Attendu(photo.open(QIODevice::ReadOnly), "extrait lisible")) return 1;
  // The extract file is read as Latin-1 text.
  extrait.Memo->setPlainText(QString::fromLatin1(photo.readAll()));
  Garde(extrait, sortie, "extrait-cr");
  // Pressing OK must switch the dialog to the player-number card with the unknown owner's name
  // filled in.
  extrait.OKBtn->click();
  Attendu(extrait.Cartes->currentWidget() == extrait.CardNumJou && !extrait.NomJoueurInconnuEdit->text().isEmpty(),
          "joueur inconnu demandé");
  Garde(extrait, sortie, "extrait-cr-joueur-inconnu");

  return Echecs == 0 ? 0 : 1;
}
