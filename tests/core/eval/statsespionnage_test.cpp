/*
 * Tests TStatsEspionnage, which fills each player's statistics, estimates of other players and
 * rankings. LitDansORx reads them from an ORX player section and sets the EspionsPresents and
 * ClassementsStatsPresents flags. SauveDansORx writes them back as lines. CalculeStatsEspionnage
 * derives them from the game state and a table of spy levels, drawing noise from a TAleatoire. The
 * last test shows that LectureTexteORX runs the computation when a file holds spy levels but no
 * statistics rows.
 */
#include <gtest/gtest.h>

#include <memory>

#include "eval/statsespionnage.h"
#include "generateur_reference.h"
#include "model/aleatoire.h"
#include "model/inimem.h"
#include "model/lignesorx.h"
#include "model/orbdata.h"

using namespace orb;
using orb::essai::EtatApres;

namespace {

// A default game with three players, so rows 1 to 3 of every table exist and rankings have three
// places.
std::unique_ptr<TOrbData> Etat() {
  auto d = std::make_unique<TOrbData>();
  d->Par.NbJou = 3;
  return d;
}

}  // namespace

TEST(StatsEspionnage, KeysOfAPlayerSectionAreRead) {
  auto d = Etat();
  // Each key shows a reading rule: an empty field stays 0 and so does a field that is not a
  // number, as "x" and "ab" show; a quoted field such as "5" is read as a number; a field past the
  // last given one keeps 0.
  const TIniMemoire ini(
      "[J_2]\nStat=,3,,x\nStats[1]=4,\"5\"\nStats[2]=9,8,7\nStatsClassementRang[1]=2,1\n"
      "StatsClassementRang[3]=1,ab,3\nStatsPremier=9,8\nStatsDernier=1\nStatsMoyenne=5,5\n");
  TStatsEspionnage s(*d);
  // Reads the section for viewer 2, so Stats[2] is the player's own row and the other indexes are
  // rows about other players.
  s.LitDansORx(2, ini.Sections()[0]);
  EXPECT_TRUE(s.EspionsPresents);
  EXPECT_TRUE(s.ClassementsStatsPresents);
  const TJoueur& j = d->jou(2);
  EXPECT_EQ(j.Espions[2], 3u);
  EXPECT_EQ(j.Espions[4], 0u);  // not a number
  EXPECT_EQ(j.Stats[1][1], 4);
  EXPECT_EQ(j.Stats[1][2], 5);
  EXPECT_EQ(j.Stats[2][3], 7);
  EXPECT_EQ(j.StatsClassementRang[3][1], 1);
  EXPECT_EQ(j.StatsClassementRang[3][2], 0);
  EXPECT_EQ(j.StatsClassementRang[3][3], 3);
  EXPECT_EQ(j.StatsPremier[2], 8);
  EXPECT_EQ(j.StatsDernier[1], 1);
  EXPECT_EQ(j.StatsMoyenne[2], 5);
}

TEST(StatsEspionnage, FirstRowOfEachKeyWhateverItsCase) {
  auto d = Etat();
  // Duplicate keys differing only in letter case, a zero-padded index, trailing text after the
  // bracket, an unclosed bracket and an index out of range are mixed together. Only the first row
  // written for a real index is kept.
  const TIniMemoire ini(
      "[J_2]\nStats[2]=6\nstats[1]=4\nSTATS[1]=5\nStats[01]=7\nStats[1]x=8\nStats[3=9\n"
      "StatsClassementRang[2]=3\nstatsclassementrang[2]=9\nStatsClassementRang[99]=1\n");
  TStatsEspionnage s(*d);
  s.LitDansORx(2, ini.Sections()[0]);
  const TJoueur& j = d->jou(2);
  EXPECT_EQ(j.Stats[1][1], 4);  // the first of the two rows of player 1
  EXPECT_EQ(j.Stats[2][1], 6);
  EXPECT_EQ(j.Stats[3][1], 0);  // "Stats[3" is not player 3's key
  // The lower-case duplicate that follows does not replace 3, and index 99 is dropped without
  // touching any row.
  EXPECT_EQ(j.StatsClassementRang[2][1], 3);
}

