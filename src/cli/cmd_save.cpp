#include <climits>
#include <iostream>
#include <memory>

#include "commandes.h"
#include "model/orberreur.h"
#include "model/ouvrepartie.h"

namespace orbcli {

using namespace orb;

// Without --player a file is written again as what it is: the archive, or
// the player's own view (his "_1" copy, beside the referee's file).
int CmdSave(const Arguments& argsRecus) try {
  Arguments args = argsRecus;
  std::string dossier, nom;
  const TOptionEntier joueur = PrendEntier(args, "--player", 0, INT32_MAX);
  PrendOption(args, "--dir", dossier);
  PrendOption(args, "--name", nom);
  const bool remplace = PrendDrapeau(args, "--replace");
  if (!joueur.Valide) return ErreurUsage("--player : 0 (l'archive) ou un numéro de joueur attendu");
  if (args.size() != 1)
    return ErreurUsage("usage : orbutil-cli save FICHIER [--player N] [--dir DOSSIER] [--name NOM] [--replace]");
  const auto d = OuvrePartie(args[0]);
  std::cout << d->SauveEnORX(joueur.Ou(d->NoJou()), dossier, nom, remplace) << '\n';
  return 0;
} catch (const ERemplacementRefuse& e) {
  return RemplacementRefuse(e);
}

}  // namespace orbcli
