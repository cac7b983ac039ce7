/*
 * Finds, writes and names the files of a game folder. TrouveFichier matches a file's last path
 * component without regard to case. EcritFichierAtomique writes a temporary file beside the target
 * and renames it over the target, throwing EOrbErreur with MessageSysteme's French text on any
 * failure. LigneSuivante and DecoupeLignes split text on any of the three line ends. NomFichierSur
 * and NomFichierArchive build file names from game names.
 */
#include "model/fichiers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "model/encodage.h"
#include "model/orberreur.h"
#include "model/orbutils.h"

namespace orb {

namespace fs = std::filesystem;

// Fixed French text for the errno values listed; any other value is given by its number.
std::string MessageSysteme(int err) {
  // The C library speaks the language of the machine's locale, most often
  // English; the user reads French. The errors a file command meets:
  switch (err) {
    case ENOENT: return "fichier ou dossier introuvable";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case EISDIR: return "c'est un dossier";
    case EACCES:
    case EPERM: return "permission refusée";
    case EROFS: return "système de fichiers en lecture seule";
    case ENOSPC: return "plus de place sur le disque";
    case EDQUOT: return "quota de disque dépassé";
    case EEXIST: return "le fichier existe déjà";
    case ENOTEMPTY: return "le dossier n'est pas vide";
    case ENAMETOOLONG: return "nom de fichier trop long";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case EXDEV: return "déplacement impossible d'un système de fichiers à un autre";
    case EIO: return "erreur d'entrée-sortie";
    case EFBIG: return "fichier trop grand";
    case ELOOP: return "trop de liens symboliques";
    case EBUSY: return "ressource occupée";
    case ENOMEM: return "mémoire insuffisante";
    case EPIPE: return "la sortie a été fermée";
    default: return "erreur du système n° " + std::to_string(err);
  }
}

std::string MessageSysteme(const std::error_code& ec) {
  // Errors of these two categories carry errno values on POSIX, so they share the French table;
  // any other category keeps its own message.
  if (ec.category() == std::generic_category() || ec.category() == std::system_category())
    return MessageSysteme(ec.value());
  return ec.message();
}

// An existing regular file at the exact path is returned at once. Otherwise the parent folder is
// scanned for names equal without regard to case. Example: with "partie.ork" and "PARTIE.ork"
// present and "Partie.ork" asked for, "PARTIE.ork" wins because 'P' sorts before 'p' byte by byte.
std::string TrouveFichier(const std::string& chemin) {
  if (chemin.empty()) return {};
  std::error_code ec;
  if (fs::is_regular_file(chemin, ec)) return chemin;
  const fs::path p(chemin);
  const std::string nom = p.filename().string();
  // A path ending in a separator has no last name to match.
  if (nom.empty()) return {};
  const fs::path dossier = p.has_parent_path() ? p.parent_path() : fs::path(".");
  std::string trouve;
  // Both opening and advancing the iterator report through ec instead of throwing. Any error ends
  // the scan, and the result is "" unless a match was already found.
  for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string candidat = it->path().filename().string();
    // The smallest of several matching names, so the choice does not depend on
    // the order in which the folder lists them.
    if (EgalSansCasse(candidat, nom) && it->is_regular_file(ec) && (trouve.empty() || candidat < trouve))
      trouve = candidat;
  }
  if (trouve.empty()) return {};
  // Only the last component takes the spelling found on disk; a bare name stays bare, relative to
  // the current folder.
  return p.has_parent_path() ? (p.parent_path() / trouve).string() : trouve;
}

namespace {

// The longest file name the usual file systems take, in bytes.
constexpr size_t LongueurNomMax = 255;

[[noreturn]] void ErreurEcriture(const std::string& chemin, int err) {
  throw EOrbErreur("Impossible d'écrire le fichier " + chemin + " : " + MessageSysteme(err));
}

}  // namespace

