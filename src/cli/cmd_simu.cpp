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
// the text its edit starts with. The window is lenient with what is typed;
// here a value that is no number in its range is refused.
int CmdCombat(const Arguments& argsRecus) {
  Arguments args = argsRecus;
  struct Edit {
    const char* Option;
    TSimuCombat::TChamp Champ;
    const char* Depart;
    int32_t Min, Max;
  };
  // The levels first: showing the window takes them to rate them.
  static const Edit Edits[] = {
      {"--att", TSimuCombat::chATT, "1", 0, 100},          {"--def", TSimuCombat::chDEF, "1", 0, 100},
      {"--vc", TSimuCombat::chVCAtt, "1", 0, INT32_MAX},   {"--vt", TSimuCombat::chVTAtt, "0", 0, INT32_MAX},
      {"--car", TSimuCombat::chCAR, "1", 1, INT32_MAX},    {"--cargo", TSimuCombat::chCargT, "0", 0, INT32_MAX},
      {"--vcdef", TSimuCombat::chVCDef, "1", 0, INT32_MAX}, {"--vtdef", TSimuCombat::chVTDef, "0", 0, INT32_MAX},
  };
  TSimuCombat s;
  for (const Edit& e : Edits) {
    std::string texte = e.Depart;
    int32_t v = 0;
    if (PrendOption(args, e.Option, texte) && !LitEntier(texte, e.Min, e.Max, v))
      return ErreurUsage(std::string(e.Option) + " : un entier de " + std::to_string(e.Min) + " à " +
                         std::to_string(e.Max) + " attendu, pas « " + texte + " »");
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

// A population and a maximum of at least 1: below, the simulator has nothing to show.
int CmdPopsim(const Arguments& argsRecus) {
  Arguments args = argsRecus;
  const TOptionEntier tour = PrendEntier(args, "--turn", 0, INT32_MAX);
  if (!tour.Valide) return ErreurUsage("--turn : un numéro de tour positif attendu");
  if (args.size() != 3) return ErreurUsage(UsagePopsim);
  static const struct {
    const char* Nom;
    int32_t Min;
  } Valeurs[] = {{"POP", 1}, {"CONV", 0}, {"MAXPOP", 1}};
  int32_t v[3] = {};
  for (size_t i = 0; i < 3; ++i)
    if (!LitEntier(args[i], Valeurs[i].Min, INT32_MAX, v[i]))
      return ErreurUsage(std::string(Valeurs[i].Nom) + " : un entier de " + std::to_string(Valeurs[i].Min) +
                         " à " + std::to_string(INT32_MAX) + " attendu, pas « " + args[i] + " »");
  for (const std::string& l : SimulePopulation(v[0], v[1], v[2], tour.Ou(0))) std::cout << l << '\n';
  return 0;
}

}  // namespace orbcli
