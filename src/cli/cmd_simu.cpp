#include <climits>
#include <iostream>
#include <string>

#include "app/simucombat.h"
#include "app/simupop.h"
#include "commandes.h"
#include "json.h"
#include "model/orbutils.h"

namespace orbcli {

using namespace orb;

namespace {

const char* const UsageCombat =
    "usage : orbutil-cli combat [--att A] [--vc N] [--vt N] [--def D] [--car C] [--cargo N] [--vcdef N] "
    "[--vtdef N] [--embuscade] [--fuite]";
const char* const UsagePopsim = "usage : orbutil-cli popsim POP CONV MAXPOP [--turn T]";

}  // namespace

// Each value goes through the simulator's edit rules; a value not given keeps
// the text its edit starts with.
int CmdCombat(const Arguments& argsRecus) {
  Arguments args = argsRecus;
  struct Edit {
    const char* Option;
    TSimuCombat::TChamp Champ;
    const char* Depart;
  };
  // The levels first: showing the window takes them to rate them.
  static const Edit Edits[] = {
      {"--att", TSimuCombat::chATT, "1"},      {"--def", TSimuCombat::chDEF, "1"},
      {"--vc", TSimuCombat::chVCAtt, "1"},     {"--vt", TSimuCombat::chVTAtt, "0"},
      {"--car", TSimuCombat::chCAR, "1"},      {"--cargo", TSimuCombat::chCargT, "0"},
      {"--vcdef", TSimuCombat::chVCDef, "1"}, {"--vtdef", TSimuCombat::chVTDef, "0"},
  };
  TSimuCombat s;
  for (const Edit& e : Edits) {
    std::string texte = e.Depart;
    PrendOption(args, e.Option, texte);
    s.Prend(e.Champ, texte);
  }
  const bool embuscade = PrendDrapeau(args, "--embuscade");
  const bool fuite = PrendDrapeau(args, "--fuite");
  if (!args.empty()) return ErreurUsage(UsageCombat);
  s.Tir(embuscade, fuite);

  JsonWriter w(std::cout);
  w.BeginObject()
      .Field("ATT", s.ATT)
      .Field("DEF", s.DEF)
      .Field("CAR", s.CAR)
      .Field("CAtt", s.CAtt)
      .Field("CDef", s.CDef)
      .Field("B", s.B)
      .Field("VCD", s.VCD)
      .Field("VTD", s.VTD)
      .Field("VCR", s.VCR)
      .Field("VTR", s.VTR)
      .Field("CargR", s.CargR)
      .EndObject();
  std::cout << '\n';
  return 0;
}

// The arguments are read as the simulator reads its edits: 0 for a text that
// is no integer.
int CmdPopsim(const Arguments& argsRecus) {
  Arguments args = argsRecus;
  const TOptionEntier tour = PrendEntier(args, "--turn", INT32_MIN, INT32_MAX);
  if (!tour.Valide) return ErreurUsage("--turn : un numéro de tour entier attendu");
  if (args.size() != 3) return ErreurUsage(UsagePopsim);
  for (const std::string& l : SimulePopulation(EntierOuDefaut(args[0], 0), EntierOuDefaut(args[1], 0),
                                               EntierOuDefaut(args[2], 0), tour.Ou(0)))
    std::cout << l << '\n';
  return 0;
}

}  // namespace orbcli
