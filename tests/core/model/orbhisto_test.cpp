/*
 * Exercises the parts of TOrbData that reach beyond one turn. These are the file names derived
 * from the game name, player and turn; the loading of earlier turns from the same folder through
 * GetHisto; and the tables filled by RempliInfoSupORX. They also include stored orders, read from
 * an [ORDRES] section or from a side .orc file, score ranking, NouveauTour, treasure counts and
 * the lock key. Fixtures come from the histo folder under ORB_TEST_DATA, and tests that write use
 * a DossierTemp of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "aidestest.h"
#include "model/orbdata.h"
#include "model/orberreur.h"

using namespace orb;
using orbtest::Connexions;
using orbtest::DossierTemp;

namespace {

const std::string Histo = std::string(ORB_TEST_DATA) + "/histo/";

}  // namespace

// With game ABCDE, player 3 and turn 7, each name is the folder of FFileName plus a pattern.
// Listings keep only the first three letters plus R, then the player and the turn on two digits
// each.
TEST(Historique, FileNamesOfTheGameFolder) {
  TOrbData d;
  d.SetNomPartie("ABCDE");
  d.FFileName = "jeu/tours/ABCDE0307.orx";
  d.FNoJou = 3;
  d.FTour = 7;
  EXPECT_EQ(d.FilesDir(), "jeu/tours/");
  EXPECT_EQ(d.GetNomListing(), "jeu/tours/ABCR0307.txt");
  EXPECT_EQ(d.GetNomListingTr(12), "jeu/tours/ABCR0312.txt");
  // GetNomListingJouTr takes the player first: 11 and 2 give ABCR1102, while GetNomListingTr(12)
  // keeps player 3 and gives ABCR0312.
  EXPECT_EQ(d.GetNomListingJouTr(11, 2), "jeu/tours/ABCR1102.txt");
  // The orders file is named for the next turn, 7 + 1 = 8.
  EXPECT_EQ(d.GetNomFicOrdres(), "jeu/tours/ABCDEOrdresTour08.txt");
  EXPECT_EQ(d.GetNomFicORK(7), "jeu/tours/ABCDE07.ork");
  // A turn past two digits is written in full, not cut.
  EXPECT_EQ(d.GetNomFicORK(123), "jeu/tours/ABCDE123.ork");
  EXPECT_EQ(d.GetNomFicORXTr(6), "jeu/tours/ABCDE0306.orx");
  // The player's own file uses the given player number, 04, the current turn and an upper-case
  // extension.
  EXPECT_EQ(d.GetORXFileName(4), "jeu/tours/ABCDE0407.ORX");
  EXPECT_EQ(d.GetMapCoordFileName(), "jeu/tours/ABCDEMAP.TXT");
  EXPECT_EQ(d.GetNomFicORC(7), "jeu/tours/ABCDE07.orc");
  d.FFileName = "ABCDE0307.orx";
  // With no folder in FFileName, the folder is ./.
  EXPECT_EQ(d.FilesDir(), "./");
}

TEST(Historique, GameNameFromAFileStaysInItsFolder) {
  TOrbData d;
  d.SetNomPartie("../../etc/x\\y");
  d.FFileName = "/partie/Z0101.orx";
  d.FNoJou = 1;
  // Slashes and backslashes become underscores while dots stay, so ../../etc/x\y becomes a single
  // file name inside /partie.
  EXPECT_EQ(d.GetNomFicORK(2), "/partie/.._.._etc_x_y02.ork");
  EXPECT_EQ(std::filesystem::path(d.GetORXFileName(1)).parent_path(), "/partie");
  // Control characters, C1 ones included, never reach a file name.
  d.SetNomPartie("A\x1b[2J\x7f\xc2\x9b" "B\xc3\xa9");
  // Escape (0x1b) and 0x7f each become one underscore, and the two-byte C1 character 0xC2 0x9B
  // becomes one more; é, also two bytes, is kept.
  EXPECT_EQ(d.GetNomFicORK(2), "/partie/A_[2J__B\xc3\xa9" "02.ork");
}

TEST(Historique, PlayerCopyIsPreferredWhateverTheCase) {
  DossierTemp dir;
  orbtest::Ecrit(dir / "abc0307.ORX", "");
  TOrbData d;
  d.SetNomPartie("ABC");
  d.FFileName = dir / "ABC0308.orx";
  d.FNoJou = 3;
  // The file is found whatever its case; once ABC0307_1.orx exists, that player copy is preferred.
  EXPECT_EQ(d.GetNomFicORXTr(7), dir / "abc0307.ORX");
  orbtest::Ecrit(dir / "ABC0307_1.orx", "");
  EXPECT_EQ(d.GetNomFicORXTr(7), dir / "ABC0307_1.orx");
}

TEST(Historique, TurnsAreLoadedFromTheGameFolder) {
  TOrbData d(Histo + "his0202.ORX");  // the file is named HIS0202.orx
  ASSERT_EQ(d.Tour(), 2);
  // FileName reports the name as it is on disk, not as it was asked for.
  EXPECT_EQ(d.FileName(), Histo + "HIS0202.orx");
  // The current turn is the object itself; a later or negative turn gives null.
  EXPECT_EQ(d.GetHisto(2), &d);
  EXPECT_EQ(d.GetHisto(3), nullptr);
  EXPECT_EQ(d.GetHisto(-1), nullptr);
  // Turn 0 comes from the plain file and turn 1 from the player copy his0201_1.ORX, and each
  // earlier state answers EstConnu from its own data.
  ASSERT_NE(d.GetHisto(0), nullptr);
  EXPECT_EQ(d.GetHisto(0)->FileName(), Histo + "his0200.ORX");
  ASSERT_NE(d.GetHisto(1), nullptr);
  EXPECT_EQ(d.GetHisto(1)->FileName(), Histo + "his0201_1.ORX");
  EXPECT_TRUE(d.GetHisto(1)->EstConnu(4, 2));
  EXPECT_FALSE(d.GetHisto(1)->EstConnu(3, 2));
}

TEST(Historique, DerivedTablesOfAPlayerView) {
  TOrbData d(Histo + "HIS0202.orx");
  d.RempliInfoSupORX();
  // Worlds 1, 2, 3 and 4 read 2, 0, -1 and 1 in TourSurListing.
  EXPECT_EQ(d.TourSurListing[1], 2);
  EXPECT_EQ(d.TourSurListing[2], 0);
  EXPECT_EQ(d.TourSurListing[3], -1);
  EXPECT_EQ(d.TourSurListing[4], 1);
  // Links seen at an earlier turn come back from that turn.
  EXPECT_TRUE(d.GetAVuConnect(4, 2));
  EXPECT_EQ(Connexions(d, 4), (std::vector<int>{1, 3}));
  EXPECT_EQ(Connexions(d, 2), (std::vector<int>{1}));
  EXPECT_FALSE(d.GetAVuConnect(3, 2));
  // Own ships are trusted (level 0), those of player 3 are not (level 3).
  EXPECT_EQ(d.VaisseauxPerso[1], 3 + 2 + 4);
  EXPECT_EQ(d.VaisseauxAutres[1], 5);
  EXPECT_EQ(d.FlottesPerso[1], 1);
  EXPECT_EQ(d.FlottesAutres[1], 1);
  // The setter alone does not refresh the tables, so RempliInfoSupORX runs again. At level 3 the
  // other fleet's 5 ships join the own count, 9 + 5 = 14, and VaisseauxAutres drops to 0.
  d.SetConfianceVaisseaux(3);
  d.RempliInfoSupORX();
  EXPECT_EQ(d.VaisseauxPerso[1], 14);
  EXPECT_EQ(d.VaisseauxAutres[1], 0);
}

TEST(Historique, DerivedTablesOfTheRefereeView) {
  TOrbData d;
  d.FFileName = "/inexistant/X05.ork";
  d.FTour = 5;
  d.Par.NbMonde = 2;
  d.M(1).Proprio = 1;
  d.M(1).VI = 2;
  d.M(2).VP = 1;
  d.F(1) = TFlotte{.Localisation = 1, .NbVC = 3, .NbVT = 1, .Proprio = 1};
  d.F(2) = TFlotte{.Localisation = 1, .NbVC = 6, .Proprio = 2};
  d.F(900) = TFlotte{.Localisation = 2, .NbVT = 2};  // past NbFlotte, still counted
  d.RempliInfoSupORX();
  // In an archive every world is set to the current turn 5, up to index 1024, far past NbMonde 2.
  EXPECT_EQ(d.TourSurListing[1], 5);
  EXPECT_EQ(d.TourSurListing[1024], 5);
  // World 1 belongs to player 1: his fleet's 3 + 1 ships plus the world's VI of 2 give 6, and
  // player 2's fleet of 6 counts on the other side.
  EXPECT_EQ(d.VaisseauxPerso[1], 6);
  EXPECT_EQ(d.VaisseauxAutres[1], 6);
  EXPECT_EQ(d.FlottesPerso[1], 1);
  EXPECT_EQ(d.FlottesAutres[1], 1);
  // World 2 has no owner and neither has fleet 900, so the fleet's 2 ships join the world's VP of
  // 1, giving 3.
  EXPECT_EQ(d.VaisseauxPerso[2], 3);
  EXPECT_EQ(d.FlottesPerso[2], 1);
}

TEST(Historique, StoredOrdersOfTheDataFile) {
  TOrbData d(Histo + "HIS0202.orx");
  // The fixture stores three orders: one of type 5, one under type 21 with error 7, and one of
  // type 1.
  ASSERT_EQ(d.NbOrdres, 3);
  ASSERT_EQ(d.Ordres().Count(5), 1);
  const TOrdre o = d.Ordres().GetOrdre(5, 0);
  EXPECT_EQ(o.Auteur, 2);
  EXPECT_EQ(o.Erreur, 0);
  EXPECT_EQ(o.STypeO, 1);
  EXPECT_EQ(o.O, (std::array<uint16_t, 9>{0, 12, 3, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(o.DataCh, "ABC");
  EXPECT_EQ(o.OrdreCh, "0");
  ASSERT_EQ(d.Ordres().Count(21), 1);
  EXPECT_EQ(d.Ordres().GetOrdre(TypeOrdreInvalide, 0).Erreur, 7);
  EXPECT_EQ(d.Ordres().GetOrdre(TypeOrdreInvalide, 0).OrdreCh, "F_9 ZZ");
  EXPECT_EQ(d.Ordres().Count(1), 1);
  EXPECT_THROW(d.ReadOrdre(), EOrbErreur);
}

TEST(Historique, StoredOrdersReadAsCommaLists) {
  // Quotes go, empty items read 0, items past the fourteenth are ignored.
  TOrbData d;
  // Tracing the first order: item 1 gives author 3 once its quotes are gone, item 3 the type 5 and
  // item 4 the subtype. Items from 5 onward fill O from O[1], giving 12 and 3. The quoted A,B
  // splits into items 13 and 14, DataCh and OrdreCh, and item 15, F_12 C 3, is dropped.
  d.LectureTexteORX("/inexistant/ST05.ork",
                    "[GENERAL]\nNomPartie=ST\nTour=5\n[ORDRES]\n"
                    "1=\"3\",,5,1,12,3,,,,,,,\"A,B\",F_12 C 3\n2=1,,-1\n3=2,0,5,1,7\n");
  ASSERT_EQ(d.Ordres().Count(5), 2);
  const TOrdre o = d.Ordres().GetOrdre(5, 0);
  EXPECT_EQ(o.Auteur, 3);
  EXPECT_EQ(o.STypeO, 1);
  EXPECT_EQ(o.O, (std::array<uint16_t, 9>{0, 12, 3, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(o.DataCh, "A");
  EXPECT_EQ(o.OrdreCh, "B");
  // Order 3, which reads 2,0,5,1,7, is the second order of type 5; its missing items read 0, so
  // both of its strings are 0.
  const TOrdre court = d.Ordres().GetOrdre(5, 1);
  EXPECT_EQ(court.Auteur, 2);
  EXPECT_EQ(court.DataCh, "0");
  EXPECT_EQ(court.OrdreCh, "0");

  TOrbData faux;
  try {
    // The x in order 2 stops the whole read with an EOrbErreur that names the order and the item.
    faux.LectureTexteORX("/inexistant/ST05.ork", "[GENERAL]\nNomPartie=ST\nTour=5\n[ORDRES]\n1=1,,5\n2=1,x\n");
    ADD_FAILURE() << "ordre stocké invalide accepté";
  } catch (const EOrbErreur& e) {
    EXPECT_STREQ(e.what(), "Ordre stocké n°2 : « x » n'est pas un nombre entier valide");
  }
}

TEST(Historique, SideFileOfOrdersWinsOverTheSection) {
  DossierTemp dir;
  std::filesystem::copy_file(Histo + "HIS0202.orx", dir / "HIS0202.orx");
  // The side file, named from the game and the turn and found whatever its case, replaces the
  // section. Its two orders are counted, the section's type-5 order is gone, and item 5 of the
  // first line gives O[1] = 4.
  orbtest::Ecrit(dir / "his02.ORC", "3,,12,,4,,,,,,,,,F_4 C MP\r\n1,,1,2,3\r\n");
  TOrbData d(dir / "HIS0202.orx");
  EXPECT_EQ(d.NbOrdres, 2);
  EXPECT_EQ(d.Ordres().Count(5), 0);
  ASSERT_EQ(d.Ordres().Count(12), 1);
  EXPECT_EQ(d.Ordres().GetOrdre(12, 0).Auteur, 3);
  EXPECT_EQ(d.Ordres().GetOrdre(12, 0).O[1], 4);
  EXPECT_EQ(d.Ordres().Count(1), 1);

  orbtest::Ecrit(dir / "his02.ORC", "1,,x\r\n");
  // A bad number in the side file surfaces from the constructor as EConversion.
  EXPECT_THROW(TOrbData e(dir / "HIS0202.orx"), EConversion);

  // At turn 0 nothing is stored.
  d.FTour = 0;
  EXPECT_EQ(d.OpenROrdres(), 0);
}

TEST(Historique, ScoreRankingOfAnArchive) {
  TOrbData d;
  d.Par.NbJou = 4;
  const int scores[] = {10, 30, 30, 5};
  for (int j = 1; j <= 4; ++j) d.jou(j).Score = scores[j - 1];
  d.TriScores();  // not an archive: nothing
  EXPECT_EQ(d.ScoresTries[1], 0);
  d.FTypeFicDonnees = tfd_ORK;
  d.TriScores();
  // With scores 10, 30, 30 and 5, ScoresTries lists players from best to worst, and the tie at 30
  // puts player 2 before player 3. ClassementJouScore gives each player his rank: 3, 1, 2, 4.
  EXPECT_EQ(std::vector<int>(d.ScoresTries.begin() + 1, d.ScoresTries.begin() + 5), (std::vector<int>{2, 3, 1, 4}));
  EXPECT_EQ(std::vector<int>(d.ClassementJouScore.begin() + 1, d.ClassementJouScore.begin() + 5),
            (std::vector<int>{3, 1, 2, 4}));
}

TEST(Historique, TheRankingShownLeavesTheStateAlone) {
  TOrbData d;
  d.Par.NbJou = 3;
  const int scores[] = {5, 20, 10};
  for (int j = 1; j <= 3; ++j) d.jou(j).Score = scores[j - 1];
  // A player file shows the ranking it received.
  d.FTypeFicDonnees = tfd_ORX;
  d.ClassementJouScore[1] = 7;
  EXPECT_EQ(d.ClassementScores().ClassementJouScore[1], 7);
  // An archive's is worked out from the scores, the stored arrays untouched.
  d.FTypeFicDonnees = tfd_ORK;
  // Scores 5, 20 and 10 rank the players 2, 3, 1. The result is a separate value, so the state's
  // arrays still hold 0 and 7.
  const TClassementScores c = d.ClassementScores();
  EXPECT_EQ(std::vector<int>(c.ScoresTries.begin() + 1, c.ScoresTries.begin() + 4), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(std::vector<int>(c.ClassementJouScore.begin() + 1, c.ClassementJouScore.begin() + 4),
            (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(d.ScoresTries[1], 0);
  EXPECT_EQ(d.ClassementJouScore[1], 7);
  // Once TriScores stores the ranking, the stored and computed rankings agree and the stored 7 is
  // replaced.
  d.TriScores();
  EXPECT_TRUE(d.ClassementScores() == c);
  EXPECT_EQ(d.ClassementJouScore[1], 3);
}

TEST(Historique, NextTurn) {
  TOrbData d;
  d.FTour = 4;
  d.FLock = true;
  d.Par.NbMonde = 3;
  d.Par.NbFlotte = 2;
  d.M(1) = TMonde{.ProprConv = 3, .Proprio = 1, .Pop = 12, .Conv = 2, .Robot = 4};
  d.M(2) = TMonde{.Proprio = 2, .Pop = 9};
  d.ME(1).IndLibre = 6;
  d.ME(1).PopMoins = 8;
  d.SetConnu(3, 1, true);
  d.MetEnContact(1, 2);
  d.F(2) = TFlotte{.Localisation = 3, .Proprio = 2};
  d.FE(2).OrdrExcl = 7;
  d.SetScoresDecroissants({"5"});

  // The turn moves to 5 and the lock is cleared. Each world's PopLibre becomes Pop less the old
  // PopMoins, 12 - 8 = 4 and 9 - 0 = 9, before PopMoins is reset; IndLibre is kept.
  d.NouveauTour();

  EXPECT_EQ(d.Tour(), 5);
  EXPECT_FALSE(d.FLock);
  EXPECT_EQ(d.ME(1).PopLibre, 4);
  EXPECT_EQ(d.ME(2).PopLibre, 9);
  EXPECT_EQ(d.ME(1).IndLibre, 6);
  EXPECT_EQ(d.ME(1).PopMoins, 0);
  // Owners are copied into AncienProprio for worlds and fleets. The fleet's exclusive order, the
  // contact between players 1 and 2 and the scores list are cleared.
  EXPECT_EQ(d.ME(1).AncienProprio, 1);
  EXPECT_EQ(d.Evt.Connu[1], BitJou(1) | BitJou(3));
  EXPECT_EQ(d.Evt.Connu[3], BitJou(2));
  EXPECT_EQ(d.FE(2).OrdrExcl, 0);
  EXPECT_EQ(d.FE(2).AncienProprio, 2);
  EXPECT_FALSE(d.EstEnContact(1, 2));
  EXPECT_TRUE(d.ScoresDecroissants().empty());
}

TEST(Historique, TreasuresAreCountedAtTheirWorld) {
  TOrbData d;
  d.T(1) = TTresor{.Localisation = 3};
  d.T(2) = TTresor{.Localisation = 5, .Statut = 1};
  d.F(5).Localisation = 3;
  d.T(3) = TTresor{.Localisation = 9, .Statut = 1};  // fleet 9 has no world
  d.Tresors[7] = 4;
  // Tresors is rebuilt from zero, so the stale 4 at world 7 goes. World 3 counts treasure 1, lying
  // there, and treasure 2, carried by fleet 5, which is at world 3.
  d.UpdateTresors();
  EXPECT_EQ(d.Tresors[3], 2);
  EXPECT_EQ(d.Tresors[7], 0);
}

TEST(Historique, LockRewritesOnlyItsKey) {
  DossierTemp dir;
  const std::string texte = "[GENERAL]\r\nNomPartie=L\r\nTour=3\r\nlock=0\r\n\r\n[M_1]\r\nNom=Z\xe9ro\r\n";
  orbtest::Ecrit(dir / "L03.ORK", texte);
  // Opened by a lower-case name, the state finds L03.ORK.
  TOrbData d(dir / "l03.ork");
  ASSERT_EQ(d.Tour(), 3);
  // A lock for turn 2 on a turn-3 state changes neither the state nor the file.
  d.SetLock(true, 2);
  EXPECT_FALSE(d.GetLock(3));
  EXPECT_EQ(orbtest::Lit(dir / "L03.ORK"), texte);
  d.SetLock(true, 3);
  EXPECT_TRUE(d.GetLock(3));
  EXPECT_FALSE(d.GetLock(2));
  // Only the lock line changes, and its key is rewritten as Lock. The accented byte and the CRLF
  // line ends stay, and no second file is left beside it.
  EXPECT_EQ(orbtest::Lit(dir / "L03.ORK"),
            "[GENERAL]\r\nNomPartie=L\r\nTour=3\r\nLock=1\r\n\r\n[M_1]\r\nNom=Z\xe9ro\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Chemin), {}), 1);
  // Reading the file again gives the lock back.
  EXPECT_TRUE(TOrbData(dir / "L03.ORK").FLock);
}

TEST(Historique, LockKeyIsAddedWhenMissing) {
  DossierTemp dir;
  orbtest::Ecrit(dir / "L03.ORK", "[GENERAL]\nNomPartie=L\nTour=3\n\n[M_1]\nM=1\n");
  TOrbData d(dir / "L03.ORK");
  d.SetLock(true, 3);
  // The missing key goes at the end of GENERAL, before its blank line, and keeps the file's LF
  // line ends.
  EXPECT_EQ(orbtest::Lit(dir / "L03.ORK"), "[GENERAL]\nNomPartie=L\nTour=3\nLock=1\n\n[M_1]\nM=1\n");
}
