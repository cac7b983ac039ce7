/*
 * Tests TOrbData's relation, knowledge and map-editing methods on states built in memory, not read
 * from files. Etat sets the player, world and fleet counts and starts each player's team with his
 * own number. The local Connexions overwrites a world's connection slots from slot 1, and the
 * two-argument helper from aidestest reads them back as a list. The cases cover one-way
 * declarations against symmetric contact, team sharing, world knowledge, radar and trust,
 * corruption, fleet capacity, cargo draws, and removing connections and worlds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "aidestest.h"
#include "model/aleatoire.h"
#include "model/orbdata.h"

using namespace orb;
using orbtest::Connexions;

namespace {

std::unique_ptr<TOrbData> Etat(int nbJou = 4, int nbMonde = 12) {
  auto d = std::make_unique<TOrbData>();
  d->Par.NbJou = static_cast<uint16_t>(nbJou);
  d->Par.NbMonde = static_cast<uint16_t>(nbMonde);
  d->Par.NbFlotte = 10;
  // Each team starts with the player's own number, as reading a file leaves it.
  for (int j = 1; j <= nbJou; ++j) d->jou(j).Equipe.Add(std::to_string(j));
  return d;
}

void Connexions(TOrbData& d, int m, std::vector<int> liste) {
  // The slots are cleared first, so a shorter list leaves no old numbers behind.
  d.M(m).Connect = {};
  for (size_t i = 0; i < liste.size(); ++i) d.M(m).Connect[i + 1] = static_cast<uint16_t>(liste[i]);
}

}  // namespace

TEST(Relations, DeclarationsAreOneWayAndContactIsSymmetric) {
  auto d = Etat();
  d->DeclareAllie(1, 3);
  EXPECT_TRUE(d->EstAllie(1, 3));
  EXPECT_FALSE(d->EstAllie(3, 1));
  // Declaring an enemy clears the alliance bit set just above.
  d->DeclareEnnemi(1, 3);
  EXPECT_FALSE(d->EstAllie(1, 3));
  d->DeclareChargeurPop(2, 4);
  EXPECT_TRUE(d->EstChargeurDePop(2, 4));
  EXPECT_FALSE(d->EstDechargeurDePop(2, 4));
  // Player 0 is no one's ally.
  EXPECT_FALSE(d->EstAllie(0, 3));

  // Contact with oneself sets nothing. Between two players it sets both masks.
  d->MetEnContact(3, 3);
  EXPECT_EQ(d->Evt.Contact[3], 0);
  d->MetEnContact(2, 4);
  EXPECT_TRUE(d->EstEnContact(4, 2));
  EXPECT_TRUE(d->EstEnContact(2, 4));

  d->FTour = 65541;  // only the low 16 bits are kept
  d->DeclareJihad(2, 4);
  // 65541 less 65536 leaves 5, the turn recorded for the change.
  EXPECT_EQ(d->jou(2).TourChgtJihad, 5);
  EXPECT_TRUE(d->EstEnJihad(2, 4));
  EXPECT_FALSE(d->EstEnJihad(2, 0));

  // Numbers past the tables are refused, never written.
  d->DeclareAllie(40, 1);
  // 33 is one past the 32 players, so this call is refused as well.
  d->ConnuDeNom(33, 1, true);
  EXPECT_FALSE(d->EstAllie(40, 1));
}

TEST(Relations, TeamSharesConnectionsButNotPositions) {
  auto d = Etat();
  d->jou(1).Equipe.Add("2");
  d->SetAVuConnect(5, 2, true);
  d->SetAVuCoord(5, 2, true);
  // Player 1's team lists 1 and 2, so player 2's sight of world 5's connections counts for player
  // 1 too, while coordinates stay per player.
  EXPECT_TRUE(d->GetAVuConnect(5, 1));
  EXPECT_FALSE(d->GetAVuCoord(5, 1));
  EXPECT_FALSE(d->GetAVuConnect(5, 3));
  // Only players 2 and 1 count; player 3 is outside the team.
  EXPECT_EQ(d->GetNbAVuConnect(5), 2);
  EXPECT_TRUE(d->EstCoequipier(1, 2));
  // Teams are one-way as declared: player 2's list holds only 2.
  EXPECT_FALSE(d->EstCoequipier(2, 1));
}

TEST(Relations, KnowledgeOfWorlds) {
  auto d = Etat();
  // For player 0, GetConnu answers true while EstConnu answers false.
  EXPECT_TRUE(d->GetConnu(7, 0));
  EXPECT_FALSE(d->EstConnu(7, 0));
  d->FTour = 6;
  // Setting knowledge, even to false, records the current turn 6 in TourSurListing.
  d->SetConnu(7, 2, false);
  EXPECT_EQ(d->TourSurListing[7], 6);
  d->FTour = 8;
  d->DevientConnu(7, 2);
  EXPECT_TRUE(d->EstConnu(7, 2));
  // DevientConnu at turn 8 keeps the first turn, 6.
  EXPECT_EQ(d->TourSurListing[7], 6);
  // 255 is past the players and counts as not knowing.
  EXPECT_FALSE(d->EstConnu(7, 255));
  EXPECT_EQ(d->GetNbConnu(7), 1);
  EXPECT_FALSE(d->QqunADejaStationne(7));
  d->SetStationMonde(7, 4, true);
  EXPECT_TRUE(d->QqunADejaStationne(7));
}

TEST(Relations, HomeWorldsRadarAndTrust) {
  auto d = Etat();
  d->jou(2).Md = 9;
  d->MDepSup.Add("11");
  // A home world is either some player's Md or a number listed in MDepSup.
  EXPECT_TRUE(d->EstMd(9));
  EXPECT_TRUE(d->EstMd(11));
  EXPECT_FALSE(d->EstMd(10));
  // With no reader set, Radar gives 2.
  EXPECT_EQ(d->Radar(), 2u);
  d->SetRadar(5);  // the referee has no radar of his own
  d->FNoJou = 2;
  d->jou(2).RAD = 3;
  // Once the reader is player 2, Radar and MDep return his RAD and his home world.
  EXPECT_EQ(d->Radar(), 3u);
  EXPECT_EQ(d->MDep(), 9);
  d->Confiance[3] = 2;
  // Player 3, with trust 2, is not trusted under setting 1 but is under setting 2.
  d->SetConfianceVaisseaux(1);
  EXPECT_FALSE(d->EstConfianceVaisseaux(3));
  d->SetConfianceVaisseaux(2);
  EXPECT_TRUE(d->EstConfianceVaisseaux(3));
}

TEST(Relations, MissionaryFindsCorruptedWorlds) {
  auto d = Etat(5);
  d->jou(1).Classe = 6;
  d->jou(1).Jihad = 4;
  // Player 1 is class 6 with jihad target 4. World 1 belongs to 4, world 2 had 4 as its first
  // owner, and world 3 holds 5 in possession slot 4. Slot 4 holding 4, or an owner other than 4,
  // does not count.
  d->M(1).Proprio = 4;
  d->M(2).PremierProprio = 4;
  d->M(3).Possession[4] = 5;
  d->M(4).Possession[4] = 4;
  d->M(5).Proprio = 3;
  struct Cas { int monde; bool corrompu; };
  for (const Cas c : {Cas{1, true}, Cas{2, true}, Cas{3, true}, Cas{4, false}, Cas{5, false}})
    EXPECT_EQ(d->EstCorrompu(c.monde, 1), c.corrompu) << "monde " << c.monde;
  // With class 5 instead of 6, the same world is no longer found.
  d->jou(1).Classe = 5;
  EXPECT_FALSE(d->EstCorrompu(1, 1));
  d->jou(1).Classe = 6;
  EXPECT_FALSE(d->EstCorrompu(1, 6));  // beyond NbJou
  // World 0 is never corrupted.
  EXPECT_FALSE(d->EstCorrompu(0, 1));
}

TEST(Relations, FleetCapacityAndPeace) {
  auto d = Etat();
  d->F(1).NbVC = 2;
  d->F(1).NbVT = 3;
  d->F(1).Proprio = 2;
  d->jou(2).CAR = 4;
  // Owned by player 2 with CAR 4, two VC and three VT carry 14.
  EXPECT_EQ(d->CapaciteFlotte(1), 14);
  d->F(1).Proprio = 0;
  // Without an owner, the same ships carry 5.
  EXPECT_EQ(d->CapaciteFlotte(1), 5);
  d->SetPaix(1, true);
  // A fleet without an owner is not at peace even with the flag set. It is once an owner is set
  // back.
  EXPECT_FALSE(d->EstEnPaix(1));
  d->F(1).Proprio = 2;
  EXPECT_TRUE(d->EstEnPaix(1));
}

TEST(Relations, ExcessCargoIsDrawnUnitByUnit) {
  // Draws of the generator worked out by hand: seed 1 gives 0.0314 then 0.8610,
  // seed 7 gives 0.2197, 0.8391, 0.2518, 0.6950.
  struct Cas {
    uint32_t graine;
    uint16_t vc, mp, n, c, r;
    uint16_t mp2, n2, c2, r2;
  };
  // Each case loads three unowned VC with more cargo than they hold. The cargo is cut back unit by
  // unit, the seeded draws choosing which kind loses each unit.
  for (const Cas k : {Cas{1, 3, 2, 1, 1, 1, 1, 1, 1, 0}, Cas{7, 3, 0, 2, 0, 5, 0, 1, 0, 2}}) {
    auto d = Etat();
    TFlotte& f = d->F(4);
    f.NbVC = k.vc;
    f.MP = k.mp;
    f.N = k.n;
    f.C = k.c;
    f.R = k.r;
    TAleatoire alea(k.graine);
    d->UpdateContenuFlotte(4, alea);
    EXPECT_EQ(f.MP, k.mp2);
    EXPECT_EQ(f.N, k.n2);
    EXPECT_EQ(f.C, k.c2);
    EXPECT_EQ(f.R, k.r2);
    // Three VC with no owner hold 3, the total left in both cases.
    EXPECT_EQ(d->ContenuFlotte(4), 3);
  }
  // Within its capacity a fleet keeps its cargo and draws nothing.
  auto d = Etat();
  d->F(2).NbVC = 5;
  d->F(2).MP = 5;
  TAleatoire alea(9);
  d->UpdateContenuFlotte(2, alea);
  EXPECT_EQ(d->F(2).MP, 5);
  // The generator state still equals the seed, so no number was drawn.
  EXPECT_EQ(alea.Etat(), 9u);
}

TEST(Relations, AddingConnectionsKeepsListsSortedAndUnique) {
  auto d = Etat();
  Connexions(*d, 1, {3, 9, 12});
  // 7 is inserted in order among 3, 9 and 12. With false, world 7 gets no link back.
  d->AjouteConnexion({1, 7}, false);
  EXPECT_EQ(Connexions(*d, 1), (std::vector<int>{3, 7, 9, 12}));
  EXPECT_TRUE(Connexions(*d, 7).empty());
  // 9 is already linked, so world 1 gains nothing, but true still adds the link back on world 9.
  d->AjouteConnexion({1, 9}, true);
  EXPECT_EQ(Connexions(*d, 1), (std::vector<int>{3, 7, 9, 12}));
  EXPECT_EQ(Connexions(*d, 9), (std::vector<int>{1}));
  d->AjouteConnexion({1, 2}, false);
  EXPECT_EQ(Connexions(*d, 1), (std::vector<int>{2, 3, 7, 9, 12}));
  Connexions(*d, 4, {1, 2, 3, 5, 6, 7, 8, 9});
  // World 4's eight slots are all full, so 10 is refused.
  d->AjouteConnexion({4, 10}, false);
  EXPECT_EQ(Connexions(*d, 4), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(d->Connect(4, 9));
  // A world is not connected to itself.
  EXPECT_FALSE(d->Connect(4, 4));
}

TEST(Relations, RemovingAConnectionRemovesBothDirections) {
  auto d = Etat();
  Connexions(*d, 5, {2, 8, 11});
  Connexions(*d, 8, {5});
  // The link goes from both worlds, and world 5's list closes the gap.
  d->SupprimeConnexion(5, 8);
  EXPECT_EQ(Connexions(*d, 5), (std::vector<int>{2, 11}));
  EXPECT_TRUE(Connexions(*d, 8).empty());
}

TEST(Relations, DeletingAWorldRenumbersTheOthers) {
  auto d = Etat(4, 5);
  Connexions(*d, 1, {3, 5});
  Connexions(*d, 3, {1, 4});
  Connexions(*d, 4, {3, 5});
  Connexions(*d, 5, {1, 4});
  d->M(4).Pop = 44;
  d->M(5).Pop = 55;
  d->ME(4).IndLibre = 7;
  d->SetNomMondes(4, "Quatre");
  d->jou(1).Md = 3;
  d->jou(2).Md = 4;
  d->F(1).Localisation = 3;
  d->F(2).Localisation = 5;
  d->T(1).Localisation = 4;       // on world 4
  d->T(2).Localisation = 4;       // carried by fleet 4
  d->T(2).Statut = 1;

  // Worlds 4 and 5 move down to 3 and 4 with their population, extended data, names and
  // connections, and every link to world 3 goes.
  d->SupprimeMonde(3);

  EXPECT_EQ(d->NbMonde(), 4);
  EXPECT_EQ(d->M(3).Pop, 44);
  EXPECT_EQ(d->M(4).Pop, 55);
  EXPECT_EQ(d->ME(3).IndLibre, 7);
  EXPECT_EQ(d->GetNomMondes(3), "Quatre");
  EXPECT_EQ(Connexions(*d, 1), (std::vector<int>{4}));
  EXPECT_EQ(Connexions(*d, 3), (std::vector<int>{4}));
  EXPECT_EQ(Connexions(*d, 4), (std::vector<int>{1, 3}));
  // Player 1's home was the deleted world and becomes 0. Player 2's moves from 4 to 3.
  EXPECT_EQ(d->jou(1).Md, 0);
  EXPECT_EQ(d->jou(2).Md, 3);
  // A fleet at world 3 loses its place, and one at world 5 moves to 4.
  EXPECT_EQ(d->F(1).Localisation, 0);
  EXPECT_EQ(d->F(2).Localisation, 4);
  EXPECT_EQ(d->T(1).Localisation, 3);
  // Treasure 2 is carried, so its location is fleet 4 and is not renumbered.
  EXPECT_EQ(d->T(2).Localisation, 4);
  // The old last world's slot is cleared.
  EXPECT_EQ(d->M(5).Pop, 0);
  EXPECT_TRUE(Connexions(*d, 5).empty());
}
