// The main window's commands for the secondary windows, the simulators and
// the ways orders leave the program.
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QTabWidget>

#include "app/envoiordres.h"
#include "app/recuperetour.h"
#include "dialogues.h"
#include "envoi.h"
#include "flottes.h"
#include "model/fichiers.h"
#include "model/orberreur.h"
#include "orbwin.h"
#include "ordresform.h"
#include "pressepapier.h"
#include "relations.h"
#include "simulateurs.h"
#include "statistiques.h"
#include "winplan.h"
#include "planform.h"

using namespace orb;

namespace {

// Converts the core's strings for display, reading their bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The three preference fields that shape orders leaving the program, in the order TOptionsEnvoi
// declares its members; sending and copying both read the preferences again from the configuration
// file on each call.
TOptionsEnvoi OptionsEnvoi(const TPreferences& p) { return {p.EnleveComment, p.RetourLigne, p.TailleLigne}; }

}  // namespace

// *trouvees is cleared first, so every early return reports that no orders were found; with no
// game open nothing is looked up.
std::vector<std::string> TOrbWin::LignesOrdres(bool* trouvees) const {
  *trouvees = false;
  if (!MWData) return {};
  // The editor's text, saved or not, is what leaves; the file only without it.
  if (FOrdres) {
    std::vector<std::string> lignes;
    for (const QString& l : FOrdres->Lignes()) lignes.push_back(l.toStdString());
    *trouvees = true;
    return lignes;
  }
  std::string octets;
  // An empty path from TrouveFichier and a failed read both end as an empty list with *trouvees
  // still false; only readable bytes are split into order lines.
  const std::string chemin = TrouveFichier(GetOrdresFileName().toStdString());
  if (chemin.empty() || !LitFichier(chemin, octets)) return {};
  *trouvees = true;
  return LignesFichierOrdres(octets);
}

// The QPointer turns null once the list has been deleted after its Ferme signal, so callers get
// null rather than a dangling pointer.
TFlottesForm* TOrbWin::FlottesForm() const { return FFlottes.data(); }

// The combat simulator is made on first use and kept as a child of the window; later calls reuse
// the same dialog, and exec blocks until it closes.
void TOrbWin::CmdSimCombat() {
  if (!FSimu) {
    FSimu = new TSimuForm(this);
    connect(FSimu, &TSimuForm::Aide, this, &TOrbWin::CmdAide);
  }
  FSimu->exec();
}

// Unlike the combat simulator, this dialog is never created here: FSimuPop must already exist when
// the command runs.
void TOrbWin::CmdSimPop() { FSimuPop->exec(); }

// The fleet list is built once; each call gives it the current game, then either raises it when it
// floats pinned on top or shows it as a tab of the report area.
void TOrbWin::CmdListeFlottes() {
  if (!MWData) return;
  if (!FFlottes) {
    FFlottes = new TFlottesForm;
    FFlottes->SetCle(Cle);
    connect(FFlottes, &TFlottesForm::Message, this, &TOrbWin::Message);
    // The tab is removed and deletion scheduled; the QPointer then turns null, so the next call
    // builds a fresh list.
    connect(FFlottes, &TFlottesForm::Ferme, this, [this] {
      PageControlCR->removeTab(PageControlCR->indexOf(FFlottes));
      FFlottes->deleteLater();
      PageFlottes = -1;
    });
    // Redocking forgets the tab index and calls the command again, which adds the list back as a
    // tab.
    connect(FFlottes, &TFlottesForm::Redocke, this, [this] {
      PageFlottes = -1;
      CmdListeFlottes();
    });
  }
  FFlottes->AssignData(MWData.get());
  // A floating list with "always visible" checked stays floating; otherwise addTab below reparents
  // it into the tab widget.
  if (FFlottes->isWindow() && FFlottes->ActionToujoursVisible()->isChecked()) {
    FFlottes->raise();
    return;
  }
  // indexOf keeps a repeated command from adding a second tab for the same widget.
  if (PageControlCR->indexOf(FFlottes) < 0) PageFlottes = PageControlCR->addTab(FFlottes, "Liste des flottes");
  PageControlCR->setCurrentWidget(FFlottes);
  FFlottes->show();
}

