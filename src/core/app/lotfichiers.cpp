#include "app/lotfichiers.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "model/fichiers.h"
#include "model/orberreur.h"

namespace orb {

namespace fs = std::filesystem;

TLotFichiers::TLotFichiers(const std::string& Dossier) : FDossier(Dossier.empty() ? "." : Dossier) {
  std::error_code ec;
  fs::create_directories(FDossier, ec);
  if (ec) throw EOrbErreur("Impossible de créer le dossier " + FDossier + " : " + ec.message());
  std::string modele = (fs::path(FDossier) / (std::string(PrefixeDossierLot) + "XXXXXX")).string();
  if (::mkdtemp(modele.data()) == nullptr)
    throw EOrbErreur("Impossible de créer un dossier provisoire dans " + FDossier + " : " +
                     std::strerror(errno));
  FProvisoire = modele;
}

TLotFichiers::~TLotFichiers() {
  std::error_code ec;
  fs::remove_all(FProvisoire, ec);
}

std::vector<std::string> TLotFichiers::Publie(const std::string& Dernier) {
  std::vector<std::string> noms;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(FProvisoire, ec)) noms.push_back(e.path().filename().string());
  if (ec) throw EOrbErreur("Impossible de lire le dossier provisoire " + FProvisoire + " : " + ec.message());
  std::sort(noms.begin(), noms.end());
  // The files were written without their own flush: all of them reach the
  // disk, in one flush of its file system, before any is moved in.
  const int fd = ::open(FProvisoire.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::syncfs(fd) != 0) {
    const std::string message = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    throw EOrbErreur("Impossible d'écrire sur le disque les fichiers de " + FProvisoire + " : " + message);
  }
  ::close(fd);
  const auto dernier = std::find(noms.begin(), noms.end(), Dernier);
  if (dernier != noms.end()) std::rotate(dernier, dernier + 1, noms.end());

  std::vector<std::string> publies, nouveaux;
  for (const std::string& nom : noms) {
    const fs::path cible = fs::path(FDossier) / nom;
    const bool existait = fs::exists(cible, ec);
    fs::rename(fs::path(FProvisoire) / nom, cible, ec);
    if (ec) {
      const std::string message = ec.message();
      // A lot half published would look like a complete one.
      for (const std::string& n : nouveaux) fs::remove(n, ec);
      throw EOrbErreur("Impossible de placer " + cible.string() + " : " + message);
    }
    publies.push_back(cible.string());
    if (!existait) nouveaux.push_back(cible.string());
  }
  return publies;
}

int NettoieLotsAbandonnes(const std::string& Dossier) {
  std::error_code ec;
  std::vector<fs::path> abandonnes;
  for (const auto& e : fs::directory_iterator(Dossier.empty() ? "." : Dossier, ec))
    if (e.is_directory(ec) && e.path().filename().string().starts_with(PrefixeDossierLot))
      abandonnes.push_back(e.path());
  for (const auto& p : abandonnes) fs::remove_all(p, ec);
  return static_cast<int>(abandonnes.size());
}

}  // namespace orb
