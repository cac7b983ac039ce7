#include "model/ouvrepartie.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "aidestest.h"
#include "model/orberreur.h"

using namespace orb;
using orbtest::DossierTemp;

namespace {

const std::string Donnees = ORB_TEST_DATA;

// The message of the error raised by OuvrePartie, or "" when it opens.
std::string Echec(const std::string& fichier) {
  try {
    OuvrePartie(fichier);
  } catch (const EOrbErreur& e) {
    return e.what();
  }
  return {};
}

}  // namespace

TEST(OuvrePartie, ReadsAnArchiveWhateverTheCaseOfItsName) {
  DossierTemp dossier;
  std::filesystem::copy_file(Donnees + "/lecture/PARTIE03.ORK", dossier / "PARTIE03.ORK");
  const auto d = OuvrePartie(dossier / "partie03.ork");
  EXPECT_EQ(d->NomPartie(), "DEMO");
  EXPECT_EQ(d->TypeFicDonnees(), tfd_ORK);
  EXPECT_EQ(d->FileName(), dossier / "PARTIE03.ORK");
}

TEST(OuvrePartie, EveryFailureIsAnErrorWithItsFrenchMessage) {
  DossierTemp dossier;
  orbtest::Ecrit(dossier / "PARTIE03.TXT", "[GENERAL]\r\n");
  std::filesystem::create_directory(dossier / "DOSSIER.ORX");
  const struct {
    const char* Cas;
    std::string Fichier;
    std::string Message;
  } cas[] = {
      {"other extension", dossier / "PARTIE03.TXT", "Type de fichier inconnu"},
      {"no extension", dossier / "PARTIE03", "Type de fichier inconnu"},
      {"old format", dossier / "PARTIE03.AVD", "Type de fichier inconnu"},
      {"missing", dossier / "ABSENT.ORK", MessageFichierAbsent(dossier / "ABSENT.ORK")},
      {"folder", dossier / "DOSSIER.ORX", dossier / "DOSSIER.ORX" + " est un dossier, pas un fichier de données"},
      {"bad content", Donnees + "/lecture/MALFORME.ORX",
       "Le fichier " + Donnees + "/lecture/MALFORME.ORX" +
           " est illisible : Section [M_2], clé C : « 3x » n'est pas un nombre entier valide"},
  };
  for (const auto& c : cas) EXPECT_EQ(Echec(c.Fichier), c.Message) << c.Cas;
}

TEST(OuvrePartie, AnUnreadableFileIsAnError) {
  DossierTemp dossier;
  // A read that fails past the opening, as on a failing disk: the memory of
  // a process reads as an input/output error at offset 0, for the super-user too.
  const std::string panne = dossier / "PANNE.ORX";
  std::filesystem::create_symlink("/proc/self/mem", panne);
  EXPECT_EQ(Echec(panne), "Impossible de lire le fichier " + panne);
  // A file without read permission; the super-user reads whatever they say.
  const std::string fichier = dossier / "FERME.ORX";
  orbtest::Ecrit(fichier, "[GENERAL]\r\nTour=1\r\n");
  std::filesystem::permissions(fichier, std::filesystem::perms::none);
  if (::access(fichier.c_str(), R_OK) != 0) {
    EXPECT_EQ(Echec(fichier), "Impossible de lire le fichier " + fichier);
  }
}
