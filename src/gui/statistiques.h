#pragma once
// "Statistiques": one chart of the game's history at a time (score, worlds,
// population, industries, fleets), a line per known player in his map
// colour, the current turn marked, exported as PNG or SVG.
#include <QWidget>
#include <vector>

#include "app/statistiques.h"
#include "map/vueplan.h"

class QChart;
class QChartView;
class QListWidget;
class QPushButton;

namespace orb {
class TOrbData;
}

class TStatsForm : public QWidget {
  Q_OBJECT
public:
  explicit TStatsForm(QWidget* parent = nullptr);

  // The figures of the turns `d` holds in memory, coloured as its map.
  void SetData(const orb::TOrbData& d, const orb::TCouleursJoueurs& couleurs);
  void Choisit(orb::TStatHisto stat);
  orb::TStatHisto Choix() const;
  // PNG, or SVG when the name ends in ".svg"; false when it cannot be written.
  bool ExporteImage(const QString& chemin);

  QListWidget* Liste() const { return FListe; }
  QChart* Chart() const { return FChart; }
  const orb::TStatsHistorique& Stats() const { return FStats; }

signals:
  void Message(const QString& texte);

private:
  void Redessine();
  void CmdExporter();

  QListWidget* FListe;
  QChart* FChart;
  QChartView* FVue;
  QPushButton* FBoutonExport;
  orb::TStatsHistorique FStats;
  std::vector<QString> FNoms;  // [player]
  orb::TCouleursJoueurs FCouleurs;
  int FNoJou = 0;
};
