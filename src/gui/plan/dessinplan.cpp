/*
 * Paints the map of worlds with a QPainter. DessinePlan builds a one-shot TDessin holding the
 * painter, the data, the view, the colours, the options and the zone to repaint. Tout draws
 * connections, then worlds, then the route, then the highlights, so later layers cover earlier
 * ones. Positions come from the view's grid (GetX, GetY, Debut, Segment), shifted by Xmin and Ymin
 * into widget coordinates, and sizes scale with the world size T. Printing switches to black on
 * white, thicker pens and plain world numbers. Transparency turns the route and reachable worlds
 * into translucent overlays, and VueImpression derives a page-sized view from an existing one.
 */
#include "dessinplan.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStaticText>
#include <unordered_map>
#include <QVector>
#include <algorithm>
#include <cmath>

using namespace orb;

namespace {

const QColor Blanc(255, 255, 255), Noir(0, 0, 0), Gris(128, 128, 128), Rouge(255, 0, 0), Jaune(255, 255, 0),
    Vert(0, 128, 0), Olive(128, 128, 0), RougeSombre(192, 0, 0), Orange(255, 128, 0), Ambre(255, 150, 0),
    Brun(128, 75, 0), VertClair(128, 255, 128), OrangePale(255, 192, 128), Rose(255, 128, 128);

// A nominal size in points at T = 35 and 96 dots per inch, in pixels for this T.
QFont Police(double nominal, double T, bool gras) {
  // Example: nominal 20 at T = 35 gives 20·35·96/2520 = 26.7, so 27 pixels; at T = 10 it gives
  // 7.6, so 8. Results are clamped to at least one pixel.
  QFont f("Arial");
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(nominal * T * 96.0 / (35.0 * 72.0)))));
  f.setBold(gras);
  return f;
}

// Lives for one drawing only, so caches such as FParCase are rebuilt on each paint.
class TDessin {
public:
  TDessin(QPainter& p, const TOrbDataPlan& d, const TVuePlan& v, const TCouleursJoueurs& c, const TOptionsDessin& o,
          const QRect& zone)
      : P(p), D(d), V(v), C(c), O(o), Zone(zone), T(v.TailleMonde()) {}

  void Tout();

private:
  QColor CouleurProprio(int j) const {
    // An unowned world prints white so the paper stays clear; otherwise the colour depends on both
    // the player viewing and the owner.
    if (j == 0 && O.Imprimer) return Blanc;
    return QCouleur(C.CouleurJoueur(D.NoJou(), j));
  }
  // The two-pixel margin keeps shapes whose pen just touches the zone.
  bool Visible(const QRectF& r) const { return r.intersects(QRectF(Zone).adjusted(-2, -2, 2, 2)); }
  QRectF Carre(int m) const {
    const int c = V.GetX(D, m), l = V.GetY(D, m);
    // A square of 1.4 T per side, for instance 49 pixels at T = 35, starting where the view places
    // the cell.
    return QRectF(V.Debut(c) - V.Xmin, V.Debut(l) - V.Ymin, 1.4 * T, 1.4 * T);
  }
  QPointF CoinCellule(int m, double decalage) const {
    // Cells are 2 T apart. Example: x = 3, T = 10, decalage 1.5 gives (6 − 1.5)·10 = 45, less
    // Xmin.
    return QPointF((2.0 * V.GetX(D, m) - decalage) * T - V.Xmin, (2.0 * V.GetY(D, m) - decalage) * T - V.Ymin);
  }
  int TourListing(int m) const { return D.TourSurListing[static_cast<size_t>(m)]; }
  const TOrbData& EtatDuTour(int m) const {
    const TOrbData* e = D.EtatCharge(TourListing(m));
    // Falls back on the current data when no state is loaded for the world's turn.
    return e ? *e : D;
  }
  bool Transparent() const { return O.Transparence && !O.Imprimer; }
  // Another placed world on m's cell, from a count per cell made once per drawing.
  bool Superpose(int m) {
    if (FParCase.empty()) {
      // Cells are indexed Y·256 + X; worlds with a zero coordinate are not counted. Example: two
      // worlds at (5,7) raise entry 7·256+5 to 2, and both get a red outline.
      FParCase.assign(static_cast<size_t>(256 * 256), 0);
      for (int k = 1; k <= D.NbMonde(); ++k)
        if (D.M(k).X && D.M(k).Y) ++FParCase[static_cast<size_t>(D.M(k).Y * 256 + D.M(k).X)];
    }
    return FParCase[static_cast<size_t>(D.M(m).Y * 256 + D.M(m).X)] > 1;
  }
  std::vector<uint16_t> FParCase;

