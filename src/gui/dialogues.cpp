/*
 * Builds the preferences, network, mail password and about dialogs. The preferences dialog loads
 * the configuration file each time it is shown, maps it onto check boxes and fields, and writes it
 * back on OK. The network and password dialogs only carry values that their caller sets before
 * showing them and reads back afterwards. Each help button emits Aide with a topic number instead
 * of opening anything itself.
 */
#include "dialogues.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/orberreur.h"
#include "model/orbutils.h"

namespace {

// OK and Annuler go through accept and reject, which are virtual, so the overrides below run. The
// help button has HelpRole and leaves the dialog open.
QDialogButtonBox* Boutons(QDialog* d, const std::function<void()>& aide) {
  auto* b = new QDialogButtonBox;
  b->addButton("OK", QDialogButtonBox::AcceptRole);
  b->addButton("Annuler", QDialogButtonBox::RejectRole);
  auto* a = b->addButton("&Aide", QDialogButtonBox::HelpRole);
  QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
  QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
  QObject::connect(a, &QPushButton::clicked, d, aide);
  return b;
}

// These are the tree's check boxes: each child can be ticked but not selected, and it starts
// unticked.
QTreeWidgetItem* Enfant(QTreeWidgetItem* parent, const QString& texte) {
  auto* i = new QTreeWidgetItem(parent, {texte});
  i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
  i->setCheckState(0, Qt::Unchecked);
  return i;
}

void Coche(QTreeWidgetItem* i, bool oui) { i->setCheckState(0, oui ? Qt::Checked : Qt::Unchecked); }
// A partly checked state reads as not ticked.
bool Coche(const QTreeWidgetItem* i) { return i->checkState(0) == Qt::Checked; }

// The text goes through orb::Trim and orb::ConvertitEntier, and whenever the conversion fails the
// result is 0. An invalid line size or port is therefore kept as 0 and never refused.
int32_t NombreOuZero(const QString& t) {
  int32_t v = 0;
  return orb::ConvertitEntier(orb::Trim(t.toStdString()), v) ? v : 0;
}

}  // namespace

