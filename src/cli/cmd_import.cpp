// Pasted report extracts ("photos" of worlds) imported into a game's state,
// as the import dialog does it: unknown owners are numbered with --name and
// the extract imported again.
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commandes.h"
#include "extract/crparser.h"
#include "model/encodage.h"
#include "model/orbdata.h"
#include "model/orberreur.h"
#include "model/ouvrepartie.h"

namespace orbcli {

using namespace orb;

namespace {

const char* const UsageImport = "usage : orbutil-cli import-extract FICHIER EXTRAIT [--name PSEUDO=NUM ...] [--save]";

std::vector<std::string> LitExtrait(const std::string& chemin) {
  return DecoupeLignes(
      TexteFichierVersUtf8(LitFichierOrdinaire(chemin, "extrait", "Impossible de lire l'extrait " + chemin)));
}

}  // namespace

int CmdImportExtract(const Arguments& arguments) {
  Arguments args = arguments;
  std::vector<std::pair<std::string, int32_t>> noms;
  for (std::string valeur; PrendOption(args, "--name", valeur);) {
    const size_t egal = valeur.rfind('=');
    int32_t numero = 0;
    if (egal == std::string::npos || egal == 0 || !ConvertitEntier(std::string_view(valeur).substr(egal + 1), numero))
      return ErreurUsage("--name : PSEUDO=NUMERO attendu, pas « " + Extrait(valeur) + " »");
    noms.emplace_back(valeur.substr(0, egal), numero);
  }
  const bool sauve = PrendDrapeau(args, "--save");
  if (args.size() != 2) return ErreurUsage(UsageImport);

  auto d = OuvrePartie(args[0]);
  std::vector<std::string> extrait = LitExtrait(args[1]);
  TCRParser parser;
  // The extract is pasted text: what it holds never drives the terminal.
  parser.Message = [](const std::string& texte) { std::cerr << Affichable(texte) << '\n'; };
  // Each import reads the whole extract again: its messages replace those of the last one.
  const auto importe = [&] {
    parser.Reset();
    parser.ImportExtrait(*d, extrait);
  };
  importe();
  for (const auto& [pseudo, numero] : noms) {
    if (std::find(parser.JoueursInconnus.begin(), parser.JoueursInconnus.end(), pseudo) == parser.JoueursInconnus.end()) {
      std::cerr << "Erreur : « " << Extrait(pseudo) << " » n'est pas un joueur inconnu de l'extrait\n";
      return 1;
    }
    if (!parser.UpdateJoueurInconnu(pseudo, numero)) return 1;
    importe();
  }

  std::cout << "Erreurs :\n";
  for (const auto& e : parser.Erreurs) std::cout << Affichable(e) << '\n';
  std::cout << "Joueurs inconnus :\n";
  for (const auto& j : parser.JoueursInconnus) std::cout << Affichable(j) << '\n';
  if (sauve) {
    // Their worlds and fleets would be saved without owner.
    if (!parser.JoueursInconnus.empty()) {
      std::cerr << "Erreur : des joueurs restent inconnus, rien n'est enregistré ; donnez leur numéro avec --name "
                   "PSEUDO=NUMERO\n";
      return 1;
    }
    std::cout << "Enregistré : " << d->SauveEnORX(d->NoJou()) << '\n';
  }
  // What could be read is imported, as the window does; the lines that could
  // not are the status.
  return std::cout && parser.Erreurs.empty() ? 0 : 1;
}

}  // namespace orbcli
