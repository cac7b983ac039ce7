#include "app/simucombat.h"

#include <gtest/gtest.h>

#include <string>

#include "../eval/banc.h"
#include "eval/evalcombat.h"

namespace orb {
namespace {

using Champ = TSimuCombat::TChamp;

// The edits as typed, in the window's order, and the two boxes.
struct Saisie {
  const char *att = "1", *vc = "1", *vt = "0", *def = "1", *car = "1", *cargo = "0", *vcdef = "1", *vtdef = "0";
  bool embuscade = false, fuite = false;
};

TSimuCombat Tire(const Saisie& s) {
  TSimuCombat sim;
  sim.Prend(TSimuCombat::chATT, s.att);
  sim.Prend(TSimuCombat::chVCAtt, s.vc);
  sim.Prend(TSimuCombat::chVTAtt, s.vt);
  sim.Prend(TSimuCombat::chDEF, s.def);
  sim.Prend(TSimuCombat::chCAR, s.car);
  sim.Prend(TSimuCombat::chCargT, s.cargo);
  sim.Prend(TSimuCombat::chVCDef, s.vcdef);
  sim.Prend(TSimuCombat::chVTDef, s.vtdef);
  sim.Tir(s.embuscade, s.fuite);
  return sim;
}

TEST(SimuCombat, LaFenetreNeuveAttendLePremierAffichage) {
  TSimuCombat sim;
  EXPECT_EQ(sim.CAtt, 0);
  EXPECT_EQ(sim.CDef, 0);
  EXPECT_EQ(sim.ATT, 1);
  EXPECT_EQ(sim.CAR, 1);
  EXPECT_EQ(sim.VCAtt, 1);
  EXPECT_EQ(sim.VCDef, 1);
}

TEST(SimuCombat, LeTexteDesEdits) {
  struct Cas {
    Champ champ;
    const char* texte;
    int montre;
    int cAtt = -1, cDef = -1;  // the rating shown beside a level
  };
  const Cas cas[] = {
      {TSimuCombat::chATT, "250", 100, 626391},
      {TSimuCombat::chATT, "3", 3, 61},  // 60.5 goes up
      {TSimuCombat::chATT, "niveau", 0, 50},
      {TSimuCombat::chATT, "-4", -4, 50},
      {TSimuCombat::chDEF, "5", 5, -1, 66},
      {TSimuCombat::chDEF, "0", 0, -1, 100},
      {TSimuCombat::chDEF, "101", 100, -1, 0},  // 100 x 0.9^99 rounds to 0
      {TSimuCombat::chDEF, "", 0, -1, 100},
      {TSimuCombat::chCAR, "0", 1},
      {TSimuCombat::chCAR, "-3", 1},
      {TSimuCombat::chCAR, "mot", 1},
      {TSimuCombat::chCAR, "4", 4},
      {TSimuCombat::chCargT, "12", 12},
      {TSimuCombat::chCargT, "1 2", 0},
      {TSimuCombat::chVCAtt, " 7", 7},
      {TSimuCombat::chVTAtt, "mot", 0},
      {TSimuCombat::chVCDef, "-2", -2},  // no bound but the levels' and the cargo level's
      {TSimuCombat::chVTDef, "99999999999", 0},
  };
  for (const Cas& c : cas) {
    TSimuCombat sim;
    EXPECT_EQ(sim.Prend(c.champ, c.texte), c.montre) << c.texte;
    if (c.cAtt >= 0) {
      EXPECT_EQ(sim.CAtt, c.cAtt) << c.texte;
    }
    if (c.cDef >= 0) {
      EXPECT_EQ(sim.CDef, c.cDef) << c.texte;
    }
  }
}

TEST(SimuCombat, Tirs) {
  struct Cas {
    const char* nom;
    Saisie s;
    int cAtt, cDef;
    int64_t b, vcd, vtd, vcr, vtr, cargR;
  };
  const Cas cas[] = {
      {"fenetre neuve", {}, 50, 100, 1, 1, 0, 0, 0, 0},
      {"niveau 10 contre 5",
       {"10", "20", "10", "5", "3", "12", "4", "6"}, 118, 66, 29, 4, 6, 0, 0, 0},
      {"embuscade et fuite",
       {"10", "20", "10", "5", "3", "12", "4", "6", true, true}, 118, 66, 29, 4, 6, 0, 0, 0},
      {"la cargaison tient", {"3", "10", "0", "2", "2", "10", "5", "10"}, 61, 90, 8, 5, 3, 0, 7, 10},
      {"sans vaisseaux", {"1", "4", "0", "5", "1", "0", "0", "0"}, 50, 66, 2, 0, 0, 0, 0, 0},
      // Own cases. F = 5; D = 10 x (20/23 + 1) / 13 = 1.438; B = ceil(7.19):
      // 3 VC then 5 VT; 5 VT hold 10 of the 20.
      {"la cargaison perdue", {"1", "10", "0", "1", "2", "20", "3", "10"}, 50, 100, 8, 3, 5, 0, 5, 10},
      // 0.5 doubled is 1: the ambush doubles the firepower before rounding up.
      {"embuscade d'un VC", {.embuscade = true}, 50, 100, 1, 1, 0, 0, 0, 0},
      // F = ceil(1.5) = 2 on a fleeing fleet: D = 0.5.
      {"fuite", {"1", "3", "0", "1", "1", "0", "10", "0", false, true}, 50, 100, 1, 1, 0, 9, 0, 0},
      // Figures beyond any fleet stay integers: the destruction is held at 2^53.
      {"demesure",
       {"100", "2147483647", "2147483647", "1", "1", "2147483647", "1", "0"}, 626391, 100, 9007199254740992, 1, 0,
       0, 0, 0},
  };
  for (const Cas& c : cas) {
    const TSimuCombat sim = Tire(c.s);
    EXPECT_EQ(sim.CAtt, c.cAtt) << c.nom;
    EXPECT_EQ(sim.CDef, c.cDef) << c.nom;
    EXPECT_EQ(sim.B, c.b) << c.nom;
    EXPECT_EQ(sim.VCD, c.vcd) << c.nom;
    EXPECT_EQ(sim.VTD, c.vtd) << c.nom;
    EXPECT_EQ(sim.VCR, c.vcr) << c.nom;
    EXPECT_EQ(sim.VTR, c.vtr) << c.nom;
    EXPECT_EQ(sim.CargR, c.cargR) << c.nom;
  }
}

// The simulator and the turn agree: a plain fire at a fleet, a fire at a
// fleet about to move ("Fuite") and the fire of an ambush at a passing fleet
// ("Embuscade": the moving fleet's halved factor is doubled back).
TEST(SimuCombat, CommeLeTour) {
  enum Mode { Ordinaire, CibleEnMouvement, Passage };
  struct Cas {
    Mode mode;
    int ca, vc, vt, cd, car, vcdef, vtdef, cargo;
    int64_t b, vcr, vtr, cargR;
  };
  const Cas cas[] = {
      {Ordinaire, 61, 10, 0, 90, 2, 5, 10, 10, 8, 0, 7, 10},
      // F = ceil(5.9) = 6 at D = 6.84 x (12/22 + 1) / 10 = 1.057: 7 lost, 9 of 12 cargo left.
      {Ordinaire, 118, 5, 0, 66, 3, 4, 6, 12, 7, 0, 3, 9},
      {CibleEnMouvement, 118, 5, 0, 66, 3, 4, 6, 12, 4, 0, 6, 12},
      // F = ceil(2 x 2.66) = 6: 7 lost again.
      {Passage, 118, 2, 1, 66, 3, 4, 6, 12, 7, 0, 3, 9},
  };
  for (const Cas& c : cas) {
    const std::string n = std::to_string(c.ca) + "/" + std::to_string(c.vc) + " mode " + std::to_string(c.mode);
    TSimuCombat sim;
    sim.CAtt = c.ca;
    sim.VCAtt = c.vc;
    sim.VTAtt = c.vt;
    sim.CDef = c.cd;
    sim.CAR = c.car;
    sim.VCDef = c.vcdef;
    sim.VTDef = c.vtdef;
    sim.CargT = c.cargo;
    sim.Tir(c.mode == Passage, c.mode == CibleEnMouvement);
    EXPECT_EQ(sim.B, c.b) << n;
    EXPECT_EQ(sim.VCR, c.vcr) << n;
    EXPECT_EQ(sim.VTR, c.vtr) << n;
    EXPECT_EQ(sim.CargR, c.cargR) << n;

    // Worlds 1-2-3; player 1 fires, player 2's fleet 2 takes it.
    essai::Banc b;
    TOrbData& d = b.D();
    for (int m = 1; m <= 2; ++m) d.AjouteConnexion({m, m + 1}, true);
    for (int m = 1; m <= 3; ++m) d.SetAVuConnect(m, 2, true);
    d.jou(1).CA = c.ca;
    d.jou(2).CD = c.cd;
    d.jou(2).CAR = static_cast<uint64_t>(c.car);
    d.jou(2).DEP = 2;
    b.Flotte(1, 1, c.mode == Passage ? 2 : 1, c.vc, c.vt);
    b.Flotte(2, 2, 1, c.vcdef, c.vtdef).MP = static_cast<uint16_t>(c.cargo);
    constexpr int Combat = 14, SurFlotte = 8, Mouvement = 11;
    if (c.mode != Passage) b.Ordre(Combat, SurFlotte, 1, {1, 2});
    if (c.mode == CibleEnMouvement) b.Ordre(Combat, Mouvement, 2, {2, 2});
    if (c.mode == Passage) b.Ordre(Combat, Mouvement, 2, {2, 2, 3});
    d.AssignTo(*b.OldData);
    b.Lance<TEvalCombat>();
    EXPECT_EQ(d.F(2).NbVC, c.vcr) << n;
    EXPECT_EQ(d.F(2).NbVT, c.vtr) << n;
    EXPECT_EQ(d.ContenuFlotte(2), c.cargR) << n;
  }
}

}  // namespace
}  // namespace orb
