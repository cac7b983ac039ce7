/*
 * Renders a game's map to a PNG or PDF file without a display. Options are parsed and checked
 * first. The game is then copied into a map data object, an offscreen Qt GUI application is
 * created, and the view is sized and centred. DessinePlan then paints either a pixel image or a
 * page fitted to the paper. Both outputs are built in memory and written whole by EcritImage.
 */
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

#include "commandes.h"
#include "model/encodage.h"
#include "dessinplan.h"
#include "map/vueplan.h"
#include "model/fichiers.h"
#include "model/ouvrepartie.h"

namespace orbcli {

using namespace orb;

namespace {

// A size in pixels.
QtMessageHandler GestionnaireQt = nullptr;

// Drops only Qt's runtime-folder warning and passes every other message to the handler that was
// installed before it.
void FiltreMessagesQt(QtMsgType type, const QMessageLogContext& contexte, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (GestionnaireQt != nullptr) GestionnaireQt(type, contexte, message);
}

// Accepts sizes, widths and heights from 1 to 20000.
bool LitEntierPositif(const std::string& texte, int32_t& valeur) { return LitEntier(texte, 1, 20000, valeur); }

// The largest image: a map of 255 x 255 cells at the default size (17 885
// pixels a side, 1.3 GB in memory) and no more.
constexpr int64_t PixelsMax = int64_t{18000} * 18000;

// The image written whole through a temporary file, so that a full disk
// leaves the file that was there.
void EcritImage(const std::string& chemin, const QByteArray& octets) {
  EcritFichierAtomique(chemin, std::string_view(octets.constData(), static_cast<size_t>(octets.size())));
}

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
  // Exactly one of --png and --pdf is required: both empty or both set make png.empty() ==
  // pdf.empty() true.
  if (args.size() != 1 || png.empty() == pdf.empty()) return ErreurUsage(usage);
  if (largeur.empty() != hauteur.empty()) return ErreurUsage("--width et --height vont ensemble");
  // The printed page is the whole map fitted to the paper.
  if (!pdf.empty() && (!taille.empty() || !largeur.empty()))
    return ErreurUsage("--size, --width et --height ne valent que pour --png : le PDF tient le plan sur la page");

  TVuePlan vue;
  vue.Affichage = ta_Economique;
  if (!mode.empty()) {
    const auto m = AffichageDepuisNom(mode);
    if (!m) return ErreurUsage("Mode inconnu : " + Extrait(mode));
    vue.Affichage = *m;
  }
  // 35 is the world size used when --size is absent.
  int32_t t = 35;
  if (!taille.empty() && !LitEntierPositif(taille, t)) return ErreurUsage("Taille invalide : " + Extrait(taille));
  vue.SetTailleMonde(t);
  int32_t l = 0, h = 0;
  if (!largeur.empty() && (!LitEntierPositif(largeur, l) || !LitEntierPositif(hauteur, h)))
    return ErreurUsage("Dimensions invalides : " + Extrait(largeur) + " x " + Extrait(hauteur));

  auto lu = OuvrePartie(args[0]);
  auto d = std::make_unique<TOrbDataPlan>();
  // The opened game is copied into a TOrbDataPlan, the type the drawing calls take.
  lu->AssignTo(*d);
  d->RempliInfoSupORX();

  // The map's own drawing needs a GUI application; no display is needed.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Nothing here uses the runtime folder: Qt's warning about it would only
  // trouble a terminal or a script without a desktop session.
  GestionnaireQt = qInstallMessageHandler(FiltreMessagesQt);
  // QGuiApplication keeps references to argc and argv, so they must outlive app; as locals of this
  // function they do.
  int argc = 1;
  char nom[] = "orbutil-cli";
  char* argv[] = {nom, nullptr};
  QGuiApplication app(argc, argv);

  vue.SetXOff(*d, 0);
  vue.SetYOff(*d, 0);
  // Without --width and --height the image takes the map's full size at the chosen world size.
  if (l == 0) {
    l = vue.LargeurPlan(*d);
    h = vue.HauteurPlan(*d);
  }
  if (l < 1 || h < 1) {
    std::cerr << "Le plan de cette partie est vide\n";
    return 1;
  }
  // The product is computed in 64 bits because the factors are int32. For example, 20000 x 20000
  // gives 400 million pixels, above PixelsMax's 324 million.
  if (!png.empty() && int64_t{l} * h > PixelsMax) {
    std::cerr << "Image trop grande (" << l << " x " << h << " pixels, au plus " << PixelsMax / 1000000
              << " millions) : choisissez une taille de monde plus petite (--size) ou --width et --height\n";
    return 1;
  }
  vue.Redimensionne(*d, l, h);
  // The centre starts at the middle of the image; --center then moves it to the world found.
  vue.Xmin = vue.Ymin = 0;
  vue.CentreX = l / 2.0;
  vue.CentreY = h / 2.0;
  if (!centre.empty()) {
    // A non-empty message is an error; otherwise Monde 0 means no world matched.
    const TResultatRecherche r = RechercheMonde(*d, centre);
    if (!r.Message.empty()) return ErreurUsage(Affichable(r.Message));
    if (r.Monde == 0) return ErreurUsage("Monde invalide : " + Extrait(centre));
    vue.ChercheMonde(*d, r.Monde);
  }
  const TCouleursJoueurs couleurs;
  if (!png.empty()) {
    // A failed allocation gives a null image rather than an exception, which is why it is checked
    // next.
    QImage image(l, h, QImage::Format_RGB32);
    if (image.isNull()) {
      std::cerr << "Mémoire insuffisante pour une image de " << l << " x " << h
                << " pixels : choisissez une taille de monde plus petite (--size)\n";
      return 1;
    }
    {
      // The painter is scoped so that it ends before the image is saved.
      QPainter p(&image);
      DessinePlan(p, *d, vue, couleurs, TOptionsDessin{}, QRect(0, 0, l, h));
    }
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (!image.save(&tampon, "PNG")) {
      std::cerr << "Impossible d'écrire " << Affichable(png) << '\n';
      return 1;
    }
    EcritImage(png, octets);
    return 0;
  }
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  // The PDF goes to the in-memory buffer, so a failure leaves the target file as it was.
  QPdfWriter pdfw(&tampon);
  pdfw.setTitle("Orbutil - Plan");
  pdfw.setResolution(150);
  {
    QPainter p;
    if (!p.begin(&pdfw)) {
      std::cerr << "Impossible d'écrire " << Affichable(pdf) << '\n';
      return 1;
    }
    // The printed page: the whole map, numbers mode, white paper.
    const TVuePlan page = VueImpression(*d, vue, p.device()->width());
    TOptionsDessin o;
    o.Imprimer = true;
    DessinePlan(p, *d, page, couleurs, o, QRect(0, 0, page.LargeurClient, page.HauteurClient));
    // end() reports whether the PDF could be finished.
    if (!p.end()) {
      std::cerr << "Impossible d'écrire " << Affichable(pdf) << '\n';
      return 1;
    }
  }
  EcritImage(pdf, octets);
  return 0;
}

}  // namespace orbcli
