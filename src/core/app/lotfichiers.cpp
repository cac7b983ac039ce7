#include "app/lotfichiers.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <chrono>
#include <string_view>
#include <system_error>

#include <signal.h>

#include "model/fichiers.h"
#include "model/orberreur.h"

namespace orb {

namespace fs = std::filesystem;

namespace {

// A hidden folder left by a run that ended without its clean-up (killed,
// or an older version): its process, named in the folder's name, is gone.
bool LotAbandonne(const fs::directory_entry& e) {
  const std::string nom = e.path().filename().string();
  if (!nom.starts_with(PrefixeDossierLot)) return false;
  std::error_code ec;
  if (!e.is_directory(ec)) return false;
  const char* debut = nom.c_str() + PrefixeDossierLot.size();
  char* fin = nullptr;
  const long pid = std::strtol(debut, &fin, 10);
  if (fin != debut && *fin == '-' && pid > 0)
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
  // Without a process number: abandoned once an hour old.
  const auto date = fs::last_write_time(e.path(), ec);
  return !ec && fs::file_time_type::clock::now() - date > std::chrono::hours(1);
}

}  // namespace

int NettoieLotsAbandonnes(const std::string& Dossier) {
  std::error_code ec;
  std::vector<fs::path> abandonnes;
  for (const auto& e : fs::directory_iterator(Dossier.empty() ? "." : Dossier, ec))
    if (LotAbandonne(e)) abandonnes.push_back(e.path());
  for (const auto& p : abandonnes) fs::remove_all(p, ec);
  return static_cast<int>(abandonnes.size());
}

TLotFichiers::TLotFichiers(const std::string& Dossier) : FDossier(Dossier.empty() ? "." : Dossier) {
  std::error_code ec;
  fs::create_directories(FDossier, ec);
  if (ec) throw EOrbErreur("Impossible de créer le dossier " + FDossier + " : " + MessageSysteme(ec));
  NettoieLotsAbandonnes(FDossier);
  std::string modele =
      (fs::path(FDossier) / (std::string(PrefixeDossierLot) + std::to_string(::getpid()) + "-XXXXXX")).string();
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
  // The files were written without their own flush: all of them reach the
  // disk, in one flush of its file system, before any is moved in.
  const int fd = ::open(FProvisoire.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::syncfs(fd) != 0) {
    const std::string message = MessageSysteme(errno);
    if (fd >= 0) ::close(fd);
    throw EOrbErreur("Impossible d'écrire sur le disque les fichiers de " + FProvisoire + " : " + message);
  }
  ::close(fd);
  const auto dernier = std::find(noms.begin(), noms.end(), Dernier);
  if (dernier != noms.end()) std::rotate(dernier, dernier + 1, noms.end());

  // Files replaced keep a link under the hidden folder until the whole lot
  // is in, so that a failure puts them back as they were.
  const fs::path anciens = fs::path(FProvisoire) / ".anciens";
  fs::create_directory(anciens, ec);
  if (ec) throw EOrbErreur("Impossible de créer le dossier provisoire " + anciens.string() + " : " + MessageSysteme(ec));
  struct TPlace {
    fs::path Cible;
    bool Sauvee = false;
  };
  std::vector<TPlace> places;
  std::vector<std::string> publies;
  auto echec = [&](const std::string& message) {
    std::error_code e;
    for (auto it = places.rbegin(); it != places.rend(); ++it) {
      if (it->Sauvee)
        fs::rename(anciens / it->Cible.filename(), it->Cible, e);
      else
        fs::remove(it->Cible, e);
    }
    throw EOrbErreur(message);
  };
  for (const std::string& nom : noms) {
    if (nom == anciens.filename()) continue;
    const fs::path cible = fs::path(FDossier) / nom;
    TPlace place{cible, false};
    if (fs::is_regular_file(fs::symlink_status(cible, ec))) {
      fs::create_hard_link(cible, anciens / nom, ec);
      if (ec) fs::copy_file(cible, anciens / nom, ec);
      if (ec) echec("Impossible de mettre de côté " + cible.string() + " : " + MessageSysteme(ec));
      place.Sauvee = true;
    } else if (fs::exists(fs::symlink_status(cible, ec))) {
      // A folder or a link in the way: never replaced, the lot fails.
      echec("Impossible de placer " + cible.string() + " : un dossier ou un lien porte déjà ce nom");
    }
    fs::rename(fs::path(FProvisoire) / nom, cible, ec);
    if (ec) echec("Impossible de placer " + cible.string() + " : " + MessageSysteme(ec));
    places.push_back(place);
    publies.push_back(cible.string());
  }
  return publies;
}


}  // namespace orb
