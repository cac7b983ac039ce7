/*
 * Handles two kinds of orders. Subtype 0 puts a treasure onto a fleet on the same world. Subtypes
 * 1 and 2 send VC to explore the fleet's world, for population (ExploP) or for mining (ExploCM).
 * The VC leave the fleet at once and are tallied by world and player. Finalise then awards points,
 * draws the explorations each world can still take, and updates every fleet's contents.
 */
#include "eval/evalchargtresetexplo.h"

#include <algorithm>

#include "eval/apipoints.h"

namespace orb {

void TEvalChargTresEtExplo::Init() {
  *ExploP = {};
  *ExploCM = {};
}

void TEvalChargTresEtExplo::EvalueOrdre() {
  if (O.STypeO == 0)
    ChargeTresor();
  else if (O.STypeO == 1 || O.STypeO == 2)
    Explore();
}

void TEvalChargTresEtExplo::ChargeTresor() {
  const int auteur = O.Auteur;
  TTresor& tresor = Data.T(O.O[1]);
  const int f = O.O[2];
  const int monde = Data.F(f).Localisation;
  const bool surFlotte = tresor.Statut != 0;
  if (tresor.Proprio != auteur) SignaleErreur(errTresorNonPossede);
  // The treasure's world is either where it lies or where its carrying fleet lies.
  const int ou = surFlotte ? Data.F(tresor.Localisation).Localisation : tresor.Localisation;
  if (OK && ou != monde) SignaleErreur(errFlottePasSurMonde);
  if (OK && Data.jou(auteur).Classe != clAntiquaire) {
    // Only an "Antiquaire" moves treasures between fleets, and a treasure
    // goes onto another player's fleet only if that player is one.
    const int proprio = Data.F(f).Proprio;
    const bool antiquaire = Data.jou(proprio).Classe == clAntiquaire;
    if (proprio == 0 || (proprio != auteur && !antiquaire) || (surFlotte && !antiquaire))
      SignaleErreur(errDestinataireClasse);
  }
  if (!OK) return;
  // The treasure now rides on fleet f, so its Localisation becomes a fleet number.
  tresor.Statut = 1;
  tresor.Localisation = static_cast<uint16_t>(f);
}

void TEvalChargTresEtExplo::Explore() {
  const int auteur = O.Auteur;
  const int f = O.O[1];
  TFlotte& flotte = Data.F(f);
  const int w = flotte.Localisation;
  int q = O.O[2];
  auto capacites = [&] {
    // The explorations the world can still take; for example, NbExplo 6 leaves 2.
    const int reste = MaxExplo - Data.M(w).NbExplo;
    if (reste < q) {
      SignaleErreur(errMaxExploration);
      OK = true;
      q = reste;
    }
    if (flotte.NbVC < q) {
      SignaleErreur(errPasAssezVC);
      OK = true;
      q = flotte.NbVC;
    }
    q = std::max(q, 0);
  };
  auto droits = [&] {
    if (Data.jou(auteur).Classe != clExplorateur && !Data.MEVAPourTous) SignaleErreur(errMauvaiseClasse);
    if (OK && flotte.Proprio != auteur) SignaleErreur(errFlotteNonPossedee);
  };
  // Subtype 1 caps the quantity before checking rights; subtype 2 checks rights first. Capping
  // errors still let the order go on with the reduced amount.
  if (O.STypeO == 1) {
    capacites();
    droits();
  } else {
    droits();
    if (OK) capacites();
  }
  if (!OK || q <= 0) return;
  TTableExplo& table = O.STypeO == 1 ? *ExploP : *ExploCM;
  // The tally is 8-bit per world and player.
  table[w][auteur] = static_cast<uint8_t>(table[w][auteur] + q);
  flotte.NbVC = static_cast<uint16_t>(flotte.NbVC - q);
  Data.SetFlotteExplo(f, true);
}

void TEvalChargTresEtExplo::Finalise() {
  const int nbJou = Data.NbJou();
  for (int m = 1; m <= Data.NbMonde(); ++m) {
    auto& p = (*ExploP)[m];
    auto& cm = (*ExploCM)[m];
    int t = 0;
    for (int j = 1; j <= nbJou; ++j) t += p[j] + cm[j];
    if (t == 0) continue;
    for (int j = 1; j <= nbJou; ++j) {
      const double a = p[j] + cm[j];
      // Each player scores a²/t; sending 3 of the world's 4 VC gives 2.25.
      Points->PtsMEVA(j, m, a * a / t);
    }
    TMonde& monde = Data.M(m);
    // The draws are limited to the VC sent and the room the world has left.
    const int k = std::min(t, MaxExplo - monde.NbExplo);
    for (int n = 0; n < k; ++n) {
      // r in 1..t picks one remaining VC by walking running counts, population before mining for
      // each player. With p 2 and cm 1 for a single player, r 1..2 gives population and r 3 gives
      // mining.
      const int r = Alea.Random(t) + 1;
      int somme = 0;
      for (int j = 1; j <= nbJou; ++j) {
        somme += p[j];
        if (somme >= r) {
          --p[j];
          ++monde.NbExplo;
          ++monde.NbExploPop;
          // A population exploration raises MaxPop by 5.
          monde.MaxPop = static_cast<uint16_t>(monde.MaxPop + 5);
          break;
        }
        somme += cm[j];
        if (somme >= r) {
          --cm[j];
          ++monde.NbExplo;
          ++monde.NbExploCM;
          const int v = monde.Duree + 3 * monde.NbExploCM;
          // A mining exploration adds 1 to PlusMP when Duree + 3·NbExploCM is positive and leaves
          // 0..2 modulo 7, up to 10.
          if (v % 7 <= 2 && v > 0 && monde.PlusMP < 10) ++monde.PlusMP;
          break;
        }
      }
      // The drawn VC leaves the pool, so the next draw is among one fewer.
      --t;
    }
  }
  for (int f = 1; f <= Data.NbFlotte(); ++f) Data.UpdateContenuFlotte(f, Alea);
}

}  // namespace orb
