/*
 * Draws the players' class icons and provides two dialogs over one orb::TEditionRelations edit.
 * TRelationsForm lists one row per line of that edit, and TDetailsJouForm edits one player's
 * details. SetData builds the edit from the state and fills the list; Modifier opens the details
 * dialog on the selected row, which writes into the same edit on OK, and the list is then refilled
 * with the selection kept. Nothing reaches a real state until Valide is called with it, and OK of
 * the main dialog only stores the trust maximum in the edit.
 */
#include "relations.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/orbdata.h"
#include "model/orbutils.h"

namespace {

// One letter per class, on a disc whose ring tells the trust: gray neutral,
// red enemy, green ally.
QPixmap DessineIcone(int image) {
  QPixmap p(18, 18);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // Image 0 is the blank icon. Otherwise image - 1 splits into a class from 1 to NbClasses and a
  // trust kind, so image = kind * NbClasses + class: image NbClasses + 1 gives class 1, kind 1, an
  // enemy ring.
  const int classe = image == 0 ? 0 : (image - 1) % orb::NbClasses + 1;
  const int genre = image == 0 ? 0 : (image - 1) / orb::NbClasses;  // 0 neutral, 1 enemy, 2 ally
  static const QColor fonds[8] = {QColor(200, 200, 200), QColor(220, 180, 40), QColor(60, 140, 220),
                                  QColor(60, 60, 60),    QColor(160, 110, 60), QColor(120, 130, 150),
                                  QColor(240, 240, 240), QColor(70, 170, 120)};
  // fonds and lettres are indexed by class, so their eight entries cover classes 0 to 7.
  static const char* lettres[8] = {"?", "E", "M", "P", "A", "R", "Mi", "X"};
  const QColor anneau = genre == 1 ? QColor(210, 30, 30) : genre == 2 ? QColor(20, 160, 40) : QColor(110, 110, 110);
  g.setPen(QPen(anneau, 2.5));
  g.setBrush(fonds[classe]);
  g.drawEllipse(QRectF(1.5, 1.5, 15, 15));
  QFont f = g.font();
  // Class 6 has two letters ("Mi"), so it gets a smaller font.
  f.setPixelSize(classe == 6 ? 7 : 9);
  f.setBold(true);
  g.setFont(f);
  // White letters are used on the darker fills of classes 2, 3 and 5.
  g.setPen(classe == 3 || classe == 2 || classe == 5 ? Qt::white : Qt::black);
  g.drawText(QRectF(0, 0, 18, 18), Qt::AlignCenter, lettres[classe]);
  return p;
}

// A spin box running from 0 to max.
QSpinBox* Compteur(int max) {
  auto* s = new QSpinBox;
  s->setRange(0, max);
  return s;
}

}  // namespace

QIcon IconeClasseJoueur(int image) {
  static QIcon icones[orb::NbIconesClasses];
  // Out-of-range images fall back to 0. Each icon is drawn on first request and kept in the static
  // cache after that.
  if (image < 0 || image >= orb::NbIconesClasses) image = 0;
  if (icones[image].isNull()) icones[image] = QIcon(DessineIcone(image));
  return icones[image];
}

