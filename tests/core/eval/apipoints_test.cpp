#include "eval/apipoints.h"

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

int Detail(TOrbData& d, int j, int cat) { return d.DetailScores()[static_cast<size_t>(j)][static_cast<size_t>(cat)]; }

void PoseTresor(TOrbData& d, int t, int proprio, int loc, int statut = 0) {
  d.T(t).Proprio = static_cast<uint16_t>(proprio);
  d.T(t).Localisation = static_cast<uint16_t>(loc);
  d.T(t).Statut = static_cast<uint16_t>(statut);
}

// ---- Value of a treasure ----

struct CasTresor {
  int tr, cl, valeur;
};

TEST(PointTres, ValeurParClasse) {
  const CasTresor cas[] = {
      {31, clMarchand, 15},      // "La monnaie d'or": both families are the favourite
      {31, clAntiquaire, 15},    // no match at all
      {1, clAntiquaire, 90},     // both match
      {2, clAntiquaire, 30},     // noun only
      {15, clAntiquaire, 30},    // adjective only
      {64, clPirate, -5},        // "L'épée maudite": noun match, cursed
      {8, clEmpereur, -10},      // cursed, no match
      {91, clExplorateur, 15},   // "L'arche perdue"
      {92, clExplorateur, -5},   // "L'arche maudite"
      {4, clMissionnaire, 5},    // "La statue sacrée": adjective only
      {22, clAntiquaire, 15},    // a cursed treasure costs an Antiquaire nothing
      {31, clInconnue, 0},
      {183, clPirate, -40},
      {183, clAntiquaire, 40},
      {184, clEmpereur, -35},
      {184, clAntiquaire, 40},
      {185, clRobotron, -30},
      {185, clAntiquaire, 30},
      {186, clMarchand, -15},
      {187, clMarchand, 40},
      {187, clAntiquaire, 40},
      {188, clPirate, 30},
      {188, clAntiquaire, 40},
      {189, clPirate, 20},
      {190, clMissionnaire, 10},  // "Le Petit Diamant"
      {190, clAntiquaire, 30},
      {191, clPirate, 0},
      {199, clAntiquaire, 30},
      {200, clExplorateur, 0},
      {200, clAntiquaire, 15},
  };
  for (const auto& c : cas)
    EXPECT_EQ(TAPIPoints::PointTres(c.tr, c.cl), c.valeur) << "trésor " << c.tr << " classe " << c.cl;
}

TEST(PtsTresors, BonsEtMauditsSeparesPourUnPirate) {
  Banc b;
  b.Classe(2, clPirate);
  PoseTresor(b.D(), 64, 2, 3);      // -5
  PoseTresor(b.D(), 61, 2, 4, 1);   // "L'épée brillante", carried: 15
  PoseTresor(b.D(), 190, 2, 5);     // 10
  PoseTresor(b.D(), 1, 3, 5);       // someone else's
  b.D().jou(2).Score = 100;
  b.Points().PtsTresors(2);
  EXPECT_EQ(Detail(b.D(), 2, scTresors), 25);
  EXPECT_EQ(Detail(b.D(), 2, scTresorsMaudits), -5);
  EXPECT_EQ(b.D().jou(2).Score, 120);
}

TEST(PtsTresors, FamillesEtMuseeDUnAntiquaire) {
  Banc b;
  b.Classe(1, clAntiquaire);
  b.D().M(3).Proprio = 1;
  b.D().M(4).Proprio = 1;
  // World 3: treasures 1..12, the whole first noun family but two.
  for (int t = 1; t <= 12; ++t) PoseTresor(b.D(), t, 1, 3);
  // World 4: five treasures of the noun family 2 and one of family 3.
  for (int t = 15; t <= 19; ++t) PoseTresor(b.D(), t, 1, 4);
  PoseTresor(b.D(), 29, 1, 4);
  // World 5 is not the Antiquaire's: its families do not count.
  for (int t = 43; t <= 47; ++t) PoseTresor(b.D(), t, 2, 5);

  b.Points().PtsTresors(1);
  // Values: 1 -> 90, 2..12 -> 30 each; 15 (adjective 1) -> 30, 16..19 -> 15,
  // 29 (adjective 1) -> 30.
  EXPECT_EQ(Detail(b.D(), 1, scTresors), 90 + 11 * 30 + 30 + 4 * 15 + 30);
  EXPECT_EQ(Detail(b.D(), 1, scMusees), 100);
  // 12 of noun family 1: 1500 / 10; 5 of noun family 2: 100 / 10; the
  // adjective families hold at most two treasures on one world.
  EXPECT_EQ(Detail(b.D(), 1, scFamillesTresors), 150 + 10);
  EXPECT_EQ(b.D().jou(1).Score, 90 + 330 + 30 + 60 + 30 + 100 + 160);
}

