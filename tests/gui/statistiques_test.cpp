// The statistics window and the export of the main window, on the demo game
// opened as player 1 sees it, on the offscreen platform.
#include <QAbstractSeries>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QLineSeries>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/statistiques.h"
#include "map/vueplan.h"
#include "orbwin.h"
#include "statistiques.h"

namespace {

// The demo game's files of player 1 in a folder of their own.
bool CopieDemo(const QTemporaryDir& dossier) {
  bool ok = true;
  for (const QString& n : QDir(ORB_DEMO).entryList({"DEMO01*.ORX"}))
    ok = QFile::copy(QString(ORB_DEMO) + "/" + n, dossier.filePath(n)) && ok;
  return ok;
}

QLineSeries* Serie(QChart* c, const QString& debut) {
  for (QAbstractSeries* s : c->series())
    if (s->name().startsWith(debut)) return qobject_cast<QLineSeries*>(s);
  return nullptr;
}

}  // namespace

class TestStatistiques : public QObject {
  Q_OBJECT
private slots:
  void init() {
    FDossierTemp = std::make_unique<QTemporaryDir>();
    QVERIFY(FDossier().isValid());
    QVERIFY(CopieDemo(FDossier()));
    FFenetre = std::make_unique<TOrbWin>(FDossier().filePath("ORBUTIL.INI").toStdString(), nullptr, true);
    QVERIFY(!FFenetre->Action("ActStatistiques")->isEnabled());
    QVERIFY(FFenetre->OuvreFichier(FDossier().filePath("DEMO0110.ORX")));
    QVERIFY(QTest::qWaitFor([&] { return !FFenetre->HistoireEnCours(); }, 20000));
    QVERIFY(FFenetre->Action("ActStatistiques")->isEnabled());
    QVERIFY(FFenetre->Action("ActExporter")->isEnabled());
  }
  void cleanup() {
    FFenetre.reset();
    FDossierTemp.reset();
  }

  // Ten turns after turn 0 for the six players player 1 knows, each line in
  // his map colour; the scores of the others are not in his files.
  void ChartOfTheHistory() {
    FFenetre->CmdStatistiques();
    TStatsForm* f = FFenetre->Statistiques();
    QVERIFY(f && f->isVisible());
    QCOMPARE(f->Liste()->count(), int(orb::NbStatsHisto));
    QCOMPARE(f->Stats().Tours.size(), size_t(11));

    f->Choisit(orb::shMondes);
    QCOMPARE(f->Chart()->title(), QString("Nombre de mondes"));
    // Six players and the current-turn mark.
    QCOMPARE(f->Chart()->series().size(), 7);
    QLineSeries* moi = Serie(f->Chart(), "Ald");
    QVERIFY(moi);
    QCOMPARE(moi->count(), 11);
    QCOMPARE(moi->at(0), QPointF(0, 1));
    QCOMPARE(moi->at(10), QPointF(10, 4));
    const orb::TRGB c = orb::TCouleursJoueurs().CouleurJoueur(1, 7);
    QLineSeries* gemma = Serie(f->Chart(), "Gemma");
    QVERIFY(gemma);
    QCOMPARE(gemma->pen().color(), QColor(c.r, c.g, c.b));
    QLineSeries* courant = Serie(f->Chart(), "Tour courant");
    QVERIFY(courant);
    QCOMPARE(courant->at(0).x(), 10.0);
    QCOMPARE(courant->at(1).x(), 10.0);

    f->Choisit(orb::shScore);
    QCOMPARE(f->Chart()->series().size(), 2);
    QCOMPARE(Serie(f->Chart(), "Ald")->at(10), QPointF(10, 821));

    const QString png = FDossier().filePath("scores.png"), svg = FDossier().filePath("scores.svg");
    QVERIFY(f->ExporteImage(png));
    QVERIFY(f->ExporteImage(svg));
    QImage image(png);
    QVERIFY(!image.isNull() && image.width() > 100);
    QFile fichier(svg);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QByteArray texte = fichier.readAll();
    QVERIFY(texte.contains("<svg"));
    QVERIFY(texte.contains("Score"));
    QVERIFY(!f->ExporteImage(FDossier().filePath("absent/x.png")));
  }

  // The File menu's export writes the table; a name without a known
  // extension is refused with a message.
  void ExportOfTheTables() {
    const QString csv = FDossier().filePath("scores.csv");
    QVERIFY(FFenetre->Exporte(orb::TTableExport::Scores, csv));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lignes = f.readAll().split('\n');
    QCOMPARE(lignes.front(), QByteArray("Tour,Joueur,Pseudo,Score,Mondes,Population,Industries,Flottes\r"));
    // A header, 11 turns of 6 players, and the empty piece after the last end.
    QCOMPARE(lignes.size(), 1 + 66 + 1);
    QVERIFY(FFenetre->Exporte(orb::TTableExport::Mondes, FDossier().filePath("mondes.JSON")));
    QVERIFY(QFile(FDossier().filePath("mondes.JSON")).size() > 10);
    const int avant = FFenetre->MessagesMontres().size();
    QVERIFY(!FFenetre->Exporte(orb::TTableExport::Flottes, FDossier().filePath("flottes.txt")));
    QVERIFY(!FFenetre->Exporte(orb::TTableExport::Flottes, FDossier().filePath("absent/flottes.csv")));
    QCOMPARE(FFenetre->MessagesMontres().size(), avant + 2);
  }

private:
  std::unique_ptr<QTemporaryDir> FDossierTemp;
  const QTemporaryDir& FDossier() const { return *FDossierTemp; }
  std::unique_ptr<TOrbWin> FFenetre;
};

QTEST_MAIN(TestStatistiques)
#include "statistiques_test.moc"
