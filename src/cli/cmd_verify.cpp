/*
 * Checks a player's order file against a game file. It opens the game, reads the order lines, sets
 * the route reach on the game data, then prints each finding as its tag, a tab and its text.
 */
#include <cstdint>
#include <iostream>

#include "app/envoiordres.h"
#include "app/verifordres.h"
#include "commandes.h"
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
  const auto lignes = LitLignesOrdres(args[1]);

  // EvalDEP is set before VerifieOrdres runs on this same data, so the check uses the given or
  // derived reach.
  d->EvalDEP = PorteeDep(dep, *d);

  for (const auto& l : VerifieOrdres(*d, lignes)) std::cout << l.Tag << '\t' << l.Texte << '\n';
  return 0;
}

}  // namespace orbcli
