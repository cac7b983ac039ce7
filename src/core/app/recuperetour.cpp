/*
 * Takes a turn file sent by the server, writes it to a fixed temporary name in a TLotFichiers
 * batch for the open game's folder, and opens it there. It then checks the game name (case
 * ignored), the player and the turn against the open game. Only for a later turn are the data file
 * and the optional report staged, under the names the received state gives them. For each target,
 * Libre decides whether to stage it, to point at an identical file already found, or to stop with
 * EOrbErreur. The batch ends with lot.Publie, given the data file's name, after the report has
 * been staged.
 */
#include "app/recuperetour.h"

#include <filesystem>

#include "app/lotfichiers.h"
#include "model/fichiers.h"
#include "model/orberreur.h"
#include "model/orbutils.h"
#include "model/ouvrepartie.h"

namespace orb {

namespace fs = std::filesystem;

namespace {

// True when the file is to be written; false when the very same bytes are
// there already.
bool Libre(const fs::path& cible, std::string_view octets) {
  // An empty result means TrouveFichier found no file for that path, so the target is free to
  // write.
  const std::string trouve = TrouveFichier(cible.string());
  if (trouve.empty()) return true;
  std::string existant;
  // A failed read counts as different content and ends in the throw below.
  if (LitFichier(trouve, existant) && existant == octets) return false;
  throw EOrbErreur("Le fichier " + trouve + " existe déjà avec un autre contenu : il n'est pas remplacé");
}

}  // namespace

std::string MessagePasDeNouveauTour(int TourServeur) {
  return "Pas de nouveau tour : le serveur en est toujours au tour " + std::to_string(TourServeur);
}

TTourRecupere RangeTourRecupere(const TOrbData& Ouvert, std::string_view Donnees,
                                const std::optional<std::string>& Rapport) {
  const fs::path dossier = fs::path(Ouvert.FileName()).parent_path();
  TLotFichiers lot(dossier.string());
  // OuvrePartie reads from a path, so the received bytes are written to disk before any check.
  const fs::path provisoire = fs::path(lot.Provisoire()) / "recu.orx";
  EcritFichierAtomique(provisoire.string(), Donnees);
  std::unique_ptr<TOrbData> recu;
  try {
    recu = OuvrePartie(provisoire.string());
  } catch (const EOrbErreur& e) {
    // The parser's own message is kept after the French prefix.
    throw EOrbErreur(std::string("Le serveur a envoyé un fichier de données illisible : ") + e.what());
  }
  if (!EgalSansCasse(recu->NomPartie(), Ouvert.NomPartie()) || recu->NoJou() != Ouvert.NoJou())
    throw EOrbErreur("Le serveur a envoyé le fichier de la partie " + recu->NomPartie() + ", joueur " +
                     std::to_string(recu->NoJou()) + " au lieu de " + Ouvert.NomPartie() + ", joueur " +
                     std::to_string(Ouvert.NoJou()));
  TTourRecupere r;
  r.Tour = recu->Tour();
  if (r.Tour < Ouvert.Tour())
    throw EOrbErreur("Le serveur en est au tour " + std::to_string(r.Tour) + ", avant celui du fichier ouvert (" +
                     std::to_string(Ouvert.Tour()) + ")");
  // Same turn: r keeps Nouveau false and empty paths, and nothing is placed in the folder.
  if (r.Tour == Ouvert.Tour()) return r;
  r.Nouveau = true;
  // Only the file name part is kept, so both files land in the open game's folder whatever
  // directory the received state names.
  const std::string nomDonnees = fs::path(recu->GetORXFileName(recu->NoJou())).filename().string();
  const std::string nomRapport = fs::path(recu->GetNomListingJouTr(recu->NoJou(), r.Tour)).filename().string();
  r.Donnees = (dossier / nomDonnees).string();
  // The bytes already sit in the temporary file, so a rename stages them under their final name;
  // an identical existing file is reused through the path TrouveFichier found.
  if (Libre(dossier / nomDonnees, Donnees)) fs::rename(provisoire, fs::path(lot.Provisoire()) / nomDonnees);
  else r.Donnees = TrouveFichier(r.Donnees);
  if (Rapport) {
    r.Rapport = (dossier / nomRapport).string();
    if (Libre(dossier / nomRapport, *Rapport))
      EcritFichierAtomique((fs::path(lot.Provisoire()) / nomRapport).string(), *Rapport);
    else
      r.Rapport = TrouveFichier(r.Rapport);
  }
  // With the error_code form, a failed removal, for example after the rename has moved the file,
  // does not throw.
  std::error_code ec;
  fs::remove(provisoire, ec);
  // The data file last: once it is there, its report is too.
  lot.Publie(nomDonnees);
  return r;
}

}  // namespace orb
