/*
 * A grid of fleets from a state owned elsewhere, filtered by three owner boxes and sorted by a
 * clicked column. Each change refills it through Remplit, whose GrilleFlottes rows start with the
 * header. The context menu prints or saves those rows as text, floats the window on top, or asks
 * the owner to close it. Stats and failures reach the owner as Message.
 */
#include "flottes.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include "impression.h"

TFlottesForm::TFlottesForm(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Liste des flottes");
  auto* stats = new QPushButton("Stats");
  FTiennes = new QCheckBox("Les tiennes");
  FTiennes->setChecked(true);
  FNeutres = new QCheckBox("Neutres");
  FAlien = new QCheckBox("Alien");
  // Any box toggle refills at once; the filter is read from the boxes on each fill.
  for (QCheckBox* b : {FTiennes, FNeutres, FAlien}) connect(b, &QCheckBox::toggled, this, &TFlottesForm::Remplit);
  connect(stats, &QPushButton::clicked, this, [this] { emit Message(Stats()); });

  FGrille = new QTableWidget(0, orb::NbColonnesFlottes);
  FGrille->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrille->verticalHeader()->hide();
  FGrille->setWordWrap(false);
  FGrille->verticalHeader()->setDefaultSectionSize(FGrille->fontMetrics().height() + 4);
  FGrille->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  FGrille->horizontalHeader()->setSectionsClickable(true);
  QStringList entete;
  for (const std::string& e : orb::EnteteFlottes) entete << QString::fromStdString(e);
  FGrille->setHorizontalHeaderLabels(entete);
  // Widths are given in column order. Extra values would not compile against NbColonnesFlottes,
  // and missing ones become width 0.
  const int largeurs[orb::NbColonnesFlottes] = {47, 42, 64, 64, 106};
  for (int i = 0; i < orb::NbColonnesFlottes; ++i) FGrille->setColumnWidth(i, largeurs[i]);
  // A click (press and release on the same cell) sorts by that column.
  connect(FGrille->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFlottesForm::SetCle);

  FMenu = new QMenu(this);
  FToujours = FMenu->addAction("Toujours visible");
  FToujours->setCheckable(true);
  connect(FToujours, &QAction::toggled, this, &TFlottesForm::ToujoursVisible);
  connect(FMenu->addAction("Imprimer"), &QAction::triggered, this, &TFlottesForm::Imprime);
  connect(FMenu->addAction("Sauver sous..."), &QAction::triggered, this, &TFlottesForm::SauveSous);
  // Unticking first emits Redocke when the list floats, via ToujoursVisible, before Ferme.
  connect(FMenu->addAction("Fermer"), &QAction::triggered, this, [this] {
    FToujours->setChecked(false);
    emit Ferme();
  });
  FGrille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FGrille, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { FMenu->popup(FGrille->viewport()->mapToGlobal(p)); });

  auto* haut = new QHBoxLayout;
  haut->addWidget(stats);
  haut->addSpacing(12);
  haut->addWidget(new QLabel("Propriétaire :"));
  haut->addWidget(FTiennes);
  haut->addWidget(FNeutres);
  haut->addWidget(FAlien);
  haut->addStretch();
  auto* l = new QVBoxLayout(this);
  l->addLayout(haut);
  l->addWidget(FGrille);
  resize(380, 400);
  // Filled once at build time: with no state yet, this gives one empty row.
  Remplit();
}

void TFlottesForm::AssignData(const orb::TOrbData* theData) {
  FData = theData;
  Remplit();
}

void TFlottesForm::SetCle(int cle) {
  FCle = cle;
  Remplit();
}

void TFlottesForm::Remplit() {
  FLignes.clear();
  if (FData) {
    const orb::TFiltreFlottes filtre{FTiennes->isChecked(), FNeutres->isChecked(), FAlien->isChecked()};
    FLignes = orb::GrilleFlottes(*FData, filtre, FCle);
  }
  // The first row of the grid is its header.
  const int n = FLignes.empty() ? 1 : static_cast<int>(FLignes.size()) - 1;
  FGrille->setRowCount(n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < orb::NbColonnesFlottes; ++c) {
      const std::string texte =
          static_cast<size_t>(r + 1) < FLignes.size() ? FLignes[static_cast<size_t>(r + 1)][static_cast<size_t>(c)]
                                                      : std::string();
      FGrille->setItem(r, c, new QTableWidgetItem(QString::fromStdString(texte)));
    }
}

QStringList TFlottesForm::Texte() const {
  QStringList lignes;
  for (const std::string& l : orb::TexteListeFlottes(FLignes)) lignes << QString::fromStdString(l);
  return lignes;
}

QString TFlottesForm::Stats() const {
  return FData ? QString::fromStdString(orb::TexteStatsFlottes(orb::StatsFlottes(*FData))) : QString();
}

// Floating takes the widget out of its parent as an on-top tool window of the same size; changing
// the flags hides it, hence show.
void TFlottesForm::ToujoursVisible(bool oui) {
  const QSize taille = size();
  if (oui) {
    setParent(nullptr);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    resize(taille);
    show();
  } else if (isWindow()) {
    emit Redocke();
  }
}

void TFlottesForm::Imprime() {
  QPrinter imprimante(QPrinter::HighResolution);
  imprimante.setDocName("Orbutil - liste des flottes");
  QPrintDialog dlg(&imprimante, this);
  if (dlg.exec() != QDialog::Accepted) return;
  // ImprimeLignes returns 0 when the painter could not start on the printer.
  if (ImprimeLignes(imprimante, Texte()) == 0) emit Message("Impossible d'imprimer la liste des flottes");
}

bool TFlottesForm::Sauve(const QString& chemin) {
  // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as it
  // was.
  QSaveFile f(chemin);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write((Texte().join("\n") + "\n").toUtf8());
  return f.commit();
}

void TFlottesForm::SauveSous() {
  QFileDialog dlg(this, "Sauver sous...", QString(), "*.txt");
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  // The suffix is added when the chosen name has none.
  dlg.setDefaultSuffix("TXT");
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  const QString chemin = dlg.selectedFiles().first();
  if (!Sauve(chemin)) emit Message("Impossible d'écrire le fichier " + chemin);
}