  void Connexions();
  void Marques(const QPointF& de, const QPointF& vers, QPainterPath& triangles);
  // Marks too small for triangles, collected by Marques and drawn together at the end of
  // Connexions.
  QVector<QPointF> FPointsMarques;
  void Mondes();
  void Monde(int m);
  void Panneau(int m, const QRectF& carre);
  void Texte(const QRectF& r, const QString& s, const QColor& couleur, const QColor* fond = nullptr,
             int alignement = Qt::AlignCenter);
  void Icone(int m, const QRectF& r);
  void Chemin();
  void Surlignages();

  QPainter& P;
  const TOrbDataPlan& D;
  const TVuePlan& V;
  const TCouleursJoueurs& C;
  const TOptionsDessin& O;
  QRect Zone;
  double T;
};

void TDessin::Tout() {
  P.save();
  // save and restore around the clip keep the caller's painter state as it was.
  P.setClipRect(Zone);
  if (!O.Imprimer) P.fillRect(Zone, Noir);
  if (D.GetRadar() == 0) {
    P.setPen(Blanc);
    // The message font is fixed at T = 35, whatever the zoom.
    P.setFont(Police(14, 35, false));
    const QString texte = QString("Désolé %1.\nVous n'avez pas un niveau suffisant\nen RADAR pour avoir le plan.")
                              .arg(QString::fromStdString(D.GetPseudo(D.NoJou())));
    P.drawText(QRect(0, 0, V.LargeurClient, V.HauteurClient), Qt::AlignCenter, texte);
    P.restore();
    return;
  }
  Connexions();
  Mondes();
  if (O.DessineChemin && V.Chemin) Chemin();
  if (!O.Imprimer) Surlignages();
  P.restore();
}

void TDessin::Marques(const QPointF& a, const QPointF& b, QPainterPath& triangles) {
  // From the far world b back to a, tips pointing toward b.
  const QPointF v = a - b;
  const double l = std::hypot(v.x(), v.y());
  if (l < 1) return;
  // One mark per 4 T of length, at least one, evenly spaced: a 280-pixel line at T = 35 gets 2
  // marks, at 1/3 and 2/3 of its length.
  const int n = std::max(1, static_cast<int>(std::lround(l / (4 * T))));
  const double cote = 7.0 * T / 35.0;
  const QPointF u = -v / l;  // toward b
  const double c45 = std::sqrt(0.5);
  // s1 and s2 are the direction toward b turned by about ±135°, so the two base corners lie behind
  // pt and the tip at pt points to b.
  const QPointF s1(-(u.x() * c45 - u.y() * c45), -(u.x() * c45 + u.y() * c45));
  const QPointF s2(-(u.x() * c45 + u.y() * c45), -(-u.x() * c45 + u.y() * c45));
  for (int i = 1; i <= n; ++i) {
    const QPointF pt = b + v * (static_cast<double>(i) / (n + 1));
    if (cote < 2) {
      // A triangle under two pixels is a dot of its outline's colour.
      FPointsMarques.push_back(pt);
      continue;
    }
    triangles.moveTo(pt);
    triangles.lineTo(pt + s1 * cote);
    triangles.lineTo(pt + s2 * cote);
    triangles.closeSubpath();
  }
}

