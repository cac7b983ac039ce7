/*
 * The main window opens an ORX or ORK game and builds its views: the map, the report tab, the
 * order editor, and the status panels that describe the game. Opening reads the whole game into
 * MWData before it tears down the windows of the previous game, then creates the map, starts world
 * placement on a copy, fills the report, creates the editor and starts history loading. Menu
 * actions are created by object name in CreeMenus and are later found again through Action(),
 * which enables or disables them as the game changes. Asynchronous work, such as placement and
 * password-store reads, captures FGeneration and drops its result when another game has been
 * opened since. Window layout, fonts, recent files and per-game settings are written to the
 * configuration file on close.
 */
#include "orbwin.h"
#include "fenetres.h"
#include <QTreeWidget>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <iostream>

#include "aide.h"
#include "app/chargehisto.h"
#include "app/fusion.h"
#include "chargeurhisto.h"
#include "dialogues.h"
#include "envoi.h"
#include "extraitcr.h"
#include "flottes.h"
#include "simulateurs.h"
#include "impression.h"
#include "model/encodage.h"
#include "model/fichiers.h"
#include "model/orbdata.h"
#include "model/orberreur.h"
#include "model/orbutils.h"
#include "model/ouvrepartie.h"
#include "app/saisieordres.h"
#include "app/squeletteordres.h"
#include "ordresform.h"
#include "placemondesform.h"
#include "planform.h"
#include "winplan.h"
#include "report/compterendu.h"
#include "vuecr.h"

using namespace orb;

