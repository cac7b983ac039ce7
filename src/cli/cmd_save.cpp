#include <iostream>
#include <memory>

#include "commandes.h"
#include "model/orbdata.h"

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
  auto d = std::make_unique<TOrbData>();
  if (!d->LectureFichierORX(args[0])) {
    std::cerr << MessageFichierAbsent(args[0]) << '\n';
    return 1;
  }
  std::cout << d->SauveEnORX(noJou, dossier, nom) << '\n';
  return 0;
}

}  // namespace orbcli
