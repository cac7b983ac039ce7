/*
 * Carries out gift orders: subtype 1 hands a fleet to another player, subtype 2 a world. Each
 * check records an error code, and the checks after the first run only while OK still holds. A
 * given fleet is put at peace and marked as offered. A given world is marked as a gift, and the
 * treasures lying on it pass to the recipient.
 */
#include "eval/evalcadeau.h"

#include "eval/evalcombat.h"

namespace orb {

void TEvalCadeau::Init() {}
void TEvalCadeau::Finalise() {}

void TEvalCadeau::EvalueOrdre() {
  if (O.STypeO == 1)
    DonneFlotte(O.O[1], O.O[2]);
  else if (O.STypeO == 2)
    DonneMonde(O.O[1], O.O[2]);
}

void TEvalCadeau::VerifieDestinataire(int j) {
  if (OK && !Data.ConnuDeNom(O.Auteur, j)) SignaleErreur(errJoueurInconnu);
  if (OK && Data.DiploInterdite && !Data.EstCoequipier(O.Auteur, j)) SignaleErreur(errOrdreInterdit);
}

void TEvalCadeau::DonneFlotte(int f, int j) {
  TFlotte& flotte = Data.F(f);
  TFlotteEvt& e = Data.FE(f);
  if (flotte.Proprio != O.Auteur) SignaleErreur(errFlotteNonPossedee);
  VerifieDestinataire(j);
  // A fleet can be offered only once per turn.
  if (OK && Data.isOfferte(f)) SignaleErreur(errFlotteOrdreExclusif);
  // A fleet that took another exclusive order (a move) since it was noted
  // cannot be given.
  if (OK && e.OrdrExcl != TEvalCombat::xCadeau && e.Statut == 0) SignaleErreur(errFlotteOrdreExclusif);
  if (!OK) return;
  // AncienProprio keeps the first owner of the turn, so a chain of gifts still records who held
  // the fleet at the start.
  if (e.AncienProprio == 0) e.AncienProprio = flotte.Proprio;
  flotte.Proprio = static_cast<uint8_t>(j);
  Data.SetPaix(f, true);
  Data.SetOfferte(f, true);
  Data.DevientConnu(flotte.Localisation, j);
  // Converts aboard become ordinary population N.
  flotte.N = static_cast<uint16_t>(flotte.N + flotte.C);
  flotte.C = 0;
}

void TEvalCadeau::DonneMonde(int m, int j) {
  TMonde& w = Data.M(m);
  // A world already given this turn cannot be given again, and this is reported as not owned.
  if (w.Proprio != O.Auteur || Data.Iscadeau(m)) SignaleErreur(errMondeNonPossede);
  VerifieDestinataire(j);
  if (!OK) return;
  TMondeEvt& e = Data.ME(m);
  if (e.AncienProprio == 0) e.AncienProprio = w.Proprio;
  w.Proprio = static_cast<uint16_t>(j);
  Data.SetCadeau(m, true);
  for (int t = 1; t <= MaxTresor; ++t) {
    TTresor& tr = Data.T(t);
    // Only treasures lying on the world itself (Statut 0) change hands, not those on fleets there.
    if (tr.Localisation == m && tr.Statut == 0) tr.Proprio = static_cast<uint16_t>(j);
  }
  Data.DevientConnu(m, j);
}

}  // namespace orb
