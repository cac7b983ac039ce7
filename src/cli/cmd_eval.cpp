/*
 * Runs the eval command: it reads options, opens a game file, optionally reads an order file, and
 * evaluates the turn with EvalueDonnees. It then saves the result with --out, prints its
 * evaluation log with --log, or otherwise dumps the evaluated state as JSON through EcritEtat. The
 * function try block turns a refused replacement into the code from RemplacementRefuse, and every
 * other error propagates to the caller.
 */
#include <climits>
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
    "[--out FICHIER_SORTIE] [--replace] [--log]";

}  // namespace

int CmdEval(const Arguments& argsRecus) try {
  Arguments args = argsRecus;
  std::string fichierOrdres, sortie;
  const bool avecOrdres = PrendOption(args, "--orders", fichierOrdres);
  // The stop phase must lie between 0 and 100, where 0 means every phase; stop.Ou(0) gives 0 when
  // the option is absent.
  const TOptionEntier stop = PrendEntier(args, "--stop", 0, 100);
  const TOptionEntier graine = PrendEntier(args, "--seed", 0, INT32_MAX);
  const bool avecSortie = PrendOption(args, "--out", sortie);
  const bool simul = PrendDrapeau(args, "--simulate");
  const bool remplace = PrendDrapeau(args, "--replace");
  const bool journal = PrendDrapeau(args, "--log");
  if (!stop.Valide) return ErreurUsage("--stop : une phase de 0 (toutes) à 100 attendue");
  if (!graine.Valide) return ErreurUsage("--seed : un entier de 0 à 2147483647 attendu");
  if (args.size() != 1) return ErreurUsage(UsageEval);
  std::error_code ec;
  // An empty name, a trailing '/' or an existing directory is refused; ec keeps is_directory from
  // throwing when the path cannot be examined.
  if (avecSortie && (sortie.empty() || sortie.back() == '/' || fs::is_directory(sortie, ec)))
    return ErreurUsage("--out : un nom de fichier attendu, pas le dossier « " + sortie + " »");
  const std::string& fichier = args[0];

  const auto d = OuvrePartie(fichier);
  if (graine.Donnee) d->Seed = graine.Valeur;
  // The player sees a part of the game: his turn is a simulation, never the referee's archive.
  if (d->NoJou() > 0 && !simul)
    throw EOrbErreur(fichier + " est le fichier du joueur " + std::to_string(d->NoJou()) +
                     " : l'évaluation n'en tire pas d'archive ; ajoutez --simulate (et --out pour garder sa vue du "
                     "tour évalué)");

  std::vector<std::string> lignes;
  if (avecOrdres) {
    lignes = DecoupeLignes(TexteFichierVersUtf8(LitFichierOrdinaire(
        fichierOrdres, "fichier d'ordres", "Impossible de lire le fichier d'ordres " + fichierOrdres)));
  }

  const auto r = EvalueDonnees(*d, lignes, stop.Ou(0), simul, remplace);

  if (avecSortie) {
    const fs::path p(sortie);
    // A bare name such as "sortie.ork" has no parent path, so it is saved in the current
    // directory.
    const std::string dossier = p.has_parent_path() ? p.parent_path().string() : ".";
    SauveEtatEvalue(*r, d->FileName(), d->NoJou(), dossier, p.filename().string(), remplace);
  }
  // With both --out and --log, the state is saved and the log is printed; JSON goes out only when
  // neither option is given.
  if (journal) {
    for (const auto& l : r->LogEval) std::cout << l << '\n';
  } else if (!avecSortie) {
    JsonWriter w(std::cout);
    EcritEtat(w, *r);
    std::cout << '\n';
  }
  return 0;
} catch (const ERemplacementRefuse& e) {
  return RemplacementRefuse(e);
}

}  // namespace orbcli
