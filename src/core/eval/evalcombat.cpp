/*
 * Resolves the combat orders of the turn. EvalueOrdre only records intentions: a world's VI or VP
 * action and target go in its TMondeEvt, and a fleet's exclusive order and victim go in its
 * TFlotteEvt. Codes above Conditionnel mark orders that fire only in response. Finalise then
 * resolves fire, moves and robots, and applies losses. Ship and defence losses gather in
 * VaisMoins, VIMoins and VPMoins, and each shot is capped by what those leave.
 */
#include "eval/evalcombat.h"

#include <algorithm>
#include <cmath>

#include "eval/apipoints.h"
#include "eval/feu.h"
#include "model/orbutils.h"

namespace orb {

namespace {

// Subtypes 1 to 4 are world orders and 5 to 11 fleet orders; a conditional order adds
// Conditionnel.
enum : int {
  sVPConvertis = 1,
  sVPNatifs,
  sVIFlotte,
  sVPFlotte,
  sIndustries,
  sPopulation,
  sMonde,
  sFlotte,
  sBombe,
  sRobots,
  sMouvement
};

}  // namespace

TEvalCombat::TEvalCombat(TOrbData& Data, TOrbData& OldData, TListeOrdres& Ordres, TAleatoire& Alea)
    : TEvalEtape(Data, OldData, Ordres, Alea), BombeLarguee(std::make_unique<TTableBombes>()) {}

void TEvalCombat::Init() {
  VPMoins.fill(0);
  VIMoins.fill(0);
  *BombeLarguee = {};
}

void TEvalCombat::Finalise() {
  // Fire is resolved before moves, so a moving fleet is shot where it stands, with its defence
  // halved.
  ResoutTirs();
  ResoutMouvements();
  ResoutRobots();
  AppliquePertes();
}

// ---- Coefficients ----

double TEvalCombat::CoefAttaque(int proprio, int cible) const {
  // A shooter that is not a valid player fires at half strength.
  if (!TOrbData::JoueurValide(proprio)) return 0.5;
  const TJoueur& p = Data.jou(proprio);
  // A player's view does not trust the weapons of others it knows nothing of.
  if (Data.NoJou() > 0 && proprio != Data.NoJou() && p.ATT == 0) return 0;
  if (p.Classe == clMissionnaire && cible != 0 && cible == p.Jihad)
    return CapaciteAttaque(static_cast<int64_t>(std::min<uint64_t>(p.ATT, 100)) + 4) / 100.0;
  return p.CA / 100.0;
}

double TEvalCombat::CoefDefenseFlotte(int f) const {
  const TFlotte& fl = Data.F(f);
  // A fleet with no valid owner or no ships has a neutral coefficient of 1.
  if (!TOrbData::JoueurValide(fl.Proprio) || Vaisseaux(f) == 0) return 1;
  const TJoueur& p = Data.jou(fl.Proprio);
  if (Data.NoJou() > 0 && fl.Proprio != Data.NoJou() && p.DEF == 0) return 1;
  const double capacite = static_cast<double>(Data.CapaciteFlotte(f));
  // VT without cargo level carry nothing: an empty hold then weighs nothing.
  const double charge = capacite > 0 ? static_cast<double>(Data.ContenuFlotte(f)) / capacite : 0;
  double coef = CoefDegatsFlotte(p.CD / 100.0, fl.NbVC, fl.NbVT, charge);
  // A fleet under a move order defends at half.
  if (Data.FE(f).OrdrExcl == xMouvement) coef /= 2;
  return coef;
}

double TEvalCombat::CoefDefenseMonde(int m) const {
  const int proprio = Data.M(m).Proprio;
  if (!TOrbData::JoueurValide(proprio)) return 1;
  const TJoueur& p = Data.jou(proprio);
  if (Data.NoJou() > 0 && proprio != Data.NoJou() && p.DEF == 0) return 1;
  return p.CD / 100.0;
}

double TEvalCombat::PuissanceFeu(int f, int cible) const {
  return orb::PuissanceFeu(CoefAttaqueFlotte(f, cible), Data.F(f).NbVC, Data.F(f).NbVT);
}

void TEvalCombat::PerteVaisseaux(int f, int n) {
  TFlotte& fl = Data.F(f);
  if (Vaisseaux(f) < n) {
    fl.NbVC = 0;
    fl.NbVT = 0;
    fl.Proprio = 0;
  } else if (n > 0) {
    const int vc = std::min<int>(n, fl.NbVC);
    fl.NbVC = static_cast<uint16_t>(fl.NbVC - vc);
    fl.NbVT = static_cast<uint16_t>(fl.NbVT - (n - vc));
  }
  Data.UpdateContenuFlotte(f, Alea);
}

void TEvalCombat::AjoutePopTuees(int j, int n) {
  if (TOrbData::JoueurValide(j)) Data.jou(j).PopTuees += static_cast<uint64_t>(std::max(n, 0));
}

// ---- Orders ----

void TEvalCombat::EvalueOrdre() {
  // The remainder gives the subtype, and any value above Conditionnel marks the order as
  // conditional.
  const int st = O.STypeO % Conditionnel;
  const bool conditionnel = O.STypeO > Conditionnel;
  if (st >= sVPConvertis && st <= sVPFlotte)
    OrdreMonde(st, conditionnel);
  else if (st >= sIndustries && st <= sMouvement)
    OrdreFlotte(st, conditionnel);
}

void TEvalCombat::OrdreMonde(int st, bool conditionnel) {
  const int m = O.O[1];
  if (m < 1 || m > Data.NbMonde()) {
    SignaleErreur(errMondeInexistant);
    return;
  }
  const bool parVI = st == sVIFlotte;
  const bool surFlotte = st == sVIFlotte || st == sVPFlotte;
  const int cible = O.O[2];
  if (surFlotte && (cible < 1 || cible > Data.NbFlotte())) {
    SignaleErreur(errFlotteInexistante);
    return;
  }
  const TMonde& w = Data.M(m);
  TMondeEvt& e = Data.ME(m);
  uint16_t& action = parVI ? e.ActionVI : e.ActionVP;
  if (w.Proprio != O.Auteur) SignaleErreur(errMondeNonPossede);
  // Each kind of world defence takes one action per turn.
  if (OK && action != aAucune) SignaleErreur(errVaisseauxOrdreExclusif);
  if (OK && (parVI ? w.VI : w.VP) == 0) SignaleErreur(parVI ? errPasAssezVI : errPasAssezVP);
  if (OK && surFlotte && Data.F(cible).Localisation != m) SignaleErreur(errFlottePasSurMonde);
  if (!OK) return;
  if (!surFlotte) {
    action = static_cast<uint16_t>(st == sVPConvertis ? aConvertis : aNatifs);
    return;
  }
  // A conditional target order is stored as aFlotte + Conditionnel.
  action = static_cast<uint16_t>(aFlotte + (conditionnel ? Conditionnel : 0));
  (parVI ? e.CibleVI : e.CibleVP) = static_cast<uint16_t>(cible);
}

void TEvalCombat::OrdreFlotte(int st, bool conditionnel) {
  const int f = O.O[1];
  if (f < 1 || f > Data.NbFlotte()) {
    SignaleErreur(errFlotteInexistante);
    return;
  }
  TFlotte& fl = Data.F(f);
  TFlotteEvt& fe = Data.FE(f);
  // A gift does not block other exclusive orders.
  const auto libre = [&] { return fe.OrdrExcl == xAucun || fe.OrdrExcl == xCadeau; };
  if (fl.Proprio != O.Auteur) SignaleErreur(errFlotteNonPossedee);
  if (st == sMouvement) {
    // A move needs a connection, a free fleet and at least one ship.
    if (OK && !Data.Connect(fl.Localisation, O.O[2])) SignaleErreur(errMondesNonConnectes);
    if (OK && !libre()) SignaleErreur(errFlotteOrdreExclusif);
    if (OK && Vaisseaux(f) == 0) SignaleErreur(errPasAssezVaisseaux);
    if (OK) fe.OrdrExcl = xMouvement;
    return;
  }
  if (OK && !libre()) SignaleErreur(errFlotteOrdreExclusif);
  if (!OK) return;

  const int e = fl.Localisation;
  // The world owner is 0 when the fleet's Localisation is not a valid world.
  const int proprioMonde = TOrbData::MondeValide(e) ? Data.M(e).Proprio : 0;
  const auto note = [&](int ordre, int victime) {
    fe.OrdrExcl = static_cast<uint16_t>(ordre);
    fe.Victime = static_cast<uint16_t>(victime);
  };
  switch (st) {
    case sIndustries:
      // TirIndustries 0 forbids fire at industries, and 2 forbids it against teammates.
      if (Data.TirIndustries == 0 || (Data.TirIndustries == 2 && Data.EstCoequipier(O.Auteur, proprioMonde)))
        SignaleErreur(errOrdreInterdit);
      if (OK) note(xIndustries, proprioMonde);
      break;
    case sPopulation: note(xPopulation, proprioMonde); break;
    case sMonde: note(xMonde, proprioMonde); break;
    case sFlotte: {
      const int cible = O.O[2];
      if (cible < 1 || cible > Data.NbFlotte())
        SignaleErreur(errFlotteInexistante);
      else if (Data.F(cible).Localisation != e)
        SignaleErreur(errFlottePasSurMonde);
      if (!OK) break;
      // The victim is the target fleet's owner, and the target is kept in Cible.
      note(xFlotte, Data.F(cible).Proprio);
      fe.Cible = static_cast<uint16_t>(cible);
      break;
    }
    case sBombe:
      if (Data.BombesInterdites) SignaleErreur(errOrdreInterdit);
      if (OK && !Data.isTransporteBombe(f)) SignaleErreur(errPasDeBombe);
      if (OK) note(xBombe, proprioMonde);
      break;
    case sRobots: {
      if (!TOrbData::JoueurValide(O.Auteur) || Data.jou(O.Auteur).Classe != clRobotron) {
        SignaleErreur(errMauvaiseClasse);
        break;
      }
      int x = O.O[2];
      if (2 * fl.NbVC < x) {
        // Two robots a VC: the landing is cut down to what the fleet carries.
        SignaleErreur(errPasAssezVaisseaux);
        OK = true;
        // For example, 3 VC with 10 robots asked land 6.
        x = 2 * fl.NbVC;
      }
      // A landing of 0 records no order.
      if (x > 0) {
        note(xRobots, proprioMonde);
        fe.NbRob = static_cast<uint16_t>(x);
      }
      break;
    }
    default: break;
  }
  // A conditional order marks the fleet even when it could not be recorded.
  if (conditionnel) fe.OrdrExcl = static_cast<uint16_t>(fe.OrdrExcl + Conditionnel);
}

// ---- Fire ----

bool TEvalCombat::FlotteMenace(int m, int proprio, int j, TMenace menace) const {
  // Finds a fleet of proprio on m threatening j. An order aimed at j counts when firm, or for a
  // threat level other than mFerme even when conditional. An order aimed at an ally of j counts
  // when firm, or, for an industry threat, when its code is below xPopulation.
  for (int g : FlottesSur.Sur(m)) {
    if (Data.F(g).Proprio != proprio) continue;
    const TFlotteEvt& ge = Data.FE(g);
    if (ge.OrdrExcl == xAucun) continue;
    const bool ferme = ge.OrdrExcl < Conditionnel;
    if (ge.Victime == j) {
      if (ferme || menace != mFerme) return true;
    } else if (Data.EstAllie(j, ge.Victime)) {
      if (menace == mIndustries ? ge.OrdrExcl < xPopulation : ferme) return true;
    }
  }
  return false;
}

bool TEvalCombat::MondeTireSur(int m, int j) const {
  const TMondeEvt& e = Data.ME(m);
  const auto vise = [&](int action, int cible) {
    // A world fires at j when a VI or VP target order aims at a fleet of j or of an ally.
    return action == aFlotte && TOrbData::FlotteValide(cible) && Allie(j, Data.F(cible).Proprio);
  };
  return vise(e.ActionVI, e.CibleVI) || vise(e.ActionVP, e.CibleVP);
}

void TEvalCombat::ResoutTirs() {
  FlottesSur.Construit(Data, [](int) { return true; });
  for (int m = 1; m <= Data.NbMonde(); ++m) {
    TMonde& w = Data.M(m);
    TMondeEvt& e = Data.ME(m);
    const int a = w.Proprio;
    if (e.ActionVP == aConvertis) {
      // Converts killed are coef × VP, bounded by PlafondBorne and capped at Conv; they also leave
      // Pop because converts are part of it.
      const int k = static_cast<int>(
          std::min<int64_t>(PlafondBorne(CoefAttaqueMonde(m, w.ProprConv) * w.VP), w.Conv));
      w.Conv = static_cast<uint16_t>(w.Conv - k);
      w.Pop = static_cast<uint16_t>(w.Pop - std::min<int>(k, w.Pop));
      e.ConvMoins = static_cast<uint16_t>(e.ConvMoins + k);
      AjoutePopTuees(a, k);
      Points->PtsPopTuees(a, w.ProprConv, k, m);
      Points->PtsMartyrs(a, w.ProprConv, k);
      // With no convert left, the converts lose their owner.
      if (w.Conv == 0) w.ProprConv = 0;
    } else if (e.ActionVP == aNatifs) {
      int64_t k = PlafondBorne(CoefAttaqueMonde(m, 0) * w.VP);
      if (w.Pop > 0) {
        // Only natives are hit: Pop − Conv.
        k = std::min<int64_t>(k, w.Pop - w.Conv);
        w.Pop = static_cast<uint16_t>(w.Pop - k);
        e.PopMoins = static_cast<uint16_t>(e.PopMoins + k);
        AjoutePopTuees(a, static_cast<int>(k));
        Points->PtsPopTuees(a, a, static_cast<int32_t>(k), m);
      } else if (w.Robot > 0) {
        k = std::min<int64_t>(k, w.Robot);
        w.Robot = static_cast<uint16_t>(w.Robot - k);
        e.RobMoins = static_cast<uint16_t>(e.RobMoins + k);
      }
    }
    // Target orders are resolved by TirMondeSurFlotte, which may drop the conditional flag.
    if (e.ActionVP == aFlotte || e.ActionVP == aFlotte + Conditionnel)
      TirMondeSurFlotte(m, e.ActionVP, e.CibleVP, w.VP);
    if (e.ActionVI == aFlotte || e.ActionVI == aFlotte + Conditionnel)
      TirMondeSurFlotte(m, e.ActionVI, e.CibleVI, w.VI);
  }

  // Fire at fleets and worlds comes first, so the later fire at population and industries sees the
  // VI and VP already lost.
  for (int f = 1; f <= Data.NbFlotte(); ++f) {
    switch (Data.FE(f).OrdrExcl) {
      case xFlotte:
      case xFlotte + Conditionnel: TirSurFlotte(f); break;
      case xMonde:
      case xMonde + Conditionnel: TirSurMonde(f); break;
      default: break;
    }
  }
  for (int f = 1; f <= Data.NbFlotte(); ++f) {
    switch (Data.FE(f).OrdrExcl) {
      case xPopulation:
      case xPopulation + Conditionnel: TirSurPopulation(f); break;
      case xIndustries:
      case xIndustries + Conditionnel: TirSurIndustries(f); break;
      default: break;
    }
  }
}

void TEvalCombat::TirMondeSurFlotte(int m, uint16_t& action, int cible, int nb) {
  if (!TOrbData::FlotteValide(cible)) return;
  const int a = Data.M(m).Proprio;
  const int victime = Data.F(cible).Proprio;
  // Conditional world fire goes off only if the victim's fleets firmly threaten the world's owner.
  if (action > Conditionnel && !FlotteMenace(m, victime, a, mFerme)) return;
  // Once fired, the action is firm, so MondeTireSur counts it for later conditional responses.
  action = aFlotte;
  TireSurFlotte(a, cible, CoefAttaqueMonde(m, victime) * nb);
}

void TEvalCombat::TireSurFlotte(int tireur, int cible, double puissance) {
  TFlotteEvt& de = Data.FE(cible);
  // Losses are capped at the ships not already lost this step.
  const int64_t n = std::min<int64_t>(Destruction(puissance, CoefDefenseFlotte(cible)), Vaisseaux(cible) - de.VaisMoins);
  if (n <= 0) return;
  de.VaisMoins = static_cast<uint16_t>(de.VaisMoins + n);
  Points->PtsVaissDetr(tireur, Data.F(cible).Proprio, static_cast<int32_t>(n), 0);
}

void TEvalCombat::TirSurFlotte(int f) {
  TFlotteEvt& fe = Data.FE(f);
  const int d = fe.Cible;
  if (!TOrbData::FlotteValide(d)) return;
  const int j = Data.F(f).Proprio;
  const int e = Data.F(f).Localisation;
  const int victime = Data.F(d).Proprio;
  if (fe.OrdrExcl > Conditionnel) {
    const bool riposte = FlotteMenace(e, victime, j, mFerme) ||
                         (TOrbData::MondeValide(e) && Data.M(e).Proprio == victime && MondeTireSur(e, j));
    if (!riposte) return;
  }
  // Firing makes the order firm, so later FlotteMenace checks see it as a firm threat.
  fe.OrdrExcl = xFlotte;
  TireSurFlotte(j, d, PuissanceFeu(f, victime));
}

void TEvalCombat::TirSurMonde(int f) {
  TFlotteEvt& fe = Data.FE(f);
  const int e = Data.F(f).Localisation;
  if (!TOrbData::MondeValide(e)) return;
  const int j = Data.F(f).Proprio;
  const int w = Data.M(e).Proprio;
  if (fe.OrdrExcl > Conditionnel && !MondeTireSur(e, j) && !FlotteMenace(e, w, j, mFerme)) return;
  fe.OrdrExcl = xMonde;
  const TMonde& monde = Data.M(e);
  const int restVI = std::max(monde.VI - VIMoins[static_cast<size_t>(e)], 0);
  const int restVP = std::max(monde.VP - VPMoins[static_cast<size_t>(e)], 0);
  const int n =
      static_cast<int>(std::min<int64_t>(Destruction(PuissanceFeu(f, w), CoefDefenseMonde(e)), restVI + restVP));
  if (n <= 0) return;
  // Half the shots at the VI, the rest at the VP; what one kind cannot take
  // falls on the other.
  int surVI = n / 2.0 > restVI ? restVI : n / 2;
  const int surVP = std::min(n - surVI, restVP);
  surVI = std::min(restVI, n - surVP);
  VIMoins[static_cast<size_t>(e)] = static_cast<uint16_t>(VIMoins[static_cast<size_t>(e)] + surVI);
  VPMoins[static_cast<size_t>(e)] = static_cast<uint16_t>(VPMoins[static_cast<size_t>(e)] + surVP);
  Points->PtsVaissDetr(j, w, n, e);
}

int64_t TEvalCombat::TirsSurMonde(int f, int e) const {
  const int j = Data.F(f).Proprio;
  const int w = Data.M(e).Proprio;
  // A world's own fleets are not slowed by its defence.
  return std::max<int64_t>(Destruction(PuissanceFeu(f, w), j != w ? CoefDefenseMonde(e) : 1.0), 0);
}

void TEvalCombat::TirSurPopulation(int f) {
  TFlotteEvt& fe = Data.FE(f);
  const int e = Data.F(f).Localisation;
  if (!TOrbData::MondeValide(e)) return;
  const int j = Data.F(f).Proprio;
  TMonde& monde = Data.M(e);
  TMondeEvt& me = Data.ME(e);
  const int w = monde.Proprio;
  if (fe.OrdrExcl > Conditionnel && !MondeTireSur(e, j) && !FlotteMenace(e, w, j, mPopulation)) return;
  fe.OrdrExcl = xPopulation;
  const int restVP = std::max(monde.VP - VPMoins[static_cast<size_t>(e)], 0);
  const bool robots = monde.Robot > 0;
  // Shots are capped by the remaining VP plus the robots or the population, and the VP absorb the
  // first of them.
  const int64_t l = std::min<int64_t>(TirsSurMonde(f, e), restVP + (robots ? monde.Robot : monde.Pop));
  const int v = static_cast<int>(std::min<int64_t>(l, restVP));
  VPMoins[static_cast<size_t>(e)] = static_cast<uint16_t>(VPMoins[static_cast<size_t>(e)] + v);
  Points->PtsVaissDetr(j, w, v, e);
  const int r = static_cast<int>(l) - v;
  if (robots) {
    monde.Robot = static_cast<uint16_t>(monde.Robot - r);
    me.RobMoins = static_cast<uint16_t>(me.RobMoins + r);
    // Robots killed are scored as ships destroyed.
    Points->PtsVaissDetr(j, w, r, e);
    return;
  }
  for (int s = 0; s < r; ++s) {
    // Each kill is a convert with probability Conv/Pop at that moment.
    if (monde.Conv > 0 && Alea.RandomReel() <= static_cast<double>(monde.Conv) / monde.Pop) {
      --monde.Conv;
      Points->PtsMartyrs(j, monde.ProprConv, 1);
    }
    --monde.Pop;
    ++me.PopMoins;
  }
  Points->PtsPopTuees(j, w, r, e);
  AjoutePopTuees(j, r);
}

void TEvalCombat::TirSurIndustries(int f) {
  TFlotteEvt& fe = Data.FE(f);
  const int e = Data.F(f).Localisation;
  if (!TOrbData::MondeValide(e)) return;
  const int j = Data.F(f).Proprio;
  TMonde& monde = Data.M(e);
  const int w = monde.Proprio;
  if (fe.OrdrExcl > Conditionnel && !MondeTireSur(e, j) && !FlotteMenace(e, w, j, mIndustries)) return;
  fe.OrdrExcl = xIndustries;
  const int restVI = std::max(monde.VI - VIMoins[static_cast<size_t>(e)], 0);
  // The VI absorb shots first and the rest destroys industries; restVI 3, 20 industries and 10
  // shots give 3 VI and 7 industries.
  const int l = static_cast<int>(std::min<int64_t>(TirsSurMonde(f, e), restVI + monde.Ind));
  const int v = std::min(l, restVI);
  VIMoins[static_cast<size_t>(e)] = static_cast<uint16_t>(VIMoins[static_cast<size_t>(e)] + v);
  const int d = l - v;
  monde.Ind = static_cast<uint16_t>(monde.Ind - d);
  Points->PtsIndDetr(j, w, d, e);
  Points->PtsVaissDetr(j, w, l - d, e);
}

}  // namespace orb