void EcritFichierAtomique(const std::string& chemin, std::string_view octets) {
  // Shared by every call in the process. Together with the process id it keeps temporary names
  // distinct across threads and processes.
  static std::atomic<unsigned> compteur{0};
  const fs::path cible(chemin);
  const fs::path dossier = cible.has_parent_path() ? cible.parent_path() : fs::path(".");
  std::string temp;
  int fd = -1;
  // O_EXCL makes the open fail when the name is taken, and the next try uses the next counter
  // value. After more than a hundred taken names, or on any other error, it throws.
  for (int essai = 0; fd < 0; ++essai) {
    // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) on "." + a temporary.
    std::string suffixe = ".";
    suffixe.append(std::to_string(::getpid())).append(".").append(std::to_string(compteur++)).append(".tmp");
    // The final name cut so that the temporary one fits wherever the final one does.
    std::string nom = ".";
    // Example: with the suffix ".1234.7.tmp" (11 bytes), the final name keeps at most 255 - 1 - 11
    // = 243 bytes. CoupeUtf8 never splits a character.
    nom.append(CoupeUtf8(cible.filename().string(), LongueurNomMax - 1 - suffixe.size())).append(suffixe);
    temp = (dossier / nom).string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || essai > 100)) ErreurEcriture(chemin, errno);
  }
  // Used only while fd is still open: it closes fd and removes the temporary file before throwing.
  auto echec = [&](int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    ErreurEcriture(chemin, err);
  };
  // A file replaced keeps its permissions.
  struct stat st;
  // When the target does not exist yet, the new file keeps the mode the open gave it (0666 less
  // the umask).
  if (::stat(chemin.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  const char* p = octets.data();
  size_t reste = octets.size();
  // write may take fewer bytes than asked, so the loop goes on until every byte is written. An
  // interrupted call is retried.
  while (reste > 0) {
    const ssize_t n = ::write(fd, p, reste);
    if (n < 0) {
      if (errno == EINTR) continue;
      echec(errno);
    }
    p += n;
    reste -= static_cast<size_t>(n);
  }
  // One flush per file made a referee's turn wait on the disk some seventy times.
  const bool dansLot = dossier.filename().string().starts_with(PrefixeDossierLot);
  if (!dansLot && ::fsync(fd) != 0) echec(errno);
  // fd is released even when close fails, so echec, which closes again, is not used here.
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    ErreurEcriture(chemin, err);
  }
  // Inside one folder the rename replaces the target in one step. On failure only the temporary
  // file is removed.
  if (::rename(temp.c_str(), chemin.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    ErreurEcriture(chemin, err);
  }
}

// Example: "a\r\nb" from pos 0 gives the line "a" and returns 3. Text with no further end gives
// the rest and returns texte.size().
size_t LigneSuivante(std::string_view texte, size_t pos, std::string_view& ligne) {
  size_t fin = texte.find_first_of("\r\n", pos);
  if (fin == std::string_view::npos) {
    ligne = texte.substr(pos);
    return texte.size();
  }
  ligne = texte.substr(pos, fin - pos);
  if (texte[fin] == '\r' && fin + 1 < texte.size() && texte[fin + 1] == '\n') ++fin;
  return fin + 1;
}

// The loop stops when pos reaches the end, so a final line end adds no empty line. "a\n\nb" gives
// "a", "", "b", and an empty text gives none.
std::vector<std::string> DecoupeLignes(std::string_view texte) {
  std::vector<std::string> lignes;
  std::string_view l;
  for (size_t pos = 0; pos < texte.size();) {
    pos = LigneSuivante(texte, pos, l);
    lignes.emplace_back(l);
  }
  return lignes;
}

// Works byte by byte. A two-byte C1 character becomes a single "_", and its second byte is
// skipped. Other UTF-8 characters are kept as they are. Example: "a/b" gives "a_b".
std::string NomFichierSur(std::string_view nom) {
  std::string r;
  r.reserve(nom.size());
  for (size_t i = 0; i < nom.size(); ++i) {
    const auto c = static_cast<unsigned char>(nom[i]);
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) {
      r += '_';
    } else if (EstC1(nom, i)) {
      r += '_';
      ++i;
    } else {
      r += nom[i];
    }
  }
  return r;
}

// The safe game name, the turn as DeuxChiffres writes it, then ".ork".
std::string NomFichierArchive(std::string_view NomPartie, int Tour) {
  return NomFichierSur(NomPartie) + DeuxChiffres(Tour) + ".ork";
}

}  // namespace orb
