/*
 * Tests the turn's update step TEvalMiseAuPoint on the Banc bench. The cases cover population
 * growth with random rounding, holding time and mining capacity, production and pillage recovery,
 * free industry near hostile fleets, explorer observation scores, possession and location,
 * encounters between players, radar coordinates and spy statistics. Growth cases check how many
 * random draws the step consumed by comparing b.Alea.Etat() with EtatApres(seed, count). The last
 * test runs the whole evaluation through EvalueDonnees.
 */
#include "eval/evalmiseaupoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banc.h"
#include "generateur_reference.h"

namespace orb {
namespace {

using essai::Banc;
using essai::EtatApres;

// World 1 of player 1, held since the start of the turn.
void MondeDe1(Banc& b, uint16_t pop, uint16_t maxPop) {
  TMonde& w = b.D().M(1);
  w.Proprio = 1;
  w.Pop = pop;
  w.MaxPop = maxPop;
  // Setting AncienProprio to the owner makes the world count as held since the start of the turn,
  // not as newly taken.
  b.D().ME(1).AncienProprio = 1;
}

// nbExploPop is the explorer observation count that speeds growth. tirages is how many draws the
// generator must have made.
struct CasCroissance {
  const char* nom;
  uint16_t pop, conv, maxPop;
  uint8_t nbExploPop;
  uint32_t graine;
  int statutEvt;  // 1 captured, 2 pillaged
  uint16_t popApres, convApres;
  int tirages;
};

// Growth is 10%, or 20% with 4 observations, and 12 observations count as 4. A fraction is settled
// by a draw: 13 × 1.1 = 14.3, and the seed 0 draw lies under 0.3, so the result is 15. For 11 ×
// 1.1 = 12.1, the seed 7 draw lies above 0.1, so it stays 12. A whole result still costs one draw.
// Full, empty, pillaged and captured worlds do not grow and draw nothing. Converts grow only when
// they are the whole population.
TEST(MiseAuPoint, CroissanceDesPopulations) {
  // First draws: seed 0 gives 0.0000000002, seed 7 gives 0.21966.
  const CasCroissance cas[] = {
      {"x entier 110", 100, 0, 1000, 0, 0, 0, 110, 0, 1},
      {"x entier 120", 100, 0, 1000, 4, 0, 0, 120, 0, 1},
      {"observation 12 comme 4", 100, 0, 1000, 12, 0, 0, 120, 0, 1},
      {"14.3 tirage sous 0.3", 13, 0, 1000, 0, 0, 0, 15, 0, 1},
      {"12.1 tirage au-dessus de 0.1", 11, 0, 1000, 0, 7, 0, 12, 0, 1},
      {"limite", 100, 0, 105, 0, 0, 0, 105, 0, 1},
      {"convertis seuls", 100, 100, 1000, 0, 0, 0, 110, 110, 1},
      {"convertis en partie", 100, 40, 1000, 0, 0, 0, 110, 40, 1},
      {"pleine", 100, 0, 100, 0, 0, 0, 100, 0, 0},
      {"vide", 0, 0, 100, 0, 0, 0, 0, 0, 0},
      {"pillée", 100, 0, 1000, 0, 0, 2, 100, 0, 0},
      {"capturée", 100, 0, 1000, 0, 0, 1, 100, 0, 0},
  };
  for (const auto& c : cas) {
    Banc b;
    b.Alea.Initialise(c.graine);
    MondeDe1(b, c.pop, c.maxPop);
    TMonde& w = b.D().M(1);
    w.Conv = c.conv;
    w.ProprConv = c.conv ? 1 : 0;
    w.NbExploPop = c.nbExploPop;
    b.D().ME(1).Statut = static_cast<uint16_t>(c.statutEvt);
    b.Lance<TEvalMiseAuPoint>();
    EXPECT_EQ(w.Pop, c.popApres) << c.nom;
    EXPECT_EQ(w.Conv, c.convApres) << c.nom;
    // Comparing the generator state proves the number of draws, not only the outcome.
    EXPECT_EQ(b.Alea.Etat(), EtatApres(c.graine, c.tirages)) << c.nom;
  }
}

// A world with no owner does not grow, produces no MP despite PlusMP, and keeps Duree at 0.
TEST(MiseAuPoint, SansProprietaireRienNePousse) {
  Banc b;
  TMonde& w = b.D().M(1);
  w.Pop = 100;
  w.MaxPop = 1000;
  w.PlusMP = 3;
  b.D().ME(1).PopLibre = 100;
  b.Lance<TEvalMiseAuPoint>();
  EXPECT_EQ(w.Pop, 100);
  EXPECT_EQ(w.MP, 0);
  EXPECT_EQ(w.Duree, 0);
}

// duree is the holding time in turns, cm is NbExploCM and plusMP is the mining capacity, each
// given before and after the step.
struct CasDuree {
  const char* nom;
  uint8_t duree, cm, plusMP;
  int ancien;      // owner at the start of the turn
  int statutEvt;   // 1 captured, 4 given
  uint8_t dureeApres, cmApres, plusMPApres;
};

// Holding time rises by one each turn once started. Capacity becomes 1 at the seventh turn and 2
// at the fourteenth, and stays at 10 when already there. A world that was given does not advance.
// Under a new master, duree plus three times cm is compared with 7: 9 + 3 = 12 resets both
// counters to 0, while 2 + 3 = 5 gives duree 1 and keeps cm 1. A capture resets both counters but
// keeps the capacity.
TEST(MiseAuPoint, DureeDePossessionEtCapaciteMiniere) {
  const CasDuree cas[] = {
      {"jamais commencé", 0, 0, 0, 1, 0, 0, 0, 0},
      {"septième tour", 6, 0, 0, 1, 0, 7, 0, 1},
      {"quatorzième tour", 13, 0, 1, 1, 0, 14, 0, 2},
      {"plafond", 20, 0, 10, 1, 0, 21, 0, 10},
      {"tour ordinaire", 8, 0, 2, 1, 0, 9, 0, 2},
      {"explorateurs comptent triple", 3, 1, 0, 1, 0, 4, 1, 1},
      {"offert", 6, 0, 0, 1, 4, 6, 0, 0},
      {"nouveau maître, total au-delà de 7", 9, 1, 0, 2, 0, 0, 0, 0},
      {"nouveau maître, total de 5", 2, 1, 0, 2, 0, 1, 1, 0},
      {"capturé", 5, 0, 2, 1, 1, 0, 0, 2},
  };
  for (const auto& c : cas) {
    Banc b;
    MondeDe1(b, 0, 0);
    TMonde& w = b.D().M(1);
    w.Duree = c.duree;
    w.NbExploCM = c.cm;
    w.PlusMP = c.plusMP;
    b.D().ME(1).AncienProprio = static_cast<uint16_t>(c.ancien);
    b.D().ME(1).Statut = static_cast<uint16_t>(c.statutEvt);
    b.Lance<TEvalMiseAuPoint>();
    EXPECT_EQ(w.Duree, c.dureeApres) << c.nom;
    EXPECT_EQ(w.NbExploCM, c.cmApres) << c.nom;
    EXPECT_EQ(w.PlusMP, c.plusMPApres) << c.nom;
  }
}

// Production is PlusMP limited by the free population: 3 free people give 103. Robots limit it
// instead: 2 robots give 102 and leave 2 free. With pillage recovery at 2 there is no production
// and the counter drops to 1. A counter of 1 produces normally and drops to 0.
TEST(MiseAuPoint, ProductionEtRecuperationDuPillage) {
  struct Cas {
    int recupPi;
    uint16_t popLibre, robot;
    uint16_t mpApres, popLibreApres;
    int recupApres;
  };
  // 40 inhabitants, 5 of mining capacity, 100 MP.
  for (const Cas& c : {Cas{0, 40, 0, 105, 40, 0}, Cas{0, 3, 0, 103, 3, 0}, Cas{0, 40, 2, 102, 2, 0},
                       Cas{1, 40, 0, 105, 40, 0}, Cas{2, 40, 0, 100, 40, 1}}) {
    Banc b;
    MondeDe1(b, 40, 40);
    TMonde& w = b.D().M(1);
    w.PlusMP = 5;
    w.MP = 100;
    w.Robot = c.robot;
    b.D().SetRecupPi(1, c.recupPi);
    b.D().ME(1).PopLibre = c.popLibre;
    b.Lance<TEvalMiseAuPoint>();
    EXPECT_EQ(w.MP, c.mpApres) << c.recupPi << " " << c.popLibre << " " << c.robot;
    EXPECT_EQ(b.D().ME(1).PopLibre, c.popLibreApres) << c.recupPi << " " << c.popLibre;
    EXPECT_EQ(b.D().GetRecupPi(1), c.recupApres) << c.recupPi;
  }
}

TEST(MiseAuPoint, IndustrieLibreSousLaMenace) {
  Banc b;
  TOrbData& d = b.D();
  MondeDe1(b, 80, 80);
  TMonde& w = d.M(1);
  w.Ind = 50;
  w.MP = 100;
  w.VI = 5;
  d.ME(1).PopLibre = 80;
  d.F(1) = TFlotte{.Localisation = 1, .NbVC = 10, .Proprio = 1};
  d.F(2) = TFlotte{.Localisation = 1, .NbVC = 30, .Proprio = 2};
  // Fleets 3 (an ally toward player 1), 4 (at peace) and 5 (elsewhere) must not count as threats.
  d.F(3) = TFlotte{.Localisation = 1, .NbVC = 100, .Proprio = 3};  // declared player 1 an ally
  d.DeclareAllie(3, 1);
  d.F(4) = TFlotte{.Localisation = 1, .NbVC = 100, .Proprio = 4};  // at peace
  d.SetPaix(4, true);
  d.F(5) = TFlotte{.Localisation = 2, .NbVC = 100, .Proprio = 2};  // elsewhere
  // Free: min(50, 100, 80) = 50, less 30 - (10 + 2 x 5).
  d.M(2).Ind = 7;
  d.M(2).MP = 3;
  d.M(2).Robot = 9;
  b.Lance<TEvalMiseAuPoint>();
  // The base is min(Ind 50, MP 100, PopLibre 80) = 50. The hostile 30 VC exceed the defence 10 + 2
  // × VI 5 = 20 by 10, which leaves 40.
  EXPECT_EQ(d.ME(1).IndLibre, 40);
  EXPECT_EQ(d.ME(2).IndLibre, 0);  // 3 MP, hostile fleet of 100 VC
  d.F(5).Proprio = 0;
  d.F(2).NbVC = 15;
  d.M(2).MP = 3;
  Banc b2;
  // The first bench has already run, so the edited data is copied into a fresh bench before the
  // second run.
  d.AssignTo(*b2.Data);
  b2.Lance<TEvalMiseAuPoint>();
  EXPECT_EQ(b2.D().ME(1).IndLibre, 50);
  // 15 hostile VC no longer exceed 20, so world 1 keeps 50. Ownerless world 2 now has min(7, 3 MP,
  // 9 robots) = 3.
  EXPECT_EQ(b2.D().ME(2).IndLibre, 3);  // ownerless fleets are the ownerless world's own
}

TEST(MiseAuPoint, ObservationParDesExplorateurs) {
  Banc b;
  TOrbData& d = b.D();
  for (int j : {2, 3}) b.Classe(j, clExplorateur);
  d.M(5).NbExplo = 1;
  d.F(1) = TFlotte{.Localisation = 5, .NbVC = 1, .Proprio = 2};
  d.F(2) = TFlotte{.Localisation = 5, .NbVT = 1, .Proprio = 3};
  d.F(3) = TFlotte{.Localisation = 5, .NbVC = 4, .Proprio = 4};  // not an explorer
  d.F(4) = TFlotte{.Localisation = 6, .Proprio = 2};               // no ship
  d.F(5) = TFlotte{.Localisation = 7, .NbVC = 1, .Proprio = 3};    // already stationed
  d.SetStationMonde(7, 3, true);
  d.M(8).Proprio = 2;  // explorer's own world without defences
  b.Lance<TEvalMiseAuPoint>();
  // Each explorer with a ship on world 5 scores 30 and raises NbExplo from 1 to 3. Player 4 is
  // stationed but scores nothing. The fleet already stationed on 7 and the shipless fleet score
  // nothing.
  EXPECT_EQ(d.DetailScores()[2][scMondesObserves], 30);
  EXPECT_EQ(d.DetailScores()[3][scMondesObserves], 30);
  EXPECT_EQ(d.DetailScores()[4][scMondesObserves], 0);
  EXPECT_EQ(d.jou(2).Score, 30);
  EXPECT_EQ(d.M(5).NbExplo, 3);
  EXPECT_EQ(d.M(7).NbExplo, 0);
  for (int j : {2, 3, 4}) EXPECT_TRUE(d.GetStationMonde(5, j)) << j;
  EXPECT_FALSE(d.GetStationMonde(6, 2));
  EXPECT_FALSE(d.GetStationMonde(8, 2));
  // StationMonde keeps bit (player - 1), so players 2, 3 and 4 give 0b1110.
  EXPECT_EQ(d.Par2.StationMonde[5], 0b1110);
}

TEST(MiseAuPoint, ExplorateursSurUnMondeDeDepart) {
  // Player 1's home world 6 with explorers 1 to 4 and player 5.
  for (const int pot : {1000, 500}) {
    Banc b(5);
    TOrbData& d = b.D();
    d.jou(1).Md = 6;
    d.M(6).PotExplo = pot;
    d.M(6).NbExplo = 8;  // nothing more to observe
    for (int j : {1, 2, 3, 4}) b.Classe(j, clExplorateur);
    for (int j = 1; j <= 5; ++j) d.F(j) = TFlotte{.Localisation = 6, .NbVC = 1, .Proprio = static_cast<uint8_t>(j)};
    b.Lance<TEvalMiseAuPoint>();
    // Three foreign explorers: pot / 3, at most 300 each.
    const int32_t part = pot == 1000 ? 300 : 166;
    for (int j : {2, 3, 4}) EXPECT_EQ(d.DetailScores()[j][scObservationMondesDepart], part) << pot << " " << j;
    EXPECT_EQ(d.DetailScores()[1][scObservationMondesDepart], 0) << pot;
    EXPECT_EQ(d.DetailScores()[5][scObservationMondesDepart], 0) << pot;
    EXPECT_EQ(d.M(6).PotExplo, pot == 1000 ? 100 : 0);
    EXPECT_EQ(d.M(6).NbExplo, 8);
  }
}

TEST(MiseAuPoint, PossessionEtLocalisation) {
  Banc b;
  TOrbData& d = b.D();
  d.M(1).Proprio = 2;
  d.M(2).Proprio = 2;
  d.M(2).PremierProprio = 3;
  d.M(2).Possession[2] = 4;
  b.Classe(1, clExplorateur);
  d.SetConnu(3, 1, true);
  d.SetConnu(4, 1, true);
  d.SetAVuConnect(4, 1, true);
  d.SetConnu(3, 2, true);  // not an explorer
  b.Lance<TEvalMiseAuPoint>();
  // An unset PremierProprio takes the current owner, and an existing one is kept. The owner's
  // Possession count rises by one, while unowned world 3 is left untouched.
  EXPECT_EQ(d.M(1).PremierProprio, 2);
  EXPECT_EQ(d.M(1).Possession[2], 1);
  EXPECT_EQ(d.M(2).PremierProprio, 3);
  EXPECT_EQ(d.M(2).Possession[2], 5);
  EXPECT_EQ(d.M(3).Possession, (std::array<int32_t, MaxJou + 1>{}));
  // Explorer 1 scores 20 for world 3, which is known but whose connections were unseen. World 4
  // was already seen and brings nothing, and non-explorer player 2 scores 0.
  EXPECT_EQ(d.DetailScores()[1][scMondesLocalises], 20);
  EXPECT_EQ(d.DetailScores()[2][scMondesLocalises], 0);
  EXPECT_TRUE(d.GetAVuConnect(3, 1));  // the connections of known worlds are seen
  EXPECT_TRUE(d.GetAVuConnect(3, 2));
  EXPECT_FALSE(d.GetAVuConnect(5, 1));
}

// Player 1 knows world 2 of player 2, whose converts belong to player 3;
// player 4 has a fleet there; fleet 3 of player 2 passed through world 2 and
// belonged to player 5 when the turn began. Player 2 already knew player 1.
class Rencontres : public ::testing::Test {
protected:
  Banc b{5};
  TOrbData& d = b.D();
  void SetUp() override {
    TMonde& w = d.M(2);
    w.Proprio = 2;
    w.Conv = 5;
    w.Pop = 5;
    w.ProprConv = 3;
    d.ME(2).AncienProprio = 2;
    d.SetConnu(2, 1, true);
    d.ConnuDeNom(2, 1, true);
    d.F(1) = TFlotte{.Localisation = 2, .NbVC = 1, .MP = 4, .Proprio = 4};
    d.FE(1).AncienProprio = 4;
    d.F(2) = TFlotte{.Localisation = 9, .NbVC = 1, .Proprio = 2};
    d.FE(2).AncienProprio = 5;
    // The path makes fleet 2 pass through worlds 3 and 2. Together with AncienProprio 5, this lets
    // player 1 see player 5 on world 2.
    d.FE(2).Chemin = {0, 3, 2, 9};
    d.T(1) = TTresor{.Proprio = 0, .Localisation = 2, .Statut = 0};
    d.T(2) = TTresor{.Proprio = 2, .Localisation = 1, .Statut = 1};
    d.T(3) = TTresor{.Proprio = 0, .Localisation = 3, .Statut = 0};
  }
};

TEST_F(Rencontres, LesNomsSeRevelentEtSontNotes) {
  b.Lance<TEvalMiseAuPoint>();
  // Knowing world 2 reveals its owner, the owner of its converts, the owner of the fleet there and
  // the earlier owner of the fleet that passed through. Player 2 learns nothing of player 3.
  for (int j : {2, 3, 4, 5}) EXPECT_TRUE(d.ConnuDeNom(1, j)) << j;
  EXPECT_FALSE(d.ConnuDeNom(2, 3));
  const std::vector<std::string> journal = {"",           "Nouvelles rencontres : ", "J1 <=> J2",
                                            "J1 a vu J3", "J1 a vu J4",              "J1 a vu J5"};
  // The log line "J1 <=> J2" marks a mutual meeting, since player 2 already knew player 1, and "a
  // vu" lines mark one-way sightings.
  EXPECT_EQ(d.LogEval, journal);
}

TEST_F(Rencontres, ContactsTresorsEtCargaison) {
  b.Lance<TEvalMiseAuPoint>();
  EXPECT_TRUE(d.EstEnContact(2, 3));  // owner and converts
  EXPECT_TRUE(d.EstEnContact(4, 2));  // fleet and world
  EXPECT_TRUE(d.EstEnContact(4, 3));
  EXPECT_FALSE(d.EstEnContact(1, 2));
  EXPECT_FALSE(d.EstEnContact(2, 5));
  // An ownerless treasure on world 2 goes to the world's owner. Treasure 2, with Statut 1, follows
  // the owner of fleet 1, which carries it. The treasure on ownerless world 3 stays ownerless.
  EXPECT_EQ(d.T(1).Proprio, 2);
  EXPECT_EQ(d.T(2).Proprio, 4);
  EXPECT_EQ(d.T(3).Proprio, 0);
  EXPECT_EQ(d.F(1).MP, 1);  // one VC carries one unit
}

TEST_F(Rencontres, ConvertisDisparus) {
  d.M(2).Conv = 0;
  b.Lance<TEvalMiseAuPoint>();
  EXPECT_EQ(d.M(2).ProprConv, 0);
  EXPECT_FALSE(d.EstEnContact(2, 3));
  // With no converts left, ProprConv is cleared and no contact with player 3 is made. The name was
  // still learnt, because names are revealed first.
  EXPECT_TRUE(d.ConnuDeNom(1, 3));  // names are learnt before the converts' owner goes
}

TEST(MiseAuPoint, CoordonneesVuesSelonLeRadar) {
  struct Cas {
    uint64_t rad;
    std::vector<int> vues;
  };
  // Player 1 owns world 3 (unknown to him) and knows world 4, linked to 5,
  // and the black hole 8, linked to 9.
  for (const Cas& c : {Cas{0, {}}, Cas{1, {3}}, Cas{2, {4, 8}}, Cas{3, {4, 5, 8}}}) {
    // RAD 1 shows the player's own world even if unknown to him. RAD 2 shows known worlds. RAD 3
    // adds neighbours of known worlds, but not those of black hole 8.
    Banc b;
    TOrbData& d = b.D();
    d.jou(1).RAD = c.rad;
    d.M(3).Proprio = 1;
    d.AjouteConnexion({4, 5}, true);
    d.AjouteConnexion({8, 9}, true);
    d.SetTN(8, true);
    d.SetConnu(4, 1, true);
    d.SetConnu(8, 1, true);
    b.Lance<TEvalMiseAuPoint>();
    std::vector<int> vues;
    for (int m = 1; m <= 10; ++m)
      if (d.GetAVuCoord(m, 1)) vues.push_back(m);
    EXPECT_EQ(vues, c.vues) << c.rad;
  }
}

TEST(MiseAuPoint, StatistiquesDesEspionsDuTour) {
  Banc b;
  TOrbData& d = b.D();
  MondeDe1(b, 0, 0);
  d.M(2).Proprio = 2;
  d.M(3).Proprio = 2;
  d.ConnuDeNom(1, 2, true);
  b.Espions[1][4] = 7;
  b.Lance<TEvalMiseAuPoint>();
  EXPECT_EQ(d.jou(1).Espions[4], 7u);
  // Player 1 knows player 2 by name, so he counts player 2's two worlds in column 4, and so does
  // player 2 for himself. Player 2 does not know player 1, so his count for player 1 is 0.
  EXPECT_EQ(d.jou(1).Stats[2][4], 2);
  EXPECT_EQ(d.jou(1).StatsPremier[4], 2);
  EXPECT_EQ(d.jou(2).Stats[2][4], 2);
  EXPECT_EQ(d.jou(2).Stats[1][4], 0);
}

TEST(MiseAuPoint, ATraversLEvaluationComplete) {
  Banc b;
  TOrbData& d = b.D();
  d.Seed = 0;
  d.SetTour(3);
  MondeDe1(b, 100, 1000);
  d.M(1).PlusMP = 2;
  // The full evaluation from Seed 0 at turn 3 applies growth, production, possession and
  // statistics together. With 13 as the third argument, the population stays 100, so growth has
  // not yet run.
  auto r = EvalueDonnees(d, {}, 0, true);
  EXPECT_EQ(r->M(1).Pop, 110);
  EXPECT_EQ(r->M(1).MP, 2);
  EXPECT_EQ(r->M(1).Possession[1], 1);
  EXPECT_EQ(r->jou(1).Stats[1][2], 110);
  auto avantCombat = EvalueDonnees(d, {}, 13, true);
  EXPECT_EQ(avantCombat->M(1).Pop, 100);
}

}  // namespace
}  // namespace orb
