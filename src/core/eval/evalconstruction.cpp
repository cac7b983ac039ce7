/*
 * Carries out construction orders: ships, planetary defences, robots, spies, robot conversions and
 * technology investment, each paid from the world's free industries. EvalueOrdre reads the world
 * from O.O[1], the quantity from O.O[2] and a fleet or spy category from O.O[3], then dispatches
 * on the subtype through the shared TEvalProduction checks. Those checks report only while OK is
 * still true, so the first error is the one kept. Productibles and RobotsUtilises then set OK back
 * to true and shrink the quantity so the order runs in part.
 */
#include "eval/evalconstruction.h"

#include <algorithm>

#include "eval/apipoints.h"

namespace orb {

namespace {

enum : int {
  cVC = 1,
  cVI,
  cVP,
  cRobots,
  cEspions,
  cRobotsVI,
  cRobotsVP,
  cDEP,
  // cCAR closes a block of NbTechno subtypes starting at cDEP, one per technology; cEspionIA =
  // cEspionCM + 8 gives the nine spy categories a subtype each.
  cCAR = cDEP + NbTechno - 1,
  cVT,
  cRobotsVC,
  cEspionCM,
  cEspionIA = cEspionCM + 8
};

constexpr int NbCategoriesEspion = 9;

// Stops at 0 instead of wrapping the unsigned counter.
void Diminue(uint16_t& v, int n) { v = static_cast<uint16_t>(std::max(0, v - n)); }
void Augmente(uint16_t& v, int n) { v = static_cast<uint16_t>(v + n); }

// A world left without robots nor population belongs to no one.
void AbandonneSiVide(TMonde& w) {
  if (w.Robot == 0 && w.Pop == 0) w.Proprio = 0;
}

}  // namespace

void TEvalProduction::VerifieProprio(int m) {
  if (OK && Data.M(m).Proprio != O.Auteur) SignaleErreur(errMondeNonPossede);
}

void TEvalProduction::VerifieRobotron() {
  if (OK && Data.jou(O.Auteur).Classe != clRobotron) SignaleErreur(errMauvaiseClasse);
}

int TEvalProduction::CoutAuteur(const TCoutClasse& table) {
  const int classe = Data.jou(O.Auteur).Classe;
  if (classe >= 1 && classe <= NbClasses) return table[static_cast<size_t>(classe)];
  if (OK) SignaleErreur(errMauvaiseClasse);
  return 0;
}

int TEvalProduction::Productibles(int m, int q, int c) {
  const int libre = Data.ME(m).IndLibre;
  // With 7 free industries, q = 10 and c = 1, 7 units are made and the error stays recorded.
  if (libre >= c * q) return q;
  SignaleErreur(errPasAssezIndustries);
  OK = true;
  return libre / c;
}

void TEvalProduction::Depense(int m, int n) {
  TMondeEvt& e = Data.ME(m);
  // The counters of the turn may disagree with the world; none goes below 0.
  Diminue(Data.M(m).MP, n);
  Diminue(e.IndLibre, n);
  Diminue(e.PopLibre, n);
}

int TEvalProduction::RobotsUtilises(int m, int q, int lot, int codeLot, bool parLots) {
  const int robots = Data.M(m).Robot;
  if (robots < q) {
    SignaleErreur(errPasAssezRobotsMonde);
    OK = true;
    // Without lots, a shortfall uses every robot on the world, even an odd one.
    return parLots ? robots - robots % lot : robots;
  }
  if (q % lot != 0) {
    SignaleErreur(codeLot);
    OK = true;
  }
  // q = 7 in lots of 2 gives 6, with error codeLot.
  return q - q % lot;
}

void TEvalConstruction::EvalueOrdre() {
  const int st = O.STypeO;
  const int m = O.O[1];
  int q = O.O[2];
  const int f = O.O[3];
  TMonde& w = Data.M(m);

  switch (st) {
    case cVC:
    case cVT:
    case cVI:
    case cVP: {
      VerifieProprio(m);
      const bool flotte = st == cVC || st == cVT;
      if (OK && flotte && Data.F(f).Localisation != m) SignaleErreur(errFlottePasSurMonde);
      if (!OK) return;
      q = Productibles(m, q, 1);
      // Ships join fleet f, which must stand on m; VI and VP join the world; each unit costs one
      // industry.
      uint16_t& cible = st == cVC ? Data.F(f).NbVC : st == cVT ? Data.F(f).NbVT : st == cVI ? w.VI : w.VP;
      Augmente(cible, q);
      Depense(m, q);
      return;
    }
    case cRobots:
      ConstruitRobots(m, q);
      return;
    case cRobotsVI:
    case cRobotsVP:
    case cRobotsVC: {
      VerifieRobotron();
      VerifieProprio(m);
      if (OK && st == cRobotsVC && Data.F(f).Localisation != m) SignaleErreur(errFlottePasSurMonde);
      if (!OK) return;
      q = RobotsUtilises(m, q, 2, 35, false);
      uint16_t& cible = st == cRobotsVI ? w.VI : st == cRobotsVP ? w.VP : Data.F(f).NbVC;
      // Two robots make one unit.
      Augmente(cible, q / 2);
      Diminue(w.Robot, q);
      AbandonneSiVide(w);
      return;
    }
    default:
      break;
  }

  if (st == cEspions || (st >= cEspionCM && st <= cEspionIA)) {
    // cEspions takes its category from O.O[3]; the other spy subtypes encode it, cEspionCM being
    // category 1.
    const int categorie = st == cEspions ? f : st - cEspionCM + 1;
    VerifieProprio(m);
    if (OK && (categorie < 1 || categorie > NbCategoriesEspion)) SignaleErreur(errCategorieEspion);
    if (!OK) return;
    q = Productibles(m, q, 1);
    (*Espions)[O.Auteur][static_cast<size_t>(categorie)] += q;
    Depense(m, q);
  } else if (st >= cDEP && st <= cCAR) {
    Investit(m, st - cDEP + 1, q);
  }
}

void TEvalConstruction::ConstruitRobots(int m, int q) {
  TMonde& w = Data.M(m);
  VerifieRobotron();
  VerifieProprio(m);
  if (OK) {
    q = Productibles(m, q, 1);
    Augmente(w.Robot, q);
    Depense(m, q);
  }

  // Robots and population never share a world without fighting, whoever
  // built the robots.
  if (w.Pop == 0 || w.Robot == 0) return;
  // Each robot kills 4 inhabitants and each 4 inhabitants destroy a robot: Pop 8 against 5 robots
  // leaves Pop 0 and 3 robots.
  const int tues = std::min<int>(w.Pop, 4 * w.Robot);
  const int robotsPerdus = static_cast<int>(std::min<int64_t>(w.Robot, ArrondiSup(w.Pop / 4.0)));
  const int convTues = w.Conv == 0 ? 0 : tues * w.Conv / w.Pop;
  TMondeEvt& e = Data.ME(m);
  Augmente(e.PopMoins, tues);
  Augmente(e.RobMoins, robotsPerdus);
  Diminue(w.Pop, tues);
  Diminue(w.Conv, convTues);
  Diminue(w.Robot, robotsPerdus);
  Points->PtsPopTuees(w.Proprio, w.Proprio, tues, m);
  Points->PtsMartyrs(w.Proprio, w.ProprConv, convTues);
  AbandonneSiVide(w);
}

void TEvalConstruction::Investit(int m, int t, int q) {
  VerifieProprio(m);
  const int classe = Data.jou(O.Auteur).Classe;
  if (OK && (classe < 1 || classe > NbClasses)) SignaleErreur(errMauvaiseClasse);
  if (!OK) return;
  const int64_t prix = Data.TechClasse()[static_cast<size_t>(t)][static_cast<size_t>(classe)];
  const int64_t limite = Data.MaxTech()[static_cast<size_t>(t)][static_cast<size_t>(classe)];
  // Without a price and without a limit the levels would never end.
  if (prix == 0 && limite == 0) {
    SignaleErreur(errMauvaiseClasse);
    return;
  }
  q = Productibles(m, q, 1);

  TJoueur& jou = Data.jou(O.Auteur);
  // Only the low 16 bits of level and progress count.
  int64_t niveau = static_cast<int64_t>(jou.Techno(t) & 0xFFFF);
  int64_t acquis = static_cast<int64_t>(jou.TechnoReste(t) & 0xFFFF);
  const auto plafond = [&] { return limite != 0 && niveau >= limite; };
  if (plafond()) {
    SignaleErreur(errTechnoMaximale);
    return;
  }
  // Each level costs prix and acquis carries the progress. With prix 10, acquis 4 and q 15, 6
  // finish a level and 9 remain as acquis. Reaching limite stops the loop, and the rest is not
  // charged and raises errSeuilTechno.
  int64_t reste = q;
  while (reste > 0 && !plafond()) {
    const int64_t manque = std::max<int64_t>(0, prix - acquis);
    if (reste < manque) {
      acquis += reste;
      reste = 0;
    } else {
      reste -= manque;
      acquis = 0;
      ++niveau;
    }
  }
  Depense(m, static_cast<int>(q - reste));
  if (reste > 0) SignaleErreur(errSeuilTechno);
  jou.Techno(t) = static_cast<uint64_t>(niveau);
  jou.TechnoReste(t) = static_cast<uint64_t>(acquis);
  // Attack and defence capacities follow the new level.
  if (t == tATT) jou.CA = static_cast<uint16_t>(CapaciteAttaque(niveau));
  if (t == tDEF) jou.CD = static_cast<uint16_t>(CapaciteDefense(niveau));
}

}  // namespace orb