namespace {

// What the map window makes possible, from the main menu.
constexpr const char* ActionsPlan[] = {"ActImprimerPlan",        "ActPleinEcran",           "ActChercherMonde",
                                       "ActChercherFlotte",      "ActChercherTresor",       "ActChercherMondeOrdres",
                                       "ActChercherFlotteOrdres", "ActChercherTresorOrdres"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The read result goes to *ok, but the UTF-8 conversion and line split run even when the read
// failed, so callers must test *ok before trusting the lines.
QStringList LignesFichier(const std::string& chemin, bool* ok) {
  std::string octets;
  *ok = LitFichier(chemin, octets);
  QStringList lignes;
  for (const std::string& l : DecoupeLignes(TexteFichierVersUtf8(octets))) lignes << Q(l);
  return lignes;
}

// Rounds half away from zero before narrowing: 2.5 gives 3 and -2.5 gives -3.
int Arrondi(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// The loader, layout, status bar and dialogs are built before CreeMenus, so the connects to named
// actions that follow it find their QAction. The configuration is read last, and the split area
// stays hidden until a game is opened.
TOrbWin::TOrbWin(std::string cheminConfig, std::unique_ptr<TCoffreSecrets> coffre, bool sansAttente)
    : FCheminConfig(std::move(cheminConfig)), FCoffre(std::move(coffre)), FSansAttente(sansAttente) {
  InitRessources();
  setWindowTitle("Orbutil");
  FChargeur = new TChargeurHisto(this);
  // Each progress report sets both the range and the value, since the loader sends the done count
  // and the total together.
  connect(FChargeur, &TChargeurHisto::Progression, this, [this](int fait, int total) {
    FProgres->setRange(0, total);
    FProgres->setValue(fait);
  });
  connect(FChargeur, &TChargeurHisto::Fini, this, &TOrbWin::HistoFinie);
  FImpMonde = new TImpMondeForm(this);
  // Find follows the focus between the report view and the history windows.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* maintenant) {
    auto* v = qobject_cast<TVueCR*>(maintenant);
    // Only a report view of an open game counts: the main report view or a history window. Any
    // other TVueCR gaining focus leaves the search target unchanged.
    if (!v || !MWData || (v != FVueCR && !qobject_cast<THistoForm*>(v))) return;
    FVueRecherche = v;
    Action("ActChercher")->setEnabled(true);
    if (FPlan) Action("ActChercherMonde")->setEnabled(true);
  });

  // Client area: the map on the left, the report tabs over the orders on the right.
  FSplitV = new QSplitter(Qt::Horizontal);
  PanelPlan = new QWidget;
  PanelPlan->setObjectName("PanelPlan");
  FLabelPlan = new QLabel;
  FLabelPlan->setAlignment(Qt::AlignCenter);
  FLabelPlan->setWordWrap(true);
  auto* lp = new QVBoxLayout(PanelPlan);
  lp->addWidget(FLabelPlan);
  PanelDroite = new QSplitter(Qt::Vertical);
  PageControlCR = new QTabWidget;
  PageControlCR->setTabPosition(QTabWidget::South);
  PanelOrdres = new QWidget;
  PanelOrdres->setObjectName("PanelOrdres");
  PanelDroite->addWidget(PageControlCR);
  PanelDroite->addWidget(PanelOrdres);
  FSplitV->addWidget(PanelPlan);
  FSplitV->addWidget(PanelDroite);
  setCentralWidget(FSplitV);
  connect(FSplitV, &QSplitter::splitterMoved, this, [this] {
    // Stores the map's share of the width as a percent clamped to 1..99. For example, a 300-pixel
    // map in a 1000-pixel splitter gives 30. AppliqueRatios reads it back on each resize, and a
    // zero width is skipped to avoid dividing by zero.
    if (FSplitV->width() > 0)
      FConfig.PlanLargeurRatio = std::clamp(Arrondi(PanelPlan->width() * 100.0 / FSplitV->width()), 1, 99);
  });
  connect(PanelDroite, &QSplitter::splitterMoved, this, [this] {
    // Stores the report tabs' share of the right column's height in the same way, clamped to
    // 1..99.
    if (PanelDroite->height() > 0)
      FConfig.CRHauteurRatio = std::clamp(Arrondi(PageControlCR->height() * 100.0 / PanelDroite->height()), 1, 99);
  });

  // Minimum widths of the five status panels, in FStatut order: game name, player, turn, DEP, and
  // the order editor's status. OuvreFichier and CreeOrdres fill them by these indexes.
  const int largeurs[5] = {100, 150, 50, 50, 100};
  for (int i = 0; i < 5; ++i) {
    FStatut[i] = new QLabel;
    FStatut[i]->setMinimumWidth(largeurs[i]);
    statusBar()->addWidget(FStatut[i]);
  }
  FProgres = new QProgressBar;
  FProgres->setMaximumWidth(160);
  // With turns loading, the bar reads, for example, "Historique 3/12". It stays hidden until
  // LanceHisto has turns to fetch.
  FProgres->setFormat("Historique %v/%m");
  FProgres->hide();
  statusBar()->addPermanentWidget(FProgres);

  FPref = new TPrefForm(FCheminConfig, this);
  FFormMotDePasse = new TModifSMForm(this);
  connect(FPref, &TPrefForm::Aide, this, &TOrbWin::CmdAide);
  connect(FPref, &TPrefForm::Erreur, this, &TOrbWin::Message);
  connect(FFormMotDePasse, &TModifSMForm::Aide, this, &TOrbWin::CmdAide);
  connect(FFormMotDePasse, &TModifSMForm::Refus, this, &TOrbWin::Message);
  FSplash = new TEnvoiSplashForm(this);
  // The population simulator asks for the turn through this callback when it needs it, and gets 0
  // while no game is open.
  FSimuPop = new TSimuPopForm([this] { return MWData ? static_cast<int>(MWData->Tour()) : 0; }, this);
  // The map keeps its own copy of the state: new relations reach it here.
  connect(this, &TOrbWin::RelationsChangees, this, [this] {
    if (FPlan && MWData) FPlan->UpdateData(*MWData);
  });
  connect(FSimuPop, &TSimuPopForm::Aide, this, &TOrbWin::CmdAide);
  CreeMenus();
  // The order editor's commands, enabled while it exists.
  connect(Action("ActSauverOrdres"), &QAction::triggered, this, [this] {
    if (FOrdres && MWData && MWData->NoJou() > 0) FOrdres->SaveOrdres();
  });
  connect(Action("ActAllerMonde"), &QAction::triggered, this, [this] {
    if (FOrdres) FOrdres->ChercheMondeCourant(false);
  });

  // The configuration: recent files, window, layout, font, mail and proxy.
  {
    const TFichierConfig ini(FCheminConfig);
    // The filter passed to Charge tests, for each recorded path, whether TrouveFichier still finds
    // the file.
    FileHistory.Charge(ini, [](const std::string& f) { return !TrouveFichier(f).empty(); });
    FConfig = LitConfigGenerale(ini);
  }
  MenuRecents();
  setGeometry(FConfig.Orbutil.Gauche, FConfig.Orbutil.Haut, FConfig.Orbutil.Largeur, FConfig.Orbutil.Hauteur);
  if (EstEtatMax(FConfig.Orbutil.Etat)) setWindowState(Qt::WindowMaximized);
  MemoFont = QFont(Q(FConfig.FonteNom), FConfig.FonteTaille);
  // The TypeWriter hint asks for a fixed-pitch fallback when the saved family is not installed.
  MemoFont.setStyleHint(QFont::TypeWriter);
  UpdateFont();

  setAcceptDrops(true);
  // The client area is shown only once OuvreFichier has a game; until then the window shows only
  // its menus and status bar.
  FSplitV->hide();
}

// Stops the history loader before anything else, then removes the temporary files and deletes the
// windows that have no parent: report windows, a floating fleet list and the simulation maps. Each
// is tested first, since it may already be null.
TOrbWin::~TOrbWin() {
  FChargeur->Arrete();
  for (const QString& f : TempoFicList) QFile::remove(f);
  for (const auto& f : FFenetresCR)
    if (f) delete f.data();
  // A fleet list left floating on top has no parent.
  if (FFlottes && FFlottes->isWindow()) delete FFlottes.data();
  for (const auto& p : FPlansSimul)
    if (p) delete p.data();
}

// The object name is what Action() searches for later. Without a command the action is disabled,
// and callers that wire it themselves enable it again.
QAction* TOrbWin::Ajoute(QMenu* menu, const QString& nom, const QString& texte, const QKeySequence& touche,
                         void (TOrbWin::*cmd)()) {
  QAction* a = menu->addAction(texte);
  a->setObjectName(nom);
  if (!touche.isEmpty()) a->setShortcut(touche);
  if (cmd)
    connect(a, &QAction::triggered, this, cmd);
  else
    // Its command comes with a later part of the program.
    a->setEnabled(false);
  return a;
}

// Searches the window's children by object name and gives null for a name no Ajoute call used.
// Callers dereference the result directly, so names must match those in CreeMenus.
QAction* TOrbWin::Action(const QString& nom) const { return findChild<QAction*>(nom); }

void TOrbWin::CreeMenus() {
  QMenu* fichier = menuBar()->addMenu("&Fichier");
  Ajoute(fichier, "ActOuvrir", "&Ouvrir...", QKeySequence("Ctrl+O"), &TOrbWin::CmdOuvrir);
  Ajoute(fichier, "ActSauverOrdres", "&Sauver les ordres", QKeySequence("Ctrl+S"));
  fichier->addSeparator();
  Ajoute(fichier, "ActConfigImprimante", "Configuration imprimante...", {}, &TOrbWin::CmdConfigImprimante);
  Ajoute(fichier, "ActImprimerPlan", "&Imprimer le plan...", {}, &TOrbWin::CmdImprimerPlan)->setEnabled(false);
  Ajoute(fichier, "ActImprimerCR", "Imprimer le compte-rendu", {}, &TOrbWin::CmdImprimerCR)->setEnabled(false);
  fichier->addSeparator();
  Ajoute(fichier, "ActVerif", "&Vérification des ordres", QKeySequence("F9"), &TOrbWin::CmdVerification)
      ->setEnabled(false);
  Ajoute(fichier, "ActSimul", "Simulation d'eval", QKeySequence("F8"), &TOrbWin::CmdSimulation)->setEnabled(false);
  Ajoute(fichier, "ActSimulInter", "Simulation d'eval intermédiaire", {}, &TOrbWin::CmdSimulationIntermediaire)
      ->setEnabled(false);
  Ajoute(fichier, "ActEnvoyer", "Envoyer les ordres", {}, &TOrbWin::CmdEnvoyer)->setEnabled(false);
  Ajoute(fichier, "ActCopier", "Copier les ordres dans le presse papier", {}, &TOrbWin::CmdCopier)->setEnabled(false);
  Ajoute(fichier, "ActRecuperer", "Récupérer le nouveau tour", {}, &TOrbWin::CmdRecuperer)->setEnabled(false);
  fichier->addSeparator();
  Ajoute(fichier, "ActImporter", "&Importer des photo de mondes...", QKeySequence("F10"), &TOrbWin::CmdImporter)
      ->setEnabled(false);
  Ajoute(fichier, "ActFusion", "Fusion de ORX", {}, &TOrbWin::CmdFusion);
  Ajoute(fichier, "ActCRDyn", "CR généré dynamiquement", {}, &TOrbWin::CmdCRDynamique)->setEnabled(false);
  Ajoute(fichier, "ActExporter", "Exporter…", {}, &TOrbWin::CmdExporter)->setEnabled(false);
  fichier->addSeparator();
  // Quitting goes through close(), so closeEvent can still refuse while the order editor keeps
  // unsaved orders.
  Ajoute(fichier, "ActQuitter", "&Quitter", QKeySequence("Alt+X"), nullptr);
  Action("ActQuitter")->setEnabled(true);
  connect(Action("ActQuitter"), &QAction::triggered, this, &QWidget::close);
  FSeparateurRecents = fichier->addSeparator();
  // Max hidden slots are made once, and MenuRecents fills and shows the first ones. The slot
  // checks the list size again when triggered, in case the list is shorter than when it was
  // filled.
  for (int i = 0; i < TFichiersRecents::Max; ++i) {
    QAction* a = fichier->addAction(QString());
    a->setObjectName(QString("ActRecent%1").arg(i + 1));
    a->setVisible(false);
    connect(a, &QAction::triggered, this, [this, i] {
      if (i < static_cast<int>(FileHistory.Liste().size()))
        OuvreFichier(Q(FileHistory.Liste()[static_cast<size_t>(i)]));
    });
    FActionsRecents << a;
  }

  QMenu* chercher = menuBar()->addMenu("C&hercher");
  Ajoute(chercher, "ActChercher", "&Chercher", QKeySequence("Ctrl+F"), &TOrbWin::CmdChercher)->setEnabled(false);
  Ajoute(chercher, "ActRemplacer", "&Remplacer", QKeySequence("Ctrl+R"));
  Ajoute(chercher, "ActSuivant", "&Occurrence suivante", QKeySequence("F3"), &TOrbWin::CmdOccurrenceSuivante)
      ->setEnabled(false);
  chercher->addSeparator();
  // The main menu's searches go to the orders too.
  auto recherche = [&](const char* nom, const QString& texte, const QKeySequence& touche, void (TPlanForm::*f)(bool)) {
    QAction* a = Ajoute(chercher, nom, texte, touche, nullptr);
    // Each search action calls the map's member with true and does nothing while no map exists.
    connect(a, &QAction::triggered, this, [this, f] {
      if (FPlan) (FPlan->*f)(true);
    });
    return a;
  };
  recherche("ActChercherMonde", "Chercher Monde", QKeySequence("Ctrl+M"), &TPlanForm::ChercherMonde);
  recherche("ActChercherFlotte", "Chercher une flotte", QKeySequence("Ctrl+L"), &TPlanForm::ChercherFlotte);
  recherche("ActChercherTresor", "Chercher un trésor", QKeySequence("Ctrl+T"), &TPlanForm::ChercherTresor);
  Ajoute(chercher, "ActAllerMonde", "Aller sur le monde courant", QKeySequence("Ctrl+G"));
  // The hidden variants reach the same map members as the visible entries, with the same argument
  // true.
  recherche("ActChercherMondeOrdres", "Chercher Monde et Ordres", QKeySequence("Shift+Ctrl+M"), &TPlanForm::ChercherMonde)
      ->setVisible(false);
  recherche("ActChercherFlotteOrdres", "Chercher une flotte et ses ordres", QKeySequence("Shift+Ctrl+L"),
            &TPlanForm::ChercherFlotte)
      ->setVisible(false);
  recherche("ActChercherTresorOrdres", "Chercher un trésor et ses ordres", QKeySequence("Shift+Ctrl+T"),
            &TPlanForm::ChercherTresor)
      ->setVisible(false);

  QMenu* configurer = menuBar()->addMenu("&Configurer");
  Ajoute(configurer, "ActNiveauDEP", "Niveau de &DEPlacement...", {}, &TOrbWin::CmdNiveauDEP)->setEnabled(false);
  Ajoute(configurer, "ActPolice", "&Police de caractères...", {}, &TOrbWin::CmdPolice);
  Ajoute(configurer, "ActPreferences", "Préférences...", {}, &TOrbWin::CmdPreferences);
  Ajoute(configurer, "ActRelations", "Relations avec les autres joueurs", {}, &TOrbWin::CmdRelations)
      ->setEnabled(false);
  Ajoute(configurer, "ActReseau", "Configuration Réseau...", {}, &TOrbWin::CmdReseau);
  Ajoute(configurer, "ActMotDePasse", "Configuration Serveur de Mail (Mot de passe)", {}, &TOrbWin::CmdMotDePasse)
      ->setEnabled(false);

  QMenu* fenetre = menuBar()->addMenu("F&enêtre");
  Ajoute(fenetre, "ActListeFlottes", "Liste des flottes", {}, &TOrbWin::CmdListeFlottes)->setEnabled(false);
  Ajoute(fenetre, "ActStatistiques", "Statistiques", {}, &TOrbWin::CmdStatistiques)->setEnabled(false);
  Ajoute(fenetre, "ActPleinEcran", "Plan plein écran", QKeySequence("F11"), &TOrbWin::CmdPleinEcran)->setEnabled(false);

  QMenu* aide = menuBar()->addMenu("&Aide");
  Ajoute(aide, "ActSimCombat", "Simulation de combat...", {}, &TOrbWin::CmdSimCombat);
  Ajoute(aide, "ActSimPop", "Simulation d'évolution de la population...", {}, &TOrbWin::CmdSimPop);
  aide->addSeparator();
  // Help entries pass their topic number to CmdAide and are always enabled, since they need no
  // open game.
  auto sujet = [&](const char* nom, const QString& texte, const QKeySequence& touche, int n) {
    QAction* a = Ajoute(aide, nom, texte, touche, nullptr);
    a->setEnabled(true);
    connect(a, &QAction::triggered, this, [this, n] { CmdAide(n); });
  };
  sujet("ActAide", "&Aide", QKeySequence("F1"), 0);
  sujet("ActListeOrdres", "&Liste des ordres", QKeySequence("F4"), 1000);
  sujet("ActSequence", "Séquence d'exécution des ordres", {}, 1001);
  sujet("ActPointsClasse", "Points par classe", {}, 1012);
  sujet("ActPointsTresors", "Points des trésors", {}, 1011);
  aide->addSeparator();
  Ajoute(aide, "ActTestVersions", "Test versions plus récentes", {}, &TOrbWin::CmdTestVersions);
  Ajoute(aide, "ActAPropos", "À &propos...", {}, &TOrbWin::CmdAPropos);
}

// Every message is kept in FMessages. In unattended mode it goes to standard error instead of a
// modal box, so nothing waits for a click.
void TOrbWin::Message(const QString& texte) {
  FMessages << texte;
  if (FSansAttente) {
    std::cerr << "orbutil : " << texte.toStdString() << std::endl;
    return;
  }
  QMessageBox::information(this, "Orbutil", texte);
}

// Each shown entry gets its 1-based index as accelerator and a path shortened by RaccourciChemin,
// with a test that accepts text no wider than 200 pixels in the menu font. Slots beyond the list
// are hidden, and so is the separator when the list is empty.
void TOrbWin::MenuRecents() {
  const auto& liste = FileHistory.Liste();
  FSeparateurRecents->setVisible(!liste.empty());
  const QFontMetrics fm(menuBar()->font());
  for (int i = 0; i < FActionsRecents.size(); ++i) {
    QAction* a = FActionsRecents[i];
    if (i < static_cast<int>(liste.size())) {
      const std::string court = RaccourciChemin(liste[static_cast<size_t>(i)], [&](const std::string& s) {
        return fm.horizontalAdvance(Q(s)) <= 200;
      });
      a->setText(QString("&%1 %2").arg(i + 1).arg(Q(court)));
      a->setVisible(true);
    } else {
      a->setVisible(false);
    }
  }
}

// The list is written to the configuration at once. A write error is shown, and the menu is
// refreshed either way.
void TOrbWin::AjouteRecent(const QString& chemin) {
  FileHistory.Ajoute(chemin.toStdString());
  try {
    TFichierConfig ini(FCheminConfig);
    FileHistory.Ecrit(ini);
    ini.Sauve();
  } catch (const EOrbErreur& e) {
    Message(e.what());
  }
  MenuRecents();
}

void TOrbWin::FermeFenetresPartie() {
  // Stopped first so that HistoFinie cannot adopt turns into the game being replaced.
  FChargeur->Arrete();
  // Waits for a placement still running on its copy; its result is dropped.
  delete FPlacementForm.data();
  if (FPlan) {
    FPlan->close();
    delete FPlan;
    FPlan = nullptr;
  }
  FLabelPlan->show();
  // The map's menu entries go off with the map and come back in CreePlan.
  for (const char* nom : ActionsPlan)
    Action(nom)->setEnabled(false);
  FProgres->hide();
  if (FVueCR) {
    PageControlCR->removeTab(PageControlCR->indexOf(FVueCR));
    delete FVueCR;
    FVueCR = nullptr;
  }
  if (FFlottes) {
    PageControlCR->removeTab(PageControlCR->indexOf(FFlottes));
    delete FFlottes.data();
  }
  // The check and simulated-report tabs are removed from the tab widget before deletion. Either
  // pointer may be null when that tab was never opened.
  for (QWidget* w : {static_cast<QWidget*>(FVerif.data()), static_cast<QWidget*>(FCRSimul.data())})
    if (w) {
      PageControlCR->removeTab(PageControlCR->indexOf(w));
      delete w;
    }
  FLignesVerif.clear();
  for (const auto& p : FPlansSimul)
    if (p) delete p.data();
  FPlansSimul.clear();
  for (const char* nom : {"ActVerif", "ActSimul", "ActSimulInter"}) Action(nom)->setEnabled(false);
  // The tab indexes are reset, so the next opening records its report page anew through the PageCR
  // < 0 test.
  PageCR = PageSimulEval = PageFlottes = PageVerifOrdres = -1;
  if (FCherche) FCherche->hide();
  delete FOrdres.data();
  Action("ActSauverOrdres")->setEnabled(false);
  Action("ActAllerMonde")->setEnabled(false);
}

bool TOrbWin::OuvreFichier(const QString& cheminDonne) {
  const QFileInfo info(cheminDonne);
  const QString ext = info.suffix().toUpper();
  // The test is on the upper-cased suffix, so "partie.orx" and "PARTIE.ORX" are both accepted.
  if (ext != "ORX" && ext != "ORK") {
    Message("Type de fichier inconnu");
    return false;
  }
  // TrouveFichier gives the path actually found, and an empty string when there is none.
  const std::string trouve = TrouveFichier(info.absoluteFilePath().toStdString());
  if (trouve.empty()) {
    Message(QString("Le fichier %1 n'existe pas").arg(cheminDonne));
    return false;
  }
  // The new game is read whole before anything of the open one is let go.
  std::unique_ptr<TOrbData> d;
  try {
    d = OuvrePartie(trouve);
  } catch (const EOrbErreur& e) {
    Message(Q(e.what()));
    return false;
  }

  // Unsaved orders the player chooses to keep keep the open game too.
  if (FOrdres && !FOrdres->FermetureAcceptee()) return false;
  FermeFenetresPartie();
  MWData = std::move(d);
  // Each opening increments FGeneration. Placement and password-store callbacks started for an
  // earlier game compare it and drop their result.
  ++FGeneration;
  const QString chemin = info.absoluteFilePath();
  RepFic = info.absolutePath() + "/";
  Password.clear();
  FReglages = {};
  // A player number of 0 or less means no per-game settings and no password are read. The
  // password, relations and fetch commands stay disabled.
  const bool joueur = MWData->NoJou() > 0;
  {
    const TFichierConfig ini(FCheminConfig);
    if (joueur) {
      FReglages = LitReglagesPartie(ini, *MWData);
      MotDePasseOuverture(ini);
    }
  }
  Action("ActMotDePasse")->setEnabled(joueur);
  Action("ActRelations")->setEnabled(joueur);
  Action("ActRecuperer")->setEnabled(joueur);
  for (const char* nom : {"ActEnvoyer", "ActCopier", "ActListeFlottes", "ActImporter", "ActExporter", "ActStatistiques"})
    Action(nom)->setEnabled(true);

  NomFichierAVD = chemin;
  FStatut[0]->setText(QString("Partie %1").arg(Q(MWData->NomPartie())));
  // The player panel shows the pseudo in quotes followed by the number, for example "Nom":3.
  FStatut[1]->setText(joueur ? QString("\"%1\":%2").arg(Q(MWData->GetPseudo(MWData->NoJou()))).arg(MWData->NoJou())
                             : QString());
  FStatut[2]->setText(QString("Tour %1").arg(MWData->Tour()));
  FStatut[3]->setText(joueur ? QString("DEP=%1").arg(MWData->EvalDEP) : QString());
  FStatut[4]->clear();

  // The report the referee sent when it lies beside the file, else one made from the state.
  QStringList lignes;
  const std::string listing = TrouveFichier(MWData->GetNomListing());
  bool lu = false;
  if (!listing.empty()) lignes = LignesFichier(listing, &lu);
  // !lu covers both a missing listing and a failed read. In either case the report is generated
  // from the state and split on newlines.
  if (!lu) lignes = Q(TexteCompteRendu(*MWData, nullptr, MWData->NoJou())).split('\n');

  // An ORK archive gets a map without report, no order editor, and a hidden orders panel.
  const bool archive = MWData->TypeFicDonnees() == tfd_ORK;
  FLabelPlan->setText(QString("%1\n\n%2").arg(archive ? "Archive de la partie" : "Fichier de données", chemin));
  CreePlan();
  LancePlacement();
  PanelOrdres->setVisible(!archive);

  FVueCR = new TVueCR;
  FVueCR->SetLignes(lignes);
  const int index = PageControlCR->addTab(FVueCR, "Compte-rendu");
  // PageCR keeps the index of the first report tab since the last reset.
  if (PageCR < 0) PageCR = index;
  PageControlCR->setCurrentIndex(index);
  if (!archive) CreeOrdres(lignes);
  // The check and the simulation need the player's orders and his file.
  for (const char* nom : {"ActVerif", "ActSimul", "ActSimulInter"}) Action(nom)->setEnabled(!archive && joueur);

  for (const char* nom : {"ActImprimerCR", "ActCRDyn", "ActChercher", "ActSuivant", "ActNiveauDEP"})
    Action(nom)->setEnabled(true);
  UpdateFont();
  AjouteRecent(chemin);
  setWindowTitle("Orbutil - " + chemin);
  FSplitV->show();
  // Ratios are applied after the splitter is shown, when it has real sizes. History loading starts
  // last, once the map exists to receive it.
  AppliqueRatios();
  PanelPlan->setFocus();
  LanceHisto();
  return true;
}

void TOrbWin::OuvreArgument(const QString& argument) {
  // Used only while no game is open. One leading quote is removed, and a trailing one with it, so
  // "\"partie.orx\"" opens partie.orx.
  if (MWData || argument.isEmpty()) return;
  QString f = argument;
  if (f.startsWith('"')) {
    f.remove(0, 1);
    if (f.endsWith('"')) f.chop(1);
  }
  AppliqueRatios();
  OuvreFichier(f);
}

QString TOrbWin::GetOrdresFileName() const {
  if (!MWData) return {};
  return Q(NomFichierOrdresTour(*MWData));
}

TOrdresForm* TOrbWin::Ordres() const { return FOrdres.data(); }

void TOrbWin::CreeOrdres(const QStringList& lignesCR) {
  // The layout is made once and kept across games, while each editor is a new child of
  // PanelOrdres.
  if (!PanelOrdres->layout()) {
    auto* l = new QVBoxLayout(PanelOrdres);
    l->setContentsMargins(0, 0, 0, 0);
  }
  // Each editor gets the preferences read fresh from the configuration and the orders file name
  // for the current turn.
  FOrdres = new TOrdresForm(MWData.get(), lignesCR, LitPreferences(TFichierConfig(FCheminConfig)),
                            GetOrdresFileName(), PanelOrdres);
  PanelOrdres->layout()->addWidget(FOrdres);
  connect(FOrdres, &TOrdresForm::StatutOrdres, FStatut[4], &QLabel::setText);
  connect(FOrdres, &TOrdresForm::Message, this, &TOrbWin::Message);
  connect(FOrdres, &TOrdresForm::Activation, this, [this](bool active) {
    if (active) Action("ActAllerMonde")->setEnabled(true);
  });
  // The report's side of showing a world; the map's comes with the map.
  connect(FOrdres, &TOrdresForm::MontreMonde, this, &TOrbWin::TrouveMondeSurCR);
  Action("ActSauverOrdres")->setEnabled(true);
  FOrdres->UpdateFont(MemoFont);
  FOrdres->show();
  // Also called at the end of CreePlan. Whichever of the map and the editor exists second makes
  // the connections, because the call returns early while either one is missing.
  RelieOrdresEtPlan();
}

void TOrbWin::RelieOrdresEtPlan() {
  if (!FOrdres || !FPlan) return;
  TPlanForm* plan = FPlan;
  auto montre = [plan](int m) {
    // World numbers below 1 are ignored.
    if (m >= 1) plan->WinPlan()->ChercheMonde(m);
  };
  connect(FOrdres, &TOrdresForm::CentreMonde, plan, montre);
  connect(FOrdres, &TOrdresForm::MontreMonde, plan, montre);
  connect(FOrdres, &TOrdresForm::CheminComplete, plan, [plan](const QVector<int>& mondes) {
    TChemin chemin;
    for (int m : mondes) chemin.Add(m);
    plan->DessineChemin(chemin);
  });
  // The connections use the editor as context and so end with it. The closures stored in the map
  // stay, so they test the QPointer: once the editor is gone, LignesOrdres sees no lines and
  // EditeurAMonde answers false.
  QPointer<TOrdresForm> ordres = FOrdres;
  connect(plan, &TPlanForm::OrdresDemandes, ordres, [ordres](int m) { ordres->TrouveMonde(m, true); });
  connect(plan, &TPlanForm::MondeTrouve, ordres, [ordres](int m, bool trouveOrdres) {
    if (trouveOrdres) ordres->TrouveMonde(m, true);
  });
  // The pop-up and the context menu read the editor's text as it stands, saved or not.
  auto lignes = [ordres] {
    std::vector<std::string> l;
    if (ordres)
      for (const QString& s : ordres->Lignes()) l.push_back(s.toStdString());
    return l;
  };
  plan->WinPlan()->LignesOrdres = [lignes](int m) { return LignesOrdresMonde(lignes(), m); };
  plan->EditeurAMonde = [ordres](int m) { return ordres && ordres->AMonde(m); };
}

void TOrbWin::PrepareCarte(TPlanForm* plan) {
  plan->WinPlan()->SetImpMonde(FImpMonde);
  plan->WinPlan()->SetPoliceTexte(MemoFont);
}

// Gives the last focused report view, or the main one when that view was destroyed or never set.
TVueCR* TOrbWin::VueRecherche() const { return FVueRecherche ? FVueRecherche.data() : FVueCR; }

void TOrbWin::UpdateFont() {
  // The report views and the panels take the report font; menus and status
  // bar keep the desktop's.
  PageControlCR->setFont(MemoFont);
  PanelOrdres->setFont(MemoFont);
  if (FOrdres) FOrdres->UpdateFont(MemoFont);
  if (FVueCR) FVueCR->setFont(MemoFont);
  for (const auto& f : FFenetresCR)
    if (f) f->Vue()->setFont(MemoFont);
  FImpMonde->UpdateFont(MemoFont);
  if (FPlan) FPlan->WinPlan()->SetPoliceTexte(MemoFont);
  for (const auto& p : FPlansSimul)
    if (p) p->WinPlan()->SetPoliceTexte(MemoFont);
}

bool TOrbWin::HistoireEnCours() const { return FChargeur->EnCours(); }

// Valid panels are 0..4; any other index gives an empty string.
QString TOrbWin::Statut(int panneau) const { return panneau >= 0 && panneau < 5 ? FStatut[panneau]->text() : QString(); }

void TOrbWin::LanceHisto() {
  std::vector<TTourHisto> tours = ToursHistoAbsents(*MWData);
  // With no missing turns, the adoption path still runs with empty lists. The map, the statistics
  // and HistoireChargee then follow the same order as after a real load.
  if (tours.empty()) {
    AdopteHistoLue({}, {});
    return;
  }
  FProgres->setRange(0, static_cast<int>(tours.size()));
  FProgres->setValue(0);
  FProgres->show();
  FChargeur->Lance(std::move(tours));
}

void TOrbWin::HistoFinie() { AdopteHistoLue(FChargeur->PrendTours(), FChargeur->PrendErreurs()); }

void TOrbWin::AdopteHistoLue(std::vector<TTourHisto> tours, std::vector<std::string> erreurs) {
  FProgres->hide();
  AdopteHisto(*MWData, std::move(tours));
  // A damaged earlier turn is only a gap in the history: said, never in the way.
  if (!erreurs.empty())
    statusBar()->showMessage(QString("Historique incomplet : %1").arg(Q(erreurs.front())), 15000);
  if (FPlan) FPlan->AdopteHisto(*MWData);
  MetAJourStatistiques();
  emit HistoireChargee();
}

TPlaceMondesForm* TOrbWin::PlacementForm() const { return FPlacementForm.data(); }

bool TOrbWin::PlacementEnCours() const { return FPlacementForm && FPlacementForm->EnCours(); }

void TOrbWin::CreePlan() {
  const bool archive = MWData->TypeFicDonnees() == tfd_ORK;
  // The map gets the report side only for a data file. The world size and display mode come from
  // the general configuration.
  FPlan = new TPlanForm(*MWData, archive ? PlanSansCR : PlanAvecCR, FCheminConfig, FConfig.PlanTailleMonde,
                        AffichageDepuisConfig(FConfig.PlanAffichage), FSansAttente);
  if (!archive) {
    TVuePlan& v = FPlan->WinPlan()->Vue();
    const TOrbDataPlan& d = *FPlan->Data();
    v.SetXOff(d, FReglages.Xoff);
    v.SetYOff(d, FReglages.Yoff);
    // Both steps of the comma expression run only for a valid world number in 1..NbMonde: the view
    // centres on MDep, then MondeCherche is reset to 0.
    if (d.MDep() >= 1 && d.MDep() <= d.NbMonde()) v.ChercheMonde(d, d.MDep()), v.MondeCherche = 0;
  }
  FLabelPlan->hide();
  PrepareCarte(FPlan);
  // Asking a world's orders shows it in the report even without an editor.
  connect(FPlan, &TPlanForm::OrdresDemandes, this, &TOrbWin::TrouveMondeSurCR);
  PanelPlan->layout()->addWidget(FPlan);
  // The map's offsets go into FReglages, and EcritConfiguration writes them for player files.
  connect(FPlan, &TPlanForm::OffsetsChanges, this, [this](int x, int y) {
    FReglages.Xoff = x;
    FReglages.Yoff = y;
  });
  connect(FPlan, &TPlanForm::PlanSauve, this, &TOrbWin::PlanSauve);
  connect(FPlan, &TPlanForm::PleinEcranChange, this, &TOrbWin::DockePlan);
  for (const char* nom : ActionsPlan)
    Action(nom)->setEnabled(true);
  FPlan->show();
  RelieOrdresEtPlan();
}

void TOrbWin::LancePlacement() {
  // Skipped once the state is marked placed. CmdImporter clears the mark so that imported worlds
  // are placed.
  if (MWData->PlacementFait) return;
  auto* form = new TPlaceMondesForm(this, FSansAttente);
  FPlacementForm = form;
  // The placement works on a full copy, so the open game stays usable meanwhile. The shared
  // coordinates object is filled by the worker and adopted only by the completion callback.
  auto copie = std::make_unique<TOrbData>();
  MWData->AssignTo(*copie);
  auto coordonnees = std::make_shared<TCoordonneesPlan>(FCoordonnees);
  const quint64 generation = FGeneration;
  form->Lance(
      std::move(copie),
      [coordonnees, form](TOrbData& d) { PlaceNouveauxMondes(d, *coordonnees, form); },
      [this, coordonnees, generation](std::unique_ptr<TOrbData> place) {
        // Dropped when another game was opened since the launch, or when no game is open.
        // Otherwise the placed positions are copied into MWData, the map is refreshed and
        // PlacementFini is emitted.
        if (generation != FGeneration || !MWData) return;
        CopieCoordonnees(*place, *MWData);
        MWData->PlacementFait = true;
        FCoordonnees = *coordonnees;
        if (FPlan) FPlan->UpdateData(*MWData);
        emit PlacementFini();
      });
  // Nothing to place: the window never showed and is not kept.
  connect(form, &TPlaceMondesForm::Termine, form, [form] {
    if (!form->isVisible()) form->deleteLater();
  });
}

void TOrbWin::PlanSauve() {
  if (!FPlan || !MWData) return;
  // The saved copy becomes the open game's positions, remembered for the next openings.
  const TOrbData& d = *FPlan->Data();
  CopieCoordonnees(d, *MWData);
  MWData->MDepSup = d.MDepSup;
  try {
    // A failed write is shown, but the positions already copied into the open game are kept.
    SauveCoordonneesPlan(*MWData, FCoordonnees);
  } catch (const EOrbErreur& e) {
    Message(Q(e.what()));
  }
}

// Going full screen detaches the map into its own top-level window. Coming back clears the Window
// flag before the layout takes it again, which re-parents it into PanelPlan.
void TOrbWin::DockePlan(bool plein) {
  if (!FPlan) return;
  if (plein) {
    FPlan->setParent(nullptr);
    FPlan->setWindowFlag(Qt::Window, true);
    FPlan->showMaximized();
  } else {
    FPlan->setWindowFlag(Qt::Window, false);
    PanelPlan->layout()->addWidget(FPlan);
    FPlan->showNormal();
    FPlan->show();
  }
  FPlan->setFocus();
}

void TOrbWin::CmdPleinEcran() {
  if (FPlan) FPlan->FullScreen();
}

void TOrbWin::CmdImprimerPlan() {
  if (!FPlan) {
    Message("Il faut d'abord ouvrir le plan");
    return;
  }
  // Printing needs a radar level of at least 1.
  if (FPlan->Data()->GetRadar() == 0) {
    Message("Vous devez avoir un niveau en radar\rau moins égal à 1 pour imprimer le plan");
    return;
  }
  // The printer is created on first use and shared with page setup and report printing, so choices
  // made in one dialog carry over within the session.
  if (!FImprimante) FImprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dlg(FImprimante.get(), this);
  if (dlg.exec() != QDialog::Accepted) return;
  const QString m = FPlan->WinPlan()->ImprimerPlan(*FImprimante);
  if (!m.isEmpty()) Message(m);
}

void TOrbWin::AppliqueRatios() {
  if (!MWData) return;
  const int l = FSplitV->width();
  // For example, a 1200-pixel splitter at ratio 30 gives the map 360 pixels and the right side
  // 840. std::max keeps the remainder from going negative.
  const int plan = Arrondi(l * FConfig.PlanLargeurRatio / 100.0);
  FSplitV->setSizes({plan, std::max(0, l - plan)});
  const int h = PanelDroite->height();
  const int cr = Arrondi(h * FConfig.CRHauteurRatio / 100.0);
  PanelDroite->setSizes({cr, std::max(0, h - cr)});
}

void TOrbWin::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  AppliqueRatios();
}