TEST(PtsTresors, UnTresorPorteNeCompteNiAuMuseeNiDansLesFamilles) {
  Banc b;
  b.Classe(1, clAntiquaire);
  b.D().M(3).Proprio = 1;
  for (int t = 1; t <= 11; ++t) PoseTresor(b.D(), t, 1, 3);
  PoseTresor(b.D(), 12, 1, 3, 1);  // carried by fleet 3
  b.Points().PtsTresors(1);
  EXPECT_EQ(Detail(b.D(), 1, scMusees), 0);
  EXPECT_EQ(Detail(b.D(), 1, scFamillesTresors), 115);  // 11 of one family: 1150 / 10
}

// ---- End-of-game bonus ----

TEST(Bonus, LivresDeSorts) {
  const int attendu[] = {0, 0, 0, 500, 1000, 1500, 2000, 2500, 3000, 3500};
  for (int n = 0; n <= 9; ++n) {
    Banc b;
    b.Classe(1, clPirate);
    for (int t = 191; t < 191 + n; ++t) PoseTresor(b.D(), t, 1, 2);
    PoseTresor(b.D(), 190, 1, 2);  // not a spell book
    EXPECT_EQ(b.Points().Bonus(1), attendu[n]) << n << " livres";
  }
}

TEST(Bonus, AntiquaireSansDivisionEtMusee) {
  Banc b;
  b.Classe(1, clAntiquaire);
  b.D().M(3).Proprio = 1;
  for (int t = 1; t <= 5; ++t) PoseTresor(b.D(), t, 1, 3);
  EXPECT_EQ(b.Points().Bonus(1), 100);  // 5 of one noun family
  for (int t = 6; t <= 12; ++t) PoseTresor(b.D(), t, 1, 3);
  EXPECT_EQ(b.Points().Bonus(1), 1000 + 1500);
  EXPECT_EQ(b.Points().Bonus(0), 0);
}

TEST(Bonus, LeMuseeDuBonusCompteLesNumerosDeLocalisation) {
  // Eleven treasures lie on world 3 and one is carried by fleet number 3:
  // twelve treasures have location 3.
  Banc b;
  b.Classe(1, clAntiquaire);
  b.D().M(3).Proprio = 1;
  for (int t = 1; t <= 11; ++t) PoseTresor(b.D(), t, 1, 3);
  PoseTresor(b.D(), 200, 1, 3, 1);
  EXPECT_EQ(b.Points().Bonus(1), 1000 + 1150);
}

TEST(Bonus, AjouteBonusAuxScoresSansDetail) {
  Banc b;
  b.Classe(2, clMarchand);
  for (int t = 191; t <= 194; ++t) PoseTresor(b.D(), t, 2, 1);
  b.D().jou(2).Score = 7;
  b.Points().AjouteBonus();
  EXPECT_EQ(b.D().jou(2).Score, 1007);
  EXPECT_EQ(b.D().jou(1).Score, 0);
  EXPECT_EQ(Detail(b.D(), 2, scBonusFinPartie), 0);
}

// ---- Holdings ----

