#include "eval/evalchargtresetexplo.h"

#include <gtest/gtest.h>

#include "banc.h"
#include "generateur_reference.h"

namespace orb {
namespace {

using essai::Banc;
using essai::EtatApres;

constexpr int ChargTres = toChargTresEtExplo;

// ---- Treasures ----

struct CasChargeTresor {
  int auteur, classeAuteur, classe2;
  int statut, localisation;  // where treasure 9 (player 1's) lies
  int flotte;
  int code;
};

// On world 2: fleets 1 and 5 of player 1, fleet 2 of player 2, fleet 4 of
// nobody. Fleet 3 of player 1 is on world 5.
TEST(ChargeTresor, SurUneFlotteDuMemeMonde) {
  constexpr int Emp = clEmpereur, Ant = clAntiquaire;
  const CasChargeTresor cas[] = {
      {1, Emp, Emp, 0, 2, 1, 0},
      {2, Emp, Emp, 0, 2, 2, 15},  // player 2 does not own it
      {1, Emp, Emp, 0, 5, 1, 11},  // on another world
      {1, Emp, Emp, 0, 2, 3, 11},  // the fleet is on another world
      {1, Emp, Emp, 0, 2, 2, 25},  // onto the fleet of a player who is no "Antiquaire"
      {1, Emp, Ant, 0, 2, 2, 0},
      {1, Emp, Emp, 0, 2, 4, 25},  // onto a fleet of nobody
      {1, Ant, Emp, 0, 2, 4, 0},   // an "Antiquaire" may do all that
      {1, Ant, Emp, 0, 2, 2, 0},
      {1, Emp, Emp, 1, 1, 5, 25},  // from fleet to fleet
      {1, Ant, Emp, 1, 1, 5, 0},
      {1, Emp, Ant, 1, 1, 2, 0},   // onto an "Antiquaire"'s fleet
      {1, Ant, Emp, 1, 3, 5, 11},  // fleet 3 is on another world
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    b.Classe(1, c.classeAuteur);
    b.Classe(2, c.classe2);
    const int proprio[] = {0, 1, 2, 1, 0, 1};
    const int monde[] = {0, 2, 2, 5, 2, 2};
    for (int f = 1; f <= 5; ++f) {
      b.Flotte(f, proprio[f], monde[f]);
    }
    TTresor& t = d.T(9);
    t.Proprio = 1;
    t.Statut = static_cast<uint16_t>(c.statut);
    t.Localisation = static_cast<uint16_t>(c.localisation);
    b.Ordre(ChargTres, 0, c.auteur, {9, c.flotte});
    b.Lance<TEvalChargTresEtExplo>();
    const auto trace = ::testing::Message() << "auteur " << c.auteur << " classes " << c.classeAuteur
                                            << "/" << c.classe2 << " trésor " << c.statut << ":"
                                            << c.localisation << " vers F_" << c.flotte;
    EXPECT_EQ(b.Erreur(ChargTres, 0), c.code) << trace;
    const bool charge = c.code == 0;
    EXPECT_EQ(t.Statut, charge ? 1 : c.statut) << trace;
    EXPECT_EQ(t.Localisation, charge ? c.flotte : c.localisation) << trace;
    EXPECT_EQ(t.Proprio, 1) << trace;  // the next turn gives it to the carrier
  }
}

// ---- Exploration ----

struct CasExplo {
  int stype, auteur, classe;
  bool pourTous;
  int nbExplo, vc, quantite;
  int code, utilises;
};

// Fleet 1 of player 1 on world 3: alone, it wins every exploration it sends.
TEST(Exploration, EnvoiDesVaisseaux) {
  constexpr int Exp = clExplorateur, Emp = clEmpereur;
  const CasExplo cas[] = {
      {1, 1, Exp, false, 0, 10, 3, 0, 3},
      {1, 1, Exp, false, 6, 10, 10, 46, 2},  // two explorations left
      {1, 1, Exp, false, 0, 2, 5, 37, 2},
      {1, 1, Exp, false, 6, 1, 5, 37, 1},   // both short: the last code stays
      {1, 1, Exp, false, 8, 10, 1, 46, 0},  // explored 8 times already
      {1, 1, Exp, false, 9, 10, 3, 46, 0},  // never fewer than none
      {1, 1, Emp, false, 0, 10, 3, 2, 0},
      {1, 1, Emp, false, 6, 10, 5, 2, 0},   // the class stops it all
      {1, 1, Emp, true, 0, 10, 3, 0, 3},    // the game lets every class explore
      {1, 2, Exp, false, 0, 10, 3, 5, 0},
      {1, 2, Exp, false, 6, 10, 5, 5, 0},
      {2, 1, Exp, false, 0, 10, 3, 0, 3},
      {2, 1, Exp, false, 6, 10, 10, 46, 2},
      {2, 1, Exp, false, 6, 1, 5, 37, 1},
      {2, 1, Emp, false, 6, 10, 5, 2, 0},
      {2, 1, Emp, true, 0, 10, 3, 0, 3},
      {2, 2, Exp, false, 6, 10, 5, 5, 0},
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    b.Classe(c.auteur, c.classe);
    d.MEVAPourTous = c.pourTous;
    d.M(3).NbExplo = static_cast<uint8_t>(c.nbExplo);
    d.M(3).Duree = 1;
    b.Flotte(1, 1, 3, c.vc);
    b.Ordre(ChargTres, c.stype, c.auteur, {1, c.quantite});
    b.Lance<TEvalChargTresEtExplo>();
    const auto trace = ::testing::Message() << "sous-type " << c.stype << " auteur " << c.auteur << " classe "
                                            << c.classe << " NbExplo " << c.nbExplo << " VC " << c.vc
                                            << " x " << c.quantite;
    EXPECT_EQ(b.Erreur(ChargTres, 0), c.code) << trace;
    EXPECT_EQ(d.F(1).NbVC, c.vc - c.utilises) << trace;
    EXPECT_EQ(d.isFlotteExplo(1), c.utilises > 0) << trace;
    const TMonde& m = d.M(3);
    EXPECT_EQ(m.NbExplo, c.nbExplo + c.utilises) << trace;
    EXPECT_EQ(m.NbExploPop, c.stype == 1 ? c.utilises : 0) << trace;
    EXPECT_EQ(m.MaxPop, c.stype == 1 ? 5 * c.utilises : 0) << trace;
    EXPECT_EQ(m.NbExploCM, c.stype == 2 ? c.utilises : 0) << trace;
    // Duree 1 + 3 x NbExploCM: 4, 7, 10 -> the second CM exploration mines.
    EXPECT_EQ(m.PlusMP, c.stype == 2 && c.utilises >= 2 ? 1 : 0) << trace;
    // Alone: utilises squared over utilises, 20 points a ship.
    EXPECT_EQ(d.DetailScores()[1][scExploration], c.classe == clExplorateur ? 20 * c.utilises : 0) << trace;
  }
}

// World 4, explored 5 times (three left; Duree 4, PlusMP 2), receives from
// player 1 two ships for P and one for CM, from player 2 two for CM. With
// seed 0 the draws r = Random(T) + 1 are 1 (T 5), 1 (T 4), 3 (T 3): P of 1,
// P of 1, then CM of 2.
TEST(Exploration, TiragesAuProrataDesVaisseauxEnvoyes) {
  Banc b;
  TOrbData& d = b.D();
  b.Classe(1, clExplorateur);
  b.Classe(2, clExplorateur);
  TMonde& m = d.M(4);
  m.NbExplo = 5;
  m.Duree = 4;
  m.PlusMP = 2;
  m.MaxPop = 50;
  b.Flotte(1, 1, 4, 5);
  b.Flotte(2, 2, 4, 2);
  b.Ordre(ChargTres, 1, 1, {1, 2});
  b.Ordre(ChargTres, 2, 1, {1, 1});
  b.Ordre(ChargTres, 2, 2, {2, 2});
  b.Lance<TEvalChargTresEtExplo>();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(b.Erreur(ChargTres, i), 0) << i;
  EXPECT_EQ(d.F(1).NbVC, 2);
  EXPECT_EQ(d.F(2).NbVC, 0);
  EXPECT_EQ(m.NbExplo, 8);
  EXPECT_EQ(m.NbExploPop, 2);
  EXPECT_EQ(m.MaxPop, 60);
  EXPECT_EQ(m.NbExploCM, 1);
  EXPECT_EQ(m.PlusMP, 3);  // 4 + 3 x 1 = 7
  // Points: 20 x 3² / 5 = 36 and 20 x 2² / 5 = 16.
  EXPECT_EQ(d.DetailScores()[1][scExploration], 36);
  EXPECT_EQ(d.DetailScores()[2][scExploration], 16);
  EXPECT_EQ(b.Alea.Etat(), EtatApres(0, 3));  // three draws
}

TEST(Exploration, LesFlottesAllegeesPerdentLeurExcedent) {
  // 4 VC carrying 4 MP; 3 VC go exploring: 1 MP is left.
  Banc b;
  TOrbData& d = b.D();
  b.Classe(1, clExplorateur);
  b.Flotte(1, 1, 3, 4);
  d.F(1).MP = 4;
  b.Ordre(ChargTres, 2, 1, {1, 3});
  b.Lance<TEvalChargTresEtExplo>();
  EXPECT_EQ(d.F(1).NbVC, 1);
  EXPECT_EQ(d.F(1).MP, 1);
}

}  // namespace
}  // namespace orb
