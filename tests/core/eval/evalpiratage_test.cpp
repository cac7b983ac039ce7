/*
 * Checks the piracy step: a Pirate's warships (VC) on a world take the other fleets there when
 * they outnumber the defence. The rows show the threshold at 3 to 1 for a Pirate, and at 20 to 1
 * for any class when PiratageMultiClasse is set. A taken fleet changes owner and is marked
 * pirated. Its converts become natives and any peace it had is lifted.
 */
#include "eval/evalpiratage.h"

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

// On world 1: fleet 1 of player 1, fleet 2 of player 2 (10 VC, 5 natives
// and 3 converts) and, when it has ships, fleet 3 of player 3.
TEST(Piratage, QuandLeJoueurPirate) {
  struct Cas {
    const char* nom;
    int classe;
    bool multiClasse;
    int vc1, vt1, vc2;
    int proprioMonde, vi;
    int vc3;
    bool allie3, paix3;
    bool pirate, prendLa3;
  };
  // The defence is fleet 2's VC, plus the world's VI unless the pirate owns the world, plus an
  // ally's VC, so 33 against 11 passes where 30 does not. The allied fleet itself is never taken.
  // A fleet at peace adds nothing and is taken itself.
  const Cas cas[] = {
      {"30 contre 10", clPirate, false, 30, 0, 10, 0, 0, 0, false, false, true, false},
      {"30 contre 11", clPirate, false, 30, 0, 11, 0, 0, 0, false, false, false, false},
      {"toute classe 200 contre 10", clEmpereur, true, 200, 0, 10, 0, 0, 0, false, false, true, false},
      {"toute classe 199 contre 10", clEmpereur, true, 199, 0, 10, 0, 0, 0, false, false, false, false},
      {"pas Pirate", clEmpereur, false, 200, 0, 10, 0, 0, 0, false, false, false, false},
      {"ses VT ne comptent pas", clPirate, false, 30, 50, 10, 0, 0, 0, false, false, true, false},
      {"ni ses VI", clPirate, false, 30, 0, 10, 1, 20, 0, false, false, true, false},
      {"les VI des autres comptent", clPirate, false, 30, 0, 10, 2, 20, 0, false, false, false, false},
      {"les alliés comptent", clPirate, false, 30, 0, 10, 0, 0, 1, true, false, false, false},
      {"les alliés sont épargnés", clPirate, false, 33, 0, 10, 0, 0, 1, true, false, true, false},
      {"la paix ne compte pas", clPirate, false, 30, 0, 10, 0, 0, 100, false, true, true, true},
      {"sans VC", clPirate, false, 0, 10, 0, 0, 0, 0, false, false, false, false},
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    b.Classe(1, c.classe);
    d.PiratageMultiClasse = c.multiClasse;
    d.M(1).Proprio = static_cast<uint16_t>(c.proprioMonde);
    d.M(1).VI = static_cast<uint16_t>(c.vi);
    b.Flotte(1, 1, 1, c.vc1, c.vt1);
    b.Flotte(2, 2, 1, c.vc2);
    // Without ships fleet 3 is placed on world 2 and plays no part on world 1.
    b.Flotte(3, 3, c.vc3 > 0 ? 1 : 2, c.vc3);
    d.F(2).N = 5;
    d.F(2).C = 3;
    if (c.allie3) d.DeclareAllie(1, 3);
    d.SetPaix(3, c.paix3);
    b.Lance<TEvalPiratage>();
    const TFlotte& f2 = d.F(2);
    EXPECT_EQ(f2.Proprio, c.pirate ? 1 : 2) << c.nom;
    EXPECT_EQ(d.isPiratee(2), c.pirate) << c.nom;
    // 5 natives plus 3 converts make 8 natives and no convert once the fleet is taken.
    EXPECT_EQ(f2.N, c.pirate ? 8 : 5) << c.nom;
    EXPECT_EQ(f2.C, c.pirate ? 0 : 3) << c.nom;
    EXPECT_EQ(d.F(3).Proprio, c.prendLa3 ? 1 : 3) << c.nom;
    EXPECT_EQ(d.isPaix(3), c.paix3 && !c.prendLa3) << c.nom;
    EXPECT_EQ(d.F(1).Proprio, 1) << c.nom;
    EXPECT_FALSE(d.isPiratee(1)) << c.nom;
    EXPECT_EQ(d.M(1).Proprio, c.proprioMonde) << c.nom;
  }
}

TEST(Piratage, LesFlottesVidesEtSansMaitreSontPrises) {
  Banc b;
  TOrbData& d = b.D();
  b.Classe(1, clPirate);
  // Only fleet 1 has VC; fleets 2 and 3 on the same world have none and are taken with nothing to
  // outnumber.
  b.Flotte(1, 1, 4, 3);
  b.Flotte(2, 0, 4);  // nobody's, with a treasure
  b.Flotte(3, 2, 4);  // empty
  d.T(9).Statut = 1;
  d.T(9).Localisation = 2;
  b.Lance<TEvalPiratage>();
  EXPECT_EQ(d.F(2).Proprio, 1);
  EXPECT_EQ(d.F(3).Proprio, 1);
  EXPECT_TRUE(d.isPiratee(2));
  EXPECT_TRUE(d.isPiratee(3));
  // Treasure 9, located at 2 with Statut 1, keeps owner 0 after fleet 2 changes hands.
  EXPECT_EQ(d.T(9).Proprio, 0);
}

TEST(PiratageEvaluation, LesFlottesSontPrisesAuCoursDuTour) {
  Banc b;
  TOrbData& d = b.D();
  b.Classe(1, clPirate);
  d.M(1).Proprio = 1;
  b.Flotte(1, 1, 1, 30);
  b.Flotte(2, 2, 1, 0, 1).C = 1;
  d.jou(2).CAR = 1;  // the VT holds its convert
  d.SetPaix(2, true);  // takes no part in the fighting
  // 19 is the piracy stage: the fleet's one convert, held by CAR 1, ends as a native, and its
  // peace is lifted.
  auto r = b.Evalue({}, 19);
  EXPECT_EQ(r->F(2).Proprio, 1);
  EXPECT_TRUE(r->isPiratee(2));
  EXPECT_EQ(r->F(2).N, 1);
  EXPECT_FALSE(r->isPaix(2));
}

}  // namespace
}  // namespace orb