class Possessions : public ::testing::Test {
protected:
  Banc b{5, 10, 10};
  void SetUp() override {
    TOrbData& d = b.D();
    b.Classe(1, clEmpereur);
    b.Classe(2, clPirate);
    b.Classe(3, clMissionnaire);
    b.Classe(4, clRobotron);
    b.Classe(5, clMarchand);
    auto monde = [&](int m, int proprio, int pop, int conv, int proprConv) {
      d.M(m).Proprio = static_cast<uint16_t>(proprio);
      d.M(m).Pop = static_cast<uint16_t>(pop);
      d.M(m).Conv = static_cast<uint16_t>(conv);
      d.M(m).ProprConv = static_cast<uint8_t>(proprConv);
    };
    monde(1, 1, 57, 0, 0);
    d.M(1).Ind = 10;
    d.ME(1).IndLibre = 4;
    d.M(1).PlusMP = 3;
    monde(2, 1, 30, 0, 0);
    d.M(2).Ind = 5;
    d.M(2).PlusMP = 2;
    monde(3, 3, 20, 20, 3);
    monde(4, 3, 10, 5, 3);
    monde(5, 3, 0, 0, 0);
    monde(6, 2, 40, 16, 3);  // converts of player 3 on a Pirate's world
    monde(7, 4, 0, 0, 0);
    d.M(7).Robot = 3;
    monde(8, 4, 9, 0, 0);
    d.F(1).Proprio = 1;
    d.F(1).N = 8;
    d.F(1).C = 7;
    for (int f = 2; f <= 4; ++f) d.F(f).Proprio = 2;
    d.F(5).Proprio = 3;
    d.F(5).C = 9;
  }
};

TEST_F(Possessions, ChaqueClasseMarqueCeQuiLaConcerne) {
  TAPIPoints p = b.Points();
  for (int j = 1; j <= 5; ++j) {
    p.PtsPop(j);
    p.PtsInd(j);
    p.PtsCM(j);
    p.PtsFlottes(j);
    p.PtsMondes(j);
    p.PtsMondesConv(j);
    p.PtsConv(j);
    p.PtsMondesRob(j);
  }
  TOrbData& d = b.D();
  EXPECT_EQ(Detail(d, 1, scPopulations), (57 + 30 + 8 + 7) / 10);
  EXPECT_EQ(Detail(d, 1, scIndustries), 10 + 4 + 5);
  EXPECT_EQ(Detail(d, 1, scCapacitesMinieres), 5);
  EXPECT_EQ(d.jou(1).Score, 10 + 19 + 5);
  EXPECT_EQ(Detail(d, 2, scFlottes), 15);
  EXPECT_EQ(d.jou(2).Score, 15);
  EXPECT_EQ(Detail(d, 3, scMondes), 15);
  EXPECT_EQ(Detail(d, 3, scMondesConvertis), 20);
  EXPECT_EQ(Detail(d, 3, scConvertis), (20 + 5 + 16 + 9) / 10);
  EXPECT_EQ(d.jou(3).Score, 15 + 20 + 5);
  EXPECT_EQ(Detail(d, 4, scMondesRobotises), 20);
  EXPECT_EQ(d.jou(4).Score, 20);
  EXPECT_EQ(d.jou(5).Score, 0);
  EXPECT_EQ(Detail(d, 1, scFlottes), 0);
}

// ---- Pillage ----

TEST(PtsPillages, PointsSelonLeRangDuPillageEtLaClasse) {
  const int pirate[] = {80, 50, 40, 30, 20, 20, 20};
  for (int nbPi = 1; nbPi <= 7; ++nbPi) {
    Banc b;
    b.Classe(1, clPirate);
    b.Classe(2, clMarchand);
    TAPIPoints p = b.Points();
    p.PtsPillages(1, 3, nbPi);
    p.PtsPillages(2, 3, nbPi);
    EXPECT_EQ(Detail(b.D(), 1, scPillages), pirate[nbPi - 1]) << nbPi;
    EXPECT_EQ(Detail(b.D(), 2, scPillages), -(pirate[nbPi - 1] / 2)) << nbPi;
    EXPECT_EQ(b.D().jou(2).Score, -(pirate[nbPi - 1] / 2));
  }
}

struct CasPillage {
  uint32_t graine;
  int pop, conv;
  int popApres, convApres;
};

TEST(PtsPillages, UnTiersDeLaPopulationMeurtTireAuHasard) {
  // Each death draws r below the current population; a convert dies when
  // r + 1 <= Conv. Worked out by hand from the generator's recurrence.
  const CasPillage cas[] = {
      {0, 10, 4, 7, 2},   // draws 0/10, 0/9, 6/8
      {0, 15, 5, 10, 2},  // 0/15, 0/14, 11/13, 2/12, 3/11
      {42, 15, 5, 10, 1}, // 4/15, 12/14, 2/13, 1/12, 0/11
      {0, 1, 1, 1, 1},    // a third of 1 rounds to 0
      {0, 0, 0, 0, 0},
  };
  for (const auto& c : cas) {
    Banc b;
    b.Classe(1, clPirate);
    b.Alea.Initialise(c.graine);
    TMonde& w = b.D().M(2);
    w.Pop = static_cast<uint16_t>(c.pop);
    w.Conv = static_cast<uint16_t>(c.conv);
    b.D().ME(2).PopMoins = 1;
    b.Points().PtsPillages(1, 2, 1);
    EXPECT_EQ(w.Pop, c.popApres) << c.graine << "/" << c.pop;
    EXPECT_EQ(w.Conv, c.convApres) << c.graine << "/" << c.pop;
    EXPECT_EQ(b.D().ME(2).PopMoins, 1 + c.pop - c.popApres);
    EXPECT_EQ(b.D().ME(2).ConvMoins, c.conv - c.convApres);
  }
}