// Builds two tabs: the order options, as a tree of check boxes plus the sending options, and the
// general options. The path is kept so that every showing and every OK use the same file.
TPrefForm::TPrefForm(std::string cheminConfig, QWidget* parent) : QDialog(parent), FChemin(std::move(cheminConfig)) {
  setWindowTitle("Préférences");
  auto* onglets = new QTabWidget;

  auto* pageOrdres = new QWidget;
  FArbre = new QTreeWidget;
  FArbre->setHeaderHidden(true);
  // Only the children carry preferences; the two parents just group them.
  auto* cr = new QTreeWidgetItem(FArbre, {"CR du monde"});
  FMonde = Enfant(cr, "Monde");
  FFlottes = Enfant(cr, "Flottes et trésors");
  FTraces = Enfant(cr, "Traces");
  FRapForce = Enfant(cr, "Rapport de force");
  auto* squelette = new QTreeWidgetItem(FArbre, {"Squelette d'ordres"});
  FDeplFlottes = Enfant(squelette, "Déplacement flottes");
  FConstr = Enfant(squelette, "Constructions");
  FDechCar = Enfant(squelette, "Déchargement des cargaisons");
  FChargeMP = Enfant(squelette, "Chargement de MP");
  FTransFV = Enfant(squelette, "Transferts sur flottes vides");
  FArbre->expandAll();
  auto* envoi = new QGroupBox("Envoi des ordres");
  FEnleveComment = new QCheckBox("Enlever les commentaires");
  FRetourLigne = new QCheckBox("Retour à la ligne au bout de");
  FTailleLigne = new QLineEdit;
  FTailleLigne->setMaximumWidth(60);
  // The line size can be edited only while wrapping is ticked.
  connect(FRetourLigne, &QCheckBox::toggled, FTailleLigne, &QWidget::setEnabled);
  auto* le = new QVBoxLayout(envoi);
  le->addWidget(FEnleveComment);
  auto* ligne = new QHBoxLayout;
  ligne->addWidget(FRetourLigne);
  ligne->addWidget(FTailleLigne);
  ligne->addWidget(new QLabel("caractères"));
  ligne->addStretch();
  le->addLayout(ligne);
  auto* lo = new QVBoxLayout(pageOrdres);
  lo->addWidget(FArbre);
  lo->addWidget(envoi);
  onglets->addTab(pageOrdres, "Ordres");

  auto* pageGeneral = new QWidget;
  FConvertCaract = new QCheckBox("Activer la conversion de caractères AZERTY");
  FConvertCaract->setToolTip("Converti µ en *, . en ;, / en : et < en >");
  FIcones256 = new QCheckBox("Utiliser les icônes 256 couleurs pour le plan *");
  FSauvegardeAuto = new QCheckBox("Sauvegarde automatique des ordres toutes les minutes");
  FCursorTrack = new QCheckBox("Centrage de monde automatique");
  FCursorTrack->setToolTip(
      "Centre le monde autompatiquement en fonction de l'endroit où se trouve le curseur dans la fenêtre des ordres");
  FDessineChemin = new QCheckBox("DessineChemin de déplacement des flottes sur le plan");
  FTransparence = new QCheckBox("Utilise des effets de transparence pour l'affichage du plan");
  auto* lg = new QVBoxLayout(pageGeneral);
  for (QWidget* w : {static_cast<QWidget*>(FConvertCaract), static_cast<QWidget*>(FIcones256),
                     static_cast<QWidget*>(FSauvegardeAuto), static_cast<QWidget*>(FCursorTrack),
                     static_cast<QWidget*>(FDessineChemin), static_cast<QWidget*>(FTransparence)})
    lg->addWidget(w);
  lg->addStretch();
  // The star marks the option that is taken into account only at the next launch.
  lg->addWidget(new QLabel("* Pris en compte lors du prochain lancement de Orbutil"));
  onglets->addTab(pageGeneral, "Général");

  auto* l = new QVBoxLayout(this);
  l->addWidget(onglets);
  // Topic 1008 is the preferences page of the help.
  l->addWidget(Boutons(this, [this] { emit Aide(1008); }));
  resize(460, 420);
}

// Reads the file anew before the dialog appears, so edits left by a cancelled showing are lost and
// the dialog always starts from what is on disk.
void TPrefForm::Relit() { SetPreferences(orb::LitPreferences(orb::TFichierConfig(FChemin))); }

void TPrefForm::showEvent(QShowEvent* e) {
  Relit();
  QDialog::showEvent(e);
}

void TPrefForm::SetPreferences(const orb::TPreferences& p) {
  Coche(FMonde, p.OrdresMondes);
  Coche(FFlottes, p.OrdresFlottes);
  Coche(FTraces, p.OrdresTraces);
  Coche(FRapForce, p.OrdresRapForce);
  Coche(FDeplFlottes, p.OrdresDeplFlottes);
  Coche(FConstr, p.OrdresConstr);
  Coche(FDechCar, p.OrdresDechCar);
  Coche(FChargeMP, p.OrdresChargeMP);
  Coche(FTransFV, p.OrdresTransFV);
  FEnleveComment->setChecked(p.EnleveComment);
  FRetourLigne->setChecked(p.RetourLigne);
  // setChecked emits toggled only when the state changes, so the field's enabled state is set here
  // as well.
  FTailleLigne->setEnabled(p.RetourLigne);
  FTailleLigne->setText(QString::number(p.TailleLigne));
  FConvertCaract->setChecked(p.ConversionCaract);
  FIcones256->setChecked(p.IconesPlan256);
  FSauvegardeAuto->setChecked(p.SauvegardeAuto);
  FCursorTrack->setChecked(p.CursorTrack);
  FDessineChemin->setChecked(p.DessineChemin);
  FTransparence->setChecked(p.UtiliseTransparence);
}