TDetailsJouForm::TDetailsJouForm(QWidget* parent) : QDialog(parent) {
  FClasses = new QListWidget;
  // Classes 0 to NbClasses inclusive, so the row number equals the class number, which Init and
  // accept rely on.
  for (int c = 0; c <= orb::NbClasses; ++c)
    FClasses->addItem(new QListWidgetItem(IconeClasseJoueur(orb::IconeClasse(c, 3)),
                                          QString::fromStdString(orb::NomClasseListe(c))));
  // Room for eight rows of 22 px.
  FClasses->setMinimumHeight(8 * 22);
  FConfiance = Compteur(1000);
  FATT = Compteur(100000);
  FDEF = Compteur(100000);
  const char* noms[4] = {"Allié", "Chargeur", "Chargeur de pop", "Déchargeur de pop"};
  auto* decl = new QGroupBox("Le joueur vous a déclaré");
  auto* ld = new QVBoxLayout(decl);
  // FDecl follows the order of noms: ally, loader, population loader, population unloader, the
  // same order Init and accept use.
  for (int i = 0; i < 4; ++i) ld->addWidget(FDecl[i] = new QCheckBox(noms[i]));
  auto* techno = new QGroupBox("Technologies");
  auto* ft = new QFormLayout(techno);
  ft->addRow("ATT", FATT);
  ft->addRow("DEF", FDEF);
  auto* droite = new QVBoxLayout;
  auto* fc = new QFormLayout;
  fc->addRow("Confiance", FConfiance);
  droite->addLayout(fc);
  droite->addWidget(techno);
  droite->addWidget(decl);
  auto* classes = new QGroupBox("Classe");
  (new QVBoxLayout(classes))->addWidget(FClasses);
  auto* haut = new QHBoxLayout;
  haut->addWidget(classes);
  haut->addLayout(droite);
  auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  boutons->button(QDialogButtonBox::Cancel)->setText("Annuler");
  connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* l = new QVBoxLayout(this);
  l->addLayout(haut);
  l->addWidget(boutons);
}

// Init must come before exec. Data is kept as a raw pointer that the dialog does not own.
void TDetailsJouForm::Init(orb::TEditionRelations* Data, int NoJou) {
  FData = Data;
  FNoJou = NoJou;
  setWindowTitle(QString("Détails sur %1").arg(QString::fromStdString(Data->Copie().jou(NoJou).Pseudo)));
  const orb::TDetailsJoueur d = Data->Details(NoJou);
  FClasses->setCurrentRow(std::clamp<int>(d.Classe, 0, orb::NbClasses));
  // Values are clamped into the spin ranges, so an ATT of 250000 shows as 100000, and on OK that
  // clamped value is written back.
  FConfiance->setValue(std::clamp(d.Confiance, 0, FConfiance->maximum()));
  // The minimum is taken in uint64_t before the cast, so a large value cannot overflow int.
  FATT->setValue(static_cast<int>(std::min<uint64_t>(d.ATT, static_cast<uint64_t>(FATT->maximum()))));
  FDEF->setValue(static_cast<int>(std::min<uint64_t>(d.DEF, static_cast<uint64_t>(FDEF->maximum()))));
  const bool decl[4] = {d.Allie, d.Chargeur, d.ChargeurPop, d.DechargeurPop};
  for (int i = 0; i < 4; ++i) FDecl[i]->setChecked(decl[i]);
}

void TDetailsJouForm::accept() {
  // Without Init the dialog just closes.
  if (FData) {
    orb::TDetailsJoueur d;
    // With no row selected, currentRow is -1 and the class becomes 0.
    d.Classe = std::max(0, FClasses->currentRow());
    d.Confiance = FConfiance->value();
    d.ATT = static_cast<uint64_t>(FATT->value());
    d.DEF = static_cast<uint64_t>(FDEF->value());
    d.Allie = FDecl[0]->isChecked();
    d.Chargeur = FDecl[1]->isChecked();
    d.ChargeurPop = FDecl[2]->isChecked();
    d.DechargeurPop = FDecl[3]->isChecked();
    FData->AppliqueDetails(FNoJou, d);
  }
  QDialog::accept();
}