void TOrbWin::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TOrbWin::dropEvent(QDropEvent* e) {
  const QList<QUrl> urls = e->mimeData()->urls();
  if (urls.isEmpty()) return;
  e->acceptProposedAction();
  // Only the first dropped URL is used.
  const QString f = urls.first().toLocalFile();
  const QString ext = QFileInfo(f).suffix().toUpper();
  if (ext != "AVD" && ext != "ORX" && ext != "ORK") {
    Message("Mauvais type de fichier");
    return;
  }
  OuvreFichier(f);
}

void TOrbWin::closeEvent(QCloseEvent* e) {
  if (FOrdres && !FOrdres->FermetureAcceptee()) {
    e->ignore();
    return;
  }
  // The configuration is written only when the close is accepted.
  EcritConfiguration();
  e->accept();
}

void TOrbWin::EcritConfiguration() {
  try {
    TFichierConfig ini(FCheminConfig);
    if (MWData) EcritReglagesPartieFermeture(ini, *MWData);
    const bool max = isMaximized();
    // Geometry is taken only when not maximized, so the normal size survives; the maximized flag
    // is passed separately to EcritConfigFermeture.
    if (!max) {
      FConfig.Orbutil.Gauche = x();
      FConfig.Orbutil.Haut = y();
      FConfig.Orbutil.Hauteur = height();
      FConfig.Orbutil.Largeur = width();
    }
    FConfig.FonteNom = MemoFont.family().toStdString();
    FConfig.FonteTaille = MemoFont.pointSize();
    // Map settings are saved only while a map exists, and the per-game map settings only for a
    // player file.
    if (FPlan) {
      FConfig.PlanTailleMonde = FPlan->WinPlan()->Vue().TailleMonde();
      FConfig.PlanAffichage = NomAffichageConfig(FPlan->WinPlan()->Affichage());
      if (MWData && MWData->NoJou() > 0)
        EcritReglagesPlan(ini, *MWData, FPlan->GetMDepSup().toStdString(), FReglages);
    }
    EcritConfigFermeture(ini, FConfig, max, FPlan != nullptr);
    FileHistory.Ecrit(ini);
    ini.Sauve();
  } catch (const EOrbErreur& e) {
    Message(Q(e.what()));
  }
}

