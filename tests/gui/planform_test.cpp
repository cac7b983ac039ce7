// The map window and its drawing on the offscreen platform, on the demo game.
#include <QApplication>
#include <QAction>
#include <QFile>
#include <QImage>
#include <QWheelEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "app/config.h"
#include "dessinplan.h"
#include "model/ouvrepartie.h"
#include "orbwin.h"
#include "placemondesform.h"
#include "planform.h"
#include "fenetres.h"
#include "winplan.h"

using namespace orb;

namespace {

// A small hand-made game whose worlds 6 and more have no coordinates yet.
const std::string Demo = std::string(ORB_TEST_DATA) + "/plan/DEMO03.ork";

std::unique_ptr<TOrbDataPlan> EtatDemo() {
  auto lu = OuvrePartie(Demo);
  auto d = std::make_unique<TOrbDataPlan>();
  lu->AssignTo(*d);
  d->RempliInfoSupORX();
  return d;
}

// The whole map from offset 0, as the command line draws it.
QImage Image(const TOrbDataPlan& d, TypeAffichage mode, int T, TVuePlan* vueSortie = nullptr) {
  TVuePlan v;
  v.SetTailleMonde(T);
  v.Affichage = mode;
  v.SetXOff(d, 0);
  v.SetYOff(d, 0);
  v.Redimensionne(d, v.LargeurPlan(d), v.HauteurPlan(d));
  v.Xmin = v.Ymin = 0;
  QImage image(v.LargeurClient, v.HauteurClient, QImage::Format_RGB32);
  QPainter p(&image);
  DessinePlan(p, d, v, TCouleursJoueurs(), TOptionsDessin{}, image.rect());
  if (vueSortie) *vueSortie = v;
  return image;
}

// Areas of one colour larger than `minimum` pixels, counted by flood fill.
int Zones(const QImage& image, QRgb couleur, int minimum) {
  std::vector<char> vu(static_cast<size_t>(image.width() * image.height()), 0);
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (vu[static_cast<size_t>(y * image.width() + x)] || image.pixel(x, y) != couleur) continue;
      int aire = 0;
      std::vector<QPoint> pile{{x, y}};
      vu[static_cast<size_t>(y * image.width() + x)] = 1;
      while (!pile.empty()) {
        const QPoint p = pile.back();
        pile.pop_back();
        ++aire;
        for (QPoint q : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
          if (q.x() < 0 || q.y() < 0 || q.x() >= image.width() || q.y() >= image.height()) continue;
          auto& v = vu[static_cast<size_t>(q.y() * image.width() + q.x())];
          if (!v && image.pixel(q) == couleur) {
            v = 1;
            pile.push_back(q);
          }
        }
      }
      if (aire >= minimum) ++n;
    }
  return n;
}

QRgb Rgb(TRGB c) { return qRgb(c.r, c.g, c.b); }

QStringList Textes(const QMenu* menu) {
  QStringList t;
  for (const QAction* a : menu->actions()) t << a->text();
  return t;
}

}  // namespace