TEST(PtsPillages, RienPourLeJoueurZero) {
  Banc b;
  b.D().M(2).Pop = 12;
  b.Points().PtsPillages(0, 2, 1);
  EXPECT_EQ(b.D().M(2).Pop, 12);
  EXPECT_EQ(b.Alea.Etat(), 0u);
}

// ---- Kills, ships, industries, bombs ----

class Combats : public ::testing::Test {
protected:
  Banc b{6, 10, 10};
  void SetUp() override {
    b.Classe(1, clRobotron);
    b.Classe(2, clMissionnaire);
    b.Classe(3, clEmpereur);
    b.Classe(4, clMissionnaire);
    b.Classe(5, clPirate);
    b.D().jou(2).Jihad = 3;  // player 2 is at jihad against 3
    b.D().M(5).PremierProprio = 3;  // world 5 is corrupted for player 2
    b.D().M(6).Proprio = 6;
  }
  int Score(int j) { return b.D().jou(j).Score; }
};

TEST_F(Combats, PopulationsTuees) {
  TAPIPoints p = b.Points();
  p.PtsPopTuees(1, 3, 7, 6);  // Robotron: +14
  p.PtsPopTuees(2, 3, 5, 6);  // Missionnaire against the jihad target: +10
  p.PtsPopTuees(2, 6, 4, 5);  // on a corrupted world: +8
  p.PtsPopTuees(2, 6, 3, 6);  // otherwise: -3
  p.PtsPopTuees(3, 6, 6, 6);  // any other class: -6
  p.PtsPopTuees(0, 3, 9, 6);  // no killer: nothing
  EXPECT_EQ(Detail(b.D(), 1, scPopulationsTuees), 14);
  EXPECT_EQ(Detail(b.D(), 2, scPopulationsTuees), 18);
  EXPECT_EQ(Detail(b.D(), 2, scMalusPopulationsTuees), -3);
  EXPECT_EQ(Score(2), 15);
  EXPECT_EQ(Detail(b.D(), 3, scMalusPopulationsTuees), -6);
  EXPECT_EQ(Score(0), 0);
}

TEST_F(Combats, Martyrs) {
  TAPIPoints p = b.Points();
  p.PtsMartyrs(5, 4, 7);  // a missionary's dead: +14 to the victim
  p.PtsMartyrs(3, 2, 5);  // killed by the target of his own jihad: 0
  p.PtsMartyrs(2, 2, 5);  // by himself: 0
  p.PtsMartyrs(0, 4, 5);  // no killer: 0
  p.PtsMartyrs(4, 3, 5);  // the victim is no missionary: 0
  EXPECT_EQ(Detail(b.D(), 4, scMartyrs), 14);
  EXPECT_EQ(Score(4), 14);
  EXPECT_EQ(Score(2), 0);
  EXPECT_EQ(Score(3), 0);
  EXPECT_EQ(Score(5), 0);
}

