/*
 * Shows the game's history statistics as a line chart. SetData computes a TStatsHistorique once
 * and keeps it with the colours, the own player number and the player names; Redessine rebuilds
 * the whole chart from that state whenever the list's current row changes or new data arrive. The
 * export button goes through CmdExporter, which picks a file name and suffix, to ExporteImage,
 * which writes SVG or PNG.
 */
#include "statistiques.h"

#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

#include "model/orbdata.h"

using namespace orb;

TStatsForm::TStatsForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle("Statistiques");
  FListe = new QListWidget;
  // The list rows follow LibellesStatsHisto, so a row number is directly a TStatHisto value, as
  // Choisit and Choix assume.
  for (const char* l : LibellesStatsHisto) FListe->addItem(QString::fromUtf8(l));
  FListe->setMaximumWidth(180);
  FChart = new QChart;
  FChart->legend()->setAlignment(Qt::AlignRight);
  FVue = new QChartView(FChart);
  FVue->setRenderHint(QPainter::Antialiasing);
  FBoutonExport = new QPushButton("Exporter l'image...");
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(FListe);
  gauche->addWidget(FBoutonExport);
  auto* l = new QHBoxLayout(this);
  l->addLayout(gauche);
  l->addWidget(FVue, 1);
  connect(FListe, &QListWidget::currentRowChanged, this, [this] { Redessine(); });
  connect(FBoutonExport, &QPushButton::clicked, this, &TStatsForm::CmdExporter);
  // This triggers Redessine through currentRowChanged while FStats is still empty, so only the
  // title is set.
  FListe->setCurrentRow(shScore);
  resize(900, 560);
}

void TStatsForm::SetData(const TOrbData& d, const TCouleursJoueurs& couleurs) {
  FStats = StatistiquesHistorique(d);
  FCouleurs = couleurs;
  FNoJou = d.NoJou();
  // Indexed by player number from 0 to MaxJou; only players in FStats.Joueurs get a name, as
  // "pseudo (number)".
  FNoms.assign(MaxJou + 1, QString());
  for (int j : FStats.Joueurs)
    FNoms[static_cast<size_t>(j)] = QString("%1 (%2)").arg(QString::fromStdString(d.jou(j).Pseudo)).arg(j);
  Redessine();
}

void TStatsForm::Choisit(TStatHisto stat) { FListe->setCurrentRow(stat); }

TStatHisto TStatsForm::Choix() const {
  // currentRow is -1 when nothing is selected; the clamp turns it into 0 so the index into
  // LibellesStatsHisto stays valid.
  return static_cast<TStatHisto>(std::clamp(FListe->currentRow(), 0, NbStatsHisto - 1));
}

void TStatsForm::Redessine() {
  FChart->removeAllSeries();
  // Axes taken off the chart are deleted here, so each redraw starts with no axes.
  for (QAbstractAxis* a : FChart->axes()) {
    FChart->removeAxis(a);
    delete a;
  }
  const TStatHisto stat = Choix();
  FChart->setTitle(QString::fromUtf8(LibellesStatsHisto[stat]));
  // With no turn in the history the chart keeps only its title.
  if (FStats.Tours.empty()) return;

  auto* axeX = new QValueAxis;
  axeX->setTitleText("Tour");
  axeX->setLabelFormat("%d");
  // The range is at least one turn wide: a history holding only turn 12 gives 12 to 13.
  axeX->setRange(FStats.Tours.front(), std::max(FStats.Tours.back(), FStats.Tours.front() + 1));
  // One tick per turn, kept between 2 and 21: turns 1 to 40 give 21 ticks, turns 5 to 7 give 3.
  axeX->setTickCount(std::clamp(FStats.Tours.back() - FStats.Tours.front() + 1, 2, 21));
  auto* axeY = new QValueAxis;
  axeY->setLabelFormat("%d");
  FChart->addAxis(axeX, Qt::AlignBottom);
  FChart->addAxis(axeY, Qt::AlignLeft);

  // Starting at 0 to 1 keeps zero on the axis and never gives a flat range; negative values lower
  // bas.
  int64_t bas = 0, haut = 1;
  for (int j : FStats.Joueurs) {
    auto* s = new QLineSeries;
    s->setName(FNoms[static_cast<size_t>(j)]);
    const TRGB c = FCouleurs.CouleurJoueur(FNoJou, j);
    QPen pen(QColor(c.r, c.g, c.b));
    pen.setWidth(j == FNoJou ? 3 : 2);
    s->setPen(pen);
    s->setPointsVisible(true);
    for (const TStatsJoueurTour& l : FStats.Lignes)
      if (l.Joueur == j && l.Valeurs[stat]) {
        s->append(l.Tour, static_cast<double>(*l.Valeurs[stat]));
        bas = std::min(bas, *l.Valeurs[stat]);
        haut = std::max(haut, *l.Valeurs[stat]);
      }
    // A player whose figure this view never holds has no line to draw.
    if (s->count() == 0) {
      delete s;
      continue;
    }
    FChart->addSeries(s);
    s->attachAxis(axeX);
    s->attachAxis(axeY);
  }
  axeY->setRange(static_cast<double>(bas), static_cast<double>(haut));
  // Rounds the range to readable bounds; the current-turn line below reads min and max after this
  // rounding, so it spans the full height.
  axeY->applyNiceNumbers();

  // The current turn: a dashed upright line over the whole height.
  auto* courant = new QLineSeries;
  courant->setName(QString("Tour courant (%1)").arg(FStats.TourCourant));
  QPen tirets(Qt::darkGray);
  tirets.setStyle(Qt::DashLine);
  tirets.setWidth(1);
  courant->setPen(tirets);
  courant->append(FStats.TourCourant, axeY->min());
  courant->append(FStats.TourCourant, axeY->max());
  FChart->addSeries(courant);
  courant->attachAxis(axeX);
  courant->attachAxis(axeY);
}

// The choice is made by suffix, ignoring case; the SVG gets the view's size and rect, so it
// matches what is on screen.
bool TStatsForm::ExporteImage(const QString& chemin) {
  if (chemin.endsWith(".svg", Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setFileName(chemin);
    svg.setSize(FVue->size());
    svg.setViewBox(FVue->rect());
    svg.setTitle(FChart->title());
    QPainter p;
    if (!p.begin(&svg)) return false;
    FVue->render(&p);
    return p.end();
  }
  // Any other name is written as PNG whatever its suffix.
  return FVue->grab().save(chemin, "PNG");
}

void TStatsForm::CmdExporter() {
  QString filtre;
  QString chemin = QFileDialog::getSaveFileName(this, "Exporter le graphique", QString(),
                                                "Image PNG (*.png);;Image SVG (*.svg)", &filtre);
  if (chemin.isEmpty()) return;
  // A name with neither suffix takes one from the chosen filter: "Image SVG (*.svg)" contains
  // "svg", anything else gives ".png".
  if (!chemin.endsWith(".png", Qt::CaseInsensitive) && !chemin.endsWith(".svg", Qt::CaseInsensitive))
    chemin += filtre.contains("svg") ? ".svg" : ".png";
  // A failure is only reported through the Message signal.
  if (!ExporteImage(chemin)) emit Message(QString("Impossible d'écrire l'image %1").arg(chemin));
}