TRelationsForm::TRelationsForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Relations avec les autres joueurs");
  FListe = new QTreeWidget;
  QStringList entete;
  for (const char* e : orb::EnteteRelations) entete << QString::fromUtf8(e);
  FListe->setHeaderLabels(entete);
  FListe->setRootIsDecorated(false);
  FListe->setSelectionMode(QAbstractItemView::SingleSelection);
  FListe->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  // Column 0 stretches; column 4 is 60 px and the others 48 px.
  for (int i = 1; i < orb::NbColonnesRelations; ++i) FListe->setColumnWidth(i, i == 4 ? 60 : 48);
  // The trust maximum ranges from 0 to 3.
  FConfMax = Compteur(3);
  FModifier = new QPushButton("Modifier...");
  // Modifier is enabled only while a row is selected.
  FModifier->setEnabled(false);
  connect(FListe, &QTreeWidget::itemSelectionChanged, this,
          [this] { FModifier->setEnabled(!FListe->selectedItems().isEmpty()); });
  connect(FListe, &QTreeWidget::itemDoubleClicked, this, [this] { Modifier(); });
  connect(FModifier, &QPushButton::clicked, this, &TRelationsForm::Modifier);
  auto* echelle = new QLabel(QString::fromUtf8(orb::EchelleConfiance[0]) + "\n" + orb::EchelleConfiance[1] + "\n" +
                             orb::EchelleConfiance[2] + "\n" + orb::EchelleConfiance[3]);
  auto* conf = new QHBoxLayout;
  auto* texteConf =
      new QLabel("Confiance max pour affichier les vaisseaux des alliés comme étant les miens :");
  texteConf->setWordWrap(true);
  conf->addWidget(texteConf, 1);
  conf->addWidget(FConfMax);
  auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  boutons->button(QDialogButtonBox::Cancel)->setText("Annuler");
  boutons->button(QDialogButtonBox::Help)->setText("&Aide");
  boutons->addButton(FModifier, QDialogButtonBox::ActionRole);
  connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Help asks the owner for topic 1005 through the Aide signal.
  connect(boutons, &QDialogButtonBox::helpRequested, this, [this] { emit Aide(1005); });
  auto* l = new QVBoxLayout(this);
  l->addWidget(FListe);
  l->addWidget(echelle);
  l->addLayout(conf);
  l->addWidget(boutons);
  resize(560, 420);
}

TRelationsForm::~TRelationsForm() = default;

void TRelationsForm::SetData(const orb::TOrbData& Data) {
  // A new edit replaces the previous one, dropping any changes that were not applied with Valide.
  FEdition = std::make_unique<orb::TEditionRelations>(Data);
  FConfMax->setValue(FEdition->ConfianceMax());
  Remplit();
}

void TRelationsForm::Remplit() {
  // The player number of the current row, or 0, is kept so the same player is selected again after
  // the list is cleared.
  const int choisi = FListe->currentItem() ? FListe->currentItem()->data(0, Qt::UserRole).toInt() : 0;
  FListe->clear();
  if (!FEdition) return;
  for (const orb::TLigneRelations& r : FEdition->Lignes()) {
    auto* item = new QTreeWidgetItem;
    for (int c = 0; c < orb::NbColonnesRelations; ++c)
      item->setText(c, QString::fromStdString(r.Cellules[static_cast<size_t>(c)]));
    item->setIcon(0, IconeClasseJoueur(r.Icone));
    item->setData(0, Qt::UserRole, r.Joueur);
    FListe->addTopLevelItem(item);
    // Setting the current item changes the selection, which enables Modifier again.
    if (r.Joueur == choisi) FListe->setCurrentItem(item);
  }
}

void TRelationsForm::Modifier() {
  QTreeWidgetItem* item = FListe->currentItem();
  if (!item || !FEdition) return;
  TDetailsJouForm details(this);
  details.Init(FEdition.get(), item->data(0, Qt::UserRole).toInt());
  // AvantDetails lets the caller act on the initialised dialog just before it runs modally.
  if (AvantDetails) AvantDetails(details);
  // The list is refilled only when the details were accepted, since only then has the edit
  // changed.
  if (details.exec() == QDialog::Accepted) Remplit();
}

void TRelationsForm::accept() {
  // Cancel leaves the edit's maximum as it was.
  if (FEdition) FEdition->SetConfianceMax(FConfMax->value());
  QDialog::accept();
}

void TRelationsForm::Valide(orb::TOrbData& Ouvert) const {
  // Before SetData there is no edit and Ouvert is left unchanged.
  if (FEdition) FEdition->Valide(Ouvert);
}