TEST_F(Combats, VaisseauxIndustriesEtBombes) {
  TAPIPoints p = b.Points();
  p.PtsVaissDetr(1, 3, 10, 6);
  p.PtsVaissDetr(2, 3, 4, 6);
  p.PtsVaissDetr(4, 3, 6, 6);
  p.PtsVaissDetr(5, 3, 9, 6);
  EXPECT_EQ(Detail(b.D(), 1, scVaisseauxDetruits), 20);
  EXPECT_EQ(Detail(b.D(), 2, scVaisseauxDetruits), 8);
  EXPECT_EQ(Detail(b.D(), 4, scMalusVaisseauxDetruits), -6);
  EXPECT_EQ(Score(5), 0);

  p.PtsIndDetr(1, 3, 12, 6);
  p.PtsIndDetr(5, 3, 12, 6);
  EXPECT_EQ(Detail(b.D(), 1, scIndustriesDetruites), 24);
  EXPECT_EQ(Detail(b.D(), 5, scIndustriesDetruites), 0);

  p.PtsBombes(1, 3, 6);  // Robotron: 200
  p.PtsBombes(2, 3, 5);  // missionary on a corrupted world: 0
  p.PtsBombes(4, 3, 5);  // missionary without jihad: -100
  p.PtsBombes(5, 3, 6);  // anyone else: -100
  EXPECT_EQ(Detail(b.D(), 1, scLargageBombe), 200);
  EXPECT_EQ(Detail(b.D(), 2, scLargageBombe), 0);
  EXPECT_EQ(Detail(b.D(), 4, scLargageBombe), -100);
  EXPECT_EQ(Detail(b.D(), 5, scLargageBombe), -100);
  EXPECT_EQ(Score(1), 20 + 24 + 200);
  EXPECT_EQ(Score(2), 8);
  EXPECT_EQ(Score(4), -106);
}

// ---- Trade ----

struct CasMPDech {
  int ind;
  int mp1, mp2;
  int pts1, pts2;
};

TEST(PtsMPDech, PartageSelonLIndustrieDuMonde) {
  const CasMPDech cas[] = {
      {10, 30, 10, 105, 35},  // 40 > 20: 210 x 20 / 40 and 70 x 20 / 40
      {50, 30, 10, 210, 70},  // 40 <= 100: 7 a unit
      {1, 3, 25, 2, 12},      // 21 x 2 / 28 = 1.5 and 175 x 2 / 28 = 12.5: halves to even
      {0, 5, 0, 0, 0},
  };
  for (const auto& c : cas) {
    Banc b;
    b.Classe(1, clMarchand);
    b.Classe(2, clMarchand);
    b.D().M(4).Ind = static_cast<uint16_t>(c.ind);
    TLigneMPDech mp{};
    mp[1] = c.mp1;
    mp[2] = c.mp2;
    b.Points().PtsMPDech(4, mp);
    EXPECT_EQ(Detail(b.D(), 1, scMPDechargees), c.pts1) << c.ind << " " << c.mp1 << " " << c.mp2;
    EXPECT_EQ(Detail(b.D(), 2, scMPDechargees), c.pts2) << c.ind << " " << c.mp1 << " " << c.mp2;
    EXPECT_EQ(b.D().jou(2).Score, c.pts2);
  }
}

TEST(PtsMPDech, NiLeProprietaireNiLesAutresClasses) {
  Banc b;
  b.Classe(1, clMarchand);
  b.Classe(2, clMarchand);
  b.Classe(3, clPirate);
  b.D().M(4).Proprio = 1;
  b.D().M(4).Ind = 5;
  TLigneMPDech mp{};
  mp[1] = 50;  // the owner's own world
  mp[2] = 10;
  mp[3] = 50;  // not a Marchand
  b.Points().PtsMPDech(4, mp);
  // Only player 2's 10 units count: 10 <= 2 x 5, so 70.
  EXPECT_EQ(b.D().jou(1).Score, 0);
  EXPECT_EQ(b.D().jou(2).Score, 70);
  EXPECT_EQ(b.D().jou(3).Score, 0);
}

TEST(PtsPCDechEtDeconv, SeulementPourUnMarchand) {
  Banc b;
  b.Classe(1, clMarchand);
  b.Classe(2, clEmpereur);
  TAPIPoints p = b.Points();
  p.PtsPCDech(1, 12);
  p.PtsDeconv(1, 3);
  p.PtsPCDech(2, 12);
  p.PtsDeconv(2, 3);
  EXPECT_EQ(Detail(b.D(), 1, scPCDecharges), 12);
  EXPECT_EQ(Detail(b.D(), 1, scDeconversion), 45);
  EXPECT_EQ(b.D().jou(1).Score, 57);
  EXPECT_EQ(b.D().jou(2).Score, 0);
}

TEST(PtsChose, AjouteLeMontantDonne) {
  Banc b;
  b.Points().PtsChose(3, -250);
  EXPECT_EQ(Detail(b.D(), 3, scLaChose), -250);
  EXPECT_EQ(b.D().jou(3).Score, -250);
}