// Built from the widgets alone; the fields of TPreferences not set here keep the values of a
// freshly made object.
orb::TPreferences TPrefForm::Preferences() const {
  orb::TPreferences p;
  p.OrdresMondes = Coche(FMonde);
  p.OrdresFlottes = Coche(FFlottes);
  p.OrdresTraces = Coche(FTraces);
  p.OrdresRapForce = Coche(FRapForce);
  p.OrdresDeplFlottes = Coche(FDeplFlottes);
  p.OrdresConstr = Coche(FConstr);
  p.OrdresDechCar = Coche(FDechCar);
  p.OrdresChargeMP = Coche(FChargeMP);
  p.OrdresTransFV = Coche(FTransFV);
  p.EnleveComment = FEnleveComment->isChecked();
  p.RetourLigne = FRetourLigne->isChecked();
  p.TailleLigne = NombreOuZero(FTailleLigne->text());
  p.ConversionCaract = FConvertCaract->isChecked();
  p.IconesPlan256 = FIcones256->isChecked();
  p.SauvegardeAuto = FSauvegardeAuto->isChecked();
  p.CursorTrack = FCursorTrack->isChecked();
  p.DessineChemin = FDessineChemin->isChecked();
  p.UtiliseTransparence = FTransparence->isChecked();
  return p;
}

// Any orb::EOrbErreur thrown while opening, filling or saving the file is caught. The message then
// goes out through Erreur and the dialog stays open.
void TPrefForm::accept() {
  try {
    orb::TFichierConfig ini(FChemin);
    orb::EcritPreferences(ini, Preferences());
    ini.Sauve();
  } catch (const orb::EOrbErreur& e) {
    // The file stays as it was; the choices wait in the dialog.
    emit Erreur(QString::fromStdString(e.what()));
    return;
  }
  QDialog::accept();
}

// Holds the proxy settings and two server addresses. Nothing is read from or written to disk here:
// the caller fills the fields and reads them back.
TReseauConfigForm::TReseauConfigForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Configuration Réseau");
  auto* texte1 = new QLabel(
      "Les informations concernant le proxy servent Orbutil à envoyer les ordres directement et à déterminer "
      "s'il existe une version plus récente. Cela n'a pas d'incidence sur l'envoi d'Email.");
  auto* texte2 = new QLabel(
      "Les informations que vous saisissez ici serviront à Orbutil pour envoyer vos ordres ou bien des messages "
      "vers le serveur de mail de orbalis.");
  texte1->setWordWrap(true);
  texte2->setWordWrap(true);
  FUtilise = new QCheckBox("Utiliser un proxy");
  FNom = new QLineEdit;
  FPort = new QLineEdit;
  FPort->setMaximumWidth(80);
  FLabelNom = new QLabel("Nom du proxy");
  FLabelPort = new QLabel("Port");
  auto* f = new QFormLayout;
  f->addRow(FLabelNom, FNom);
  f->addRow(FLabelPort, FPort);
  FServeurOrdres = new QLineEdit;
  FServeurOrdres->setPlaceholderText("https://...");
  FAdresseVersion = new QLineEdit;
  FAdresseVersion->setPlaceholderText("http://.../version.txt");
  auto* adresses = new QFormLayout;
  adresses->addRow("Serveur des ordres", FServeurOrdres);
  adresses->addRow("Adresse du fichier des versions", FAdresseVersion);
  // Ticking the proxy box enables the proxy name and port fields and their labels.
  connect(FUtilise, &QCheckBox::toggled, this, &TReseauConfigForm::MetAJour);
  auto* l = new QVBoxLayout(this);
  l->addWidget(texte2);
  l->addWidget(FUtilise);
  l->addLayout(f);
  l->addWidget(texte1);
  l->addLayout(adresses);
  // Topic 1006, the network page, is shared with the password dialog.
  l->addWidget(Boutons(this, [this] { emit Aide(1006); }));
  resize(460, 320);
  // Sets the starting enabled state of the proxy fields to match the unticked box.
  MetAJour();
}

