#pragma once
// The one drawing of the galaxy map on a QPainter: the map widget, printing
// and image export all call it. It reads the state and the view and changes
// neither.
#include <QColor>
#include <QRect>

#include "map/vueplan.h"

class QPainter;

struct TOptionsDessin {
  // Drawing for the printer: white paper, black outlines, no figures of the modes.
  bool Imprimer = false;
  // Overlays blended instead of outlined.
  bool Transparence = true;
  // The route overlay ("DessineChemin" of the preferences).
  bool DessineChemin = true;
};

inline QColor QCouleur(orb::TRGB c) { return QColor(c.r, c.g, c.b); }

// Draws the part of the map seen through `zone` (client pixels) of the view.
void DessinePlan(QPainter& p, const orb::TOrbDataPlan& d, const orb::TVuePlan& v, const orb::TCouleursJoueurs& c,
                 const TOptionsDessin& o, const QRect& zone);

// The view that prints the whole map on a page of this width: numbers mode,
// offsets kept, from the map's origin.
orb::TVuePlan VueImpression(const orb::TOrbDataPlan& d, const orb::TVuePlan& v, int largeurPage);
