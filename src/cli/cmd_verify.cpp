#include <cstdint>
#include <iostream>

#include "app/envoiordres.h"
#include "app/verifordres.h"
#include "commandes.h"
#include "model/orberreur.h"
#include "model/ouvrepartie.h"

namespace orbcli {

using namespace orb;

namespace {
const char* const UsageVerify = "usage : orbutil-cli verify FICHIER FICHIER_ORDRES [--dep N]";
}

int CmdVerify(const Arguments& argsRecus) {
  Arguments args = argsRecus;
  const TOptionEntier dep = PrendDep(args);
  if (args.size() != 2 || !dep.Valide) return ErreurUsage(UsageVerify);

  auto d = OuvrePartie(args[0]);
  std::string octets;
  if (!LitFichier(args[1], octets)) throw EOrbErreur("Impossible de lire le fichier d'ordres " + args[1]);
  const auto lignes = LignesFichierOrdres(octets);

  d->EvalDEP = PorteeDep(dep, *d);

  for (const auto& l : VerifieOrdres(*d, lignes)) std::cout << l.Tag << '\t' << l.Texte << '\n';
  return 0;
}

}  // namespace orbcli
