/*
 * Tests TLotFichiers, which stages files in a temporary folder (Provisoire) inside a target folder
 * and publishes them together with Publie. One test makes publication fail partway and checks that
 * the folder is back exactly as before, then publishes for real. The other checks which leftover
 * staging folders a new lot removes.
 */
#include "app/lotfichiers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <unistd.h>

#include "../model/aidestest.h"
#include "model/orberreur.h"

using namespace orb;
namespace fs = std::filesystem;

namespace {

// Maps each entry name to its text, or to "(dossier)" for a subfolder, so two folder states can be
// compared with one EXPECT_EQ.
std::map<std::string, std::string> Contenu(const std::string& dossier) {
  std::map<std::string, std::string> r;
  for (const auto& e : fs::directory_iterator(dossier))
    r[e.path().filename().string()] = e.is_directory() ? "(dossier)" : orbtest::Lit(e.path().string());
  return r;
}

}  // namespace

TEST(TLotFichiers, UnEchecRemetLesFichiersRemplaces) {
  orbtest::DossierTemp d;
  orbtest::Ecrit(d / "a.txt", "ancien a");
  orbtest::Ecrit(d / "c.txt", "ancien c");
  // A directory named d.txt cannot be replaced by a file, so publication fails after some files
  // have been handled.
  fs::create_directory(d / "d.txt");  // in the way of the last file but one
  const auto avant = Contenu(d.Chemin);
  {
    TLotFichiers lot(d.Chemin);
    for (const char* nom : {"a.txt", "b.txt", "c.txt", "d.txt", "z.txt"}) orbtest::Ecrit(lot.Provisoire() + "/" + nom, "nouveau");
    EXPECT_THROW(lot.Publie("z.txt"), EOrbErreur);
  }
  EXPECT_EQ(Contenu(d.Chemin), avant);

  fs::remove(d / "d.txt");
  TLotFichiers lot(d.Chemin);
  for (const char* nom : {"a.txt", "z.txt"}) orbtest::Ecrit(lot.Provisoire() + "/" + nom, "nouveau");
  // The file named in Publie comes last in the returned list, after z.txt.
  const auto publies = lot.Publie("a.txt");
  ASSERT_EQ(publies.size(), 2u);
  EXPECT_EQ(fs::path(publies.back()).filename(), "a.txt");
  EXPECT_EQ(orbtest::Lit(d / "a.txt"), "nouveau");
  EXPECT_EQ(orbtest::Lit(d / "c.txt"), "ancien c");
}

TEST(TLotFichiers, LesDossiersProvisoiresAbandonnesPartent) {
  orbtest::DossierTemp d;
  // A folder tagged with this process's id stays, while one whose process number is 999999999
  // goes.
  const std::string vivant = ".orbutil-lot-" + std::to_string(::getpid()) + "-abcdef";
  for (const std::string& nom : {std::string(".orbutil-lot-999999999-abcdef"), vivant, std::string(".orbutil-lot-ancien")})
    fs::create_directories(d / nom + "/contenu");
  // Without a process number, only an old one goes.
  fs::create_directories(d / ".orbutil-lot-vieux");
  // Backdated by two hours, this folder without a process number counts as old, while ancien,
  // which is fresh, stays.
  fs::last_write_time(d / ".orbutil-lot-vieux", fs::file_time_type::clock::now() - std::chrono::hours(2));
  {
    TLotFichiers lot(d.Chemin);
    EXPECT_TRUE(fs::exists(lot.Provisoire()));
  }
  EXPECT_FALSE(fs::exists(d / ".orbutil-lot-999999999-abcdef"));
  EXPECT_FALSE(fs::exists(d / ".orbutil-lot-vieux"));
  EXPECT_TRUE(fs::exists(d / vivant));
  EXPECT_TRUE(fs::exists(d / ".orbutil-lot-ancien"));
}
