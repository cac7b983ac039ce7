#include <filesystem>
#include <iostream>
#include <memory>

#include "commandes.h"
#include "dump.h"
#include "eval/orbeval.h"
#include "model/encodage.h"
#include "model/fichiers.h"
#include "model/orbdata.h"
#include "model/orberreur.h"

namespace orbcli {

using namespace orb;
namespace fs = std::filesystem;

namespace {

const char* const UsageEval =
    "usage : orbutil-cli eval FICHIER [--orders FICHIER_ORDRES] [--stop N] [--simulate] [--seed S] "
    "[--out FICHIER_SORTIE] [--log]";

bool MemeFichier(const std::string& a, const std::string& b) {
  std::error_code ec;
  const std::string existant = TrouveFichier(a);
  return !existant.empty() && fs::equivalent(existant, b, ec);
}

}  // namespace

int CmdEval(const Arguments& argsRecus) {
  Arguments args = argsRecus;
  std::string fichierOrdres, texteStop = "0", texteGraine, sortie;
  const bool avecOrdres = PrendOption(args, "--orders", fichierOrdres);
  PrendOption(args, "--stop", texteStop);
  const bool avecGraine = PrendOption(args, "--seed", texteGraine);
  const bool avecSortie = PrendOption(args, "--out", sortie);
  const bool simul = PrendDrapeau(args, "--simulate");
  const bool journal = PrendDrapeau(args, "--log");
  int32_t etapeStop = 0, graine = -1;
  if (args.size() != 1 || !ConvertitEntier(texteStop, etapeStop) ||
      (avecGraine && !ConvertitEntier(texteGraine, graine)))
    return ErreurUsage(UsageEval);
  const std::string& fichier = args[0];

  auto d = std::make_unique<TOrbData>();
  if (!d->LectureFichierORX(fichier)) {
    std::cerr << MessageFichierAbsent(fichier) << '\n';
    return 1;
  }
  if (avecGraine) d->Seed = graine;

  std::vector<std::string> lignes;
  if (avecOrdres) {
    std::string octets;
    if (!LitFichier(fichierOrdres, octets))
      throw EOrbErreur("Impossible de lire le fichier d'ordres " + fichierOrdres);
    lignes = DecoupeLignes(TexteFichierVersUtf8(octets));
  }

  // The state read is never replaced by the state evaluated.
  if (!simul && MemeFichier(d->GetNomFicORK(d->Tour() + 1), fichier))
    throw EOrbErreur("L'évaluation remplacerait le fichier lu " + fichier);
  if (avecSortie && MemeFichier(sortie, fichier))
    throw EOrbErreur("Le fichier de sortie est le fichier lu " + fichier);

  const auto r = EvalueDonnees(*d, lignes, etapeStop, simul);

  if (avecSortie) {
    const fs::path p(sortie);
    const std::string dossier = p.has_parent_path() ? p.parent_path().string() : ".";
    r->SauveEnORX(0, dossier, p.filename().string());
  }
  if (journal) {
    for (const auto& l : r->LogEval) std::cout << l << '\n';
  } else if (!avecSortie) {
    JsonWriter w(std::cout);
    EcritEtat(w, *r);
    std::cout << '\n';
  }
  return 0;
}

}  // namespace orbcli
