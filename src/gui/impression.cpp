/*
 * Prints lines in a monospaced font, starting a page when the next line would pass the printable
 * height, and counts the pages.
 */
#include "impression.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

int ImprimeLignes(QPrinter& imprimante, const QStringList& lignes) {
  QPainter p;
  if (!p.begin(&imprimante)) return 0;
  QFont police("Courier New", 12);
  police.setStyleHint(QFont::TypeWriter);
  p.setFont(police);
  p.setPen(Qt::black);
  const QFontMetrics fm(police, &imprimante);
  const int hauteur = fm.lineSpacing();
  const int basPage = imprimante.pageLayout().paintRectPixels(imprimante.resolution()).height();
  int y = 0;
  int pages = 1;
  for (const QString& l : lignes) {
    // An empty list still counts one page.
    if (y + hauteur > basPage && y > 0) {
      imprimante.newPage();
      ++pages;
      y = 0;
    }
    p.drawText(0, y + fm.ascent(), l);
    y += hauteur;
  }
  p.end();
  return pages;
}