void TOrbWin::MotDePasseOuverture(const TFichierConfig& ini) {
  const std::string cle = CleMotDePasse(*MWData);
  const std::string enClair = ini.LitTexte(SectionMotDePasse, cle);
  // A password found in clear is used at once and handed to the store, with a request to remove it
  // from the file.
  if (!enClair.empty()) {
    // Found in clear: it moves to the secret store and leaves the file.
    Password = Q(enClair);
    EnregistreCoffre(cle, Password, true);
    return;
  }
  if (!FCoffre) return;
  QPointer<TOrbWin> moi(this);
  const quint64 generation = FGeneration;
  // The store answers later. The answer is dropped when the window is gone or another game was
  // opened, and an unavailable store is reported through CoffreIndisponible.
  FCoffre->Lit(Q(CleCoffreMotDePasse(*MWData)), [moi, generation](TReponseCoffre r, const QString& v) {
    if (!moi || moi->FGeneration != generation) return;
    if (r == TReponseCoffre::Trouve)
      moi->Password = v;
    else if (r == TReponseCoffre::Indisponible)
      moi->CoffreIndisponible();
  });
}

void TOrbWin::EnregistreCoffre(const std::string& cle, const QString& valeur, bool retireDuFichier) {
  if (!FCoffre) return;
  QPointer<TOrbWin> moi(this);
  // The store key comes from the open game, while cle names the entry to remove from the
  // configuration file. The QPointer makes the callback do nothing once the window is deleted.
  FCoffre->Ecrit(Q(CleCoffreMotDePasse(*MWData)), valeur, [moi, cle, retireDuFichier](bool ok) {
    if (!moi) return;
    if (!ok) {
      // Left where it was: without a store, removing it would lose it.
      moi->CoffreIndisponible();
      return;
    }
    if (!retireDuFichier) return;
    try {
      TFichierConfig ini(moi->FCheminConfig);
      ini.Supprime(SectionMotDePasse, cle);
      ini.Sauve();
    } catch (const EOrbErreur& e) {
      moi->Message(Q(e.what()));
    }
  });
}

