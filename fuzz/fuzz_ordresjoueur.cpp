// A player's order file as the referee reads it: whatever its bytes, every
// order of its section is the file's player's, and the section ends where
// the referee closes it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/arbitre.h"
#include "model/orbutils.h"
#include "orders/orbordres.h"

namespace {

void Verifie(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  if (taille < 1) return 0;
  // First byte: the player; the rest: his file.
  const int joueur = octets[0] % orb::MaxJou + 1;
  const std::string_view fichier(reinterpret_cast<const char*>(octets) + 1, taille - 1);
  int ignorees = 0;
  const std::vector<std::string> lignes = orb::LignesFichierJoueur(fichier, ignorees);
  Verifie(ignorees >= 0);
  const orb::TOrbOrdres analyseur(nullptr);
  int32_t jn = 0;
  orb::TOrdre o;
  analyseur.Traite("@Begin Player " + orb::DeuxChiffres(joueur), o, jn);
  Verifie(jn == joueur);
  for (const std::string& l : lignes) {
    analyseur.Traite(l, o, jn);
    Verifie(jn == joueur);
    if (o.TypeO >= 0) Verifie(o.Auteur == joueur);
  }
  analyseur.Traite("@End", o, jn);
  Verifie(jn == 0);
  return 0;
}
