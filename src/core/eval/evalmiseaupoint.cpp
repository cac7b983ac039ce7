/*
 * Runs the end-of-turn update as one pass in Finalise, since the step evaluates no orders. Fleets
 * are indexed per world once, then fixed stages follow: observation and exploration, possession
 * counts, name knowledge, holding time, world growth and free industry, fleet contacts,
 * new-contact logging, map vision, espionage statistics and the score sort. Init snapshots ConNom
 * before Noms widens it, so that NouvellesRencontres can tell which knowledge changed this turn.
 * Observation fills FPresents, the per-world mask of players present.
 */
#include "eval/evalmiseaupoint.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "eval/apipoints.h"
#include "eval/statsespionnage.h"

namespace orb {

namespace {

// Cap on a world's NbExplo count; Observation stops raising it there.
constexpr int MaxNbExplo = 8;
// Cap on PlusMP, the MP a world gains per turn, which Croissance raises.
constexpr int MaxPlusMP = 10;
// PotExplo removed from a player's Md world for each foreign explorer present there.
constexpr int PotExploParExplorateur = 300;

}  // namespace

// Clamped to MaxJou so that per-player bits and arrays stay in range even when the state reports
// more players.
int TEvalMiseAuPoint::NbJoueurs() const { return std::min<int>(Data.NbJou(), MaxJou); }

// Taken before any stage runs, so it holds the name knowledge from the start of this step.
void TEvalMiseAuPoint::Init() { ConNomDbl = Data.ConNom(); }

void TEvalMiseAuPoint::EvalueOrdre() {}

void TEvalMiseAuPoint::Finalise() {
  // Nothing of this step moves a fleet: one index serves every stage.
  FFlottes.Construit(Data);
  Observation();
  Possession();
  Noms();
  // Must come before MondesDuTour, whose Croissance counts Duree up from the value left here.
  DureePossession();
  MondesDuTour();
  Flottes();
  // Relies on Noms having already widened ConNom this step.
  NouvellesRencontres();
  Vision();
  TStatsEspionnage(Data, *Espions, Alea).CalculeStatsEspionnage();
  Data.TriScores();
}

void TEvalMiseAuPoint::Observation() {
  const int nbMonde = FFlottes.NbMondes();
  const int nbJou = NbJoueurs();
  // One entry per world, indexed from 1; entry 0 stays unused.
  FPresents.assign(static_cast<size_t>(nbMonde) + 1, 0);
  for (int m = 1; m <= nbMonde; ++m) {
    int32_t& presents = FPresents[static_cast<size_t>(m)];
    for (int f : FlottesEn(m)) {
      const TFlotte& fl = Data.F(f);
      // Only owned fleets that carry ships make their owner present.
      if (fl.Proprio != 0 && fl.NbVC + fl.NbVT > 0) presents |= BitJou(fl.Proprio);
    }
    const TMonde& w = Data.M(m);
    // A world with VI or VP makes its owner present.
    if (w.VI + w.VP > 0) presents |= BitJou(w.Proprio);
  }
  auto explorateur = [&](int j) { return Data.jou(j).Classe == clExplorateur; };

  // One counter handed to every PtsMondeObserve call of the turn.
  int32_t nbMdDecouverts = 0;
  for (int m = 1; m <= nbMonde; ++m) {
    const int32_t presents = FPresents[static_cast<size_t>(m)];
    if (presents == 0) continue;
    // Number of players present, e.g. bits for players 2 and 5 give n = 2.
    const int n = std::popcount(static_cast<uint32_t>(presents));
    // Points go only to players present who had no station on the world yet.
    for (int j = 1; j <= MaxJou; ++j)
      if (TestBitJou(presents, j) && !Data.GetStationMonde(m, j))
        Points->PtsMondeObserve(j, m, n, nbMdDecouverts);
    TMonde& w = Data.M(m);
    // Counted before the loop below sets the stations: each explorer arriving for the first time
    // adds one, up to MaxNbExplo. Running it after would find every station already set.
    for (int j = 1; j <= MaxJou; ++j)
      if (TestBitJou(presents, j) && j <= nbJou && explorateur(j) && !Data.GetStationMonde(m, j) &&
          w.NbExplo < MaxNbExplo)
        ++w.NbExplo;
    for (int j = 1; j <= MaxJou; ++j)
      if (TestBitJou(presents, j)) Data.SetStationMonde(m, j, true);
  }

  // Each player's Md world loses potential for each other explorer present. Two explorers remove
  // 600, so a PotExplo of 500 falls to 0, never below.
  for (int q = 1; q <= nbJou; ++q) {
    const int s = Data.jou(q).Md;
    if (s < 1 || s > nbMonde) continue;
    const int32_t presents = FPresents[static_cast<size_t>(s)];
    std::vector<int> explorateurs;
    for (int j = 1; j <= nbJou; ++j)
      if (j != q && TestBitJou(presents, j) && explorateur(j)) explorateurs.push_back(j);
    const int k = static_cast<int>(explorateurs.size());
    if (k == 0) continue;
    for (int j : explorateurs) Points->PtsPE(j, s, k);
    TMonde& w = Data.M(s);
    w.PotExplo = std::max(0, w.PotExplo - PotExploParExplorateur * k);
  }

  // Every known world earns its locating points each turn, for each player who knows it.
  for (int m = 1; m <= nbMonde; ++m)
    for (int j = 1; j <= nbJou; ++j)
      if (Data.EstConnu(m, j)) Points->PtsMondeLocalise(j, m);
}

// Notes the first owner once and counts the turns the current owner holds the world; owners above
// MaxJou are not counted.
void TEvalMiseAuPoint::Possession() {
  for (int m = 1; m <= FFlottes.NbMondes(); ++m) {
    TMonde& w = Data.M(m);
    if (w.Proprio == 0) continue;
    if (w.PremierProprio == 0) w.PremierProprio = w.Proprio;
    // Counts read from a damaged file may already stand at the top.
    if (w.Proprio <= MaxJou && w.Possession[w.Proprio] < std::numeric_limits<int32_t>::max())
      ++w.Possession[w.Proprio];
  }
}

void TEvalMiseAuPoint::Noms() {
  const int nbMonde = FFlottes.NbMondes();
  // Per world, the players whose names it reveals to those who know it.
  std::vector<int32_t> revele(static_cast<size_t>(nbMonde) + 1, 0);
  for (int m = 1; m <= nbMonde; ++m) {
    const TMonde& w = Data.M(m);
    int32_t& r = revele[static_cast<size_t>(m)];
    // The owner and the converting player are always revealed.
    r |= BitJou(w.Proprio) | BitJou(w.ProprConv);
    // The owner at the start of the turn is revealed only if the world is owned now.
    if (w.Proprio != 0) r |= BitJou(Data.ME(m).AncienProprio);
    for (int f : FlottesEn(m)) r |= BitJou(Data.F(f).Proprio) | BitJou(Data.FE(f).AncienProprio);
  }
  // Prior owners of fleets whose path crossed a world are revealed there too; path entries outside
  // 1..nbMonde are skipped.
  for (int f = 1; f <= std::min<int>(Data.NbFlotte(), MaxFlotte); ++f) {
    const TFlotteEvt& e = Data.FE(f);
    for (int c = 1; c <= MaxChemin; ++c) {
      const int m = e.Chemin[static_cast<size_t>(c)];
      if (m >= 1 && m <= nbMonde) revele[static_cast<size_t>(m)] |= BitJou(e.AncienProprio);
    }
  }
  // Everyone who knows a world learns all the names it reveals.
  for (int m = 1; m <= nbMonde; ++m) {
    const int32_t r = revele[static_cast<size_t>(m)];
    if (r == 0) continue;
    for (int j = 1; j <= NbJoueurs(); ++j)
      if (Data.EstConnu(m, j)) Data.Par.ConNom[static_cast<size_t>(j)] |= r;
  }
}

// Holding time survives only for an owned world with the same owner as at the start of the turn
// and not captured. Otherwise Duree restarts, and NbExploCM too once Duree + 3*NbExploCM exceeds
// 7. Duree 2 with NbExploCM 2 gives 8, so both drop to 0; Duree 1 gives 7, so NbExploCM is kept.
void TEvalMiseAuPoint::DureePossession() {
  for (int m = 1; m <= FFlottes.NbMondes(); ++m) {
    TMonde& w = Data.M(m);
    if (w.Proprio != 0 && w.Proprio == Data.ME(m).AncienProprio && !Data.IsCapture(m)) continue;
    if (w.Duree + 3 * w.NbExploCM > 7) w.NbExploCM = 0;
    w.Duree = 0;
  }
}

void TEvalMiseAuPoint::MondesDuTour() {
  for (int m = 1; m <= FFlottes.NbMondes(); ++m) {
    TMonde& w = Data.M(m);
    TMondeEvt& e = Data.ME(m);
    // Free population is capped by the robots if there are any, else by the population; done
    // before Croissance, which reads it for MP.
    e.PopLibre = std::min(e.PopLibre, w.Robot > 0 ? w.Robot : w.Pop);
    // The pillage recovery counter, set to 5 by a pillage, counts down one per turn to 0.
    if (Data.GetRecupPi(m) > 0) Data.SetRecupPi(m, Data.GetRecupPi(m) - 1);
    Croissance(m);
    // Computed after growth because it reads the updated MP and Pop.
    e.IndLibre = static_cast<uint16_t>(IndustrieLibre(m));
    if (w.Conv == 0) w.ProprConv = 0;
    Data.MetEnContact(w.Proprio, w.ProprConv);
  }
  // A treasure lying on an ownerless world takes owner 0.
  for (int t = 1; t <= MaxTresor; ++t) {
    TTresor& tr = Data.T(t);
    if (Data.isTresorSurMonde(t) && tr.Localisation >= 1 && tr.Localisation <= FFlottes.NbMondes())
      tr.Proprio = Data.M(tr.Localisation).Proprio;
  }
}

// Captured or ownerless worlds neither grow nor produce.
void TEvalMiseAuPoint::Croissance(int m) {
  TMonde& w = Data.M(m);
  if (Data.IsCapture(m) || w.Proprio == 0) return;
  if (!Data.Iscadeau(m)) {
    // Duree runs only once started (PlusMP or an earlier total above 0); each time the total
    // reaches a multiple of 7, PlusMP gains 1 up to 10. Duree 6 with NbExploCM 0 and PlusMP 1
    // becomes Duree 7 and PlusMP 2.
    if (w.PlusMP > 0 || w.Duree + 3 * w.NbExploCM > 0) ++w.Duree;
    const int total = w.Duree + 3 * w.NbExploCM;
    if (total != 0 && total % 7 == 0 && w.PlusMP < MaxPlusMP) ++w.PlusMP;
  }
  // A pillaged world, or one at or above its limit, does not grow.
  if (!Data.IsPille(m) && w.Pop > 0 && w.Pop < w.MaxPop) {
    // A fully converted world grows its converted population and stays fully converted; otherwise
    // only Pop grows and Conv is kept within it.
    if (w.Conv == w.Pop) {
      w.Conv = static_cast<uint16_t>(CroissanceAleatoire(w.Conv, w.MaxPop, w.NbExploPop, Alea));
      w.Pop = w.Conv;
    } else {
      w.Pop = static_cast<uint16_t>(CroissanceAleatoire(w.Pop, w.MaxPop, w.NbExploPop, Alea));
    }
    w.Conv = std::min(w.Conv, w.Pop);
  }
  // No MP while recovering from a pillage; otherwise the gain is PlusMP, limited by the free
  // population.
  if (Data.GetRecupPi(m) == 0)
    w.MP = static_cast<uint16_t>(w.MP + std::min<int>(w.PlusMP, Data.ME(m).PopLibre));
}

// Free industry is min(Ind, MP, max(Pop, Robot)), reduced by the combat ships of hostile fleets in
// excess of the defence. For Ind 10, MP 8, Pop 5 with VI 1 and hostiles 5, defence is 2, so 5 - 3
// = 2.
int32_t TEvalMiseAuPoint::IndustrieLibre(int m) const {
  const TMonde& w = Data.M(m);
  // A VI counts twice, a VP once; the owner's own VC add below.
  int32_t hostiles = 0, propres = 2 * w.VI + w.VP;
  for (int f : FlottesEn(m)) {
    const TFlotte& fl = Data.F(f);
    if (fl.Proprio == w.Proprio)
      propres += fl.NbVC;
    else if (!Data.EstEnPaix(f) && !Data.EstAllie(fl.Proprio, w.Proprio))
      hostiles += fl.NbVC;
  }
  int32_t libre = std::min({w.Ind, w.MP, std::max(w.Pop, w.Robot)});
  if (propres < hostiles) libre = std::max(0, libre - (hostiles - propres));
  return libre;
}

void TEvalMiseAuPoint::Flottes() {
  const int nbMonde = FFlottes.NbMondes();
  // True for a fleet index in range whose location is a world in range.
  auto situee = [&](int f) {
    return f >= 1 && f <= std::min<int>(Data.NbFlotte(), MaxFlotte) && Data.F(f).Localisation >= 1 &&
           Data.F(f).Localisation <= nbMonde;
  };
  // A treasure on a fleet takes the fleet's owner.
  for (int t = 1; t <= MaxTresor; ++t)
    if (Data.isTresorSurFlotte(t) && situee(Data.T(t).Localisation)) Data.T(t).Proprio = Data.F(Data.T(t).Localisation).Proprio;
  for (int f = 1; f <= std::min<int>(Data.NbFlotte(), MaxFlotte); ++f) {
    const TFlotte& fl = Data.F(f);
    if (!situee(f)) continue;
    const TMonde& w = Data.M(fl.Localisation);
    // A located fleet's owner meets the world's owner, its converting player and every fleet owner
    // there, itself included.
    Data.MetEnContact(fl.Proprio, w.Proprio);
    Data.MetEnContact(fl.Proprio, w.ProprConv);
    for (int autre : FlottesEn(fl.Localisation)) Data.MetEnContact(fl.Proprio, Data.F(autre).Proprio);
    Data.UpdateContenuFlotte(f, Alea);
  }
}

void TEvalMiseAuPoint::NouvellesRencontres() {
  EcritLog("");
  EcritLog("Nouvelles rencontres : ");
  const int nbJou = NbJoueurs();
  // Each pair is visited once, i < j; a pair is skipped when neither direction differs from the
  // snapshot of Init.
  for (int i = 1; i <= nbJou; ++i)
    for (int j = i + 1; j <= nbJou; ++j) {
      const bool ij = Data.ConnuDeNom(i, j), ji = Data.ConnuDeNom(j, i);
      if (ij == TestBitJou(ConNomDbl[static_cast<size_t>(i)], j) &&
          ji == TestBitJou(ConNomDbl[static_cast<size_t>(j)], i))
        continue;
      if (ij && ji)
        EcritLog(Data.GetPseudo(i) + " <=> " + Data.GetPseudo(j));
      else if (ij)
        EcritLog(Data.GetPseudo(i) + " a vu " + Data.GetPseudo(j));
      else if (ji)
        EcritLog(Data.GetPseudo(j) + " a vu " + Data.GetPseudo(i));
      // Once the pair has changed, points go for each direction now known.
      if (ij) Points->PtsNouvContact(i, j);
      if (ji) Points->PtsNouvContact(j, i);
    }
}

void TEvalMiseAuPoint::Vision() {
  const int nbMonde = FFlottes.NbMondes();
  const int nbJou = NbJoueurs();
  // Every known world gets its connections marked as seen.
  for (int m = 1; m <= nbMonde; ++m)
    for (int j = 1; j <= nbJou; ++j)
      if (Data.EstConnu(m, j)) Data.SetAVuConnect(m, j, true);
  // RAD 1 shows the coordinates of owned worlds only, 2 those of every known world, and 3 or more
  // also those of their connected worlds unless the world IsTN.
  for (int j = 1; j <= nbJou; ++j) {
    const uint64_t rad = Data.jou(j).RAD;
    if (rad == 0) continue;
    for (int m = 1; m <= nbMonde; ++m) {
      if (rad == 1) {
        if (Data.M(m).Proprio == j) Data.SetAVuCoord(m, j, true);
        continue;
      }
      if (!Data.EstConnu(m, j)) continue;
      Data.SetAVuCoord(m, j, true);
      if (rad >= 3 && !Data.IsTN(m))
        for (int c = 1; c <= MaxConnect; ++c) Data.SetAVuCoord(Data.M(m).Connect[static_cast<size_t>(c)], j, true);
    }
  }
}

}  // namespace orb
