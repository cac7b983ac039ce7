/*
 * Once a turn, outside simulations, the last treasure acts and its account is written to the log.
 * It acts on the world where it lies, directly or through the fleet carrying it, or on its holder.
 * Action finds that world and decides whether to act. It then draws an action number from 1 to 19
 * and applies it, passing teleports and technology changes to Teleporte and ChangeTechno. Every
 * draw comes from the evaluation's generator, so the outcome follows its sequence.
 */
#include "eval/evalactionchose.h"

#include <algorithm>

#include "eval/apipoints.h"

namespace orb {

namespace {

// The Thing is the treasure with the highest number.
constexpr int LaChose = MaxTresor;

template <class T>
void AjouteBorne(T& v, int d) {
  // The sum is taken in int before clamping, so an unsigned field never wraps below 0; for
  // example, v 3 with d -8 gives 0.
  v = static_cast<T>(std::max(0, static_cast<int>(v) + d));
}

// Adds a draw from -ecart to ecart to a quantity, never going below 0, and
// gives the draw.
template <class T>
std::string AjoutAleatoire(TAleatoire& alea, T& v, int ecart) {
  const int d = alea.Random(2 * ecart + 1) - ecart;
  AjouteBorne(v, d);
  // The account reports the draw itself, even when clamping applied less of it.
  return std::to_string(d);
}

}  // namespace

void TEvalActionChose::Init() {}
void TEvalActionChose::EvalueOrdre() {}

void TEvalActionChose::Finalise() {
  if (Simul) return;
  EcritLog("La Chose " + Action());
}

std::string TEvalActionChose::Action() {
  const TTresor& chose = Data.T(LaChose);
  int w = chose.Localisation;
  // A nonzero Statut makes Localisation a fleet number, and the world is then that fleet's
  // Localisation.
  if (chose.Statut != 0) w = TOrbData::FlotteValide(w) ? Data.F(w).Localisation : 0;
  // A treasure on a fleet that is nowhere is not on the map either.
  if (chose.Localisation == 0 || !TOrbData::MondeValide(w)) return "n'est pas sur la carte";

  // A holder that is not a valid player counts as no holder.
  const int detenteur = TOrbData::JoueurValide(chose.Proprio) ? chose.Proprio : 0;
  // Without a holder the Thing always teleports (action 9); with one, it first does nothing half
  // the time.
  int action = detenteur == 0 ? 9 : 0;
  if (Alea.Random(2) == 0 && action != 9) return "n'a rien fait";
  // The draw gives 1..19; 19 falls to the default and does nothing.
  if (action == 0) action = Alea.Random(19) + 1;

  TMonde& monde = Data.M(w);
  switch (action) {
    case 1:
      return "a construit " + AjoutAleatoire(Alea, monde.Ind, 10) + " industries";
    case 2:
      return "a augmenté de " + AjoutAleatoire(Alea, monde.MaxPop, 20) + " la limite de population";
    case 3: {
      const int d = Alea.Random(41) - 20;
      // A fall below zero empties the population even when robots live there; otherwise robots, if
      // any, take the change instead of the population. The account reports d either way.
      if (monde.Pop + d < 0)
        monde.Pop = 0;
      else if (monde.Robot == 0)
        AjouteBorne(monde.Pop, d);
      else
        AjouteBorne(monde.Robot, d);
      return "a augmenté de " + std::to_string(d) + " la population";
    }
    case 4:
      return "a augmenté de " + AjoutAleatoire(Alea, monde.PlusMP, 5) + " la capacité minière";
    case 5:
      return "a montré les mondes de départ de ses voisins (fonction annulée)";
    case 6: {
      if (Data.jou(detenteur).Classe == clExplorateur)
        return "a annulé son action car le proprio est explorateur";
      const int n = Alea.Random(10);
      // n is 0..9, so one to ten random worlds become known to the holder, with repeats possible.
      for (int i = 0; i <= n; ++i) Data.DevientConnu(Alea.Random(Data.NbMonde()) + 1, detenteur);
      return "a montré quelques mondes au hasard dans la galaxie";
    }
    case 7: {
      // The score change is drawn from -1000 to 999.
      const int d = Alea.Random(2000) - 1000;
      Points->PtsChose(detenteur, d);
      return "a augmenté le score de " + std::to_string(d) + "points";
    }
    case 8:
      return "a montré son Md a ses voisins (fonction annulée)";
    case 9:
    case 10:
    case 11:
    case 12:
      // Four of the nineteen action numbers lead to a teleport.
      return Teleporte();
    case 13:
      return "n'a pas viré les flottes du monde de départ (fonction annulée)";
    case 14:
      return "a ajouté " + AjoutAleatoire(Alea, monde.VI, 10) + " VI";
    case 15:
      return "a ajouté " + AjoutAleatoire(Alea, monde.VP, 10) + " VP";
    case 16:
      return "a transformé le monde en trou noir (fonction annulée)";
    case 17:
    case 18:
      return ChangeTechno(detenteur);
    default:
      return "n'a rien fait";
  }
}

std::string TEvalActionChose::Teleporte() {
  const int nbMonde = Data.NbMonde();
  bool possible = false;
  // The scan stops at the first world that is not a black hole.
  for (int m = 1; m <= nbMonde && !possible; ++m) possible = !Data.IsTN(m);
  // A galaxy of black holes only would keep the draw going for ever.
  if (!possible) return "n'a rien fait";
  int k;
  // Worlds are drawn uniformly until one is not a black hole.
  do {
    k = Alea.Random(nbMonde) + 1;
  } while (Data.IsTN(k));
  TTresor& chose = Data.T(LaChose);
  // The Thing now lies on the world itself (Statut 0) and passes to that world's owner, which is 0
  // for a free world.
  chose.Statut = 0;
  chose.Localisation = static_cast<uint16_t>(k);
  chose.Proprio = Data.M(k).Proprio;
  return "s'est téléportée au M_" + std::to_string(k);
}

std::string TEvalActionChose::ChangeTechno(int j) {
  const int t = Alea.Random(6) + 1;
  const int k = Alea.Random(4);
  // k 0..3 maps to d -2, -1, +1, +2, so the change is never 0.
  const int d = k - 2 < 0 ? k - 2 : k - 1;
  TJoueur& jou = Data.jou(j);
  uint64_t& niveau = jou.Techno(t);
  // A fall larger than the level stops at 0 instead of wrapping the unsigned level; for example,
  // level 1 with d -2 gives 0.
  niveau = d < 0 && niveau < static_cast<uint64_t>(-d) ? 0 : niveau + static_cast<uint64_t>(static_cast<int64_t>(d));
  const int classe = jou.Classe;
  if (classe >= 1 && classe <= NbClasses) {
    const uint64_t maximum = Data.MaxTech()[static_cast<size_t>(t)][static_cast<size_t>(classe)];
    // A maximum of 0 for this technology and class means no cap.
    if (maximum != 0 && niveau > maximum) niveau = maximum;
  }
  // Attack and defence never drop below level 1, and their capacities CA and CD are recomputed
  // from the new level.
  if (t == tATT || t == tDEF) niveau = std::max<uint64_t>(niveau, 1);
  if (t == tATT) jou.CA = static_cast<uint16_t>(CapaciteAttaque(static_cast<int64_t>(niveau)));
  if (t == tDEF) jou.CD = static_cast<uint16_t>(CapaciteDefense(static_cast<int64_t>(niveau)));
  return "a augmenté de " + std::to_string(d) + " le " + NomsTechno[t];
}

}  // namespace orb
