#pragma once
// Paints the order text with the tokens of the core's tokenizer, one line at
// a time: a changed line costs one syntax check and never repaints the others.
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>
#include <vector>

#include "app/synorbordres.h"

class TSurligneurOrdres : public QSyntaxHighlighter {
  Q_OBJECT
public:
  explicit TSurligneurOrdres(QTextDocument* parent);

  // The attribute of a token kind; Text, Space, Unknown and Null keep the
  // editor's own look unless changed.
  const QTextCharFormat& Attribut(orb::TtkTokenKind k) const { return FAttributs[k]; }
  void SetAttribut(orb::TtkTokenKind k, const QTextCharFormat& f);

protected:
  void highlightBlock(const QString& text) override;

private:
  orb::TSynOrbOrdres FSyn;
  std::array<QTextCharFormat, orb::tkUnknown + 1> FAttributs;
  std::vector<orb::TJeton> FJetons;
  std::vector<int> FPositions;  // UTF-16 index of each byte of the line
  std::vector<int> FCadres;     // where the line holds a marker frame
};
