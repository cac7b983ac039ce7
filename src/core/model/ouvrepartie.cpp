/*
 * Opens a game file into a fresh TOrbData. The path must be a regular file with an .ORX or .ORK
 * extension in any case; it is then found with TrouveFichier, read whole, and parsed by
 * LectureTexteORX. Every failure is rethrown as EOrbErreur with a French message.
 */
#include "model/ouvrepartie.h"

#include <filesystem>
#include <new>

#include "model/fichiers.h"
#include "model/orberreur.h"
#include "model/orbutils.h"

namespace orb {

namespace fs = std::filesystem;

std::unique_ptr<TOrbData> OuvrePartie(const std::string& Fichier) {
  RefuseSiPasFichierOrdinaire(Fichier);
  const std::string ext = Majuscules(fs::path(Fichier).extension().string());
  if (ext != ".ORX" && ext != ".ORK") throw EOrbErreur(MessageTypeInconnu);
  const std::string reel = TrouveFichier(Fichier);
  if (reel.empty()) throw EOrbErreur(MessageFichierAbsent(Fichier));
  std::string octets;
  if (!LitFichier(reel, octets)) throw EOrbErreur("Impossible de lire le fichier " + Fichier);
  // Read into a state of our own: on failure it goes, and the caller keeps what he had.
  auto d = std::make_unique<TOrbData>();
  const std::string illisible = "Le fichier " + Fichier + " est illisible : ";
  try {
    d->LectureTexteORX(reel, octets);
  } catch (const EOrbErreur& e) {
    // The parser's own message is kept after the file-name prefix. bad_alloc is caught before
    // std::exception, which would otherwise take it and report it as invalid content.
    throw EOrbErreur(illisible + e.what());
  } catch (const std::bad_alloc&) {
    throw EOrbErreur(illisible + "mémoire insuffisante");
  } catch (const std::exception&) {
    throw EOrbErreur(illisible + "contenu invalide");
  }
  return d;
}

}  // namespace orb