void TOrbWin::CoffreIndisponible() {
  // Only the first call shows the message; later failures stay silent.
  if (FCoffreSignale) return;
  FCoffreSignale = true;
  Message("Le coffre à mots de passe du bureau n'est pas disponible : "
          "le mot de passe ne sera gardé que le temps de cette session.");
}

void TOrbWin::SetMotDePasse(const QString& m) {
  // Refused for a file with no player number. The new password is stored but never removed from
  // the file, since retireDuFichier is false.
  if (!MWData || MWData->NoJou() <= 0) return;
  Password = m;
  EnregistreCoffre(CleMotDePasse(*MWData), m, false);
}

void TOrbWin::CmdOuvrir() {
  QFileDialog dlg(this, "Ouvrir");
  dlg.setNameFilters({"Fichier de données Orbutil (.ORX) (*.ORX *.orx)", "Ancien fichier de données (.AVD) (*.AVD *.avd)",
                      "Archives de parties (.ORK) (*.ORK *.ork)"});
  dlg.setDefaultSuffix("ORX");
  dlg.setFileMode(QFileDialog::ExistingFile);
  QStringList histo;
  // The dialog's history list is the recent-file list, most recent first as FileHistory keeps it.
  for (const std::string& f : FileHistory.Liste()) histo << Q(f);
  dlg.setHistory(histo);
  if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) OuvreFichier(dlg.selectedFiles().first());
}

