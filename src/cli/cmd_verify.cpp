#include <algorithm>
#include <climits>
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
  std::string texteDep;
  const bool avecDep = PrendOption(args, "--dep", texteDep);
  int32_t dep = 0;
  if (args.size() != 2 || (avecDep && (!ConvertitEntier(texteDep, dep) || dep < 0)))
    return ErreurUsage(UsageVerify);

  auto d = OuvrePartie(args[0]);
  std::string octets;
  if (!LitFichier(args[1], octets)) throw EOrbErreur("Impossible de lire le fichier d'ordres " + args[1]);
  const auto lignes = LignesFichierOrdres(octets);

  const int jn = d->NoJou();
  if (avecDep)
    d->EvalDEP = dep;
  else if (TOrbData::JoueurValide(jn))
    d->EvalDEP = static_cast<int32_t>(std::min<uint64_t>(d->jou(jn).DEP, INT32_MAX));

  for (const auto& l : VerifieOrdres(*d, lignes)) std::cout << l.Tag << '\t' << l.Texte << '\n';
  return 0;
}

}  // namespace orbcli