void TReseauConfigForm::MetAJour() {
  const bool oui = FUtilise->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(FNom), static_cast<QWidget*>(FPort), static_cast<QWidget*>(FLabelNom),
                     static_cast<QWidget*>(FLabelPort)})
    w->setEnabled(oui);
}

void TReseauConfigForm::SetValeurs(bool useProxy, const QString& nom, int port) {
  FUtilise->setChecked(useProxy);
  FNom->setText(nom);
  // Port 0 is shown as an empty field rather than as 0.
  FPort->setText(port == 0 ? QString() : QString::number(port));
  // Called even when setChecked changes nothing, since toggled is then not emitted.
  MetAJour();
}

bool TReseauConfigForm::UseProxy() const { return FUtilise->isChecked(); }
QString TReseauConfigForm::ProxyName() const { return FNom->text(); }
int TReseauConfigForm::ProxyPort() const { return NombreOuZero(FPort->text()); }

void TReseauConfigForm::SetAdresses(const QString& serveurOrdres, const QString& adresseVersion) {
  FServeurOrdres->setText(serveurOrdres);
  FAdresseVersion->setText(adresseVersion);
}

// The two addresses are trimmed when read back, while the proxy name is returned as typed.
QString TReseauConfigForm::ServeurOrdres() const { return FServeurOrdres->text().trimmed(); }
QString TReseauConfigForm::AdresseVersion() const { return FAdresseVersion->text().trimmed(); }

TModifSMForm::TModifSMForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Mot de passe pour le serveur de mail");
  FChamp = new QLineEdit;
  FChamp->setEchoMode(QLineEdit::Password);
  auto* f = new QFormLayout;
  f->addRow("Mot de passe", FChamp);
  auto* l = new QVBoxLayout(this);
  l->addLayout(f);
  l->addWidget(Boutons(this, [this] { emit Aide(1006); }));
}

void TModifSMForm::SetMotDePasse(const QString& m) { FChamp->setText(m); }

void TModifSMForm::accept() {
  // An empty password is refused: Refus carries the message and the dialog stays open.
  if (FChamp->text().isEmpty()) {
    emit Refus("Veuillez entrer votre mot de passe");
    return;
  }
  // Copied before QDialog::accept, which goes on to done and clears the field, so FConfirme keeps
  // the value after the dialog closes.
  FConfirme = FChamp->text();
  QDialog::accept();
}

// Runs on OK and on Annuler alike, since accept and reject both end here.
void TModifSMForm::done(int r) {
  // The password never stays in the field once the dialog is closed.
  FChamp->clear();
  QDialog::done(r);
}

TAPropos::TAPropos(QWidget* parent) : QDialog(parent) {
  setWindowTitle("À propos de Orbutil");
  auto* icone = new QLabel;
  // The icon comes from the program's resources, drawn at 64 by 64 pixels.
  icone->setPixmap(QIcon(":/bureau/orbutil.svg").pixmap(64, 64));
  auto* nom = new QLabel("<h2>Orbutil</h2>");
  auto* version = new QLabel(QString::fromStdString("Version " + orb::TexteVersion(orb::VersionProgramme)));
  auto* verif = new QPushButton("Regarder s'il existe des versions plus récentes de Orbutil");
  // Looking for a newer version is left to TestVersions; this dialog does nothing more with the
  // click and stays open.
  connect(verif, &QPushButton::clicked, this, &TAPropos::TestVersions);
  auto* ok = new QPushButton("OK");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* l = new QVBoxLayout(this);
  l->addWidget(icone);
  l->addWidget(nom);
  l->addWidget(version);
  l->addWidget(verif);
  l->addWidget(ok, 0, Qt::AlignRight);
}
