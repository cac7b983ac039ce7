/*
 * Prints a game's fleet list as text lines. The three box flags replace the default filter only
 * when at least one is given, --sort picks a column, and the grid built from the opened game is
 * printed line by line.
 */
#include <iostream>
#include <string>

#include "app/listeflottes.h"
#include "commandes.h"
#include "model/orbutils.h"
#include "model/ouvrepartie.h"

namespace orbcli {

using namespace orb;

namespace {

const char* const UsageFleets = "usage : orbutil-cli fleets FICHIER [--mine] [--neutral] [--alien] [--sort N]";

}  // namespace

// Without a box flag the boxes stand as the list opens; without --sort, the
// main window's starting key.
int CmdFleets(const Arguments& argsRecus) {
  Arguments args = argsRecus;
  TFiltreFlottes filtre;
  const bool mine = PrendDrapeau(args, "--mine");
  const bool neutral = PrendDrapeau(args, "--neutral");
  const bool alien = PrendDrapeau(args, "--alien");
  // Any flag given sets all three boxes, so --mine alone shows only the player's own fleets.
  if (mine || neutral || alien) filtre = {mine, neutral, alien};
  // PrendEntier checks the range 0 to NbColonnesFlottes - 1. When no column was given, Ou falls
  // back to CleFlottesDepart.
  const TOptionEntier cle = PrendEntier(args, "--sort", 0, NbColonnesFlottes - 1);
  if (!cle.Valide) return ErreurUsage("--sort : un numéro de colonne de 0 à 4 attendu");
  if (args.size() != 1) return ErreurUsage(UsageFleets);

  const auto d = OuvrePartie(args[0]);
  for (const std::string& l : TexteListeFlottes(GrilleFlottes(*d, filtre, cle.Ou(CleFlottesDepart))))
    std::cout << l << '\n';
  return 0;
}

}  // namespace orbcli