TEST(StatsEspionnage, RankingsNeedThePlayersOwnRow) {
  struct Cas {
    const char* section;
    bool espions, classements;
    int32_t stat21;
  };
  // Case 1: an empty "Stat=" leaves EspionsPresents false. Without the player's own row Stats[2],
  // the Stats[1] row is not kept. Case 2: any value in Stat sets EspionsPresents, but the own row
  // alone does not set ClassementsStatsPresents. Case 3: with the own row, Stats[1] is read and
  // rankings are flagged.
  for (const Cas& c : {Cas{"[J_2]\nStat=\nStats[1]=4\nStatsPremier=9\n", false, false, 0},
                       Cas{"[J_2]\nStat=0,0,1\nStats[2]=6\n", true, false, 0},
                       Cas{"[J_2]\nStats[2]=6\nStats[1]=4\nStatsPremier=9\n", false, true, 4}}) {
    auto d = Etat();
    const TIniMemoire ini(c.section);
    TStatsEspionnage s(*d);
    s.LitDansORx(2, ini.Sections()[0]);
    EXPECT_EQ(s.EspionsPresents, c.espions) << c.section;
    EXPECT_EQ(s.ClassementsStatsPresents, c.classements) << c.section;
    EXPECT_EQ(d->jou(2).Stats[1][1], c.stat21) << c.section;
  }
}

TEST(StatsEspionnage, KeysAreWrittenForPlayersKnownByName) {
  auto d = Etat();
  TJoueur& j = d->jou(2);
  j.Espions[1] = 2;
  j.Espions[11] = 1;
  j.Stats[1][1] = 5;
  j.Stats[2][2] = 6;
  j.Stats[3][3] = 7;  // player 3 is not known by name
  j.StatsClassementRang[1][1] = 2;
  j.StatsPremier[1] = 6;
  // Player 2 now knows player 1 by name, so row 1 is written and row 3 is not.
  d->ConnuDeNom(2, 1, true);
  TLignesORX l;
  TStatsEspionnage(*d).SauveDansORx(2, l);
  // Trailing zero fields are dropped and leading ones are left empty, so Espions gives 2 then nine
  // empty fields then 1. Keys whose values are all zero, StatsDernier and StatsMoyenne here, are
  // not written. Every line ends in CR LF.
  EXPECT_EQ(l.Texte,
            "Stat=2,,,,,,,,,,1\r\nStats[1]=5\r\nStats[2]=,6\r\nStatsClassementRang[1]=2\r\n"
            "StatsPremier=6\r\n");
  TLignesORX vide;
  TStatsEspionnage(*d).SauveDansORx(3, vide);
  // The Stat line is written even when every spy level is 0.
  EXPECT_EQ(vide.Texte, "Stat=\r\n");
}

namespace {

// Three players. Player 1: world 1 (converts of player 2), fleet 1 with
// cargo, two treasures. Player 2: world 2. Player 3: a fleet, a treasure and
// the converts of ownerless world 3. Fleet 3 has no owner.
std::unique_ptr<TOrbData> Empires() {
  // Reuses Etat, so there are still three players, with three worlds and three fleets set on top.
  auto d = Etat();
  d->Par.NbMonde = 3;
  d->Par.NbFlotte = 3;
  d->M(1) = TMonde{.ProprConv = 2, .PlusMP = 3, .Proprio = 1, .Ind = 20, .Pop = 100, .Conv = 10, .VI = 2, .VP = 1};
  d->ME(1).IndLibre = 7;
  d->M(2) = TMonde{.PlusMP = 1, .Proprio = 2, .Ind = 5, .Pop = 50, .Robot = 4};
  d->M(3).Conv = 5;
  d->M(3).ProprConv = 3;
  d->F(1) = TFlotte{.Localisation = 1, .NbVC = 2, .NbVT = 1, .MP = 3, .N = 4, .C = 2, .R = 1, .Proprio = 1};
  d->F(2) = TFlotte{.Localisation = 2, .NbVC = 5, .Proprio = 3};
  d->F(3) = TFlotte{.Localisation = 2, .NbVC = 9};
  d->T(1).Proprio = 1;
  d->T(2).Proprio = 1;
  d->T(3).Proprio = 3;
  return d;
}

using Ligne = std::array<int32_t, NbStats + 1>;

}  // namespace