class TestPlanForm : public QObject {
  Q_OBJECT
  QTemporaryDir FDossier;
  std::string Config() const { return FDossier.filePath("ORBUTIL.INI").toStdString(); }

private slots:
  // Each mode is drawn, the worlds found by their owner's colour where the
  // state puts them.
  void ChaqueModeDessineLesMondesDuJeu() {
    const auto d = EtatDemo();
    const int T = 35;
    const TCouleursJoueurs c;
    std::set<quint64> signatures;
    for (TypeAffichage mode : {ta_NoMonde, ta_NbFlottes, ta_NbIndustries, ta_NbTresors, ta_NbMP, ta_Militaire,
                               ta_Economique, ta_Explo}) {
      TVuePlan v;
      const QImage image = Image(*d, mode, T, &v);
      QVERIFY(!image.isNull());
      quint64 somme = 0;
      for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) somme = somme * 31 + image.pixel(x, y);
      signatures.insert(somme);
      const bool panneau = mode == ta_Militaire || mode == ta_Economique || mode == ta_Explo;
      for (int m = 1; m <= d->NbMonde(); ++m) {
        if (d->M(m).X == 0) continue;
        const int x0 = static_cast<int>(v.Debut(v.GetX(*d, m))), y0 = static_cast<int>(v.Debut(v.GetY(*d, m)));
        const QRgb proprio = Rgb(c.CouleurJoueur(d->NoJou(), d->M(m).Proprio));
        if (!panneau) {
          // Inside the square, away from the figure: the owner's colour.
          QCOMPARE(image.pixel(x0 + 4, y0 + 4), proprio);
        } else if (!d->IsTN(m)) {
          // The band at the bottom of the square, between the number and the right part.
          QCOMPARE(image.pixel(x0 + 0.7 * T - 2, y0 + 1.4 * T - 3), proprio);
        }
        if (mode == ta_Economique && !d->IsTN(m)) QCOMPARE(image.pixel(x0 + 3, y0 + 0.467 * T + 2), qRgb(192, 0, 0));
      }
      if (mode == ta_NoMonde) {
        // One area of each owner's colour per world the state gives him.
        for (int j = 1; j <= d->NbJou(); ++j) {
          int attendu = 0;
          for (int m = 1; m <= d->NbMonde(); ++m) attendu += d->M(m).X != 0 && d->M(m).Proprio == j;
          QCOMPARE(Zones(image, Rgb(c.CouleurJoueur(d->NoJou(), j)), T * T / 2), attendu);
        }
      }
    }
    QCOMPARE(static_cast<int>(signatures.size()), 8);
  }

  // Home worlds have their red circle; the searched world and the reachable
  // worlds are blended over the map.
  void MarquesEtSurlignages() {
    const auto d = EtatDemo();
    TVuePlan v;
    const QImage sans = Image(*d, ta_NoMonde, 35, &v);
    int md = 0;
    for (int m = 1; m <= d->NbMonde() && !md; ++m)
      if (d->EstMd(m) && d->M(m).X) md = m;
    QVERIFY(md > 0);
    const double cx = v.Centre(v.GetX(*d, md)), cy = v.Centre(v.GetY(*d, md));
    // On the circle's left edge, level with the centre.
    const double r = (1.4899 + 0.4899) * 35 / 2 + 1;
    bool rouge = false;
    for (int dx = -3; dx <= 3; ++dx) rouge |= sans.pixel(static_cast<int>(cx - r + dx), static_cast<int>(cy)) == qRgb(255, 0, 0);
    QVERIFY(rouge);

    v.ListMdesCourRech = RechercheCouronne(*d, md, 1);
    QVERIFY(v.ListMdesCourRech.size() >= 2);
    QImage avec(sans.size(), QImage::Format_RGB32);
    {
      QPainter p(&avec);
      DessinePlan(p, *d, v, TCouleursJoueurs(), TOptionsDessin{}, avec.rect());
    }
    // The black space around a reachable world turns light green (30 % over black).
    const int voisin = v.ListMdesCourRech[1];
    const QPoint coin(static_cast<int>(v.Centre(v.GetX(*d, voisin)) - 0.95 * 35),
                      static_cast<int>(v.Centre(v.GetY(*d, voisin)) - 0.95 * 35));
    QCOMPARE(sans.pixel(coin), qRgb(0, 0, 0));
    const QColor vert = avec.pixelColor(coin);
    QVERIFY2(qAbs(vert.red() - 38) <= 2 && qAbs(vert.green() - 77) <= 2 && qAbs(vert.blue() - 38) <= 2,
             qPrintable(vert.name()));
  }

  void RecherchesEtLeursMessages() {
    const auto d = EtatDemo();
    TPlanForm f(*d, PlanSansCR, Config(), 35, ta_NoMonde, true);
    f.resize(500, 400);
    f.show();
    QSignalSpy trouve(&f, &TPlanForm::MondeTrouve);
    f.RechercheMonde("99", false);
    f.RechercheMonde("", false);
    f.RechercheMonde("3", true);
    f.RechercheFlotte("2000", false);
    f.RechercheTresor("300", false);
    QCOMPARE(f.Messages(), QStringList({"Ce monde n'existe pas", "Cette flotte n'existe pas", "Ce tresor n'existe pas"}));
    QCOMPARE(f.WinPlan()->Vue().MondeCherche, 3);
    QCOMPARE(trouve.count(), 1);
    QCOMPARE(trouve.at(0).at(1).toBool(), true);
  }

  void EntreesDEditionSeulementEnModeEdition() {
    auto d = EtatDemo();
    const QStringList edition = {"Ajouter un monde connecté à celui-ci", "Créer une connexion", "Supprimer le monde"};
    auto entrees = [&](TPlanForm& f) {
      std::unique_ptr<QMenu> menu(f.ConstruitMenu(1));
      return Textes(menu.get());
    };
    {
      // Turn 3: unlocked allows the home-world toggle, not the editing entries.
      TPlanForm f(*d, PlanSansCR, Config(), 35, ta_NoMonde, true);
      QVERIFY(!entrees(f).contains("M_1 est un Monde de Départ"));
      f.SetLock(false);
      const QStringList t = entrees(f);
      QVERIFY(t.contains("M_1 est un Monde de Départ"));
      for (const QString& e : edition) QVERIFY(!t.contains(e));
    }
    d->SetTour(0);
    TPlanForm f(*d, PlanSansCR, Config(), 35, ta_NoMonde, true);
    for (const QString& e : edition) QVERIFY(!entrees(f).contains(e));
    f.SetLock(false);
    for (const QString& e : edition) QVERIFY(entrees(f).contains(e));
  }

  // A click on a connection deletes it, in editing mode only.
  void SuppressionDeConnexionALaSouris() {
    auto d = EtatDemo();
    d->SetTour(0);
    TPlanForm f(*d, PlanSansCR, Config(), 35, ta_NoMonde, true);
    f.resize(900, 800);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    TWinPlan* w = f.WinPlan();
    TOrbDataPlan& e = *f.Data();
    int a = 0, b = 0;
    for (int m = 1; m <= e.NbMonde() && !a; ++m)
      for (int s = 1; s <= MaxConnect && !a; ++s) {
        const int n = e.M(m).Connect[static_cast<size_t>(s)];
        if (n && e.M(n).X && e.M(m).X) a = m, b = n;
      }
    QVERIFY(a);
    double x1, y1, x2, y2;
    QVERIFY(w->Vue().Segment(e, a, b, x1, y1, x2, y2));
    const QPoint milieu(static_cast<int>((x1 + x2) / 2 - w->Vue().Xmin), static_cast<int>((y1 + y2) / 2 - w->Vue().Ymin));
    QTest::mouseClick(w, Qt::LeftButton, {}, milieu);
    QVERIFY(e.Connect(a, b));  // locked
    f.SetLock(false);
    QSignalSpy modifie(w, &TWinPlan::DataModifiee);
    QTest::mouseClick(w, Qt::LeftButton, {}, milieu);
    QVERIFY(!e.Connect(a, b));
    QVERIFY(!e.Connect(b, a));
    QCOMPARE(modifie.count(), 1);
  }

  // Dragging a world: locked, the map scrolls; unlocked, the world moves to
  // the grid point where it is dropped and its position counts as seen.
  void GlisserUnMonde() {
    auto d = EtatDemo();
    TPlanForm f(*d, PlanSansCR, Config(), 20, ta_NoMonde, true);
    f.resize(300, 250);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    TWinPlan* w = f.WinPlan();
    TVuePlan& v = w->Vue();
    TOrbDataPlan& e = *f.Data();
    auto point = [&](int c, int l) {
      return QPoint(static_cast<int>(v.Centre(c) - v.Xmin), static_cast<int>(v.Centre(l) - v.Ymin));
    };
    v.Xmin = v.Ymin = 0;
    const int c = v.GetX(e, 2), l = v.GetY(e, 2);
    const int x = e.M(2).X;
    QTest::mousePress(w, Qt::LeftButton, {}, point(c, l));
    QTest::mouseMove(w, point(c, l) - QPoint(30, 0));
    QTest::mouseRelease(w, Qt::LeftButton, {}, point(c, l) - QPoint(30, 0));
    QCOMPARE(e.M(2).X, x);
    QCOMPARE(v.Xmin, 30.0);  // scrolled with the pointer instead
    v.Xmin = v.Ymin = 0;
    f.SetLock(false);
    // To the free cell one column left of world 2 and two rows down (wrapping).
    const QPoint cible = point(c, l + 2) - QPoint(static_cast<int>(2 * v.TailleMonde()), 0);
    QTest::mousePress(w, Qt::LeftButton, {}, point(c, l));
    QTest::mouseMove(w, point(c, l) + QPoint(10, 0));
    QTest::mouseMove(w, cible);
    QTest::mouseRelease(w, Qt::LeftButton, {}, cible);
    QCOMPARE(static_cast<int>(e.M(2).X), e.ModuloX(x - 1));
    QCOMPARE(w->MondeSous(cible), 2);
  }

  // The right button pressed while the left one is down leads to the
  // world's orders, without the menu and without the pop-up.
  void DeuxBoutonsVontAuxOrdres() {
    auto d = EtatDemo();
    TPlanForm f(*d, PlanSansCR, Config(), 20, ta_NoMonde, true);
    f.resize(300, 250);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    TWinPlan* w = f.WinPlan();
    TVuePlan& v = w->Vue();
    v.Xmin = v.Ymin = 0;
    const TOrbDataPlan& e = *f.Data();
    const QPoint p(static_cast<int>(v.Centre(v.GetX(e, 2))), static_cast<int>(v.Centre(v.GetY(e, 2))));
    QCOMPARE(w->MondeSous(p), 2);
    QSignalSpy ordres(&f, &TPlanForm::OrdresDemandes);
    QSignalSpy menu(w, &TWinPlan::MenuDemande);
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    QTest::mousePress(w, Qt::RightButton, {}, p);
    QTest::mouseRelease(w, Qt::RightButton, {}, p);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    QCOMPARE(ordres.count(), 1);
    QCOMPARE(ordres[0][0].toInt(), 2);
    QCOMPARE(menu.count(), 0);
    QVERIFY(!w->ImpMonde()->isVisible());
  }

  // The player's own colour is entry 1; changing it writes "Jou01".
  void CouleurDuJoueurEcriteEnEntree1() {
    auto d = EtatDemo();
    d->SetNoJou(2);
    {
      TPlanForm f(*d, PlanAvecCR, Config(), 35, ta_NoMonde, true);
      f.WinPlan()->SetCouleurJoueur(2, QColor(10, 20, 30));
      QCOMPARE(f.WinPlan()->Couleurs().CouleurJoueur(2, 2), (TRGB{10, 20, 30}));
    }
    const TFichierConfig ini(Config());
    QCOMPARE(QString::fromStdString(ini.LitTexte("DEMO-COULJOU", "Jou01")), QString("10 20 30"));
    QCOMPARE(QString::fromStdString(ini.LitTexte("DEMO-COULJOU", "Jou02")), QString("0 0 255"));
  }

  // One tap of Ctrl+Left is two steps; the offsets are handed on.
  void ToucheFrappeeDeuxPas() {
    const auto d = EtatDemo();
    TPlanForm f(*d, PlanSansCR, Config(), 35, ta_NoMonde, true);
    f.show();
    QSignalSpy offsets(&f, &TPlanForm::OffsetsChanges);
    const int x = f.WinPlan()->Vue().XOff();
    QTest::keyClick(&f, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(f.WinPlan()->Vue().XOff(), d->ModuloX(x + 2));
    QCOMPARE(offsets.count(), 2);
  }

  // Opening a game places its unplaced worlds off the window's thread; the
  // map and the main state receive them, with the placement window's text.
  void PlacementALOuverture() {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("DEMO03.ork");
    QVERIFY(QFile::copy(QString::fromStdString(Demo), fichier));
    TOrbWin w(dossier.filePath("ORBUTIL.INI").toStdString(), nullptr, true);
    w.show();
    QString texte;
    connect(&w, &TOrbWin::PlacementFini, this, [&] { texte = w.PlacementForm()->Texte(); });
    QSignalSpy fini(&w, &TOrbWin::PlacementFini);
    QVERIFY(w.OuvreFichier(fichier));
    QVERIFY(w.Plan());
    QCOMPARE(w.Plan()->Data()->M(6).X, 0);
    QVERIFY(w.PlacementEnCours());
    QVERIFY(fini.wait(10000));
    QVERIFY(w.Data()->M(6).X != 0);
    QCOMPARE(w.Plan()->Data()->M(6).X, w.Data()->M(6).X);
    QVERIFY(w.Data()->PlacementFait);
    QVERIFY2(texte.startsWith("1 nouveau monde a été placé sur le plan"), qPrintable(texte));
    QVERIFY(w.Action("ActImprimerPlan")->isEnabled());
  }

  void ZoomALaMolette() {
    const auto d = EtatDemo();
    TPlanForm f(*d, PlanSansCR, Config(), 35, ta_NoMonde, true);
    f.show();
    TWinPlan* w = f.WinPlan();
    const QPoint p(50, 50);
    QWheelEvent haut(p, w->mapToGlobal(p), {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &haut);
    QCOMPARE(w->Vue().TailleMonde(), 39);
  }
};

QTEST_MAIN(TestPlanForm)
#include "planform_test.moc"
