/*
 * Builds the two simulator dialogs. TSimuForm keeps one TSimuCombat for its whole life, so typed
 * values survive from one showing to the next: each edit, once its editing is finished, passes its
 * text to FSimu.Prend and shows back the value returned, and the two levels also refresh the
 * read-only CAtt and CDef fields. "Tir !" runs FSimu.Tir with the two check boxes and copies the
 * six results. TSimuPopForm keeps its three parameters in ValPop, ValConv and ValMaxPop, and every
 * change ends in Simule, which refills the memo from orb::SimulePopulation.
 */
#include "simulateurs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/simupop.h"
#include "model/orbutils.h"

using orb::TSimuCombat;

namespace {

// Narrow read-only edit for values the simulator computes; the user never types into these.
QLineEdit* Lecture(const QString& texte) {
  auto* e = new QLineEdit(texte);
  e->setReadOnly(true);
  e->setMaximumWidth(90);
  return e;
}

}  // namespace

TSimuForm::TSimuForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Simulateur de combats");
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
  auto* texte1 = new QLabel(
      "Cette boite de dialogue vous permet de simuler le tir d'une flotte sur une autre. Vous devez entrer le "
      "niveau en attaque, le nombre de VC et de VT de la flotte attaquante. Vous devez procéder ensuite de la même "
      "manière pour le défenseur.");
  auto* texte2 = new QLabel(
      "Notez que cette simulation fonctionne aussi avec les VP et les VI. La seule différence est que dans ce cas "
      "il n'y a que des VC.");
  texte1->setWordWrap(true);
  texte2->setWordWrap(true);

  // Start texts indexed by field: the loop casts i to TSimuCombat::TChamp, so this order must
  // follow that enum, as FEdits[chATT] and the others are looked up by field.
  const char* depart[8] = {"1", "1", "0", "1", "1", "0", "1", "0"};
  for (int i = 0; i < 8; ++i) {
    FEdits[i] = new QLineEdit(depart[i]);
    FEdits[i]->setMaximumWidth(90);
    // The captured index ties each edit to its own field, so finishing one edit reparses only that
    // field.
    connect(FEdits[i], &QLineEdit::editingFinished, this, [this, i] { Prend(static_cast<TSimuCombat::TChamp>(i)); });
  }
  // "XXX" never stays on screen: showEvent calls Prend for both levels, which overwrites these
  // before the dialog appears.
  FCAtt = Lecture("XXX");
  FCDef = Lecture("XXX");
  FEmbuscade = new QCheckBox("Embuscade");
  FFuite = new QCheckBox("Fuite");

  auto* att = new QGroupBox("Attaquant");
  auto* fa = new QFormLayout(att);
  fa->addRow("Niveau en ATTaque :", FEdits[TSimuCombat::chATT]);
  fa->addRow("CAtt :", FCAtt);
  fa->addRow("VC :", FEdits[TSimuCombat::chVCAtt]);
  fa->addRow("VT :", FEdits[TSimuCombat::chVTAtt]);
  fa->addRow(FEmbuscade);
  auto* def = new QGroupBox("Défenseur");
  auto* fd = new QFormLayout(def);
  fd->addRow("Niveau en DEFense :", FEdits[TSimuCombat::chDEF]);
  fd->addRow("CDef :", FCDef);
  fd->addRow("Niveau en CAR :", FEdits[TSimuCombat::chCAR]);
  fd->addRow("Carg. transportée :", FEdits[TSimuCombat::chCargT]);
  fd->addRow("VC :", FEdits[TSimuCombat::chVCDef]);
  fd->addRow("VT :", FEdits[TSimuCombat::chVTDef]);
  fd->addRow(FFuite);

  FTir = new QPushButton("Tir !");
  FTir->setDefault(true);
  FTir->setAutoDefault(true);
  // Enter fires; Tab goes from edit to edit.
  FTir->setFocusPolicy(Qt::ClickFocus);
  auto* quitter = new QPushButton("Quitter");
  // Without this, Enter in the dialog could trigger Quitter instead of the default Tir button.
  quitter->setAutoDefault(false);
  connect(FTir, &QPushButton::clicked, this, &TSimuForm::Tir);
  connect(quitter, &QPushButton::clicked, this, &QDialog::reject);

  auto* res = new QGroupBox("Résultats");
  auto* g = new QHBoxLayout(res);
  auto* gauche = new QFormLayout;
  auto* droite = new QFormLayout;
  const char* noms[6] = {"VC restants :", "VT restants :", "Carg.restante :",
                         "VC détruits :", "VT détruits :", "Destruction brute"};
  // The first three results go in the left column and the last three in the right, which keeps the
  // index order that Resultat(i) and Tir use.
  for (int i = 0; i < 6; ++i) {
    FResultats[i] = Lecture(QString());
    (i < 3 ? gauche : droite)->addRow(noms[i], FResultats[i]);
  }
  g->addLayout(gauche);
  g->addLayout(droite);

  auto* panneaux = new QHBoxLayout;
  panneaux->addWidget(att);
  panneaux->addWidget(def);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(FTir);
  boutons->addWidget(quitter);
  auto* l = new QVBoxLayout(this);
  l->addWidget(texte1);
  l->addWidget(texte2);
  l->addLayout(panneaux);
  l->addLayout(boutons);
  l->addWidget(res);
  l->setSizeConstraint(QLayout::SetFixedSize);
  auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
  // F1 only emits help topic 1007; whoever is connected to Aide shows the help.
  connect(f1, &QShortcut::activated, this, [this] { emit Aide(1007); });
}