void TOrbWin::CmdConfigImprimante() {
  if (!FImprimante) FImprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPageSetupDialog dlg(FImprimante.get(), this);
  dlg.exec();
}

void TOrbWin::CmdImprimerCR() {
  if (!MWData) return;
  const std::string nom = MWData->GetNomListing();
  const std::string trouve = TrouveFichier(nom);
  bool lu = false;
  // Prints the referee's listing only, never a generated report. A missing or unreadable listing
  // stops before the print dialog.
  const QStringList lignes = trouve.empty() ? QStringList() : LignesFichier(trouve, &lu);
  if (!lu) {
    Message("Impossible d'ouvrir le fichier " + Q(nom));
    return;
  }
  if (!FImprimante) FImprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dlg(FImprimante.get(), this);
  if (dlg.exec() != QDialog::Accepted) return;
  // A result of 0 from ImprimeLignes is taken as failure.
  if (ImprimeLignes(*FImprimante, lignes) == 0) Message("Impossible d'imprimer le compte-rendu");
}

void TOrbWin::CmdImporter() {
  if (!MWData) return;
  // Created once and kept: each run starts from an empty memo.
  auto* dlg = findChild<TExtraitCRDialog*>();
  if (!dlg) {
    dlg = new TExtraitCRDialog(this);
    dlg->Message = [this](const QString& texte) { Message(texte); };
  }
  if (!dlg->Run(*MWData)) return;
  std::unique_ptr<TOrbData> d = dlg->PrendResultat();
  if (!d) return;
  // Copied into the open state: the order editor and the lists hold it.
  d->AssignTo(*MWData);
  // Marked unplaced so that LancePlacement places the imported worlds. It works on a copy, so the
  // steps after it act on the open state while placement runs.
  MWData->PlacementFait = false;
  LancePlacement();
  MWData->RempliTablesSup();
  if (FPlan) FPlan->UpdateData(*MWData);
  // The report is regenerated only when no listing file exists: a report sent by the referee stays
  // shown.
  if (FVueCR && TrouveFichier(MWData->GetNomListing()).empty())
    FVueCR->SetLignes(Q(TexteCompteRendu(*MWData, nullptr, MWData->NoJou())).split('\n'));
  try {
    MWData->SauveEnORX(MWData->NoJou());
  } catch (const EOrbErreur& e) {
    // The import stays in the open game; the file keeps its last saved state.
    Message(Q(e.what()));
    return;
  }
  QString texte = "Import de CR effectué";
  // The success message lists the dialog's non-fatal errors after it, one per line.
  if (!dlg->Erreurs().empty()) {
    texte += "\r\n\r\nErreurs :\r\n";
    QStringList erreurs;
    for (const auto& e : dlg->Erreurs()) erreurs << Q(e);
    texte += erreurs.join("\r\n");
  }
  Message(texte);
}

