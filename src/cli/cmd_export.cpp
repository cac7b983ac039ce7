/*
 * Implements the export command: exactly one table flag and at most one format flag are taken out
 * of the arguments, leaving only the game file. That file is opened and printed as the chosen
 * table, in CSV unless --json is given.
 */
#include <iostream>

#include "app/exporttable.h"
#include "commandes.h"
#include "model/ouvrepartie.h"

namespace orbcli {

using namespace orb;

namespace {

const char* const UsageExport =
    "usage : orbutil-cli export FICHIER (--worlds | --fleets | --players | --scores) [--csv | --json]";

}  // namespace

int CmdExport(const Arguments& argsRecus) {
  Arguments args = argsRecus;
  struct Choix {
    const char* Option;
    TTableExport Table;
  };
  static const Choix Tables[] = {{"--worlds", TTableExport::Mondes},
                                 {"--fleets", TTableExport::Flottes},
                                 {"--players", TTableExport::Joueurs},
                                 {"--scores", TTableExport::Scores}};
  int nbTables = 0;
  TTableExport table = TTableExport::Mondes;
  for (const Choix& c : Tables)
    if (PrendDrapeau(args, c.Option)) ++nbTables, table = c.Table;
  const bool csv = PrendDrapeau(args, "--csv");
  const bool json = PrendDrapeau(args, "--json");
  // With neither --csv nor --json the output is CSV.
  if (nbTables != 1 || (csv && json) || args.size() != 1) return ErreurUsage(UsageExport);

  const auto d = OuvrePartie(args[0]);
  // The scores cover every earlier turn found beside the file.
  if (table == TTableExport::Scores) d->RempliHisto();
  std::cout << TexteExport(TableExport(*d, table), json ? TFormatExport::Json : TFormatExport::Csv);
  return 0;
}

}  // namespace orbcli
