#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "commandes.h"
#include "app/lotfichiers.h"
#include "map/placemondes.h"
#include "model/fichiers.h"
#include "model/ouvrepartie.h"

namespace orbcli {

using namespace orb;

namespace {

// The placement window's messages, one line each, as they come; in place of
// its advice to click its save button, --save and the files it writes.
class TEcouteurConsole : public TPlacementEcouteur {
public:
  explicit TEcouteurConsole(bool sauve) : Sauve(sauve) {}
  void Debut(const std::string& message) override { std::cout << message << std::endl; }
  void AjouteLigne(const std::string& ligne) override { std::cout << ligne << std::endl; }
  void Fin(const std::vector<std::string>& lignes) override {
    for (const std::string& l : lignes)
      if (l != ConseilSauvegardePlacement)
        std::cout << l << '\n';
      else if (!Sauve)
        std::cout << "Rien n'est enregistré : ajoutez --save pour conserver ces positions\n";
    std::cout.flush();
  }

private:
  bool Sauve;
};

}  // namespace

// Nothing is written without --save, so that a trial run leaves the game as it was.
int CmdPlace(const Arguments& argsRecus) {
  Arguments args = argsRecus;
  const bool optimise = PrendDrapeau(args, "--optimise");
  const bool sauve = PrendDrapeau(args, "--save");
  if (args.size() != 1) return ErreurUsage("usage : orbutil-cli place FICHIER [--optimise] [--save]");

  auto d = OuvrePartie(args[0]);
  TCoordonneesPlan coordonnees;
  TEcouteurConsole ecouteur(sauve);
  if (PlaceNouveauxMondes(*d, coordonnees, &ecouteur).empty()) std::cout << "Aucun monde à placer\n";
  if (optimise) TPlaceMondesPlan(*d, &ecouteur).PlaceMondesPlan();

  std::cout << "Coordonnées :\n";
  for (int m = 1; m <= std::min<int>(d->NbMonde(), MaxMonde); ++m)
    if (d->M(m).X != 0 && d->M(m).Y != 0)
      std::cout << m << '=' << int{d->M(m).X} << ',' << int{d->M(m).Y} << '\n';
  if (sauve) {
    // The coordinates and the player's copy go in together or not at all.
    namespace fs = std::filesystem;
    const std::string copie = fs::path(d->CheminSauvegarde(d->NoJou())).filename().string();
    const std::string carte = fs::path(CheminCoordonneesPlan(*d)).filename().string();
    TLotFichiers lot(d->FilesDir());
    if (coordonnees.Existe())
      EcritFichierAtomique((fs::path(lot.Provisoire()) / carte).string(), TexteCoordonneesPlan(*d, coordonnees));
    d->SauveEnORX(d->NoJou(), lot.Provisoire(), copie);
    for (const std::string& f : lot.Publie(copie)) std::cout << "Écrit : " << f << '\n';
  }
  return 0;
}

}  // namespace orbcli
