#include "eval/evaldechargepc.h"

#include <gtest/gtest.h>

#include "banc.h"
#include "generateur_reference.h"

namespace orb {
namespace {

using essai::Banc;
using essai::EtatApres;
using essai::EtatAvant;

constexpr int DechPC = toDechargePC;

struct CasDechargePC {
  int auteur, mp, quantite;
  int code, decharge;
};

// Fleet 1 of player 1 on world 3, which has no converts: nothing deconverts.
TEST(DechargePC, QuantiteEtProprietaire) {
  const CasDechargePC cas[] = {
      {1, 6, 4, 0, 4},
      {1, 6, 0, 0, 6},   // all of it
      {1, 3, 5, 14, 3},  // more than the fleet holds: what there is
      {1, 0, 5, 14, 0},  // an empty fleet cannot unload
      {1, 0, 0, 0, 0},   // "all" of nothing: nothing, and no fault
      {2, 6, 4, 5, 0},   // not the author's fleet
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    b.Flotte(1, 1, 3);
    d.F(1).MP = static_cast<uint16_t>(c.mp);
    b.Ordre(DechPC, 0, c.auteur, {1, c.quantite});
    b.Lance<TEvalDechargePC>();
    const bool fait = c.decharge > 0;
    EXPECT_EQ(b.Erreur(DechPC, 0), c.code) << c.mp << " " << c.quantite;
    EXPECT_EQ(d.F(1).MP, c.mp - c.decharge) << c.mp << " " << c.quantite;
    EXPECT_EQ(d.isDPC(1), fait) << c.mp << " " << c.quantite;
    EXPECT_EQ(d.ME(3).PC, fait ? 1 : 0) << c.mp << " " << c.quantite;
    EXPECT_EQ(d.M(3).PC, fait ? 1 : 0) << c.mp << " " << c.quantite;
    EXPECT_EQ(d.M(3).MP, 0) << "PC are not MP of the world";
  }
}

// Two merchants unload 10 and 30 PC on a world of 5 converts. With seed 0 the
// draws (x, then one in two) pick 1 deconv, 2 deconv, 2 no, 2 deconv,
// 2 deconv, 1 deconv: the converts are gone after six PC, and the 34 PC left
// still count as unloaded.
TEST(DechargePC, DeconversionTireeAuProrata) {
  Banc b;
  TOrbData& d = b.D();
  b.Classe(1, clMarchand);
  b.Classe(2, clMarchand);
  d.M(3).Pop = 20;
  d.M(3).Conv = 5;
  d.M(3).ProprConv = 4;
  d.M(3).PC = 7;
  for (int f : {1, 2}) {
    b.Flotte(f, f, 3);
  }
  d.F(1).MP = 10;
  d.F(2).MP = 30;
  b.Ordre(DechPC, 0, 1, {1});
  b.Ordre(DechPC, 0, 2, {2});
  b.Lance<TEvalDechargePC>();
  EXPECT_EQ(d.M(3).Conv, 0);
  EXPECT_EQ(d.M(3).Pop, 20);
  EXPECT_EQ(d.M(3).PC, 8);  // one more for the world, however many orders
  EXPECT_EQ(d.ME(3).PC, 2);
  auto& s = d.DetailScores();
  EXPECT_EQ(s[1][scDeconversion], 2 * 15);
  EXPECT_EQ(s[1][scPCDecharges], 8);
  EXPECT_EQ(s[2][scDeconversion], 3 * 15);
  EXPECT_EQ(s[2][scPCDecharges], 27);
  EXPECT_EQ(d.jou(1).Score, 38);
  EXPECT_EQ(d.jou(2).Score, 72);
  EXPECT_EQ(b.Alea.Etat(), EtatApres(0, 12));  // twelve draws, no more
}

TEST(DechargePC, UnTirageNulNeChoisitPasUnJoueurSansPC) {
  // From this state the first draw is exactly 0; player 1 unloaded nothing.
  Banc b;
  TOrbData& d = b.D();
  b.Alea.Initialise(EtatAvant(0, 1));
  b.Classe(1, clMarchand);
  b.Classe(2, clMarchand);
  d.M(3).Pop = 4;
  d.M(3).Conv = 1;
  b.Flotte(2, 2, 3);
  d.F(2).MP = 3;
  b.Ordre(DechPC, 0, 2, {2});
  b.Lance<TEvalDechargePC>();
  // The one in two is 0: the convert goes, and the two PC left count.
  EXPECT_EQ(d.M(3).Conv, 0);
  EXPECT_EQ(d.jou(1).Score, 0);
  EXPECT_EQ(d.DetailScores()[2][scDeconversion], 15);
  EXPECT_EQ(d.DetailScores()[2][scPCDecharges], 2);
}

TEST(DechargePC, SansConvertisToutCompteCommePC) {
  Banc b;
  TOrbData& d = b.D();
  b.Classe(1, clMarchand);
  b.Classe(2, clPirate);
  for (int f : {1, 2}) {
    b.Flotte(f, f, 6);
    d.F(f).MP = 4;
  }
  b.Ordre(DechPC, 0, 1, {1, 3});
  b.Ordre(DechPC, 0, 2, {2, 0});
  b.Lance<TEvalDechargePC>();
  EXPECT_EQ(d.DetailScores()[1][scPCDecharges], 3);
  EXPECT_EQ(d.jou(2).Score, 0);  // only a merchant scores
  EXPECT_EQ(b.Alea.Etat(), 0u);  // nothing to draw
}

}  // namespace
}  // namespace orb