void TOrbWin::CmdFusion() {
  if (!MWData) {
    Message("Ouvrez votre fichier ORX avant");
    return;
  }
  try {
    // FusionORX returns the path of the merged file; its errors arrive as EOrbErreur.
    const std::string chemin = FusionORX(*MWData);
    Message("Fusion terminée. Le fichier résultant se trouve dans\n" + Q(chemin));
  } catch (const EOrbErreur& e) {
    Message(Q(e.what()));
  }
}

void TOrbWin::CmdCRDynamique() {
  if (!MWData) return;
  // AVD files are refused. Each call opens a new window kept in FFenetresCR, which the destructor
  // deletes when it still exists.
  if (MWData->TypeFicDonnees() == tfd_AVD) {
    Message("Vous devez utiliser un fichier .ORX pour\naccéder à cette fonctionalité");
    return;
  }
  auto* f = new TFenetreCR("CR de la simulation d'Eval", Q(TexteCompteRendu(*MWData, nullptr, MWData->NoJou())),
                           MemoFont);
  FFenetresCR << f;
  f->show();
}

void TOrbWin::SetRecherche(const QString& texte, QTextDocument::FindFlags options) {
  FDernierTexte = texte;
  FDernieresOptions = options;
}

void TOrbWin::CmdChercher() {
  TVueCR* vue = VueRecherche();
  if (!vue) return;
  // The find dialog is made once. Each Suivant stores the text and options, so
  // CmdOccurrenceSuivante can repeat the last search in whichever view then has the search.
  if (!FCherche) {
    FCherche = new TChercheDialog(this);
    connect(FCherche, &TChercheDialog::Suivant, this, [this] {
      SetRecherche(FCherche->Texte(), FCherche->Options());
      if (TVueCR* v = VueRecherche()) v->Cherche(FDernierTexte, FDernieresOptions);
    });
  }
  const QString selection = vue->textCursor().selectedText();
  // A selection in the view preloads the dialog; an empty selection keeps the previous text.
  if (!selection.isEmpty()) FCherche->SetTexte(selection);
  FCherche->show();
  FCherche->raise();
}

