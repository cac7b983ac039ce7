#include <gtest/gtest.h>

#include <memory>

#include "eval/statsespionnage.h"
#include "model/inimem.h"
#include "model/lignesorx.h"
#include "model/orbdata.h"

using namespace orb;

namespace {

std::unique_ptr<TOrbData> Etat() {
  auto d = std::make_unique<TOrbData>();
  d->Par.NbJou = 3;
  return d;
}

}  // namespace

TEST(StatsEspionnage, KeysOfAPlayerSectionAreRead) {
  auto d = Etat();
  const TIniMemoire ini(
      "[J_2]\nStat=,3,,x\nStats[1]=4,\"5\"\nStats[2]=9,8,7\nStatsClassementRang[1]=2,1\n"
      "StatsClassementRang[3]=1,ab,3\nStatsPremier=9,8\nStatsDernier=1\nStatsMoyenne=5,5\n");
  TStatsEspionnage s(*d);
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

TEST(StatsEspionnage, RankingsNeedThePlayersOwnRow) {
  struct Cas {
    const char* section;
    bool espions, classements;
    int32_t stat21;
  };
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
  d->ConnuDeNom(2, 1, true);
  TLignesORX l;
  TStatsEspionnage(*d).SauveDansORx(2, l);
  EXPECT_EQ(l.Texte,
            "Stat=2,,,,,,,,,,1\r\nStats[1]=5\r\nStats[2]=,6\r\nStatsClassementRang[1]=2\r\n"
            "StatsPremier=6\r\n");
  TLignesORX vide;
  TStatsEspionnage(*d).SauveDansORx(3, vide);
  EXPECT_EQ(vide.Texte, "Stat=\r\n");
}