TEST(StatsEspionnage, EachPlayerKnowsHisOwnFigures) {
  auto d = Empires();
  d->jou(1).Stats[2][1] = 99;  // left over from an earlier turn
  d->jou(3).StatsPremier[4] = 9;
  d->jou(3).Espions[5] = 4;  // spies of the last turn do not count
  TTableEspions espions{};
  TAleatoire alea(5);
  // An all-zero spy table means no category is spied on. Each player gets only his own row, and
  // stale values from a previous turn are cleared.
  TStatsEspionnage(*d, espions, alea).CalculeStatsEspionnage();
  // Indexed by player; entry 0 is unused and each row holds the player's own figures by category.
  // The rows follow from Empires: for example, player 1's category 1 is 3, the PlusMP of his world
  // 1.
  const Ligne attendu[4] = {{},
                            {0, 3, 106, 10, 1, 1, 20, 6, 2, 7, 2, 1},
                            {0, 1, 50, 0, 1, 0, 5, 0, 0, 0, 10, 4},
                            {0, 0, 0, 0, 0, 1, 0, 5, 1, 0, 5, 0}};
  for (int p = 1; p <= 3; ++p) {
    const TJoueur& j = d->jou(p);
    EXPECT_EQ(j.Stats[static_cast<size_t>(p)], attendu[p]) << p;
    for (int s = 1; s <= 3; ++s) {
      if (s == p) continue;
      EXPECT_EQ(j.Stats[static_cast<size_t>(s)], Ligne{}) << p << " " << s;
    }
    EXPECT_EQ(j.StatsPremier, Ligne{}) << p;
    EXPECT_EQ(j.StatsDernier, Ligne{}) << p;
    EXPECT_EQ(j.StatsMoyenne, Ligne{}) << p;
    EXPECT_EQ(j.StatsClassementRang, TStatsJou{}) << p;
    EXPECT_EQ(j.Espions, (std::array<uint64_t, NbStats + 1>{})) << p;
  }
  // The generator state is unchanged, which proves that no random number was drawn.
  EXPECT_EQ(alea.Etat(), 5u);  // no spy, no draw
}

