#pragma once
// The main window: owner of the open game and of the windows that show it.
#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/chargehisto.h"
#include "app/verifordres.h"
#include "app/config.h"
#include "app/exporttable.h"
#include "map/placemondes.h"
#include "coffre.h"
#include "model/orbdata.h"
#include "reseau.h"

class QLabel;
class QPrinter;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QMenu;
class QTreeWidget;
class TCRForm;
class TAide;
class TChargeurHisto;
class TChercheDialog;
class TEnvoiSplashForm;
class TFlottesForm;
class TSimuForm;
class TStatsForm;
class TSimuPopForm;
class TFenetreCR;
class TImpMondeForm;
class TModifSMForm;
class TOrdresForm;
class TPlaceMondesForm;
class TPlanForm;
class TPrefForm;
class TVueCR;

class TOrbWin : public QMainWindow {
  Q_OBJECT
public:
  // `coffre` may be null: the password then lives for the run only, silently.
  // `sansAttente`: messages go to standard error instead of boxes that wait
  // for the user (screenshots, tests).
  TOrbWin(std::string cheminConfig, std::unique_ptr<TCoffreSecrets> coffre, bool sansAttente = false);
  ~TOrbWin() override;

  // Opens a data file or an archive. A file that cannot be opened shows its
  // message and leaves the open game as it was; false then.
  bool OuvreFichier(const QString& chemin);
  // The command line's file, without its surrounding double quotes; nothing
  // when a game is already open.
  void OuvreArgument(const QString& argument);
  // The order file of the coming turn; empty when no file is open.
  QString GetOrdresFileName() const;
  void UpdateFont();
  // What closing writes to the configuration.
  void EcritConfiguration();

  orb::TOrbData* Data() const { return MWData.get(); }
  bool HistoireEnCours() const;
  // The automatic placement of the opened game is still running.
  bool PlacementEnCours() const;
  TPlanForm* Plan() const { return FPlan; }
  TPlaceMondesForm* PlacementForm() const;
  void CmdImprimerPlan();
  void CmdPleinEcran();
  const QStringList& MessagesMontres() const { return FMessages; }
  QString Statut(int panneau) const;
  TVueCR* VueCR() const { return FVueCR; }
  // Scrolls the report view to the world's first line.
  void TrouveMondeSurCR(int monde);
  // The world pop-up every map of the game shares.
  TImpMondeForm* ImpMonde() const { return FImpMonde; }
  TOrdresForm* Ordres() const;
  QTabWidget* Onglets() const { return PageControlCR; }
  QWidget* PanneauOrdres() const { return PanelOrdres; }
  const orb::TFichiersRecents& Recents() const { return FileHistory; }
  QList<QAction*> ActionsRecents() const { return FActionsRecents; }
  QAction* Action(const QString& nom) const;
  const QString& MotDePasse() const { return Password; }
  void SetMotDePasse(const QString& m);
  int PlanWidthRatio() const { return FConfig.PlanLargeurRatio; }
  int CRHeightRatio() const { return FConfig.CRHauteurRatio; }
  const QFont& Police() const { return MemoFont; }
  const orb::TReglagesPartie& Reglages() const { return FReglages; }

  // Menu commands.
  void CmdOuvrir();
  void CmdConfigImprimante();
  void CmdImprimerCR();
  void CmdFusion();
  void CmdImporter();
  void CmdCRDynamique();
  void CmdChercher();
  void CmdOccurrenceSuivante();
  void CmdNiveauDEP();
  // The answer to the displacement-level question: a number other than the
  // current level is kept and remembered for the game; anything else changes nothing.
  void AppliqueNiveauDEP(const QString& reponse);
  void CmdPolice();
  void CmdPreferences();
  void CmdReseau();
  void CmdMotDePasse();
  void CmdAide(int sujet);
  void CmdAPropos();

  // The find dialog's last search, repeated by F3.
  void SetRecherche(const QString& texte, QTextDocument::FindFlags options);
  QList<QPointer<TFenetreCR>> FenetresCR() const { return FFenetresCR; }
  TAide* Aide() const { return FAide; }

  // The secondary windows, the simulators and the ways orders leave.
  // The order lines of the coming turn: the editor's text, or the order
  // file on disk without an editor; false in *trouvees when there is none.
  std::vector<std::string> LignesOrdres(bool* trouvees) const;
  void CmdSimCombat();
  void CmdSimPop();
  void CmdListeFlottes();
  void CmdRelations();
  void CmdEnvoyer();
  void CmdCopier();
  // The new turn from the game server, written beside the open file and opened.
  void CmdRecuperer();
  void CmdTestVersions();
  TSimuForm* SimuForm() const { return FSimu; }
  TSimuPopForm* SimuPopForm() const { return FSimuPop; }
  TFlottesForm* FlottesForm() const;
  TEnvoiSplashForm* EnvoiSplash() const { return FSplash; }
  // The charts of the game's history, kept up to date as it is read.
  void CmdStatistiques();
  TStatsForm* Statistiques() const;
  // "Exporter...": the table chosen, then the file (CSV or JSON by its name).
  void CmdExporter();
  // The table written to `chemin`; false (and the message shown) when it
  // cannot be, or when the name ends neither in .csv nor in .json.
  bool Exporte(orb::TTableExport table, const QString& chemin);

