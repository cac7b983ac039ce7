#include <filesystem>
#include <iostream>
#include <memory>

#include "commandes.h"
#include "dump.h"
#include "eval/orbeval.h"
#include "model/encodage.h"
#include "model/fichiers.h"
#include "model/ouvrepartie.h"
#include "model/orberreur.h"

namespace orbcli {

using namespace orb;
namespace fs = std::filesystem;

namespace {

const char* const UsageEval =
    "usage : orbutil-cli eval FICHIER [--orders FICHIER_ORDRES] [--stop N] [--simulate] [--seed S] "
    "[--out FICHIER_SORTIE] [--log]";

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

  const auto d = OuvrePartie(fichier);
  if (avecGraine) d->Seed = graine;

  std::vector<std::string> lignes;
  if (avecOrdres) {
    lignes = DecoupeLignes(TexteFichierVersUtf8(LitFichierOrdinaire(
        fichierOrdres, "fichier d'ordres", "Impossible de lire le fichier d'ordres " + fichierOrdres)));
  }

  const auto r = EvalueDonnees(*d, lignes, etapeStop, simul);

  if (avecSortie) {
    const fs::path p(sortie);
    const std::string dossier = p.has_parent_path() ? p.parent_path().string() : ".";
    SauveEtatEvalue(*r, d->FileName(), 0, dossier, p.filename().string());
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