TEST(StatsEspionnage, SpiesEstimateAndRankTheOthers) {
  auto d = Empires();
  d->ConnuDeNom(1, 2, true);
  TTableEspions espions{};
  espions[1][2] = 1;  // noise 0.5
  espions[1][4] = 7;  // exact
  espions[2][7] = 9;  // counts as 7
  TAleatoire alea(5);
  // Player 1 spies on categories 2 and 4, and player 2 spies on category 7 with a level above the
  // maximum.
  TStatsEspionnage(*d, espions, alea).CalculeStatsEspionnage();
  const TJoueur& j1 = d->jou(1);
  // The levels of this turn are copied into the player's Espions array.
  EXPECT_EQ(j1.Espions[2], 1u);
  EXPECT_EQ(j1.Espions[4], 7u);
  // First draw from seed 5: 0.15690; 50 x (0.5 + 0.15690) = 32.85.
  EXPECT_EQ(j1.Stats[2][2], 33);
  EXPECT_EQ(j1.Stats[3][2], 0);  // player 3 is not known by name
  // StatsClassementRang[rank][category] holds the player number at that rank, or 0 when the viewer
  // does not know that player by name. Here player 1's own 106 beats the estimate of 33 made for
  // player 2.
  EXPECT_EQ(j1.StatsClassementRang[1][2], 1);
  EXPECT_EQ(j1.StatsClassementRang[2][2], 2);
  EXPECT_EQ(j1.StatsClassementRang[3][2], 0);
  // First, last and mean are taken over all players, using the viewer's estimate for the others:
  // 106 + 33 + 0 = 139.
  EXPECT_EQ(j1.StatsPremier[2], 106);
  EXPECT_EQ(j1.StatsDernier[2], 0);
  EXPECT_EQ(j1.StatsMoyenne[2], 46);  // 139 / 3
  // Equal counts keep the lower player first; 2 / 3 rounds to 1.
  EXPECT_EQ(j1.Stats[2][4], 1);
  EXPECT_EQ(j1.StatsClassementRang[1][4], 1);
  EXPECT_EQ(j1.StatsClassementRang[2][4], 2);
  EXPECT_EQ(j1.StatsMoyenne[4], 1);
  // Player 2 knows nobody: strangers are hidden but still ranked and counted.
  const TJoueur& j2 = d->jou(2);
  // The true figures for category 7 are 6 for player 1, 0 for player 2 and 5 for player 3, so the
  // order is 1, 3, 2.
  EXPECT_EQ(j2.Stats[1][7], 0);
  EXPECT_EQ(j2.Stats[3][7], 0);
  EXPECT_EQ(j2.Stats[2][7], 0);
  EXPECT_EQ(j2.StatsClassementRang[1][7], 0);
  EXPECT_EQ(j2.StatsClassementRang[2][7], 0);
  // Only rank 3 is visible to player 2, because it is player 2 himself.
  EXPECT_EQ(j2.StatsClassementRang[3][7], 2);
  // The highest true value is still reported even though its owner stays hidden.
  EXPECT_EQ(j2.StatsPremier[7], 6);
  EXPECT_EQ(j2.StatsDernier[7], 0);
  EXPECT_EQ(j2.StatsMoyenne[7], 4);  // 11 / 3
  // Two draws for each category spied on: six in all.
  EXPECT_EQ(alea.Etat(), EtatApres(5, 6));
}

TEST(StatsEspionnage, AFileWithSpiesButNoResultsIsComputedOnReading) {
  const std::string debut =
      "[GENERAL]\nNomPartie=ESP\nTour=4\nNoJoueur=0\nNbMondes=2\nNbJou=2\nSeed=7\n"
      "[J_1]\nPseudo=A\nEquipe=1\nConNom=2\nStat=,,,,,2\n";
  const std::string fin = "[J_2]\nPseudo=B\nEquipe=2\n[M_1]\nM=,,,,1,30\n[M_2]\nM=,,,,2,80\n";
  auto d = std::make_unique<TOrbData>();
  // The GENERAL section gives seed 7, which drives the noise. Player 1 has spy level 2 in category
  // 6 and no Stats row, so reading computes the statistics.
  d->LectureTexteORX("ESP04.ork", debut + fin);
  const TJoueur& j = d->jou(1);
  // Player 1's own figure is 30, while player 2's true figure of 80 becomes the estimate 67.
  EXPECT_EQ(j.Stats[1][6], 30);
  // First draw from seed 7: 0.21966; 80 x (0.7 + 0.6 x 0.21966) = 66.54.
  EXPECT_EQ(j.Stats[2][6], 67);
  // Player 2, estimated at 67, ranks above player 1's own 30.
  EXPECT_EQ(j.StatsClassementRang[1][6], 2);
  EXPECT_EQ(j.StatsClassementRang[2][6], 1);
  EXPECT_EQ(j.StatsPremier[6], 67);
  EXPECT_EQ(j.StatsDernier[6], 30);
  EXPECT_EQ(j.StatsMoyenne[6], 49);  // 48.5 rounds up
  EXPECT_EQ(d->jou(2).Stats[2][6], 80);

  auto lu = std::make_unique<TOrbData>();
  // Once the file carries statistics rows they are read as they stand and nothing is computed. The
  // estimate for player 2 therefore stays 0 because it is absent from the file.
  lu->LectureTexteORX("ESP04.ork", debut + "Stats[1]=,,,,,31\nStatsPremier=,,,,,70\n" + fin);
  EXPECT_EQ(lu->jou(1).Stats[1][6], 31);
  EXPECT_EQ(lu->jou(1).Stats[2][6], 0);
  EXPECT_EQ(lu->jou(1).StatsPremier[6], 70);
}