// When NoJou() is 0 or less the command does nothing.
void TOrbWin::CmdRelations() {
  if (!MWData || MWData->NoJou() <= 0) return;
  TRelationsForm dlg(this);
  connect(&dlg, &TRelationsForm::Aide, this, &TOrbWin::CmdAide);
  dlg.SetData(*MWData);
  // Only an accepted dialog writes its choices into the game.
  if (dlg.exec() != QDialog::Accepted) return;
  dlg.Valide(*MWData);
  // A failed save to the configuration is shown, but the game keeps the new relations and the
  // tables below are still rebuilt.
  try {
    TFichierConfig ini(FCheminConfig);
    EcritRelations(ini, *MWData);
    ini.Sauve();
  } catch (const EOrbErreur& e) {
    Message(Q(e.what()));
  }
  // The derived tables are rebuilt before the fleet list refills and before the map is told, so
  // both read the new relations.
  MWData->RempliTablesSup();
  if (FFlottes) FFlottes->Remplit();
  emit RelationsChangees();
}

void TOrbWin::CmdEnvoyer() {
  if (!MWData) return;
  // An empty password opens the password prompt but does not stop the send; the confirmation is
  // asked either way.
  if (Password.isEmpty()) {
    Message(MsgMotDePasseVide);
    CmdMotDePasse();
  }
  // When Question is set it answers instead of a message box, so tests can confirm without a
  // dialog.
  const bool oui = Question ? Question(TitreConfirmeEnvoi, MsgConfirmeEnvoi)
                            : QMessageBox::question(this, TitreConfirmeEnvoi, MsgConfirmeEnvoi,
                                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  if (!oui) return;
  bool trouvees = false;
  const std::vector<std::string> lignes = LignesOrdres(&trouvees);
  if (!trouvees) {
    Message(MsgOrdresNonOuverts);
    return;
  }
  std::optional<std::string> refus;
  try {
    // Reading the preferences and checking the address sit inside the try, so their EOrbErreur is
    // shown as a refusal, just as a server refusal is.
    TPreferences prefs = LitPreferences(TFichierConfig(FCheminConfig));
    AdresseOrdres(FConfig.ServeurOrdres, MWData->NoJou());  // a bad address is said before waiting
    FSplash->Montre(MsgEnvoiEnCours);
    refus = orbnet::EnvoieOrdres(FConfig.ServeurOrdres, lignes, *MWData, OptionsEnvoi(prefs), Password,
                                 OptionsReseau);
  } catch (const EOrbErreur& e) {
    refus = e.what();
  }
  // Reached after success and after a caught EOrbErreur alike; refus stays empty when the send
  // went through.
  FSplash->Cache();
  if (refus) Message(Q(*refus));
}

void TOrbWin::CmdRecuperer() {
  if (!MWData || MWData->NoJou() <= 0) return;
  // Unlike sending, retrieving stops when the password is still empty after the prompt.
  if (Password.isEmpty()) {
    Message(MsgMotDePasseVide);
    CmdMotDePasse();
    if (Password.isEmpty()) return;
  }
  std::optional<TTourRecupere> r;
  QString erreur;
  try {
    AdresseApi(FConfig.ServeurOrdres, "");  // a bad address is said before waiting
    FSplash->Montre(MsgRecuperationEnCours);
    r = orbnet::RecupereTour(FConfig.ServeurOrdres, *MWData, Password, OptionsReseau);
  } catch (const EOrbErreur& e) {
    erreur = Q(e.what());
  }
  FSplash->Cache();
  // r stays empty when an EOrbErreur was caught, and erreur then holds its text.
  if (!r) {
    Message(erreur);
    return;
  }
  // A turn already held is reported by its number and nothing is opened.
  if (!r->Nouveau) {
    Message(Q(MessagePasDeNouveauTour(r->Tour)));
    return;
  }
  // r->Donnees is handed to OuvreFichier as the path to open; a file that cannot be opened shows
  // its own message and leaves the open game as it was.
  OuvreFichier(Q(r->Donnees));
}

void TOrbWin::CmdCopier() {
  if (!MWData) return;
  bool trouvees = false;
  // The same order lines as sending, shaped by the same preferences; the message shows whatever
  // CopieOrdres returns.
  const std::vector<std::string> lignes = LignesOrdres(&trouvees);
  if (!trouvees) {
    Message(MsgOrdresNonOuverts);
    return;
  }
  const TPreferences prefs = LitPreferences(TFichierConfig(FCheminConfig));
  Message(Q(orbnet::CopieOrdres(lignes, *MWData, OptionsEnvoi(prefs))));
}

void TOrbWin::CmdTestVersions() {
  // An empty address is reported before any network work or wait cursor.
  if (FConfig.AdresseVersion.empty()) {
    Message("L'adresse du fichier des versions n'est pas renseignée (menu Configurer, Configuration Réseau)");
    return;
  }
  std::optional<QNetworkProxy> proxy;
  if (FConfig.UseProxy)
    proxy = QNetworkProxy(QNetworkProxy::HttpProxy, Q(FConfig.ProxyName), static_cast<quint16>(FConfig.ProxyPort));
  QString texte;
  // The wait cursor is restored after both success and a caught EOrbErreur, before the message box
  // appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    const TVerifVersion v = orbnet::VerifieVersionEnLigne(Q(FConfig.AdresseVersion), proxy, OptionsReseau);
    // "\n\r" pairs become plain newlines before display.
    texte = Q(v.Message).replace("\n\r", "\n");
    // One box: why the verdicts are empty, then the versions.
    if (!v.Determinee) texte = QString(MsgVersionIndeterminee) + "\n\n" + texte;
  } catch (const EOrbErreur& e) {
    texte = Q(e.what());
  }
  QApplication::restoreOverrideCursor();
  Message(texte);
}

