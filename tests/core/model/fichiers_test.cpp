/*
 * Tests the file helpers: case-insensitive lookup of a path, atomic writes that keep the target's
 * permissions and leave no temporary file, line splitting over three line-end styles, and file
 * names made safe. Each test works in its own DossierTemp folder, and Contenu lists that folder
 * sorted, so any leftover file changes the comparison.
 */
#include "model/fichiers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "aidestest.h"
#include "model/orberreur.h"

using namespace orb;
using orbtest::DossierTemp;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Contenu(const DossierTemp& d) {
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(d.Chemin)) r.push_back(e.path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace

TEST(Fichiers, TrouveFichierSansEgardALaCasse) {
  DossierTemp d;
  orbtest::Ecrit(d / "ABC0307.ORX", "x");
  orbtest::Ecrit(d / "abc0307.orx", "y");
  orbtest::Ecrit(d / "Autre.ork", "z");
  fs::create_directory(d / "DOSSIER.ORX");
  EXPECT_EQ(TrouveFichier(d / "abc0307.orx"), d / "abc0307.orx");  // an exact match wins
  // Among the case-insensitive matches, "ABC0307.ORX" sorts before "abc0307.orx" and is returned.
  EXPECT_EQ(TrouveFichier(d / "Abc0307.Orx"), d / "ABC0307.ORX");  // else the smallest name
  EXPECT_EQ(TrouveFichier(d / "AUTRE.ORK"), d / "Autre.ork");
  EXPECT_EQ(TrouveFichier(d / "dossier.orx"), "");  // folders are not files
  EXPECT_EQ(TrouveFichier(d / "absent.orx"), "");
  // A missing parent folder or an empty path gives an empty result, not an exception.
  EXPECT_EQ(TrouveFichier(d / "absent/x.orx"), "");
  EXPECT_EQ(TrouveFichier(""), "");
}

TEST(Fichiers, EcritureAtomiqueNeLaissePasDeFichierTemporaire) {
  DossierTemp d;
  const std::string cible = d / "RT05.ork";
  EcritFichierAtomique(cible, "premier");
  EcritFichierAtomique(cible, "second");
  EXPECT_EQ(orbtest::Lit(cible), "second");
  EXPECT_EQ(Contenu(d), std::vector<std::string>{"RT05.ork"});
  // The file replaced keeps its permissions: a private one stays private.
  for (const fs::perms droits : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
    fs::permissions(cible, droits);
    EcritFichierAtomique(cible, "troisième");
    // Both modes, owner-only and owner plus group read, come through the replace unchanged.
    EXPECT_EQ(fs::status(cible).permissions(), droits);
  }
  EXPECT_EQ(orbtest::Lit(cible), "troisième");
  // A folder in the way: the write fails, nothing is left behind.
  fs::create_directory(d / "BLOQUE.ork");
  EXPECT_THROW(EcritFichierAtomique(d / "BLOQUE.ork", "x"), EOrbErreur);
  EXPECT_THROW(EcritFichierAtomique(d / "absent/RT05.ork", "x"), EOrbErreur);
  // After both failures, only the blocking folder and the target remain, and the target's earlier
  // content is intact.
  EXPECT_EQ(Contenu(d), (std::vector<std::string>{"BLOQUE.ork", "RT05.ork"}));
  EXPECT_EQ(orbtest::Lit(cible), "troisième");
}

TEST(Fichiers, DecoupeLignesEtNomsSurs) {
  const struct {
    const char* Texte;
    std::vector<std::string> Lignes;
  } cas[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nb\n", {"a", "", "b"}},
      {"a\rb\n", {"a", "b"}},  // old files end their lines with a lone carriage return
  };
  for (const auto& c : cas) EXPECT_EQ(DecoupeLignes(c.Texte), c.Lignes) << c.Texte;
  EXPECT_EQ(NomFichierSur("../ABC"), ".._ABC");
  // Path separators and the control bytes 0x01 and 0x7F each become '_', while dots, spaces and
  // accented letters stay.
  EXPECT_EQ(NomFichierSur("a\\b\x01" "c\x7F"), "a_b_c_");
  EXPECT_EQ(NomFichierSur("Été 2"), "Été 2");
}
