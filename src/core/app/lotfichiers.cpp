#include "app/lotfichiers.h"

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
  if (ec) throw EOrbErreur("Impossible de créer le dossier " + FDossier + " : " + MessageSysteme(ec));
  std::string modele = (fs::path(FDossier) / ".orbutil-lot-XXXXXX").string();
  if (::mkdtemp(modele.data()) == nullptr)
    throw EOrbErreur("Impossible de créer un dossier provisoire dans " + FDossier + " : " +
                     MessageSysteme(errno));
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
  if (ec) throw EOrbErreur("Impossible de lire le dossier provisoire " + FProvisoire + " : " + MessageSysteme(ec));
  std::sort(noms.begin(), noms.end());
  const auto dernier = std::find(noms.begin(), noms.end(), Dernier);
  if (dernier != noms.end()) std::rotate(dernier, dernier + 1, noms.end());

  std::vector<std::string> publies, nouveaux;
  for (const std::string& nom : noms) {
    const fs::path cible = fs::path(FDossier) / nom;
    const bool existait = fs::exists(cible, ec);
    fs::rename(fs::path(FProvisoire) / nom, cible, ec);
    if (ec) {
      const std::string message = MessageSysteme(ec);
      // A lot half published would look like a complete one.
      for (const std::string& n : nouveaux) fs::remove(n, ec);
      throw EOrbErreur("Impossible de placer " + cible.string() + " : " + message);
    }
    publies.push_back(cible.string());
    if (!existait) nouveaux.push_back(cible.string());
  }
  return publies;
}

}  // namespace orb
