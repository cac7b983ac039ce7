#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "commandes.h"
#include "dessinplan.h"
#include "map/vueplan.h"
#include "model/ouvrepartie.h"

namespace orbcli {

using namespace orb;

namespace {

// A size in pixels.
QtMessageHandler GestionnaireQt = nullptr;

void FiltreMessagesQt(QtMsgType type, const QMessageLogContext& contexte, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (GestionnaireQt != nullptr) GestionnaireQt(type, contexte, message);
}

bool LitEntierPositif(const std::string& texte, int32_t& valeur) { return LitEntier(texte, 1, 20000, valeur); }

}  // namespace

int CmdMap(const Arguments& argsRecus) {
  Arguments args = argsRecus;
  const char* usage =
      "usage : orbutil-cli map FICHIER (--png SORTIE | --pdf SORTIE) [--mode MODE] [--size T] [--center M] "
      "[--width L --height H]";
  std::string png, pdf, mode, taille, centre, largeur, hauteur;
  PrendOption(args, "--png", png);
  PrendOption(args, "--pdf", pdf);
  PrendOption(args, "--mode", mode);
  PrendOption(args, "--size", taille);
  PrendOption(args, "--center", centre);
  PrendOption(args, "--width", largeur);
  PrendOption(args, "--height", hauteur);
  if (args.size() != 1 || png.empty() == pdf.empty()) return ErreurUsage(usage);
  if (largeur.empty() != hauteur.empty()) return ErreurUsage("--width et --height vont ensemble");

  TVuePlan vue;
  vue.Affichage = ta_Economique;
  if (!mode.empty()) {
    const auto m = AffichageDepuisNom(mode);
    if (!m) return ErreurUsage("Mode inconnu : " + mode);
    vue.Affichage = *m;
  }
  int32_t t = 35;
  if (!taille.empty() && !LitEntierPositif(taille, t)) return ErreurUsage("Taille invalide : " + taille);
  vue.SetTailleMonde(t);
  int32_t l = 0, h = 0;
  if (!largeur.empty() && (!LitEntierPositif(largeur, l) || !LitEntierPositif(hauteur, h)))
    return ErreurUsage("Dimensions invalides : " + largeur + " x " + hauteur);

  auto lu = OuvrePartie(args[0]);
  auto d = std::make_unique<TOrbDataPlan>();
  lu->AssignTo(*d);
  d->RempliInfoSupORX();

  // The map's own drawing needs a GUI application; no display is needed.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Nothing here uses the runtime folder: Qt's warning about it would only
  // trouble a terminal or a script without a desktop session.
  GestionnaireQt = qInstallMessageHandler(FiltreMessagesQt);
  int argc = 1;
  char nom[] = "orbutil-cli";
  char* argv[] = {nom, nullptr};
  QGuiApplication app(argc, argv);

  vue.SetXOff(*d, 0);
  vue.SetYOff(*d, 0);
  if (l == 0) {
    l = vue.LargeurPlan(*d);
    h = vue.HauteurPlan(*d);
  }
  if (l < 1 || h < 1) {
    std::cerr << "Le plan de cette partie est vide\n";
    return 1;
  }
  vue.Redimensionne(*d, l, h);
  vue.Xmin = vue.Ymin = 0;
  vue.CentreX = l / 2.0;
  vue.CentreY = h / 2.0;
  if (!centre.empty()) {
    const TResultatRecherche r = RechercheMonde(*d, centre);
    if (!r.Message.empty()) return ErreurUsage(r.Message);
    if (r.Monde == 0) return ErreurUsage("Monde invalide : " + centre);
    vue.ChercheMonde(*d, r.Monde);
  }
  const TCouleursJoueurs couleurs;
  if (!png.empty()) {
    QImage image(l, h, QImage::Format_RGB32);
    {
      QPainter p(&image);
      DessinePlan(p, *d, vue, couleurs, TOptionsDessin{}, QRect(0, 0, l, h));
    }
    if (!image.save(QString::fromStdString(png), "PNG")) {
      std::cerr << "Impossible d'écrire " << png << '\n';
      return 1;
    }
    return 0;
  }
  QPdfWriter pdfw(QString::fromStdString(pdf));
  pdfw.setTitle("Orbutil - Plan");
  pdfw.setResolution(150);
  {
    QPainter p;
    if (!p.begin(&pdfw)) {
      std::cerr << "Impossible d'écrire " << pdf << '\n';
      return 1;
    }
    // The printed page: the whole map, numbers mode, white paper.
    const TVuePlan page = VueImpression(*d, vue, p.device()->width());
    TOptionsDessin o;
    o.Imprimer = true;
    DessinePlan(p, *d, page, couleurs, o, QRect(0, 0, page.LargeurClient, page.HauteurClient));
  }
  return 0;
}

}  // namespace orbcli
