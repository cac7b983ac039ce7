// The editor's highlighter on a document of 3 000 order lines: colouring the
// whole file when it is loaded, and what one typed character costs.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "commun/fichierordres.h"
#include "surligneurordres.h"

namespace {

QString Texte3000() {
  QString t;
  for (const std::string& l : FichierOrdresEditeur(3000)) t += QString::fromStdString(l) + '\n';
  return t;
}

void BM_ColorieFichier3000(benchmark::State& state) {
  QTextDocument doc;
  doc.setPlainText(Texte3000());
  TSurligneurOrdres s(&doc);
  for (auto _ : state) s.rehighlight();
  state.SetItemsProcessed(state.iterations() * doc.blockCount());
}
BENCHMARK(BM_ColorieFichier3000)->Unit(benchmark::kMillisecond);

// A character typed in the middle of the file, then taken back.
void BM_FrappeDansFichier3000(benchmark::State& state) {
  QTextDocument doc;
  doc.setPlainText(Texte3000());
  TSurligneurOrdres s(&doc);
  QTextCursor c(doc.findBlockByNumber(1500));
  c.movePosition(QTextCursor::EndOfBlock);
  for (auto _ : state) {
    c.insertText("7");
    c.deletePreviousChar();
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_FrappeDansFichier3000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
