/*
 * Builds every player's statistics at the end of a turn. The statistics are cleared first.
 * Accumule then adds each player's true totals over worlds, fleets and treasures to his own row,
 * Stats[o] of player o. Estime then gives each player who has spies in a category noisy estimates
 * of the other players, with a ranking, the extremes and the average. The reading and writing of a
 * player's keys are handed to the espionsorx functions.
 */
#include "eval/statsespionnage.h"

#include <algorithm>
#include <string>

#include "model/aleatoire.h"
#include "model/espionsorx.h"
#include "model/orbdata.h"
#include "model/orbutils.h"

namespace orb {

namespace {

// Relative error of an estimate by the number of spies of its category.
constexpr double Bruit[8] = {0.0, 0.5, 0.3, 0.2, 0.1, 0.05, 0.02, 0.0};

}  // namespace

// Capped at MaxJou so that every player index below stays within the fixed [1..MaxJou] arrays.
int TStatsEspionnage::NbJoueurs() const { return std::min<int>(Data.NbJou(), MaxJou); }

void TStatsEspionnage::InitStats() { VideStatsJoueurs(Data); }

void TStatsEspionnage::LitDansORx(int jou, const TIniSection& s) {
  TEspionsLus lus{EspionsPresents, ClassementsStatsPresents};
  LitEspionsORx(Data, jou, s, lus);
  EspionsPresents = lus.EspionsPresents;
  ClassementsStatsPresents = lus.ClassementsStatsPresents;
}

void TStatsEspionnage::SauveDansORx(int jou, TLignesORX& l) const { SauveEspionsORx(Data, jou, l); }

// ligne gives the owner's own row, or null for owner 0 or an owner beyond the players, so unowned
// worlds, fleets and treasures count for no one.
void TStatsEspionnage::Accumule() {
  const int n = NbJoueurs();
  auto ligne = [&](int o) -> TStatsLigne* {
    return (o >= 1 && o <= n) ? &Data.jou(o).Stats[static_cast<size_t>(o)] : nullptr;
  };
  for (int m = 1; m <= std::min<int>(Data.NbMonde(), MaxMonde); ++m) {
    const TMonde& w = Data.M(m);
    // Converts count for their own owner, ProprConv, even on a world that has another owner or
    // none.
    if (TStatsLigne* l = ligne(w.ProprConv)) (*l)[stConv] += w.Conv;
    TStatsLigne* l = ligne(w.Proprio);
    if (!l) continue;
    (*l)[stCM] += w.PlusMP;
    (*l)[stPop] += w.Pop;
    (*l)[stMondes] += 1;
    (*l)[stInd] += w.Ind;
    (*l)[stVaisseaux] += w.VI + w.VP;
    (*l)[stIndLibres] += Data.ME(m).IndLibre;
    (*l)[stRobots] += w.Robot;
  }
  // A fleet's passengers N and C count as population, and C also counts as converts.
  for (int f = 1; f <= std::min<int>(Data.NbFlotte(), MaxFlotte); ++f) {
    const TFlotte& fl = Data.F(f);
    TStatsLigne* l = ligne(fl.Proprio);
    if (!l) continue;
    (*l)[stPop] += fl.N + fl.C;
    (*l)[stCargaison] += static_cast<int32_t>(Data.ContenuFlotte(f));
    (*l)[stFlottes] += 1;
    (*l)[stVaisseaux] += fl.NbVC + fl.NbVT;
    (*l)[stConv] += fl.C;
    (*l)[stRobots] += fl.R;
  }
  for (int t = 1; t <= MaxTresor; ++t)
    if (TStatsLigne* l = ligne(Data.T(t).Proprio)) (*l)[stTresors] += 1;
}

void TStatsEspionnage::Estime(TAleatoire& alea) {
  const int n = NbJoueurs();
  for (int p = 1; p <= n; ++p) {
    TJoueur& jp = Data.jou(p);
    // At the end of an evaluated turn the spies trained this turn replace the player's counts. The
    // int32 is widened with its sign, so a negative count reads back negative below and is
    // skipped.
    if (FEspions) {
      jp.Espions = {};
      for (int q = 1; q <= NbStats; ++q)
        jp.Espions[static_cast<size_t>(q)] =
            static_cast<uint64_t>(static_cast<int64_t>((*FEspions)[static_cast<size_t>(p)][static_cast<size_t>(q)]));
    }
    for (int q = 1; q <= NbStats; ++q) {
      const size_t iq = static_cast<size_t>(q);
      // Only the low 32 bits of a spy count mean anything.
      const int32_t b = static_cast<int32_t>(static_cast<uint32_t>(jp.Espions[iq]));
      if (b <= 0) continue;
      // Seven or more spies index the last entry. For example, 2 spies give c = 0.3, so a true 100
      // becomes 70 with r = 0 and 100 with r = 0.5.
      const double c = Bruit[std::min(b, 7)];
      for (int s = 1; s <= n; ++s) {
        // A player's own value stays true.
        if (s == p) continue;
        const double r = alea.RandomReel();
        const int32_t vrai = Data.jou(s).Stats[static_cast<size_t>(s)][iq];
        jp.Stats[static_cast<size_t>(s)][iq] = static_cast<int32_t>(ArrondiSup(vrai * (1 - c + 2 * c * r)));
      }
      // Ranking, extremes and average are taken over all n players, the player's own true value
      // included.
      int32_t valeurs[MaxJou + 1] = {};
      int64_t somme = 0;
      for (int k = 1; k <= n; ++k) {
        valeurs[k] = jp.Stats[static_cast<size_t>(k)][iq];
        somme += valeurs[k];
      }
      uint16_t rang[MaxJou + 1] = {};
      TriIndicesDecroissants(valeurs, rang, n);
      for (int k = 1; k <= n; ++k) jp.StatsClassementRang[static_cast<size_t>(k)][iq] = rang[k];
      jp.StatsPremier[iq] = valeurs[rang[1]];
      jp.StatsDernier[iq] = valeurs[rang[n]];
      jp.StatsMoyenne[iq] = static_cast<int32_t>(ArrondiSup(static_cast<double>(somme) / n));
      // The extremes and the average keep what the spies saw of strangers;
      // their names and values stay hidden.
      for (int s = 1; s <= n; ++s)
        if (s != p && !Data.ConnuDeNom(p, s)) jp.Stats[static_cast<size_t>(s)][iq] = 0;
      for (int k = 1; k <= n; ++k) {
        const int s = rang[k];
        if (s != p && !Data.ConnuDeNom(p, s)) jp.StatsClassementRang[static_cast<size_t>(k)][iq] = 0;
      }
    }
  }
}

// The order matters: Estime reads the true rows that Accumule has just built.
void TStatsEspionnage::CalculeStatsEspionnage() {
  InitStats();
  Accumule();
  if (FAlea) {
    Estime(*FAlea);
    return;
  }
  // Outside an evaluation the estimates draw from a generator of their own,
  // seeded as an evaluation of this state would be.
  TAleatoire alea;
  if (Data.Seed < 0)
    alea.InitialiseHorloge();
  else
    alea.Initialise(static_cast<uint32_t>(Data.Seed));
  Estime(alea);
}

}  // namespace orb