void TSimuForm::Prend(TSimuCombat::TChamp champ) {
  // The value kept is the one FSimu.Prend returns, not the raw text; writing it back shows the
  // user exactly what the simulator took.
  const int32_t v = FSimu.Prend(champ, FEdits[champ]->text().toStdString());
  FEdits[champ]->setText(QString::number(v));
  if (champ == TSimuCombat::chATT) FCAtt->setText(QString::number(FSimu.CAtt));
  if (champ == TSimuCombat::chDEF) FCDef->setText(QString::number(FSimu.CDef));
}

void TSimuForm::showEvent(QShowEvent* e) {
  // The ratings always match the levels on display.
  Prend(TSimuCombat::chATT);
  // Calling Prend here also rewrites both level edits with the values FSimu holds.
  Prend(TSimuCombat::chDEF);
  QDialog::showEvent(e);
}

void TSimuForm::Tir() {
  FSimu.Tir(FEmbuscade->isChecked(), FFuite->isChecked());
  // Same order as the result labels built in the constructor; the copy is int64_t to hold every
  // result.
  const int64_t v[6] = {FSimu.VCR, FSimu.VTR, FSimu.CargR, FSimu.VCD, FSimu.VTD, FSimu.B};
  for (int i = 0; i < 6; ++i) FResultats[i]->setText(QString::number(v[i]));
}

// The turn callback is stored here and asked again at every Simule, so it always reflects the game
// open at that moment.
TSimuPopForm::TSimuPopForm(std::function<int()> tour, QWidget* parent) : QDialog(parent), FTourPartie(std::move(tour)) {
  setWindowTitle("Simulation d'évolution de la population");
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
  FPop = new QLineEdit;
  FConv = new QLineEdit;
  FMaxPop = new QLineEdit;
  FMemo = new QPlainTextEdit;
  FMemo->setReadOnly(true);
  FMemo->setMinimumSize(260, 200);
  auto* f = new QFormLayout;
  f->addRow("Population", FPop);
  f->addRow("Convertis", FConv);
  f->addRow("Population maximale", FMaxPop);
  auto* ok = new QPushButton("OK");
  ok->setDefault(true);
  auto* aide = new QPushButton("&Aide");
  auto* simulation = new QPushButton("Simulation");
  simulation->setAutoDefault(false);
  aide->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(aide, &QPushButton::clicked, this, [this] { emit Aide(1009); });
  connect(simulation, &QPushButton::clicked, this, &TSimuPopForm::Simulation);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(simulation);
  boutons->addStretch();
  boutons->addWidget(ok);
  boutons->addWidget(aide);
  auto* l = new QVBoxLayout(this);
  l->addLayout(f);
  l->addWidget(new QLabel("Simulation :"));
  l->addWidget(FMemo);
  l->addLayout(boutons);
  l->setSizeConstraint(QLayout::SetFixedSize);
  // Must come after every widget exists, since SetParams writes into the edits and the memo; with
  // zeros the memo already holds a first simulation.
  SetParams(0, 0, 0);
}

// Sets both the stored values and the edits, then simulates, so the memo always matches what is
// shown.
void TSimuPopForm::SetParams(int Pop, int Conv, int MaxPop) {
  ValPop = Pop;
  ValConv = Conv;
  ValMaxPop = MaxPop;
  FPop->setText(QString::number(Pop));
  FConv->setText(QString::number(Conv));
  FMaxPop->setText(QString::number(MaxPop));
  Simule();
}

void TSimuPopForm::Simulation() {
  // Unlike SetParams, the values read here are not written back, so an edit holding a non-integer
  // text keeps it while the simulation uses 0.
  auto lit = [](QLineEdit* e) { return orb::EntierOuDefaut(e->text().toStdString(), 0); };
  ValPop = lit(FPop);
  ValConv = lit(FConv);
  ValMaxPop = lit(FMaxPop);
  Simule();
}

void TSimuPopForm::Simule() {
  // An empty callback counts as turn 0.
  const int tour = FTourPartie ? FTourPartie() : 0;
  QStringList lignes;
  // Each string of the result becomes one line of the memo.
  for (const std::string& l : orb::SimulePopulation(ValPop, ValConv, ValMaxPop, tour)) lignes << QString::fromStdString(l);
  FMemo->setPlainText(lignes.join('\n'));
}
