/*
 * Shows the help pages, which are compiled into the program's resources, in a top-level window
 * with a contents button and a back button. PageAide turns a topic number into a resource page.
 * Montre loads that page, or the contents page for an unknown number, and then brings the window
 * forward.
 */
#include "aide.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

void InitRessources() { Q_INIT_RESOURCE(orbutil); }

QString PageAide(int sujet) {
  switch (sujet) {
    case 0: return "qrc:/aide/index.html";
    case 1000: return "qrc:/aide/ordres.html";
    case 1001: return "qrc:/aide/sequence.html";
    case 1006: return "qrc:/aide/reseau.html";
    case 1008: return "qrc:/aide/preferences.html";
    case 1011: return "qrc:/aide/tresors.html";
    case 1012: return "qrc:/aide/classes.html";
    default: return {};
  }
}

// Qt::Window makes this widget a window of its own even when it has a parent, and the resources
// are registered before any page is loaded.
TAide::TAide(QWidget* parent) : QWidget(parent, Qt::Window) {
  InitRessources();
  setWindowTitle("Aide de Orbutil");
  FNavigateur = new QTextBrowser;
  FNavigateur->setOpenExternalLinks(false);
  auto* sommaire = new QPushButton("&Sommaire");
  auto* retour = new QPushButton("&Précédent");
  connect(sommaire, &QPushButton::clicked, this, [this] { Montre(0); });
  connect(retour, &QPushButton::clicked, FNavigateur, &QTextBrowser::backward);
  // The back button follows the browser's history, so it stays disabled until there is a page to
  // go back to.
  connect(FNavigateur, &QTextBrowser::backwardAvailable, retour, &QWidget::setEnabled);
  retour->setEnabled(false);
  auto* barre = new QHBoxLayout;
  barre->addWidget(sommaire);
  barre->addWidget(retour);
  barre->addStretch();
  auto* l = new QVBoxLayout(this);
  l->addLayout(barre);
  l->addWidget(FNavigateur);
  resize(640, 560);
}

bool TAide::Montre(int sujet) {
  QString page = PageAide(sujet);
  const bool connu = !page.isEmpty();
  if (!connu) page = PageAide(0);
  FNavigateur->setSource(QUrl(page));
  show();
  raise();
  activateWindow();
  return connu;
}

QString TAide::PageCourante() const { return FNavigateur->source().toString(); }
