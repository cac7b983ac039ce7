/*
 * Resolves the robot landings and bombs of the combat phase, then applies the losses counted
 * during it. ResoutRobots pools each world's landing robots (from fleets under xRobots) with the
 * owner's garrison and fights them against a quarter of the population. It writes the dead into
 * the world's turn counters and points, and tallies the bombs of xBombe fleets into BombeLarguee.
 * AppliquePertes runs after it and removes VIMoins, VPMoins and every fleet's VaisMoins, which
 * includes the ships ResoutRobots marks as used up. It then wipes each bombed world and clears the
 * conditional flags.
 */
#include <algorithm>
#include <vector>

#include "eval/apipoints.h"
#include "eval/evalcombat.h"
#include "model/orbutils.h"

namespace orb {

namespace {

// Rounds with ArrondiSup and narrows to the 32-bit counts used for robots, dead and points.
int32_t Arrondi(double x) { return static_cast<int32_t>(ArrondiSup(x)); }

}  // namespace

void TEvalCombat::ResoutRobots() {
  const int nbMonde = Data.NbMonde();
  const int nbJou = std::min<int>(Data.NbJou(), MaxJou);
  // Landing robots per world and per player 0..32.
  using TLigne = std::array<int32_t, MaxJou + 1>;
  std::vector<TLigne> r(static_cast<size_t>(nbMonde) + 1, TLigne{});
  for (int f = 1; f <= Data.NbFlotte(); ++f) {
    TFlotteEvt& fe = Data.FE(f);
    if (fe.OrdrExcl != xRobots) continue;
    // Ships lost under fire lose their robots; the others are used up.
    fe.NbRob = static_cast<uint16_t>(std::max(fe.NbRob - 2 * fe.VaisMoins, 0));
    // Each surviving ship carried two robots and is spent by the landing: 6 robots mark 3 more
    // ships for AppliquePertes to remove.
    fe.VaisMoins = static_cast<uint16_t>(fe.VaisMoins + Arrondi(fe.NbRob / 2.0));
    const int m = Data.F(f).Localisation;
    const int p = Data.F(f).Proprio;
    if (m >= 1 && m <= nbMonde && p <= MaxJou) r[static_cast<size_t>(m)][static_cast<size_t>(p)] += fe.NbRob;
  }

  for (int m = 1; m <= nbMonde; ++m) {
    if (Data.IsTN(m)) continue;
    TMonde& w = Data.M(m);
    TMondeEvt& e = Data.ME(m);
    TLigne& rm = r[static_cast<size_t>(m)];
    const int k = w.ProprConv;
    // The owner's garrison fights alongside the landed robots; r0 keeps every side's strength
    // before losses, to split the points.
    if (w.Proprio <= MaxJou) rm[w.Proprio] += w.Robot;
    const TLigne r0 = rm;
    int32_t t = 0;
    for (int i = 0; i <= nbJou; ++i) t += rm[static_cast<size_t>(i)];
    const int32_t p4 = (w.Pop + 3) / 4;
    int32_t popTuee, convTues, robPerdus;
    if (p4 < t) {
      // The robots win; the strongest side takes the world.
      int fort = 0;
      int nbForts = 0;
      for (int i = 0; i <= nbJou; ++i) {
        if (rm[static_cast<size_t>(i)] > rm[static_cast<size_t>(fort)]) {
          fort = i;
          nbForts = 1;
        } else if (rm[static_cast<size_t>(i)] == rm[static_cast<size_t>(fort)]) {
          ++nbForts;
        }
      }
      if (nbForts == 1) {
        w.Proprio = static_cast<uint16_t>(fort);
        if (fort != e.AncienProprio) {
          w.Duree = 0;
          Data.SetCapture(m, true);
        }
        for (int i = 0; i <= nbJou; ++i) {
          int32_t& ri = rm[static_cast<size_t>(i)];
          // Each side loses its share of p4, ri * p4 / t rounded by Arrondi.
          ri -= Arrondi(static_cast<double>(ri) * p4 / t);
        }
        const int32_t v = rm[static_cast<size_t>(fort)];
        // The winner keeps its survivors minus everyone else's (taken as t - p4 - v), or 1 if it
        // does not outnumber them. With 8 against 2 robots and p4 = 5, losses of 4 and 1 leave v =
        // 4 against 1, so 3 robots stay.
        w.Robot = static_cast<uint16_t>(t - p4 - v < v ? 2 * v + p4 - t : 1);
      } else {
        w.Proprio = 0;
        w.Duree = 0;
        w.Robot = 0;
      }
      robPerdus = t - w.Robot;
      popTuee = w.Pop;
      convTues = w.Conv;
      w.Pop = 0;
      w.Conv = 0;
      w.ProprConv = 0;
    } else if (t < p4) {
      // The population wins: four inhabitants die for each robot.
      popTuee = 4 * t;
      convTues = static_cast<int32_t>(int64_t{4} * t * w.Conv / w.Pop);
      robPerdus = t;
      w.Pop = static_cast<uint16_t>(w.Pop - popTuee);
      w.Conv = static_cast<uint16_t>(w.Conv - convTues);
      w.Robot = 0;
    } else {
      // Equal forces destroy each other; with Pop 0 and no robots this branch also takes the owner
      // away.
      w.Proprio = 0;
      w.ProprConv = 0;
      popTuee = w.Pop;
      convTues = w.Conv;
      robPerdus = t;
      w.Pop = 0;
      w.Conv = 0;
      w.Robot = 0;
    }

    if (k != 0) {
      // k keeps no martyr points when its jihad target still has robots left here.
      const int cible = TOrbData::JoueurValide(k) ? Data.jou(k).Jihad : 0;
      const bool jihad = cible >= 1 && cible <= nbJou && rm[static_cast<size_t>(cible)] > 0;
      if (!jihad) Points->PtsMartyrs(-1, k, convTues);
    }
    if (t > 0) {
      for (int j = 1; j <= nbJou; ++j)
        Points->PtsPopTuees(j, w.Proprio, Arrondi(static_cast<double>(popTuee) * r0[static_cast<size_t>(j)] / t), m);
    }
    e.PopMoins = static_cast<uint16_t>(e.PopMoins + popTuee);
    e.ConvMoins = static_cast<uint16_t>(e.ConvMoins + convTues);
    e.RobMoins = static_cast<uint16_t>(e.RobMoins + robPerdus);
    if (t > 0) {
      for (int j = 1; j <= nbJou; ++j)
        if (rm[static_cast<size_t>(j)] > 0) AjoutePopTuees(j, static_cast<int>(int64_t{popTuee} * rm[static_cast<size_t>(j)] / t));
    }
  }

  for (int f = 1; f <= Data.NbFlotte(); ++f) {
    // Each bombing fleet drops one bomb on its world and stops carrying it.
    if (Data.FE(f).OrdrExcl != xBombe) continue;
    const int m = Data.F(f).Localisation;
    const int p = Data.F(f).Proprio;
    if (m >= 1 && m <= MaxMonde && p <= MaxJou) ++(*BombeLarguee)[static_cast<size_t>(m)][static_cast<size_t>(p)];
    Data.SetTransporteBombe(f, false);
  }
}

void TEvalCombat::AppliquePertes() {
  const int nbMonde = Data.NbMonde();
  for (int m = 1; m <= nbMonde; ++m) {
    TMonde& w = Data.M(m);
    // Defences lose what the fire phase counted, never below 0; a world left without population
    // and robots loses its owner.
    w.VI = static_cast<uint16_t>(std::max(w.VI - VIMoins[static_cast<size_t>(m)], 0));
    w.VP = static_cast<uint16_t>(std::max(w.VP - VPMoins[static_cast<size_t>(m)], 0));
    if (w.Pop == 0 && w.Robot == 0) {
      w.Proprio = 0;
      w.ProprConv = 0;
    }
  }
  for (int f = 1; f <= Data.NbFlotte(); ++f) PerteVaisseaux(f, Data.FE(f).VaisMoins);

  const int nbJou = std::min<int>(Data.NbJou(), MaxJou);
  for (int m = 1; m <= nbMonde; ++m) {
    const auto& bombes = (*BombeLarguee)[static_cast<size_t>(m)];
    int32_t s = 0;
    for (int j = 1; j <= nbJou; ++j) s += bombes[static_cast<size_t>(j)];
    if (s <= 0) continue;
    TMonde& w = Data.M(m);
    const int proprio = w.Proprio;
    const int k = w.ProprConv;
    for (int j = 1; j <= nbJou; ++j) {
      const int32_t b = bombes[static_cast<size_t>(j)];
      if (b <= 0) continue;
      // Each bomber gets its share b/s of the world; a covers everything, so the ships it destroys
      // are a - p - i. With Pop 10, VP 4, VI 2, Ind 4 and two single bombs: a = 10, p = 5, i = 2,
      // and 3 ships.
      const int32_t a = Arrondi(static_cast<double>(w.Pop + w.VP + w.VI + w.Ind) * b / s);
      const int32_t p = Arrondi(static_cast<double>(b) * w.Pop / s);
      const int32_t c = Arrondi(static_cast<double>(b) * w.Conv / s);
      const int32_t i = Arrondi(static_cast<double>(b) * w.Ind / s);
      Points->PtsMartyrs(j, k, c);
      Points->PtsPopTuees(j, proprio, p, m);
      Points->PtsVaissDetr(j, proprio, a - p - i, m);
      Points->PtsIndDetr(j, proprio, i, m);
      Points->PtsBombes(j, proprio, m);
      AjoutePopTuees(j, p);
    }
    // Nothing is left of a bombed world but the mark of the bomb.
    TMondeEvt& e = Data.ME(m);
    e.PopMoins = static_cast<uint16_t>(e.PopMoins + w.Pop);
    e.ConvMoins = static_cast<uint16_t>(e.ConvMoins + w.Conv);
    e.RobMoins = static_cast<uint16_t>(e.RobMoins + w.Robot);
    w.Statut = 0x80;
    w.Pop = w.Conv = w.Robot = w.Ind = w.VI = w.MaxPop = w.VP = w.MP = 0;
    w.ProprConv = w.PlusMP = w.PC = 0;
    w.Proprio = 0;
    w.Duree = 0;
  }

  for (int m = 1; m <= nbMonde; ++m) {
    TMondeEvt& e = Data.ME(m);
    // Only values above Conditionnel are reset; 128 itself stays.
    if (e.ActionVI > Conditionnel) e.ActionVI = 0;
    if (e.ActionVP > Conditionnel) e.ActionVP = 0;
  }
  for (int f = 1; f <= Data.NbFlotte(); ++f)
    if (Data.FE(f).OrdrExcl > Conditionnel) Data.FE(f).OrdrExcl = 0;
}

}  // namespace orb