  // The check of the editor's orders and the simulated turn.
  void CmdVerification();
  void CmdSimulation();
  void CmdSimulationIntermediaire();
  QTreeWidget* ListeVerif() const;
  TCRForm* CRSimulation() const;
  QList<QPointer<TPlanForm>> PlansSimulation() const { return FPlansSimul; }
  // Makes row `ligne` of the results current and shows where it leads.
  void SelectionneResultat(int ligne);
  // The context menu of the current row (null when it offers nothing); the caller deletes it.
  QMenu* MenuResultat();
  // An entry of that menu (emModifierOrdre...), applied to the current row.
  void AppliqueEntree(unsigned entree);
  const orb::TConfigGenerale& ConfigGenerale() const { return FConfig; }
  // Trusted authorities and time limit of the requests (tests give their own).
  orbnet::TOptionsReseau OptionsReseau;
  // Yes/no questions; null: a message box.
  std::function<bool(const QString& titre, const QString& texte)> Question;

signals:
  void HistoireChargee();
  void PlacementFini();
  // The relations changed: the map takes a fresh copy of the state and redraws.
  void RelationsChangees();

protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

private:
  void CreeMenus();
  void CreeOrdres(const QStringList& lignesCR);
  QAction* Ajoute(QMenu* menu, const QString& nom, const QString& texte, const QKeySequence& touche = {},
                  void (TOrbWin::*cmd)() = nullptr);
  void Message(const QString& texte);
  void MenuRecents();
  void AjouteRecent(const QString& chemin);
  void FermeFenetresPartie();
  void AppliqueRatios();
  void LanceHisto();
  void CreePlan();
  // Once both exist: the editor's worlds and routes shown on the map, the
  // map's worlds found in the editor.
  void RelieOrdresEtPlan();
  // A map window of the game: the shared pop-up and the report font.
  void PrepareCarte(TPlanForm* plan);
  // Where find looks: the report view or the history window focused last.
  TVueCR* VueRecherche() const;
  void LancePlacement();
  void PlanSauve();
  void DockePlan(bool plein);
  void HistoFinie();
  void AdopteHistoLue(std::vector<orb::TTourHisto> tours, std::vector<std::string> erreurs);
  void MotDePasseOuverture(const orb::TFichierConfig& ini);
  void CoffreIndisponible();
  void EnregistreCoffre(const std::string& cle, const QString& valeur, bool retireDuFichier);

  std::string FCheminConfig;
  std::unique_ptr<TCoffreSecrets> FCoffre;
  bool FSansAttente;

  std::unique_ptr<orb::TOrbData> MWData;
  quint64 FGeneration = 0;
  QString RepFic;
  QString NomFichierAVD;
  orb::TFichiersRecents FileHistory;
  QFont MemoFont;
  orb::TConfigGenerale FConfig;
  QString Password;
  orb::TReglagesPartie FReglages;
  int PageCR = -1, PageVerifOrdres = -1, PageFlottes = -1, PageSimulEval = -1;
  int Cle = 1;
  QStringList TempoFicList;

  QSplitter* FSplitV;
  QWidget* PanelPlan;
  QLabel* FLabelPlan;
  TPlanForm* FPlan = nullptr;
  QPointer<TPlaceMondesForm> FPlacementForm;
  // Remembered positions of the worlds, for the whole run.
  orb::TCoordonneesPlan FCoordonnees;
  QSplitter* PanelDroite;
  QTabWidget* PageControlCR;
  QWidget* PanelOrdres;
  TVueCR* FVueCR = nullptr;
  QPointer<TVueCR> FVueRecherche;
  TImpMondeForm* FImpMonde = nullptr;
  QPointer<TOrdresForm> FOrdres;
  QLabel* FStatut[5];
  QProgressBar* FProgres;
  QAction* FSeparateurRecents = nullptr;
  QList<QAction*> FActionsRecents;
  TChargeurHisto* FChargeur;
  QStringList FMessages;
  bool FCoffreSignale = false;
  std::unique_ptr<QPrinter> FImprimante;
  TPrefForm* FPref;
  TModifSMForm* FFormMotDePasse;
  TAide* FAide = nullptr;
  TChercheDialog* FCherche = nullptr;
  QString FDernierTexte;
  QTextDocument::FindFlags FDernieresOptions;
  QList<QPointer<TFenetreCR>> FFenetresCR;
  TSimuForm* FSimu = nullptr;
  TSimuPopForm* FSimuPop = nullptr;
  QPointer<TFlottesForm> FFlottes;
  QPointer<TStatsForm> FStats;
  void MetAJourStatistiques();
  TEnvoiSplashForm* FSplash = nullptr;
  QPointer<QTreeWidget> FVerif;
  std::vector<orb::TLigneAffichee> FLignesVerif;
  QPointer<TCRForm> FCRSimul;
  QList<QPointer<TPlanForm>> FPlansSimul;
  orb::TSelectionResultat SelectionCourante(int* ligne) const;
  void ModifieResultat();
  void Simule(int etapeStop);
};
