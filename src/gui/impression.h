#pragma once
// Printing plain text lines: the turn report as the referee sent it.
#include <QStringList>

class QPrinter;

// Black "Courier New" 12 points, one line after the other, a new page when
// the page is full. Returns the number of pages; 0 when printing failed.
int ImprimeLignes(QPrinter& imprimante, const QStringList& lignes);
