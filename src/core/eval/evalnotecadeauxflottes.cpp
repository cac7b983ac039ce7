#include "eval/evalnotecadeauxflottes.h"

#include "eval/evalcombat.h"

namespace orb {

void TEvalNoteCadeauxFlottes::Init() {}
void TEvalNoteCadeauxFlottes::Finalise() {}

void TEvalNoteCadeauxFlottes::EvalueOrdre() {
  if (O.STypeO != 1) return;
  const int f = O.O[1], j = O.O[2];
  // Someone else's fleet: the gift itself will be refused.
  if (Data.F(f).Proprio != O.Auteur) return;
  if (!Data.ConnuDeNom(O.Auteur, j)) {
    SignaleErreur(errJoueurInconnu);
    return;
  }
  TFlotteEvt& e = Data.FE(f);
  if (e.OrdrExcl == 0 || e.Statut != 0) e.OrdrExcl = TEvalCombat::xCadeau;
}

}  // namespace orb