void TDessin::Connexions() {
  // Colour priority below: printing, then route, then faulty, then reachable (only when opaque),
  // then one-way, then white.
  const bool routeVisible = O.DessineChemin && Transparent() && V.Chemin;
  // Indexed by world number from 1; out-of-range entries of the view's list are ignored.
  std::vector<char> accessible(static_cast<size_t>(D.NbMonde()) + 1, 0);
  for (int m : V.ListMdesCourRech)
    if (m >= 1 && m <= D.NbMonde()) accessible[static_cast<size_t>(m)] = 1;
  // Lines gathered by pen so that each pen is set once.
  QVector<QLineF> blanches, jaunes, vertes, route, fautives, noires;
  const QRectF zone = QRectF(Zone).adjusted(-3, -3, 3, 3);
  QPainterPath marques;
  for (int m = 1; m <= D.NbMonde(); ++m) {
    // A world with X equal to 0 is not placed and has no lines.
    if (D.M(m).X == 0) continue;
    for (int s = 1; s <= MaxConnect; ++s) {
      const int w = D.M(m).Connect[static_cast<size_t>(s)];
      if (w < 1 || w > D.NbMonde() || D.M(w).X == 0) continue;
      double x1, y1, x2, y2;
      if (!V.Segment(D, m, w, x1, y1, x2, y2)) continue;
      const QLineF l(x1 - V.Xmin, y1 - V.Ymin, x2 - V.Xmin, y2 - V.Ymin);
      // Only lines whose bounding box meets the zone, widened by 3 pixels, are kept.
      if (!zone.intersects(QRectF(l.p1(), l.p2()).normalized().adjusted(-1, -1, 1, 1))) continue;
      const bool fautive = !D.IsConnexionAngleMultiple45(m, w) || D.IsConnexionSurvoleAutreMonde(m, w);
      const bool sensUnique = ConnexionSensUnique(D, m, w);
      if (O.Imprimer) noires << l;
      else if (routeVisible && V.Chemin->ConnectSurChemin(m, w)) route << l;
      else if (fautive) fautives << l;
      else if (!Transparent() && accessible[static_cast<size_t>(m)] && accessible[static_cast<size_t>(w)]) vertes << l;
      else if (sensUnique) jaunes << l;
      else blanches << l;
      // One-way marks are added whatever colour the line gets.
      if (sensUnique) Marques(l.p1(), l.p2(), marques);
    }
  }
  auto trace = [&](const QVector<QLineF>& lignes, const QColor& c, int largeur) {
    if (lignes.isEmpty()) return;
    P.setPen(QPen(c, largeur));
    P.drawLines(lignes);
  };
  trace(noires, Noir, 1);
  trace(blanches, Blanc, 1);
  trace(jaunes, Jaune, 1);
  trace(vertes, Vert, 2);
  trace(route, Rouge, 3);
  // The faulty ones last, on top of the others.
  trace(fautives, Rouge, 1);
  if (!marques.isEmpty()) {
    // All the marks in one path: one fill and one outline for the whole map.
    P.setPen(QPen(Rouge, 1));
    P.setBrush(Jaune);
    P.drawPath(marques);
    P.setBrush(Qt::NoBrush);
  }
  if (!FPointsMarques.isEmpty()) {
    P.setPen(QPen(Rouge, 1));
    P.drawPoints(FPointsMarques.constData(), static_cast<int>(FPointsMarques.size()));
  }
}

void TDessin::Mondes() {
  std::vector<char> accessible(static_cast<size_t>(D.NbMonde()) + 1, 0);
  for (int m : V.ListMdesCourRech)
    if (m >= 1 && m <= D.NbMonde()) accessible[static_cast<size_t>(m)] = 1;
  for (int m = 1; m <= D.NbMonde(); ++m) {
    // Worlds lacking either coordinate are skipped.
    if (D.M(m).X == 0 || D.M(m).Y == 0) continue;
    const QRectF carre = Carre(m);
    // A margin of 0.3 T around the square is tested so that outlines just outside the zone are
    // still drawn.
    if (!Visible(carre.adjusted(-0.3 * T, -0.3 * T, 0.3 * T, 0.3 * T))) continue;
    Monde(m);
    // The green frame comes after the world so it lies on top; it is thinner when transparency is
    // on.
    if (accessible[static_cast<size_t>(m)] && !O.Imprimer) {
      P.setPen(QPen(Vert, Transparent() ? 1 : 2));
      P.setBrush(Qt::NoBrush);
      P.drawRect(carre);
    }
  }
}

