/*
 * Merges what the partners' ORX files know into a fresh copy of the player's own ORX file, and
 * saves that copy in the Fusion folder. The open data only supplies the file type, name and
 * folder; the base is reopened from disk, so the open state is left alone. For each partner file
 * found, worlds, fleets and treasures missing from the base are copied into it. Each partner's Md
 * is gathered into a comma list, written as the Mds key of the saved file.
 */
#include "app/fusion.h"

#include <filesystem>
#include <vector>

#include "model/fichiers.h"
#include "model/inimem.h"
#include "model/orbdata.h"
#include "model/orberreur.h"
#include "model/orbutils.h"
#include "model/ouvrepartie.h"

namespace orb {

namespace {

// The folder whatever the case of its last name, as Windows players spell it.
std::string DossierSansCasse(const std::string& chemin) {
  namespace fs = std::filesystem;
  // Filesystem errors end the search quietly: an unreadable parent gives an empty result, which
  // the caller reports as a missing folder.
  std::error_code ec;
  if (fs::is_directory(chemin, ec)) return chemin;
  const fs::path p(chemin);
  for (fs::directory_iterator it(p.parent_path(), ec), fin; !ec && it != fin; it.increment(ec))
    if (it->is_directory(ec) && EgalSansCasse(it->path().filename().string(), p.filename().string()))
      return it->path().string();
  return {};
}

}  // namespace

std::string FusionORX(const TOrbData& ouvert) {
  namespace fs = std::filesystem;
  if (ouvert.TypeFicDonnees() != tfd_ORX)
    throw EOrbErreur("Vous devez ouvrir un fichier de type ORX pour cette opération");
  const std::string dossier = ouvert.FilesDir() + "Fusion";
  const std::string trouve = DossierSansCasse(dossier);
  if (trouve.empty()) throw EOrbErreur("Le répertoire " + dossier + " n'existe pas");

  auto base = OuvrePartie(ouvert.FileName());
  const int p = base->NoJou();
  const std::string nomFichier = fs::path(ouvert.FileName()).filename().string();

  std::vector<int> partenaires;
  std::vector<bool> estPartenaire(MaxJou + 1, false);
  // Partners are the other players whose ORX file TrouveFichier finds. The flags let a world's
  // owner be tested as a partner without searching the list.
  for (int j = 1; j <= std::min<int>(base->NbJou(), MaxJou); ++j)
    if (j != p && !TrouveFichier(base->GetORXFileName(j)).empty()) {
      partenaires.push_back(j);
      estPartenaire[static_cast<size_t>(j)] = true;
    }

  std::string mds;
  for (const int j : partenaires) {
    const auto lui = OuvrePartie(TrouveFichier(base->GetORXFileName(j)));
    for (int m = 1; m <= MaxMonde; ++m) {
      const int proprio = lui->M(m).Proprio;
      const bool proprioPartenaire = proprio >= 1 && proprio <= MaxJou && estPartenaire[static_cast<size_t>(proprio)];
      // A world is taken only when the partner knows it and the player does not. A world owned by
      // another partner is left to that owner's own file.
      if (!lui->EstConnu(m, j) || base->EstConnu(m, p) || (proprioPartenaire && proprio != j)) continue;
      base->SetConnu(m, p, true);
      base->SetAVuCoord(m, p, lui->GetAVuCoord(m, j));
      base->SetAVuConnect(m, p, lui->GetAVuConnect(m, j));
      base->M(m) = lui->M(m);
      base->ME(m) = lui->ME(m);
    }
    for (int f = 1; f <= MaxFlotte; ++f)
      if (lui->F(f).Proprio == j || (lui->F(f).Localisation != 0 && base->F(f).Localisation == 0)) {
        base->F(f) = lui->F(f);
        base->FE(f) = lui->FE(f);
      }
    for (int t = 1; t <= MaxTresor; ++t)
      if (lui->T(t).Localisation != 0 && base->T(t).Localisation == 0) base->T(t) = lui->T(t);
    // One value per partner, in partner order, each followed by a comma, e.g. "12,0,7,".
    mds += std::to_string(lui->jou(j).Md) + ",";
  }
  // Whatever its source, a world with a non-zero X or first connection is marked as seen by the
  // player.
  for (int m = 1; m <= MaxMonde; ++m) {
    if (base->M(m).X != 0) base->SetAVuCoord(m, p, true);
    if (base->M(m).Connect[1] != 0) base->SetAVuConnect(m, p, true);
  }

  // Writing comes last, so an exception while opening a partner leaves nothing written.
  const std::string chemin = base->SauveEnORX(p, trouve, nomFichier);
  EcritCleIni(chemin, "GENERAL", "Mds", CompresseZeros(mds));
  return chemin;
}

}  // namespace orb
