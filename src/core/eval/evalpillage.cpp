#include "eval/evalpillage.h"

#include <string>

#include "eval/apipoints.h"

namespace orb {

namespace {

// The pillage count lives in three bits of the world's status.
constexpr int MaxNbPi = 7;

}  // namespace

void TEvalPillage::Init() {}
void TEvalPillage::Finalise() {}

void TEvalPillage::EvalueOrdre() {
  const int m = O.O[1];
  if (!TOrbData::MondeValide(m)) return;
  if (O.STypeO == 0)
    Pille(m);
  else if (O.STypeO == 1)
    Nomme(m);
}

void TEvalPillage::Pille(int m) {
  const int a = O.Auteur;
  const int proprio = Data.M(m).Proprio;
  // The owner at the start of the turn may still pillage a world he lost if
  // its new owner lets him.
  const bool permis =
      proprio == a || (Data.ME(m).AncienProprio == a && Data.EstPilleur(proprio, a));
  if (Data.PillagesInterdits)
    SignaleErreur(errOrdreInterdit);
  else if (!permis)
    SignaleErreur(errMondeNonPossede);
  if (OK && Data.IsPille(m)) SignaleErreur(errDejaPille);
  if (OK && Data.GetRecupPi(m) > 1) SignaleErreur(errPillageRecent);
  if (!OK) return;

  Data.SetPille(m, true);
  const int nbPi = Data.GetNbPi(m);
  TJoueur& pilleur = Data.jou(a);
  if (nbPi == 0) ++pilleur.DifMdesPilles;
  ++pilleur.NbMdesPilles;
  // The count stops at its largest value rather than spill into the
  // neighbouring flags.
  if (nbPi < MaxNbPi) Data.SetNbPi(m, nbPi + 1);
  Data.SetRecupPi(m, 5);
  Points->PtsPillages(a, m, Data.GetNbPi(m));
}

void TEvalPillage::Nomme(int m) {
  const std::string& nom = O.DataCh;
  if (Data.M(m).Proprio == O.Auteur)
    Data.SetNomMondes(m, std::string(DebutUtf8(nom, MaxNomMonde)));
  else
    SignaleErreur(errMondeNonPossede);
  if (NbCaracteres(nom) > MaxNomMonde) SignaleErreur(errNomTropLong);
}

}  // namespace orb
