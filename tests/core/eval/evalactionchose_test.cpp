/*
 * Runs the step that evaluates the thing held as treasure MaxTresor, one seeded case at a time.
 * Each case starts from a fresh bench where player 1 (an emperor) holds that treasure on his world
 * 3 (5 industries, 10 people), player 2 owns world 9 and fleet 5 lies at world 6. The case's
 * Prepare changes this state, the generator is seeded with its graine and the step runs. The case
 * then checks that the log holds exactly its one line and that Verifie accepts the resulting
 * state. A second test runs the step in simulation mode and expects it to do nothing.
 */
#include "eval/evalactionchose.h"

#include <functional>

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

// One case: the seed, a change to the base state, the only log line expected and a check of the
// result.
struct CasChose {
  uint32_t graine;
  std::function<void(TOrbData&)> Prepare;
  const char* Journal;
  std::function<void(const TOrbData&)> Verifie;
};

void Rien(TOrbData&) {}
// Checks that the base values set in the loop are unchanged.
void PasDEffet(const TOrbData& d) {
  EXPECT_EQ(d.M(3).Ind, 5);
  EXPECT_EQ(d.M(3).Pop, 10);
  EXPECT_EQ(d.jou(1).Score, 0);
}

// The draws that each seed gives were worked out from the generator's
// formula: seed 0 draws 0 out of 2 first; the others draw 1, then the action
// out of 19, then the amounts.
TEST(ActionChose, ChaqueActionEtSonCompteRendu) {
  const CasChose cas[] = {
      {0, Rien, "La Chose n'a rien fait", PasDEffet},
      {0, [](TOrbData& d) { d.T(MaxTresor).Localisation = 0; }, "La Chose n'est pas sur la carte", PasDEffet},
      {182, Rien, "La Chose a construit -10 industries",  // not below 0
       [](const TOrbData& d) { EXPECT_EQ(d.M(3).Ind, 0); }},
      {53, Rien, "La Chose a construit 10 industries", [](const TOrbData& d) { EXPECT_EQ(d.M(3).Ind, 15); }},
      {434, [](TOrbData& d) { d.M(3).Pop = 30; d.M(3).Robot = 20; }, "La Chose a augmenté de -17 la population",
       [](const TOrbData& d) {
         // With 20 robots, the -17 leaves Pop at 30 and takes Robot from 20 to 3.
         EXPECT_EQ(d.M(3).Pop, 30);
         EXPECT_EQ(d.M(3).Robot, 3);
       }},
      {434, [](TOrbData& d) { d.M(3).Robot = 20; }, "La Chose a augmenté de -17 la population",
       [](const TOrbData& d) {
         // Without extra robots, the -17 on 10 people gives a Pop of 0, and Robot stays 20.
         EXPECT_EQ(d.M(3).Pop, 0);
         EXPECT_EQ(d.M(3).Robot, 20);
       }},
      {16, [](TOrbData& d) { d.jou(1).Classe = clExplorateur; },
       "La Chose a annulé son action car le proprio est explorateur",
       [](const TOrbData& d) {
         for (int m = 1; m <= 10; ++m) EXPECT_FALSE(d.EstConnu(m, 1)) << m;
       }},
      {16, Rien, "La Chose a montré quelques mondes au hasard dans la galaxie",
       [](const TOrbData& d) {
         for (int m = 1; m <= 10; ++m) EXPECT_EQ(d.EstConnu(m, 1), m == 1 || m == 4 || m == 7 || m == 9) << m;
       }},
      {51, Rien, "La Chose a augmenté le score de -442points",
       [](const TOrbData& d) {
         EXPECT_EQ(d.jou(1).Score, -442);
         EXPECT_EQ(d.Par2.DetailScores[1][scLaChose], -442);
       }},
      {83, [](TOrbData& d) { d.jou(1).ATT = 1; }, "La Chose a augmenté de -2 le ATT",
       [](const TOrbData& d) {
         // ATT starts at 1 and stays 1 despite the -2.
         EXPECT_EQ(d.jou(1).ATT, 1u);
         EXPECT_EQ(d.jou(1).CA, 50);
       }},
      {183, [](TOrbData& d) { d.jou(1).DEF = 5; }, "La Chose a augmenté de -2 le DEF",
       [](const TOrbData& d) {
         // DEF goes from 5 to 3 (5 - 2).
         EXPECT_EQ(d.jou(1).DEF, 3u);
         EXPECT_EQ(d.jou(1).CD, 81);
       }},
      {406,
       [](TOrbData& d) {
         d.jou(1).RAD = 3;
         // 3 + 2 would give 5, but the emperor's cap of 4 holds RAD at 4.
         d.Par.MaxTech[tRAD][clEmpereur] = 4;
       },
       "La Chose a augmenté de 2 le RAD", [](const TOrbData& d) { EXPECT_EQ(d.jou(1).RAD, 4u); }},
      {49, [](TOrbData& d) { d.T(MaxTresor) = {1, 5, 1}; }, "La Chose a ajouté 2 VI",  // on fleet 5, at world 6
       [](const TOrbData& d) {
         EXPECT_EQ(d.M(6).VI, 2);
         EXPECT_EQ(d.M(3).VI, 0);
       }},
      // Without a holder it always moves: draws 0, then worlds 1 (a black hole) and 9.
      {0,
       [](TOrbData& d) {
         d.T(MaxTresor) = {0, 5, 1};
         d.SetTN(1, true);
       },
       "La Chose s'est téléportée au M_9",
       [](const TOrbData& d) { EXPECT_EQ(d.T(MaxTresor), (TTresor{2, 9, 0})); }},
      {0,
       [](TOrbData& d) {
         d.T(MaxTresor).Proprio = 0;
         for (int m = 1; m <= 10; ++m) d.SetTN(m, true);
       },
       "La Chose n'a rien fait", [](const TOrbData& d) { EXPECT_EQ(d.T(MaxTresor), (TTresor{0, 3, 0})); }},
  };
  for (const auto& c : cas) {
    // A new bench for each case, so no change carries over to the next.
    Banc b;
    TOrbData& d = b.D();
    b.Classe(1, clEmpereur);
    // Owner 1, world 3, status 0, which places the thing on a world, not on a fleet.
    d.T(MaxTresor) = {1, 3, 0};
    d.M(3).Proprio = 1;
    d.M(3).Ind = 5;
    d.M(3).Pop = 10;
    d.M(9).Proprio = 2;
    d.F(5).Localisation = 6;
    c.Prepare(d);
    // Seeded after Prepare and just before the step, so the case's draws start from its own seed.
    b.Alea.Initialise(c.graine);
    b.Lance<TEvalActionChose>();
    EXPECT_EQ(d.LogEval, std::vector<std::string>{c.Journal}) << c.graine;
    c.Verifie(d);
  }
}

TEST(ActionChose, RienEnSimulation) {
  Banc b;
  TOrbData& d = b.D();
  d.T(MaxTresor) = {0, 3, 0};
  TEvalActionChose etape(d, *b.OldData, b.Ordres, b.Alea);
  // With the first argument true, the step must log nothing, leave the thing on world 3 and make
  // no draw.
  etape.Partage(true, *b.MPDech, *b.Embuscade, b.Contact, b.Espions);
  etape.EvalueOrdres();
  EXPECT_TRUE(d.LogEval.empty());
  EXPECT_EQ(d.T(MaxTresor).Localisation, 3);
  EXPECT_EQ(b.Alea.Etat(), 0u);
}

}  // namespace
}  // namespace orb
