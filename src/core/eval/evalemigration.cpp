/*
 * Gathers population, converts and robots sent between worlds or unloaded from fleets into
 * per-player arrival tables, and settles each world that received some in Finalise. Init first
 * moves the robots of owned, populated worlds into the arrivals, so they fight the population like
 * incoming robots. Emigre and Decharge only take from the source, add to NouvN, NouvC or NouvR and
 * mark the target in Emig. Regle then weighs robots against population, picks the owner, resolves
 * converts and awards points. Treasures are reassigned once every world is settled.
 */
#include "eval/evalemigration.h"

#include <algorithm>

#include "eval/apipoints.h"
#include "eval/evalinit.h"

namespace orb {

namespace {

// emP..emR move people from a world to a connected world, and deN..deP unload from a fleet onto
// its world; EvalueOrdre ignores any other subtype.
enum : int {
  emP = 1,  // emigration of population, natives and converts in proportion
  emC,
  emN,
  emR,
  deN,  // unloading from a fleet
  deC,
  deR,
  deP
};

// Keeps the low 16 bits of v, since the counters it feeds are 16-bit.
uint16_t Mot(int64_t v) { return static_cast<uint16_t>(v); }

// A counter of what is left on a world never goes below 0.
void AjouteBorne(uint16_t& v, int64_t delta) { v = Mot(std::max<int64_t>(0, v + delta)); }

// Rounds up: pop 9 gives 3, pop 8 gives 2 and pop 0 gives 0. Regle lets robots win only when they
// outnumber this.
int32_t Plafond(int32_t pop) { return (pop + 3) / 4; }  // people one robot can stand

}  // namespace

void TEvalEmigration::Init() {
  // The robots of a populated world fight its population when it is settled.
  for (int m = 1; m <= Data.NbMonde(); ++m) {
    TMonde& w = Data.M(m);
    // Unowned or empty worlds are skipped: either no player owns the robots or there is nobody for
    // them to fight.
    if (w.Robot == 0 || w.Pop == 0 || w.Proprio == 0) continue;
    Emig[static_cast<size_t>(m)] = 1;
    uint16_t& r = NouvR[w.Proprio][static_cast<size_t>(m)];
    r = Mot(r + w.Robot);
    w.Robot = 0;
  }
}

void TEvalEmigration::EvalueOrdre() {
  if (O.STypeO >= emP && O.STypeO <= emR)
    Emigre();
  else if (O.STypeO >= deN && O.STypeO <= deP)
    Decharge();
}

void TEvalEmigration::Plafonne(int32_t& q, int32_t max, int code) {
  if (q <= max) return;
  // Example: q = 10 with max 6 becomes 6. The code is stored and OK is reset, so the order goes on
  // with 6; a negative max gives 0.
  q = std::max(max, 0);
  SignaleErreur(code);
  OK = true;
}

void TEvalEmigration::Emigre() {
  const int auteur = O.Auteur;
  const int m1 = O.O[1], m2 = O.O[3];
  int32_t q = O.O[2];
  // An invalid world ends the order with no code.
  if (!TOrbData::MondeValide(m1) || !TOrbData::MondeValide(m2)) return;
  TMonde& source = Data.M(m1);
  if (source.Proprio != auteur) SignaleErreur(errMondeNonPossede);
  if (OK && !Data.Connect(m1, m2)) SignaleErreur(errMondesNonConnectes);
  if (!OK) return;

  const int st = O.STypeO;
  switch (st) {
    case emP: Plafonne(q, source.Pop, 13); break;
    case emC: Plafonne(q, source.Conv, 13); break;
    case emN: Plafonne(q, source.Pop - source.Conv, 13); break;
    case emR: Plafonne(q, source.Robot, 30); break;
    default: break;
  }
  TMondeEvt& e = Data.ME(m1);
  // Each head also takes one free industry, so after the subtype's own cap the free industry left
  // caps the quantity again.
  Plafonne(q, e.IndLibre, 12);
  if (q == 0) return;

  // One production unit a head.
  AjouteBorne(source.MP, -q);
  // MP, free industry and free workers are clamped at 0 instead of wrapping.
  AjouteBorne(e.IndLibre, -q);
  AjouteBorne(e.PopLibre, -q);
  Data.DevientConnu(m2, auteur);
  const auto d = static_cast<size_t>(m2);
  Emig[d] = 1;
  // Converts stay their owner's.
  uint16_t& convArrivant = NouvC[source.ProprConv][d];
  // Natives are booked under the author who sends them, and converts under the source's ProprConv.
  uint16_t& natifs = NouvN[static_cast<size_t>(auteur)][d];
  switch (st) {
    case emC:
      source.Conv = Mot(source.Conv - q);
      source.Pop = Mot(source.Pop - q);
      convArrivant = Mot(convArrivant + q);
      break;
    case emN:
      source.Pop = Mot(source.Pop - q);
      natifs = Mot(natifs + q);
      break;
    case emR: {
      uint16_t& robots = NouvR[static_cast<size_t>(auteur)][d];
      source.Robot = Mot(source.Robot - q);
      robots = Mot(robots + q);
      break;
    }
    default: {
      // Converts leave in proportion, rounded down: 100 people with 30 converts and q = 10 send 3
      // converts and 7 natives.
      const int32_t conv = static_cast<int32_t>(int64_t{source.Conv} * q / source.Pop);
      source.Pop = Mot(source.Pop - q);
      source.Conv = Mot(source.Conv - conv);
      natifs = Mot(natifs + q - conv);
      convArrivant = Mot(convArrivant + conv);
      break;
    }
  }

  // Arrivals on a world where IsTN holds are cleared for every player, so Regle never counts them,
  // although the world stays marked in Emig.
  if (Data.IsTN(m2))
    for (int k = 0; k <= MaxJou; ++k) {
      NouvN[static_cast<size_t>(k)][d] = 0;
      NouvC[static_cast<size_t>(k)][d] = 0;
      NouvR[static_cast<size_t>(k)][d] = 0;
    }
}

// Counts the people on the world plus every player's arriving natives and converts, leaving out
// robots; Decharge uses it to measure the room left.
int32_t TEvalEmigration::PopulationAttendue(int w) const {
  const auto d = static_cast<size_t>(w);
  int32_t g = Data.M(w).Pop;
  for (size_t k = 0; k <= MaxJou; ++k) g += NouvN[k][d] + NouvC[k][d];
  return g;
}

void TEvalEmigration::Decharge() {
  const int f = O.O[1];
  if (!TOrbData::FlotteValide(f)) return;
  TFlotte& flotte = Data.F(f);
  const int j = flotte.Proprio;
  const int w = flotte.Localisation;
  if (j != O.Auteur) {
    SignaleErreur(errFlotteNonPossedee);
    return;
  }
  const TMonde& monde = Data.M(w);
  // Anyone may unload on an empty world.
  if (monde.Proprio != j && !Data.EstDechargeurDePop(monde.Proprio, j) &&
      (monde.Pop > 0 || monde.Robot > 0)) {
    SignaleErreur(errPasDechargeurPop);
    return;
  }

  const auto d = static_cast<size_t>(w);
  Emig[d] = 1;
  const int st = O.STypeO;
  const auto place = [&](int32_t& n) {
    // Room is MaxPop + 10 minus the people already expected, so each unload sees the earlier ones:
    // with MaxPop 50 and 55 expected, at most 5 more fit.
    Plafonne(n, Data.M(w).MaxPop + 10 - PopulationAttendue(w), 41);
  };
  const auto joueur = static_cast<size_t>(j);
  int32_t q = O.O[2];
  if (st != deP) {
    uint16_t& aBord = st == deN ? flotte.N : st == deC ? flotte.C : flotte.R;
    uint16_t& arrivee = (st == deN ? NouvN : st == deC ? NouvC : NouvR)[joueur][d];
    // A quantity of 0 means everything aboard.
    if (q == 0) q = aBord;
    Plafonne(q, aBord, st == deR ? 32 : 26);
    if (st != deR) place(q);  // robots need no room
    arrivee = Mot(arrivee + q);
    aBord = Mot(aBord - q);
    return;
  }
  // Natives and converts in proportion.
  const int32_t aBord = flotte.N + flotte.C;
  if (q == 0) q = aBord;
  Plafonne(q, aBord, 26);
  place(q);
  if (q == 0) return;
  // Converts are unloaded in proportion, rounded down: with 6 N and 4 C aboard and q = 5, 2
  // converts and 3 natives land.
  const auto c = static_cast<int32_t>(int64_t{flotte.C} * q / aBord);
  uint16_t& natifs = NouvN[joueur][d];
  uint16_t& convertis = NouvC[joueur][d];
  convertis = Mot(convertis + c);
  flotte.C = Mot(flotte.C - c);
  natifs = Mot(natifs + q - c);
  flotte.N = Mot(flotte.N - (q - c));
}

void TEvalEmigration::Finalise() {
  for (int d = 1; d <= Data.NbMonde(); ++d)
    if (Emig[static_cast<size_t>(d)] != 0) Regle(d);
  // Runs after every world is settled, so each treasure follows the final owner of its world or
  // fleet.
  ReattribueTresors(Data);
}

// Merges the world's current people, converts and robots with the arrivals, then picks one of
// three outcomes. Robots above Plafond(pop) win; otherwise a population above four robots a head
// wins; otherwise both sides die out. Afterwards the owner may change, and kill and martyr points
// go to the players whose robots and converts took part.
void TEvalEmigration::Regle(int d) {
  const int nbJou = Data.NbJou();
  TMonde& w = Data.M(d);
  TMondeEvt& e = Data.ME(d);
  const int proprio = w.Proprio;
  const int32_t p0 = w.Pop, r0 = w.Robot, c0 = w.Conv;
  const auto md = static_cast<size_t>(d);

  TParJoueur R{}, P{}, C{};
  int32_t arrivants = 0, robotsArrivants = 0, convArrivants = 0;
  // The player bringing the most people, when he is the only one to.
  int32_t plusDePeuple = 0;
  int premierPeuple = 0, nbPremiersPeuple = 0;
  for (int k = 0; k <= nbJou; ++k) {
    const auto i = static_cast<size_t>(k);
    R[i] = NouvR[i][md];
    C[i] = NouvC[i][md];
    P[i] = NouvN[i][md] + C[i];
    arrivants += P[i];
    robotsArrivants += R[i];
    convArrivants += C[i];
    // Player 0 and players bringing nobody never lead; a tie for the most people leaves
    // nbPremiersPeuple above 1.
    if (k == 0 || P[i] <= 0) continue;
    if (P[i] > plusDePeuple) {
      plusDePeuple = P[i];
      premierPeuple = k;
      nbPremiersPeuple = 1;
    } else if (P[i] == plusDePeuple) {
      ++nbPremiersPeuple;
    }
  }
  // The current holdings count for the world's owner and for the converts' owner, so they take
  // part in the fight and the draws; premierPeuple above counts arrivals only.
  R[static_cast<size_t>(proprio)] += r0;
  P[static_cast<size_t>(proprio)] += p0;
  C[w.ProprConv] += c0;
  const int32_t pop = p0 + arrivants;
  const int32_t robots = r0 + robotsArrivants;
  int32_t conv = c0 + convArrivants;
  const int32_t plafond = Plafond(pop);
  int nouveau = proprio;

  if (plafond < robots) {
    // The robots win.
    int v = 0, nbMax = 0;
    for (int k = 0; k <= nbJou; ++k) {
      const int32_t r = R[static_cast<size_t>(k)];
      // v starts at player 0 and moves only to strictly more robots, so equal maxima raise nbMax.
      // Any tie for the most robots, player 0 included, lets nobody win.
      if (k == 0 || r > R[static_cast<size_t>(v)]) {
        v = k;
        nbMax = 1;
      } else if (r == R[static_cast<size_t>(v)]) {
        ++nbMax;
      }
    }
    if (nbMax == 1) {
      nouveau = v;
      w.Pop = 0;
      w.Conv = 0;
      e.PopMoins = Mot(e.PopMoins + pop);
      e.ConvMoins = Mot(e.ConvMoins + conv);
      if (w.Robot == 0) e.PopLibre = 0;
      const int32_t s = R[static_cast<size_t>(v)] - plafond - w.Robot;
      if (s >= e.PopLibre)
        e.PopLibre = 0;
      else
        AjouteBorne(e.PopLibre, s);
      // Each side loses robots in proportion to its share, rounded up: with plafond 3 and 12
      // robots, a side with 8 loses 2.
      for (int32_t& r : R) r -= static_cast<int32_t>(ArrondiSup(static_cast<double>(r) * plafond / robots));
      const int32_t rv = R[static_cast<size_t>(v)];
      // Example: with 12 robots, plafond 3 and rv = 6, 12 − 3 − 6 = 3 < 6, so 2·6 + 3 − 12 = 3
      // robots stay; otherwise a single robot stays.
      const int32_t gardes = robots - plafond - rv < rv ? 2 * rv + plafond - robots : 1;
      e.RobMoins = Mot(e.RobMoins + robots - gardes);
      w.Robot = Mot(gardes);
    } else {
      nouveau = 0;
      w.Robot = 0;
      w.Pop = 0;
      w.Conv = 0;
      e.PopMoins = Mot(e.PopMoins + pop);
      e.ConvMoins = Mot(e.ConvMoins + conv);
      e.RobMoins = Mot(e.RobMoins + robots);
      e.PopLibre = 0;
    }
  } else if (4 * robots < pop) {
    // The population wins.
    if (proprio != 0 && w.Robot == 0) {
      // An owned world with no robots of its own stays with its owner.
      nouveau = proprio;
    } else if (Data.EmigrationSansHasard) {
      // Without chance, only the one player bringing strictly the most people takes the world; a
      // tie leaves it unowned.
      nouveau = nbPremiersPeuple == 1 ? premierPeuple : 0;
    } else {
      nouveau = 0;
      if (arrivants > 0) {
        const double r = Alea.RandomReel();
        double somme = 0;
        for (int k = 1; k <= nbJou; ++k) {
          // The draw is weighted by each player's people, the owner's present population included,
          // over the arrivals only. The weights can therefore pass 1, and when no sum exceeds r
          // the world stays unowned.
          somme += static_cast<double>(P[static_cast<size_t>(k)]) / arrivants;
          if (somme > r) {
            nouveau = k;
            break;
          }
        }
      }
    }
    int proprConv = w.ProprConv;
    if (conv > 0) {
      ResolConflitsConversion(C, d);
      conv = w.Conv;
      proprConv = w.ProprConv;
      // An unowned world whose whole earlier population is now converts goes to their owner.
      if (p0 > 0 && p0 == w.Conv && proprio == 0) nouveau = proprConv;
    }
    // Each robot kills four people; the converts of the players who lost
    // the conflict stay among the population as natives.
    const int32_t x = pop - 4 * robots;
    // Example: 30 people against 5 robots leave 10 survivors.
    if (x < 1) {
      e.PopLibre = 0;
      w.Pop = 0;
    } else {
      AjouteBorne(e.PopLibre, x - w.Pop);
      w.Pop = Mot(x);
    }
    if (w.Pop > 0) {
      w.Conv = conv > 0 ? Mot(C[static_cast<size_t>(proprConv)]) : 0;
    } else {
      nouveau = 0;
      w.Conv = 0;
    }
    w.Robot = 0;
    e.PopMoins = Mot(pop - w.Pop);
    e.ConvMoins = Mot(conv - w.Conv);
    e.RobMoins = Mot(robots - w.Robot);
  } else {
    // The two sides wipe each other out.
    w.Proprio = 0;
    w.ProprConv = 0;
    w.Pop = 0;
    w.Conv = 0;
    w.Robot = 0;
    e.PopMoins = Mot(pop);
    e.ConvMoins = Mot(conv);
    e.RobMoins = Mot(robots);
  }

  // The owner changes only when something is left on the world; AncienProprio keeps the former
  // owner.
  if (nouveau != w.Proprio && (w.Robot > 0 || w.Pop > 0)) {
    e.AncienProprio = w.Proprio;
    w.Proprio = Mot(nouveau);
    Data.SetCapture(d, true);
  }

  if (robots > 0)
    for (int k = 1; k <= nbJou; ++k) {
      const int32_t r = R[static_cast<size_t>(k)];
      if (r <= 0) continue;
      // Kills are shared by robots: with 20 dead and 12 robots, a player with 3 robots is credited
      // with 5.
      const auto tues = static_cast<int32_t>(int64_t{pop - w.Pop} * r / robots);
      Points->PtsPopTuees(k, w.Proprio, tues, d);
      Data.jou(k).PopTuees += static_cast<uint64_t>(tues);
    }

  if (conv > 0 && robots > 0)
    for (int k = 1; k <= nbJou; ++k) {
      const int32_t c = C[static_cast<size_t>(k)];
      if (c <= 0) continue;
      // No martyrs when the enemy of the holy war took part.
      const auto cible = static_cast<size_t>(Data.jou(k).Jihad);
      if (cible != 0 && (R[cible] > 0 || C[cible] > 0)) continue;
      // Martyrs are counted in proportion to the player's claim, rounded down.
      Points->PtsMartyrs(-1, k, static_cast<int32_t>(int64_t{conv - w.Conv} * c / conv));
    }

  // Treasures lying on the world (Statut 0) take its owner when that owner differs from
  // AncienProprio.
  if (w.Proprio != e.AncienProprio)
    for (int t = 1; t <= MaxTresor; ++t) {
      TTresor& tr = Data.T(t);
      if (tr.Statut == 0 && tr.Localisation == d) tr.Proprio = w.Proprio;
    }
  // Converts with no owner are not kept.
  if (w.ProprConv == 0) w.Conv = 0;
}

}  // namespace orb