TStatsForm* TOrbWin::Statistiques() const { return FStats.data(); }

void TOrbWin::MetAJourStatistiques() {
  // Nothing happens until the charts window exists and a game is open.
  if (!FStats || !MWData) return;
  // The map's colours, changed or not; the configuration's when it is closed.
  TCouleursJoueurs couleurs;
  if (FPlan && FPlan->WinPlan()) {
    couleurs = FPlan->WinPlan()->Couleurs();
  } else {
    try {
      // The colours are looked up under the game's name.
      couleurs.Lit(TFichierConfig(FCheminConfig), MWData->NomPartie());
    } catch (const EOrbErreur&) {
      // An unreadable configuration leaves the default colours.
    }
  }
  FStats->SetData(*MWData, couleurs);
}

// The charts window is made once; each call refreshes it from the current game and brings it to
// the front.
void TOrbWin::CmdStatistiques() {
  if (!MWData) return;
  if (!FStats) {
    FStats = new TStatsForm(this);
    connect(FStats, &TStatsForm::Message, this, &TOrbWin::Message);
  }
  MetAJourStatistiques();
  FStats->show();
  FStats->raise();
}

bool TOrbWin::Exporte(TTableExport table, const QString& chemin) {
  if (!MWData) return false;
  // The format comes only from the name's extension; any other name is reported and nothing is
  // written.
  const auto format = FormatDepuisNom(chemin.toStdString());
  if (!format) {
    Message(QString("Le fichier %1 ne finit ni par .csv ni par .json").arg(chemin));
    return false;
  }
  try {
    // Write errors arrive as EOrbErreur, are shown here and turn into false.
    EcritExport(*MWData, table, *format, chemin.toStdString());
  } catch (const EOrbErreur& e) {
    Message(Q(e.what()));
    return false;
  }
  return true;
}

void TOrbWin::CmdExporter() {
  if (!MWData) return;
  const QStringList tables = {"Mondes", "Flottes", "Joueurs", "Scores de chaque tour"};
  bool ok = false;
  // With editing off the choice is one of the four entries, so indexOf below gives 0 to 3; the
  // cast relies on TTableExport following this order, "Joueurs" at index 2 becoming value 2.
  const QString choix = QInputDialog::getItem(this, "Exporter", "Tableau :", tables, 0, false, &ok);
  if (!ok) return;
  QString filtre;
  QString chemin = QFileDialog::getSaveFileName(this, "Exporter", RepFic, "CSV (*.csv);;JSON (*.json)", &filtre);
  if (chemin.isEmpty()) return;
  // A name with neither extension takes that of the chosen filter: "scores" under the JSON filter
  // becomes "scores.json", and under any other filter ".csv" is added.
  if (!FormatDepuisNom(chemin.toStdString())) chemin += filtre.startsWith("JSON") ? ".json" : ".csv";
  Exporte(static_cast<TTableExport>(tables.indexOf(choix)), chemin);
}