// Laid-out figures kept between redraws: the same numbers come back on every frame.
QStaticText& TexteStatique(const QFont& f, const QString& s) {
  thread_local std::unordered_map<std::string, QStaticText> cache;
  if (cache.size() > 20000) cache.clear();
  // The key holds pixel size, weight and text only, for instance "27g12"; the whole cache is
  // emptied once past 20000 entries.
  const std::string cle = std::to_string(f.pixelSize()) + (f.bold() ? "g" : "n") + s.toStdString();
  auto it = cache.find(cle);
  if (it == cache.end()) {
    QStaticText t(s);
    t.setTextFormat(Qt::PlainText);
    t.setPerformanceHint(QStaticText::AggressiveCaching);
    t.prepare(QTransform(), f);
    it = cache.emplace(cle, std::move(t)).first;
  }
  return it->second;
}

void TDessin::Texte(const QRectF& r, const QString& s, const QColor& couleur, const QColor* fond, int alignement) {
  // The background box is filled even when the text is too small to draw.
  if (fond) P.fillRect(r, *fond);
  // Figures of less than 3 pixels cannot be read: the box alone shows.
  const QFont& f = P.font();
  if (f.pixelSize() < 3) return;
  P.setPen(couleur);
  const QStaticText& t = TexteStatique(f, s);
  const QSizeF taille = t.size();
  double x = r.left();
  // Only horizontal centring is tested; any other alignment starts at the left edge, and the text
  // is always centred vertically.
  if (alignement & Qt::AlignHCenter) x = r.center().x() - taille.width() / 2;
  P.drawStaticText(QPointF(x, r.center().y() - taille.height() / 2), t);
}

void TDessin::Monde(int m) {
  const QRectF carre = Carre(m);
  const TMonde& md = D.M(m);
  const TypeAffichage mode = O.Imprimer ? ta_NoMonde : V.Affichage;
  const bool panneau = mode == ta_Militaire || mode == ta_Economique || mode == ta_Explo;
  const QColor fond = panneau ? Noir : CouleurProprio(md.Proprio);
  QColor contour = O.Imprimer ? Noir : Blanc;
  // Red for overlapping worlds wins over grey for a world with no listing turn.
  if (TourListing(m) < 0) contour = Gris;
  if (Superpose(m)) contour = Rouge;
  // Pen widths: TN worlds 3 on screen and 12 in print, the others 1 and 4.
  int largeur = D.IsTN(m) ? (O.Imprimer ? 12 : 3) : (O.Imprimer ? 4 : 1);
  P.fillRect(carre, fond);
  P.setPen(QPen(contour, largeur));
  P.setBrush(Qt::NoBrush);
  P.drawRect(carre);
  if (panneau) {
    Panneau(m, carre);
  } else {
    int n = 0;
    switch (mode) {
      case ta_NbFlottes: n = D.FlottesPerso[static_cast<size_t>(m)] + D.FlottesAutres[static_cast<size_t>(m)]; break;
      case ta_NbIndustries: n = md.Ind; break;
      case ta_NbTresors: n = D.Tresors[static_cast<size_t>(m)]; break;
      case ta_NbMP: n = md.MP; break;
      // Number and printing modes show the world's own number.
      default: n = m; break;
    }
    const TRGB f{static_cast<uint8_t>(fond.red()), static_cast<uint8_t>(fond.green()), static_cast<uint8_t>(fond.blue())};
    QColor texte = FigureEnBlanc(f) ? Blanc : Noir;
    // Grey figures mark data that is not from the current turn.
    if (TourListing(m) != D.Tour()) texte = Gris;
    P.setFont(Police(20, T, false));
    Texte(carre, QString::number(n), texte);
  }
  if (D.EstMd(m)) {
    // Example at x = 3, T = 10: from (6 − 1.4899)·10 = 45.1 to (6 + 0.4899)·10 + 2 = 66.9, a ring
    // of about 2 T + 2 around the cell.
    const QPointF a = CoinCellule(m, 1.4899), b = CoinCellule(m, -0.4899) + QPointF(2, 2);
    P.setPen(QPen(Rouge, O.Imprimer ? 8 : 2));
    P.setBrush(Qt::NoBrush);
    P.drawEllipse(QRectF(a, b));
  }
}