void TOrbWin::CmdOccurrenceSuivante() {
  TVueCR* vue = VueRecherche();
  if (vue && !FDernierTexte.isEmpty()) vue->Cherche(FDernierTexte, FDernieresOptions);
}

void TOrbWin::CmdNiveauDEP() {
  // Skipped when FMap.LongX is not positive.
  if (!MWData || MWData->FMap.LongX <= 0) return;
  bool ok = false;
  const QString r = QInputDialog::getText(this, "Saisie de votre futur niveau de DEP",
                                          "Saisissez ici le niveau en DEP que vous \naurez à la fin du tour",
                                          QLineEdit::Normal, QString::number(MWData->EvalDEP), &ok);
  if (ok) AppliqueNiveauDEP(r);
}

void TOrbWin::AppliqueNiveauDEP(const QString& reponse) {
  int32_t v = 0;
  // Ignored when the trimmed text is not an integer or equals the current value. For example, " 12
  // " with EvalDEP at 10 stores 12, writes it and updates the panel.
  if (!MWData || !ConvertitEntier(Trim(reponse.toStdString()), v) || v == MWData->EvalDEP) return;
  MWData->EvalDEP = v;
  try {
    TFichierConfig ini(FCheminConfig);
    EcritDEP(ini, *MWData);
    ini.Sauve();
  } catch (const EOrbErreur& e) {
    Message(Q(e.what()));
  }
  FStatut[3]->setText(QString("DEP = %1").arg(v));
}

void TOrbWin::CmdPolice() {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, MemoFont, this, "Police de caractères");
  if (!ok) return;
  MemoFont = f;
  UpdateFont();
}

void TOrbWin::CmdPreferences() {
  // New preferences reach the editor only when one is open; a later editor reads them from the
  // configuration in CreeOrdres.
  if (FPref->exec() == QDialog::Accepted && FOrdres) FOrdres->SetPreferences(FPref->Preferences());
}

void TOrbWin::CmdReseau() {
  TReseauConfigForm dlg(this);
  connect(&dlg, &TReseauConfigForm::Aide, this, &TOrbWin::CmdAide);
  dlg.SetValeurs(FConfig.UseProxy, Q(FConfig.ProxyName), FConfig.ProxyPort);
  dlg.SetAdresses(Q(FConfig.ServeurOrdres), Q(FConfig.AdresseVersion));
  if (dlg.exec() != QDialog::Accepted) return;
  // The network settings are kept only in FConfig here, and EcritConfiguration passes them to
  // EcritConfigFermeture at close.
  FConfig.ServeurOrdres = dlg.ServeurOrdres().toStdString();
  FConfig.AdresseVersion = dlg.AdresseVersion().toStdString();
  FConfig.UseProxy = dlg.UseProxy();
  FConfig.ProxyName = dlg.ProxyName().toStdString();
  FConfig.ProxyPort = dlg.ProxyPort();
}

void TOrbWin::CmdMotDePasse() {
  if (!MWData || MWData->NoJou() <= 0) return;
  FFormMotDePasse->SetMotDePasse(Password);
  if (FFormMotDePasse->exec() == QDialog::Accepted) SetMotDePasse(FFormMotDePasse->MotDePasse());
}

void TOrbWin::CmdAide(int sujet) {
  // The help window is created on first request and reused afterwards.
  if (!FAide) FAide = new TAide(this);
  FAide->Montre(sujet);
}

void TOrbWin::CmdAPropos() {
  TAPropos dlg(this);
  connect(&dlg, &TAPropos::TestVersions, this, &TOrbWin::CmdTestVersions);
  dlg.exec();
}
