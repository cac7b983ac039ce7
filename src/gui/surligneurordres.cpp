/*
 * Colours order text by token kind. Each block's text is converted to UTF-8 for the tokenizer,
 * whose byte offsets are then mapped back to the editor's UTF-16 positions before the formats are
 * applied.
 */
#include "surligneurordres.h"

using namespace orb;

TSurligneurOrdres::TSurligneurOrdres(QTextDocument* parent) : QSyntaxHighlighter(parent) {
  // Only these five kinds start coloured; every other kind keeps a default format, which
  // highlightBlock skips.
  const auto couleur = [&](TtkTokenKind k, int r, int g, int b) { FAttributs[k].setForeground(QColor(r, g, b)); };
  couleur(tkComment, 0, 128, 0);
  couleur(tkArobaseMonde, 0, 0, 255);
  couleur(tkNumber, 128, 0, 0);
  couleur(tkString, 0, 0, 255);
  couleur(tkSyntaxError, 255, 0, 0);
}

void TSurligneurOrdres::SetAttribut(TtkTokenKind k, const QTextCharFormat& f) {
  FAttributs[k] = f;
  // The whole document is repainted so the new attribute shows at once.
  rehighlight();
}

void TSurligneurOrdres::highlightBlock(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  // One extra entry lets the end offset of a token that reaches the end of the line map to
  // text.size().
  FPositions.resize(static_cast<size_t>(utf8.size()) + 1);
  // Byte offsets of the tokenizer to the editor's UTF-16 positions.
  size_t octet = 0;
  FCadres.clear();
  for (int i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c == 0x1E || c == 0x1F) FCadres.push_back(i);
    // Bytes per UTF-16 unit: "é" (0xE9) takes 2 bytes, both mapped to its index; a surrogate pair
    // takes 4, all mapped to the high surrogate, and the low one is skipped.
    int n = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) n = 4;
    for (int k = 0; k < n && octet < FPositions.size(); ++k) FPositions[octet++] = i;
    if (n == 4) ++i;
  }
  while (octet < FPositions.size()) FPositions[octet++] = static_cast<int>(text.size());

  JetonsLigne(FSyn, std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), FJetons);
  for (const TJeton& j : FJetons) {
    const QTextCharFormat& f = FAttributs[j.Kind];
    // A default format would only clear what is already there, so it is not applied.
    if (f == QTextCharFormat()) continue;
    const int debut = FPositions[j.Debut];
    setFormat(debut, FPositions[j.Debut + j.Longueur] - debut, f);
  }
  // The frames of a world marker (characters 30 and 31) have no glyph: the
  // font's box for them is only noise.
  QTextCharFormat invisible;
  invisible.setForeground(Qt::transparent);
  for (int i : FCadres) setFormat(i, 1, invisible);
}
