// The order editor's logic without the editor: skeleton, move completion,
// highlighting.
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/saisieordres.h"
#include "app/squeletteordres.h"
#include "app/synorbordres.h"
#include "commandes.h"
#include "json.h"
#include "model/encodage.h"
#include "model/fichiers.h"
#include "model/orbdata.h"
#include "model/orberreur.h"
#include "model/orbutils.h"
#include "model/ouvrepartie.h"
#include "report/compterendu.h"

namespace orbcli {

using namespace orb;

// Reads --report and every --set before counting what is left, because PrendOption removes each
// option and its value from the copy of the arguments. Whatever remains must be exactly the game
// file, so "--set X=1 game.orx" leaves ["game.orx"].
int CmdSkeleton(const Arguments& argsRecus) {
  Arguments args = argsRecus;
  const char* const usage = "usage : orbutil-cli skeleton FICHIER [--report RAPPORT] [--set CLE=0|1 ...]";
  std::string rapport, reglage;
  const bool aRapport = PrendOption(args, "--report", rapport);
  TPreferences prefs;
  while (PrendOption(args, "--set", reglage)) {
    const size_t egal = reglage.find('=');
    // A --set with no "=" gets an empty value, so the test below refuses it before
    // ChangeOptionSquelette is ever called with the whole text as a key.
    const std::string valeur = egal == std::string::npos ? std::string() : reglage.substr(egal + 1);
    if ((valeur != "0" && valeur != "1") || !ChangeOptionSquelette(prefs, reglage.substr(0, egal), valeur == "1"))
      return ErreurUsage("--set : « " + Extrait(reglage) + " » n'est pas une option du squelette suivie de =0 ou =1");
  }
  if (args.size() != 1) return ErreurUsage(usage);

  const std::unique_ptr<TOrbData> d = OuvrePartie(args[0]);
  // The orders are a player's: an archive has no player to write them for.
  if (!TOrbData::JoueurValide(d->NoJou()))
    throw EOrbErreur(args[0] + " est une archive : le squelette d'ordres se fait sur le fichier d'un joueur (.ORX)");
  std::vector<std::string> cr;
  // With --report, the report is read from that file and turned into UTF-8 before being split into
  // lines. Without it, the report is generated from the file itself for the file's player.
  if (aRapport) {
    cr = DecoupeLignes(TexteFichierVersUtf8(
        LitFichierOrdinaire(rapport, "compte rendu", "Impossible d'ouvrir le fichier " + rapport)));
  } else {
    GenereCompteRendu(*d, nullptr, d->NoJou(), cr);
  }
  for (const std::string& l : SqueletteOrdres(*d, cr, prefs)) std::cout << l << '\n';
  return 0;
}

int CmdCompleteMove(const Arguments& argsRecus) {
  Arguments args = argsRecus;
  // PrendDep runs before the count check so that "--dep N" may stand anywhere without counting as
  // FICHIER or LIGNE. The argument count is checked before the value of --dep.
  const TOptionEntier dep = PrendDep(args);
  if (args.size() != 2) return ErreurUsage("usage : orbutil-cli complete-move FICHIER LIGNE [--dep N]");
  if (!dep.Valide) return ErreurUsage("--dep : un entier positif attendu");
  const std::unique_ptr<TOrbData> d = OuvrePartie(args[0]);
  const TCompletion r = CompleteDeplacement(*d, args[1], PorteeDep(dep, *d));
  // Only an unknown fleet fails with status 1. Any other message is a warning on stderr, and the
  // line still goes to standard output with status 0.
  if (r.Resultat == TCompletion::FlotteInconnue) {
    std::cerr << Affichable(r.Message) << '\n';
    return 1;
  }
  if (!r.Message.empty())
    std::cerr << Affichable(r.Message) << (dep.Donnee ? "" : " ; --dep N donne une autre portée")
              << " : la ligne reste telle quelle\n";
  // The line given comes back when there is nothing to complete.
  std::cout << Affichable(r.Ligne) << '\n';
  return 0;
}

int CmdHighlight(const Arguments& args) {
  TSynOrbOrdres hl;
  std::vector<TJeton> jetons;
  // Each line gives one JSON array on its own output line. Every token comes out as its kind and
  // the slice of the line starting at Debut with length Longueur. The jetons vector is reused from
  // line to line.
  const auto ecrit = [&](const std::string& ligne) {
    JetonsLigne(hl, ligne, jetons);
    JsonWriter w(std::cout);
    w.BeginArray();
    for (const TJeton& j : jetons)
      w.BeginObject()
          .Field("kind", NomTokenKind(j.Kind))
          .Field("text", std::string_view(ligne).substr(j.Debut, j.Longueur))
          .EndObject();
    w.EndArray();
    std::cout << '\n';
  };
  // Lines given as arguments win, and standard input is read only when there are none.
  if (!args.empty()) {
    for (const std::string& l : args) ecrit(l);
    return 0;
  }
  std::string ligne;
  while (std::getline(std::cin, ligne)) {
    // The carriage return of a CRLF line end is dropped so that it never reaches the tokenizer.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    ecrit(ligne);
  }
  return 0;
}

}  // namespace orbcli