// ---- Exploration ----

TEST(PtsMondeObserve, ExplorateurNonStationne) {
  Banc b;
  b.Classe(1, clExplorateur);
  b.Classe(2, clEmpereur);
  b.D().jou(2).Md = 3;
  b.D().M(3).NbExplo = 1;
  b.D().M(4).NbExplo = 5;
  TAPIPoints p = b.Points();
  int32_t decouvertes = 0;
  p.PtsMondeObserve(1, 3, 2, decouvertes);  // 40 - 10, and a home world
  p.PtsMondeObserve(1, 4, 1, decouvertes);  // no less than 0
  p.PtsMondeObserve(2, 3, 1, decouvertes);  // not an Explorateur: nothing
  EXPECT_EQ(Detail(b.D(), 1, scMondesObserves), 30);
  EXPECT_EQ(decouvertes, 1);
  EXPECT_EQ(b.D().jou(2).Score, 0);

  b.D().SetStationMonde(3, 1, true);
  p.PtsMondeObserve(1, 3, 1, decouvertes);  // already stationed there: nothing
  EXPECT_EQ(Detail(b.D(), 1, scMondesObserves), 30);
  EXPECT_EQ(decouvertes, 1);
}

TEST(PtsMondeLocalise, ConnuSansConnexionsVues) {
  Banc b;
  b.Classe(1, clExplorateur);
  b.Classe(2, clExplorateur);
  b.D().jou(1).Equipe.Add("2");
  b.D().DevientConnu(5, 1);
  b.D().DevientConnu(6, 1);
  b.D().SetAVuConnect(6, 2, true);  // a teammate has seen the links of 6
  TAPIPoints p = b.Points();
  p.PtsMondeLocalise(1, 5);
  p.PtsMondeLocalise(1, 6);
  p.PtsMondeLocalise(1, 7);  // unknown
  EXPECT_EQ(Detail(b.D(), 1, scMondesLocalises), 20);
}

TEST(PtsMEVA, VingtParVaisseauArrondiAuDemiSuperieur) {
  const std::pair<double, int> cas[] = {{2.5, 50}, {0.125, 3}, {0.4, 8}, {1.23, 25}, {0.0, 0}};
  for (const auto& [nb, pts] : cas) {
    Banc b;
    b.Classe(1, clExplorateur);
    b.Classe(2, clPirate);
    b.Points().PtsMEVA(1, 3, nb);
    b.Points().PtsMEVA(2, 3, nb);
    EXPECT_EQ(Detail(b.D(), 1, scExploration), pts) << nb;
    EXPECT_EQ(b.D().jou(2).Score, 0);
  }
}

TEST(PtsPE, PotentielPartagePlafonneA300) {
  Banc b;
  b.Classe(2, clPirate);
  b.D().M(3).PotExplo = 1000;
  b.D().M(4).PotExplo = 500;
  TAPIPoints p = b.Points();
  p.PtsPE(1, 3, 3);  // 333, capped
  p.PtsPE(2, 4, 2);  // any class: 250
  p.PtsPE(2, 4, 0);  // nobody shares: nothing
  EXPECT_EQ(Detail(b.D(), 1, scObservationMondesDepart), 300);
  EXPECT_EQ(Detail(b.D(), 2, scObservationMondesDepart), 250);
}

TEST(CompteFamillesTresors, SeulsLesTresorsPosesDesFamilles) {
  Banc b;
  PoseTresor(b.D(), 1, 0, 3);
  PoseTresor(b.D(), 15, 0, 3);
  PoseTresor(b.D(), 2, 0, 3, 1);   // carried
  PoseTresor(b.D(), 183, 0, 3);    // no family
  TAPIPoints p = b.Points();
  EXPECT_EQ(p.TotNomTres()[3][1], 1);
  EXPECT_EQ(p.TotNomTres()[3][2], 1);
  EXPECT_EQ(p.TotAdjTres()[3][1], 2);
  EXPECT_EQ(p.TotAdjTres()[3][2], 0);
  PoseTresor(b.D(), 15, 0, 4);
  p.CompteFamillesTresors();
  EXPECT_EQ(p.TotAdjTres()[3][1], 1);
  EXPECT_EQ(p.TotAdjTres()[4][1], 1);
}

}  // namespace
}  // namespace orb
