#include <iostream>
#include <memory>

#include "commandes.h"
#include "model/ouvrepartie.h"

namespace orbcli {

using namespace orb;

int CmdSave(const Arguments& argsRecus) {
  Arguments args = argsRecus;
  std::string joueur = "0", dossier, nom;
  PrendOption(args, "--player", joueur);
  PrendOption(args, "--dir", dossier);
  PrendOption(args, "--name", nom);
  int32_t noJou = 0;
  if (args.size() != 1 || !ConvertitEntier(joueur, noJou) || noJou < 0)
    return ErreurUsage("usage : orbutil-cli save FICHIER [--player N] [--dir DOSSIER] [--name NOM]");
  const auto d = OuvrePartie(args[0]);
  std::cout << d->SauveEnORX(noJou, dossier, nom) << '\n';
  return 0;
}

}  // namespace orbcli
