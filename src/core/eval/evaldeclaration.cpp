/*
 * Evaluates diplomatic orders, chosen by the order's subtype. When diplomacy is barred, only a few
 * subtypes get past the first check. Jihad, ambush and peace/war are handled in the first switch
 * and return. The other subtypes need a player known by name to the author and map directly onto
 * Data's Declare calls.
 */
#include "eval/evaldeclaration.h"

#include "eval/apipoints.h"

namespace orb {

namespace {

// Order subtypes, numbered from 1; dAllie and dNonPilleur bound the range that is checked below.
enum : int {
  dAllie = 1,
  dEnnemi,
  dChargeur,
  dNonChargeur,
  dJihad,
  dEmbuscade,
  dPaix,
  dGuerre,
  dChargeurPop,
  dNonChargeurPop,
  dDechargeurPop,
  dNonDechargeurPop,
  dPilleur,
  dNonPilleur
};

}  // namespace

void TEvalDeclaration::Init() {}
void TEvalDeclaration::Finalise() {}

void TEvalDeclaration::EvalueOrdre() {
  const int auteur = O.Auteur;
  const int st = O.STypeO;
  if (Data.DiploInterdite) {
    // A player alone may still proclaim a jihad; a team may also set its
    // fleets at peace or at war.
    const bool seul = Data.jou(auteur).Equipe.Count() == 1;
    const bool permis = st == dJihad || (!seul && (st == dPaix || st == dGuerre));
    if (!permis) SignaleErreur(errOrdreInterdit);
  }
  if (!OK) return;

  const int j = O.O[1];
  switch (st) {
    case dJihad:
      if (Data.jou(auteur).Classe != clMissionnaire) SignaleErreur(errMauvaiseClasse);
      if (OK && j == auteur) SignaleErreur(errJihadContreSoi);
      if (OK && !Data.ConnuDeNom(auteur, j)) SignaleErreur(errJoueurInconnu);
      // A player who already has a jihad must wait five turns after his last change: a change on
      // turn 10 allows a new one from turn 15.
      if (OK && Data.jou(auteur).Jihad != 0 && Data.Tour() < Data.jou(auteur).TourChgtJihad + 5)
        SignaleErreur(errJihadRecent);
      if (OK) Data.DeclareJihad(auteur, j);
      return;
    case dEmbuscade: {
      const int32_t bit = BitJou(auteur);
      // O[1] names one world, or 0 for every world. The author's bit is ORed in, so a repeated
      // order changes nothing, and a world above MaxMonde is skipped without a code.
      if (j != 0) {
        if (j <= MaxMonde) (*Embuscade)[static_cast<size_t>(j)] |= bit;
      } else {
        for (int m = 1; m <= Data.NbMonde(); ++m) (*Embuscade)[static_cast<size_t>(m)] |= bit;
      }
      return;
    }
    case dPaix:
    case dGuerre:
      if (Data.F(j).Proprio != auteur)
        SignaleErreur(errFlotteNonPossedee);
      else
        Data.SetPaix(j, st == dPaix);
      return;
    default:
      break;
  }

  if (st < dAllie || st > dNonPilleur) return;
  if (!Data.ConnuDeNom(auteur, j)) {
    SignaleErreur(errJoueurInconnu);
    return;
  }
  switch (st) {
    case dAllie: Data.DeclareAllie(auteur, j); break;
    case dEnnemi: Data.DeclareEnnemi(auteur, j); break;
    case dChargeur: Data.DeclareChargeur(auteur, j); break;
    case dNonChargeur: Data.DeclareNonChargeur(auteur, j); break;
    case dChargeurPop: Data.DeclareChargeurPop(auteur, j); break;
    case dNonChargeurPop: Data.DeclareNonChargeurPop(auteur, j); break;
    case dDechargeurPop: Data.DeclareDechargeurPop(auteur, j); break;
    case dNonDechargeurPop: Data.DeclareNonDechargeurPop(auteur, j); break;
    case dPilleur: Data.DeclarePilleur(auteur, j); break;
    case dNonPilleur: Data.DeclareNonPilleur(auteur, j); break;
    default: break;
  }
}

}  // namespace orb