void TDessin::Icone(int m, const QRectF& r) {
  const TMonde& md = D.M(m);
  const bool vaisseaux = md.VI > 0 || md.VP > 0;
  const bool conv = md.Pop > 0 && md.Conv == md.Pop;
  const bool robot = md.Robot > 0;
  // Nothing is drawn when the world has no ships, is not fully converted and has no robots.
  if (!vaisseaux && !conv && !robot) return;
  // Our own small pictures: a shield for the world's ships, a cross for a
  // converted world, a robot head for robots.
  P.save();
  P.setRenderHint(QPainter::Antialiasing, true);
  // The picture fits the square of the box's shorter side, centred in it.
  const double s = std::min(r.width(), r.height());
  const QRectF q(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
  if (vaisseaux) {
    QPainterPath bouclier;
    bouclier.moveTo(q.left() + 0.15 * s, q.top() + 0.1 * s);
    bouclier.lineTo(q.right() - 0.15 * s, q.top() + 0.1 * s);
    bouclier.lineTo(q.right() - 0.15 * s, q.top() + 0.5 * s);
    bouclier.lineTo(q.center().x(), q.bottom() - 0.05 * s);
    bouclier.lineTo(q.left() + 0.15 * s, q.top() + 0.5 * s);
    bouclier.closeSubpath();
    P.setPen(QPen(Blanc, 1));
    P.setBrush(QColor(80, 110, 200));
    P.drawPath(bouclier);
  }
  // A robot head replaces the cross, and the shield stays beneath either.
  if (conv && !robot) {
    P.setPen(QPen(Jaune, std::max(1.0, s / 8)));
    P.drawLine(QPointF(q.center().x(), q.top() + 0.15 * s), QPointF(q.center().x(), q.bottom() - 0.15 * s));
    P.drawLine(QPointF(q.left() + 0.25 * s, q.top() + 0.4 * s), QPointF(q.right() - 0.25 * s, q.top() + 0.4 * s));
  } else if (robot) {
    P.setPen(QPen(Blanc, 1));
    P.setBrush(Gris);
    const QRectF tete(q.left() + 0.25 * s, q.top() + 0.25 * s, 0.5 * s, 0.45 * s);
    P.drawRect(tete);
    P.setBrush(Rouge);
    P.drawEllipse(QPointF(tete.left() + 0.15 * s, tete.top() + 0.15 * s), 0.06 * s, 0.06 * s);
    P.drawEllipse(QPointF(tete.right() - 0.15 * s, tete.top() + 0.15 * s), 0.06 * s, 0.06 * s);
  }
  P.restore();
}

void TDessin::Panneau(int m, const QRectF& carre) {
  const TMonde& md = D.M(m);
  const double x0 = carre.left(), y0 = carre.top();
  // Example at T = 35: the band starts 31.7 pixels below the top of the 49-pixel square.
  const double bandeHaut = y0 + 0.933 * T - 1;
  const QRectF bande(x0, bandeHaut, 1.4 * T, carre.bottom() - bandeHaut);
  const QRectF bandeGauche(bande.left() + 3, bande.top(), bande.width() / 2 - 3, bande.height());
  const QRectF bandeDroite(bande.center().x(), bande.top(), bande.width() / 2, bande.height());
  // The owner's colour fills the band unless the world is TN; a TN world shows only its number.
  if (!D.IsTN(m)) P.fillRect(bande, CouleurProprio(md.Proprio));
  {
    const TRGB f = C.CouleurJoueur(D.NoJou(), md.Proprio);
    P.setFont(Police(11, T, true));
    Texte(bandeGauche, QString::number(m), FigureEnBlanc(f) ? Blanc : Noir, nullptr, Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (D.IsTN(m)) return;
  const double h = 0.467 * T - 1;
  const QRectF hautG(x0, y0 + 1, 0.7 * T, h), hautD(x0 + 0.7 * T, y0 + 1, 0.7 * T, h);
  const QRectF basG(x0, y0 + 0.467 * T, 0.7 * T, h), basD(x0 + 0.7 * T, y0 + 0.467 * T, 0.7 * T, h);
  const QFont gras = Police(10, T, true), normal = Police(9, T, false);
  const size_t i = static_cast<size_t>(m);
  switch (V.Affichage) {
    case ta_Militaire: {
      P.setFont(gras);
      // Zero counts are left blank; the player's own counts go on top, the others' below.
      if (D.FlottesPerso[i]) Texte(hautG, QString::number(D.FlottesPerso[i]), Blanc);
      if (D.VaisseauxPerso[i]) Texte(hautD, QString::number(D.VaisseauxPerso[i]), Blanc);
      P.setFont(normal);
      if (D.FlottesAutres[i]) Texte(basG, QString::number(D.FlottesAutres[i]), Jaune, &RougeSombre);
      if (D.VaisseauxAutres[i]) Texte(basD, QString::number(D.VaisseauxAutres[i]), Jaune, &Noir);
      Icone(m, bandeDroite);
      break;
    }
    case ta_Economique: {
      // Figures come from the state of the turn the world was last listed in, and older data gets
      // dimmer colours.
      const TOrbData& e = EtatDuTour(m);
      const bool ancien = TourListing(m) != D.Tour();
      const TMonde& me = e.M(m);
      P.setFont(gras);
      Texte(hautG, QString::number(me.MP), ancien ? Olive : Jaune);
      Texte(hautD, QString("+%1").arg(me.PlusMP), ancien ? Olive : Jaune);
      P.setFont(normal);
      Texte(basG, QString::number(me.Pop), ancien ? Gris : Blanc, &RougeSombre);
      QString ind = QString::number(me.Ind);
      if (!ancien) {
        const int libre = D.ME(m).IndLibre;
        ind = QString::number(libre);
        // Free industry over the total when not all of it is free: 3 free of 5 shows "3/5".
        if (libre < me.Ind) ind += QString("/%1").arg(me.Ind);
      }
      QFont f = normal;
      // A figure wider than its box falls back to a smaller font.
      if (QFontMetricsF(f).horizontalAdvance(ind) > basD.width()) f = Police(7, T, false);
      P.setFont(f);
      Texte(basD, ind, ancien ? Brun : Ambre);
      // Turns still left, counted from the current turn: 4 at turn 10 seen at turn 12 gives 2, and
      // nothing shows once it reaches 0.
      const int reste = e.GetRecupPi(m) + e.Tour() - D.Tour();
      if (reste > 0) {
        P.setFont(normal);
        Texte(bandeDroite, QString::number(reste), Blanc, &RougeSombre);
      }
      break;
    }
    case ta_Explo: {
      if (D.NoJou() <= 0 || D.GetAVuConnect(m, D.NoJou())) {
        P.setFont(gras);
        // "Obs" when the player has a station on the world, "Loc" otherwise.
        const bool station = D.NoJou() > 0 && D.GetStationMonde(m, D.NoJou());
        Texte(hautG, station ? "Obs" : "Loc", station ? Blanc : Jaune, nullptr, Qt::AlignLeft | Qt::AlignVCenter);
      }
      if (md.NbExplo > 0) {
        P.setFont(normal);
        Texte(bandeDroite, QString("%1/8").arg(md.NbExplo), Blanc, &RougeSombre);
      }
      break;
    }
    default: break;
  }
}

void TDessin::Chemin() {
  const TChemin& ch = *V.Chemin;
  // A route needs at least two worlds.
  if (ch.Count() < 2) return;
  if (Transparent()) {
    const TCheminList notes(D, D.EvalDEP);
    P.save();
    P.setPen(Qt::NoPen);
    P.setOpacity(0.75);
    // First and last worlds are left out; danger 0 is green, 1 to 3 orange, more red.
    for (int i = 1; i < ch.Count() - 1; ++i) {
      const int m = ch[i];
      if (m < 1 || m > D.NbMonde() || D.M(m).X == 0) continue;
      const int note = notes.NoteDangerMonde(m);
      P.setBrush(note == 0 ? Vert : note <= 3 ? Orange : Rouge);
      const QPointF a = CoinCellule(m, 1.5);
      P.drawEllipse(QRectF(a, QSizeF(T, T)));
    }
    P.restore();
    return;
  }
  QVector<QLineF> lignes;
  for (int i = 0; i + 1 < ch.Count(); ++i) {
    double x1, y1, x2, y2;
    const int a = ch[i], b = ch[i + 1];
    // Pairs holding a world number out of range are skipped, and the rest of the route is still
    // drawn.
    if (a < 1 || b < 1 || a > D.NbMonde() || b > D.NbMonde()) continue;
    if (V.Segment(D, a, b, x1, y1, x2, y2)) lignes << QLineF(x1 - V.Xmin, y1 - V.Ymin, x2 - V.Xmin, y2 - V.Ymin);
  }
  P.setPen(QPen(Rose, 2));
  P.drawLines(lignes);
}

void TDessin::Surlignages() {
  const int mc = V.MondeCherche;
  // Only a searched world that exists and is placed is highlighted.
  if (mc >= 1 && mc <= D.NbMonde() && D.M(mc).X != 0 && D.M(mc).Y != 0) {
    const QPointF a = CoinCellule(mc, 1.5);
    if (Transparent()) {
      P.save();
      P.setOpacity(0.35);
      P.setPen(QPen(OrangePale, 4));
      P.setBrush(Orange);
      // A translucent square of 2 T + 1 covering the whole cell.
      P.drawRect(QRectF(a, QSizeF(2 * T + 1, 2 * T + 1)));
      P.restore();
    } else {
      P.setPen(QPen(Orange, 2));
      P.setBrush(Qt::NoBrush);
      P.drawRect(QRectF(a, CoinCellule(mc, -0.5) + QPointF(2, 2)));
    }
  }
  if (Transparent() && !V.ListMdesCourRech.empty()) {
    P.save();
    P.setOpacity(0.30);
    P.setPen(Qt::NoPen);
    P.setBrush(VertClair);
    // The squares of neighbouring cells touch without overlapping: one call blends them all.
    QVector<QRectF> carres;
    for (int m : V.ListMdesCourRech) {
      if (m < 1 || m > D.NbMonde() || D.M(m).X == 0 || D.M(m).Y == 0) continue;
      const QRectF r(CoinCellule(m, 1.5), QSizeF(2 * T, 2 * T));
      if (Visible(r)) carres << r;
    }
    P.drawRects(carres);
    P.restore();
  }
}

}  // namespace

// A new TDessin per call, so nothing carries over between paints.
void DessinePlan(QPainter& p, const TOrbDataPlan& d, const TVuePlan& v, const TCouleursJoueurs& c,
                 const TOptionsDessin& o, const QRect& zone) {
  TDessin(p, d, v, c, o, zone).Tout();
}

TVuePlan VueImpression(const TOrbDataPlan& d, const TVuePlan& v, int largeurPage) {
  TVuePlan w = v;
  w.Affichage = ta_NoMonde;
  w.TailleMaxEcran = TVuePlan::TailleMaxAbsolue;
  // T is the page width over the plan's 2·LongX+1 half-cells, at least 1: 4000 pixels and LongX 49
  // give 40.
  w.SetTailleMonde(std::max(1, largeurPage / std::max(1, 2 * d.FMap.LongX + 1)));
  w.LargeurClient = w.LargeurPlan(d);
  w.HauteurClient = w.HauteurPlan(d);
  // The client area becomes the whole plan with its origin at 0, so the entire map fits the page.
  w.Xmin = w.Ymin = 0;
  return w;
}
