/*
 * Finds the player numbers the import dialog may offer. Every search walks 1..NbJou, capped at
 * MaxJou, and keeps what NumeroJoueurLibre accepts; -1 means none is free.
 */
#include "app/numerojoueur.h"

#include <algorithm>

#include "model/orbdata.h"
#include "model/orbutils.h"

namespace orb {

namespace {

int NbJoueurs(const TOrbData& Data) { return std::min<int>(Data.NbJou(), MaxJou); }

}  // namespace

bool NumeroJoueurLibre(const TOrbData& Data, int n) {
  // JoueurValide is tested first, so ConnuDeNom is only reached for a valid number.
  return TOrbData::JoueurValide(n) && n != Data.NoJou() && !Data.ConnuDeNom(Data.NoJou(), n);
}

int PremierNumeroLibre(const TOrbData& Data) {
  for (int n = 1; n <= NbJoueurs(Data); ++n)
    if (NumeroJoueurLibre(Data, n)) return n;
  return -1;
}

int DernierNumeroLibre(const TOrbData& Data) {
  for (int n = NbJoueurs(Data); n >= 1; --n)
    if (NumeroJoueurLibre(Data, n)) return n;
  return -1;
}

int NumeroLibreVers(const TOrbData& Data, int Nouveau, bool Monte) {
  const int pas = Monte ? 1 : -1;
  for (int n = Nouveau; n >= 1 && n <= NbJoueurs(Data); n += pas)
    if (NumeroJoueurLibre(Data, n)) return n;
  return -1;
}

TSaisieNumero SaisieNumeroJoueur(const TOrbData& Data, std::string_view Texte) {
  const int n = EntierOuDefaut(Texte, 0);
  if (n >= 1 && n <= NbJoueurs(Data)) return {n, false};
  // With NbJou 8, "12" gives the last free number, while "0" or "abc" gives the first; both are
  // refused, and either may be -1.
  return {n > NbJoueurs(Data) ? DernierNumeroLibre(Data) : PremierNumeroLibre(Data), true};
}

}  // namespace orb
