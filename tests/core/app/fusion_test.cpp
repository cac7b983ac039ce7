/*
 * Tests FusionORX, which merges what a partner knows into a copy of a player's open game. A helper
 * writes turn 5 of game FUS as player 1's file and, if asked, player 2's file as well. Each test
 * opens player 1's file, calls FusionORX and reopens the path it returns. The copy goes in a
 * Fusion folder beside the game, which must already exist, and neither the open game nor the
 * player's own file changes. Without a partner file the copy keeps only player 1's own knowledge,
 * and a missing folder or an archive raises EOrbErreur with a fixed message.
 */
#include "app/fusion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../model/aidestest.h"
#include "model/orberreur.h"
#include "model/ouvrepartie.h"

namespace {

using namespace orb;
using orbtest::DossierTemp;

// Game FUS at turn 5: player 1 knows his home world 1; player 2 knows his
// home world 2, world 3 of player 3 and the free world 4.
void EcritPartie(const DossierTemp& dossier, bool avecJoueur2) {
  TOrbData d;
  d.SetNomPartie("FUS");
  d.FTour = 5;
  d.Par.NbJou = 3;
  d.Par.NbMonde = 6;
  d.Par.NbFlotte = 3;
  d.FMap.LongX = d.FMap.LongY = 10;
  // Each player owns the world and the fleet with his own number, and world j has industry 10 j,
  // so the merged copy can be checked by values such as 30 for world 3.
  for (int j = 1; j <= 3; ++j) {
    d.jou(j).Pseudo = "J" + std::to_string(j);
    d.jou(j).Md = static_cast<uint16_t>(j);
    d.M(j).Proprio = static_cast<uint16_t>(j);
    d.M(j).Ind = static_cast<uint16_t>(10 * j);
    d.F(j).Proprio = static_cast<uint8_t>(j);
    d.F(j).Localisation = static_cast<uint16_t>(j);
    d.F(j).NbVC = static_cast<uint16_t>(j);
  }
  for (int m = 1; m <= 4; ++m) {
    d.M(m).X = static_cast<uint8_t>(m);
    d.M(m).Y = 1;
    // Link 1 of each world points to the next world round a ring of four: world 4 links to 4 % 4 +
    // 1 = 1.
    d.M(m).Connect[1] = static_cast<uint16_t>(m % 4 + 1);
  }
  d.SetConnu(1, 1, true);
  // Player 2 knows worlds 2 to 4 and has seen their coordinates, which is what the merge must
  // bring to player 1.
  for (int m : {2, 3, 4}) {
    d.SetConnu(m, 2, true);
    d.SetAVuCoord(m, 2, true);
  }
  // FUS0105 is player 1 at turn 5, and FUS0205 is player 2 at the same turn.
  d.SauveEnORX(1, dossier.Chemin, "FUS0105.ORX");
  if (avecJoueur2) d.SauveEnORX(2, dossier.Chemin, "FUS0205.ORX");
}

TEST(Fusion, PartnersKnowledgeGoesIntoACopyInFusion) {
  DossierTemp dossier;
  EcritPartie(dossier, true);
  std::filesystem::create_directory(dossier / "Fusion");
  const auto ouvert = OuvrePartie(dossier / "FUS0105.ORX");
  // Player 1 must not know world 2 before the merge, so the later checks show that the merge added
  // it.
  ASSERT_FALSE(ouvert->EstConnu(2, 1));

  const std::string chemin = FusionORX(*ouvert);
  EXPECT_EQ(chemin, dossier / "Fusion/FUS0105.ORX");
  EXPECT_FALSE(ouvert->EstConnu(2, 1));  // the open game is unchanged

  const auto r = OuvrePartie(chemin);
  EXPECT_EQ(r->NoJou(), 1);
  for (int m : {1, 2, 3, 4}) EXPECT_TRUE(r->EstConnu(m, 1)) << m;
  EXPECT_EQ(r->M(2).Proprio, 2);
  EXPECT_EQ(r->M(3).Ind, 30);
  EXPECT_EQ(r->M(4).X, 4);  // its coordinates came with it
  EXPECT_EQ(r->F(2).Localisation, 2);
  EXPECT_EQ(r->F(2).NbVC, 2);
  // Mds holds the partners' home worlds, here world 2 of player 2.
  EXPECT_NE(orbtest::Lit(chemin).find("Mds=2"), std::string::npos);
  // The player's own file is untouched.
  EXPECT_FALSE(OuvrePartie(dossier / "FUS0105.ORX")->EstConnu(2, 1));
}

TEST(Fusion, WithoutPartnerACopyWithAnEmptyHomeWorldList) {
  DossierTemp dossier;
  EcritPartie(dossier, false);
  std::filesystem::create_directory(dossier / "fusion");
  const auto ouvert = OuvrePartie(dossier / "FUS0105.ORX");
  const std::string chemin = FusionORX(*ouvert);
  const auto r = OuvrePartie(chemin);
  EXPECT_FALSE(r->EstConnu(2, 1));
  EXPECT_TRUE(r->EstConnu(1, 1));
  const std::string texte = orbtest::Lit(chemin);
  // The home world list is written empty, with the CRLF line end right after the equals sign.
  EXPECT_NE(texte.find("Mds=\r\n"), std::string::npos) << texte.substr(0, 300);
}

TEST(Fusion, RefusedWithoutFolderOrForAnArchive) {
  DossierTemp dossier;
  EcritPartie(dossier, true);
  const auto ouvert = OuvrePartie(dossier / "FUS0105.ORX");
  try {
    FusionORX(*ouvert);
    FAIL();
  } catch (const EOrbErreur& e) {
    EXPECT_EQ(std::string(e.what()), "Le répertoire " + dossier.Chemin + "/Fusion n'existe pas");
  }
  const auto archive = OuvrePartie(std::string(ORB_TEST_DATA) + "/lecture/PARTIE03.ORK");
  // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the exception
  // type.
  EXPECT_THROW(
      {
        try {
          FusionORX(*archive);
        } catch (const EOrbErreur& e) {
          EXPECT_STREQ(e.what(), "Vous devez ouvrir un fichier de type ORX pour cette opération");
          throw;
        }
      },
      EOrbErreur);
}

}  // namespace
