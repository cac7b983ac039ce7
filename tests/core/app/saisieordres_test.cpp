/*
 * Tests the order-entry helpers on a small hand-built galaxy. They cover completing a move request
 * into a route, inserting a player number with a comment, locating the (@M_n@) world markers in
 * the order text, naming, reading and saving the orders file, and mapping keys typed on a French
 * keyboard. CompleteDeplacement either rewrites the line, leaves it as it is with a reason, or
 * reports a fleet the player does not own. The file test works in a temporary folder and simulates
 * a full disk to check that a failed save keeps the old file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../model/aidestest.h"
#include "app/saisieordres.h"
#include "model/orbdata.h"
#include "model/orberreur.h"

using namespace orb;

namespace {

// Player 1 ("Alpha", home world 7) of a galaxy of 50 worlds: 10-20-45 and
// 10-30-31-45 lead from world 10 to world 45, 10-7 to his home world.
// His fleet 12 stands on world 10; fleet 13 lies nowhere.
std::unique_ptr<TOrbData> Galaxie() {
  auto d = std::make_unique<TOrbData>();
  d->Par.NbJou = 3;
  d->Par.NbMonde = 50;
  d->Par.NbFlotte = 20;
  d->SetNoJou(1);
  d->SetTour(6);
  d->SetNomPartie("Galaxie");
  d->jou(1).Pseudo = "Alpha";
  d->jou(2).Pseudo = "Béta";
  d->jou(3).Pseudo = "Gamma";
  d->jou(1).Md = 7;
  for (int j = 1; j <= 3; ++j) d->jou(j).Equipe.Add(std::to_string(j));
  for (auto [a, b] : {std::pair{10, 20}, {20, 45}, {10, 30}, {30, 31}, {31, 45}, {10, 7}})
    d->AjouteConnexion({a, b}, true);
  // Player 1 knows every world and has seen every link, so routes are searched over the whole map.
  for (int m = 1; m <= 50; ++m) {
    d->SetConnu(m, 1, true);
    d->SetAVuConnect(m, 1, true);
  }
  // Fleet 13 has no Localisation, which CompleteDeplacement treats as a fleet the player does not
  // own.
  d->F(12) = {.Localisation = 10, .NbVC = 2, .Proprio = 1};
  d->F(13) = {.NbVC = 1, .Proprio = 1};
  return d;
}

// Reads the raw bytes, so CRLF line ends and Windows-1252 bytes can be compared exactly.
std::string Lis(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace

TEST(CompleteDeplacement, RequestsBecomeTheSafestRoute) {
  auto d = Galaxie();
  struct Cas {
    const char* Ligne;
    int Portee;
    const char* Attendu;
  } cas[] = {
      {"F 12 -> 45", 3, "F 12 MM 20 45              ; F 12 -> 45 [dist = 2]"},
      {"F_12 -> 45", 9, "F 12 MM 20 45              ; F 12 -> 45 [dist = 2]"},
      {"  f 12 -> md ", 2, "F 12 M 7                   ; F 12 -> Md [dist = 1]"},
      {"F 12 -> 20", 1, "F 12 M 20                  ; F 12 -> 20 [dist = 1]"},
  };
  // Two routes lead to 45: 10-20-45 in two jumps and 10-30-31-45 in three. With a reach of 3 or 9
  // the shorter one is still chosen, and the request stays as a comment padded to a fixed column,
  // with the jump count.
  for (const Cas& c : cas) {
    const TCompletion r = CompleteDeplacement(*d, c.Ligne, c.Portee);
    EXPECT_EQ(r.Resultat, TCompletion::Complete) << c.Ligne;
    EXPECT_EQ(r.Ligne, c.Attendu);
  }
  // With a reach of 2, the two-jump route holds three worlds, the start included.
  EXPECT_EQ(CompleteDeplacement(*d, "F 12 -> 45", 2).Chemin.Count(), 3);
}

TEST(CompleteDeplacement, LinesLeftAsTheyAre) {
  auto d = Galaxie();
  // No route within the reach, no move request, a world outside the galaxy.
  for (const char* l : {"F 12 -> 45", "F 12 -> 31", "F 12 -> 45 ; vite", "F 12 -> 45 3", "F 0 -> 45",
                        "F 40000 -> 45", "F 12 45", "M 12 -> 45", "F 12 -> 51", "F 12 -> M7", ""}) {
    // With a reach of 1, worlds 45 and 31 are two jumps away. The other lines are not requests:
    // trailing text, fleet 0 or 40000, no arrow, another order letter, world 51 or a prefixed M7.
    const TCompletion r = CompleteDeplacement(*d, l, 1);
    EXPECT_EQ(r.Resultat, TCompletion::Aucune) << l;
    EXPECT_EQ(r.Ligne, l);
  }
  // With no home world, the Md target has nothing to resolve to.
  d->jou(1).Md = 0;
  EXPECT_EQ(CompleteDeplacement(*d, "F 12 -> MD", 9).Resultat, TCompletion::Aucune);
}

// A request left as it is says why; a line that is no request says nothing.
TEST(CompleteDeplacement, WhyARequestStaysAsItIs) {
  auto d = Galaxie();
  struct { const char* Ligne; int Portee; const char* Message; } cas[] = {
      {"F 12 -> 45", 1, "Aucune route connue de M_10 à M_45 en 1 saut au plus (portée DEP 1)"},
      {"F 12 -> 51", 9, "Le monde 51 n'existe pas"},
      {"M 12 -> 45", 9, ""},
  };
  for (auto c : cas) EXPECT_EQ(CompleteDeplacement(*d, c.Ligne, c.Portee).Message, c.Message) << c.Ligne;
}

TEST(CompleteDeplacement, AFleetOnNoWorldIsNotTheirs) {
  auto d = Galaxie();
  struct { const char* Ligne; const char* Message; } cas[] = {
      {"F 13 -> 45", "Vous ne possédez pas la flotte 13"}, {"F 1000 -> md", "Vous ne possédez pas la flotte 1000"}};
  // Fleet 13 exists but lies on no world, and fleet 1000 is beyond the 20 fleets. Both give
  // FlotteInconnue, and the line is kept.
  for (auto c : cas) {
    const TCompletion r = CompleteDeplacement(*d, c.Ligne, 9);
    EXPECT_EQ(r.Resultat, TCompletion::FlotteInconnue);
    EXPECT_EQ(r.Ligne, c.Ligne);
    EXPECT_EQ(r.Message, c.Message);
  }
}

TEST(InsereJoueur, NumberAndCommentAfterTheCaret) {
  auto d = Galaxie();
  struct Cas {
    const char* Ligne;
    int Colonne;
    int Joueur;
    const char* Attendu;
  } cas[] = {
      {"", 0, 3, "3"},
      {"A :", 3, 3, "A : 3                      ; A : \"Gamma\""},
      {"A :", 0, 2, "A : 2                      ; A : \"Béta\""},
      {"CP:", 3, 3, "CP: 3                      ; CP: \"Gamma\""},
      {"A : 9 ; vieux", 4, 3, "A : 3                      ; A : \"Gamma\""},
      // Numbers out of range or unknown orders: the number alone.
      {"M_ 99", 5, 3, "M_ 993"},
      {"X :", 3, 3, "X : 3"},
      {"@C", 2, 3, "@C3"},
  };
  // For a known order such as A or CP, the line is rebuilt as the order, the number and a padded
  // comment with the quoted pseudonym, whatever the column. Any old number and comment are
  // dropped. Otherwise the number is inserted at the column, so M_ 99 becomes 993.
  for (const Cas& c : cas) EXPECT_EQ(InsereJoueur(*d, c.Ligne, c.Colonne, c.Joueur), c.Attendu) << c.Ligne;
  // @c expands to three lines, one each for C, CP and DP.
  EXPECT_EQ(InsereJoueur(*d, "@c ", 3, 2),
            "C : 2                      ; C : \"Béta\"\n"
            "CP : 2                     ; CP : \"Béta\"\n"
            "DP : 2                     ; DP : \"Béta\"");
}

TEST(MarqueursMondes, CurrentWorldAndFoundLine) {
  const std::vector<std::string> l = {"# entête", "; Monde 3 (@M_3@)", "M_3 C 4", "", "; Monde 12 (@M_12@)",
                                      "F_1 -> 4", "; Autres ordres (@M_0@)", "Z", "; (@M_x@)"};
  const auto texte = [&](int i) { return l[static_cast<size_t>(i)]; };
  // The current world is the one named by the nearest marker at or above the line. The first line
  // has none above it, and both @M_0@ and the malformed @M_x@ give 0.
  struct { int Ligne, Monde; } courant[] = {{0, 0}, {1, 3}, {3, 3}, {4, 12}, {5, 12}, {6, 0}, {7, 0}, {8, 0}};
  for (auto c : courant) EXPECT_EQ(ChercheMondeCourant(c.Ligne, texte), c.Monde) << c.Ligne;
  const int n = static_cast<int>(l.size());
  // TrouveMonde returns the index of the marker line for that world, or -1 if there is none.
  EXPECT_EQ(TrouveMonde(12, n, texte), 4);
  EXPECT_EQ(TrouveMonde(3, n, texte), 1);
  EXPECT_EQ(TrouveMonde(1, n, texte), -1);
  // Only the first marker counts, and a bare M_17 is no marker.
  EXPECT_EQ(MondeMarqueur("; (@M_17@) et (@M_3@)"), 17);
  EXPECT_EQ(MondeMarqueur("M_17"), -1);
}

TEST(MarqueursMondes, AClickInsideAMarker) {
  const std::string l = "; Monde 12 (@M_12@) voir (@M_4@)";
  // Only the columns from the opening @ to the closing @ count. For (@M_12@) those are 12 to 17,
  // while the parentheses at 11 and 18 and column 32, past the end, give 0.
  struct { int Colonne, Monde; } cas[] = {{0, 0},  {11, 0}, {12, 12}, {15, 12}, {17, 12}, {18, 0},
                                          {25, 0}, {26, 4}, {30, 4},  {31, 0},  {32, 0}};
  for (auto c : cas) EXPECT_EQ(MondeSousClic(l, c.Colonne), c.Monde) << c.Colonne;
  // Columns count characters, not bytes.
  EXPECT_EQ(MondeSousClic("; é (@M_5@)", 6), 5);
}

TEST(FichierOrdres, NameLoadAndSave) {
  auto d = Galaxie();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "orb_fichierordres";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  d->RenameFile((dir / "GAL0106.ORX").string());
  const std::string nom = NomFichierOrdresTour(*d);
  // The name joins the first three letters of the game name, O, player 01 and turn 07, the turn
  // after the game's turn 6.
  EXPECT_EQ(nom, (dir / "GalO0107.TXT").string());

  // Characters 30 and 31 of an edited file come back as blanks; Windows-1252 read.
  std::ofstream(nom, std::ios::binary) << "; Monde 3\x1e(@M_3@)\x1f\r\nM_3 = \"\xC9t\xE9\"\r\n";
  EXPECT_EQ(LitFichierOrdres(nom), (std::vector<std::string>{"; Monde 3 (@M_3@) ", "M_3 = \"Été\""}));

  // Saving writes Windows-1252 bytes with CRLF after every line, the empty last line included, and
  // keeps characters 30 and 31 as they are.
  SauveFichierOrdres(nom, {"; Monde 3\x1e(@M_3@)\x1f", "M_3 = \"Été\"", ""});
  EXPECT_EQ(Lis(nom), "; Monde 3\x1e(@M_3@)\x1f\r\nM_3 = \"\xC9t\xE9\"\r\n\r\n");

  // A file that cannot be written whole (a full disk) leaves the old one whole
  // and no temporary file beside it.
  {
    orbtest::DisquePlein plein(64);
    // The 200-character line is larger than the 64 given to DisquePlein, so the save fails.
    EXPECT_THROW(SauveFichierOrdres(nom, {std::string(200, 'x')}), EOrbErreur);
  }
  EXPECT_EQ(Lis(nom), "; Monde 3\x1e(@M_3@)\x1f\r\nM_3 = \"\xC9t\xE9\"\r\n\r\n");
  // Only the orders file is left in the folder, so no temporary file remains.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  // Reading a missing file throws rather than returning no lines.
  EXPECT_THROW(LitFichierOrdres((dir / "absent.TXT").string()), EOrbErreur);
  std::filesystem::remove_all(dir);
}

TEST(ConvertitAzerty, TheFourKeysOfAFrenchKeyboard) {
  // Period, slash, less-than and the micro sign become semicolon, colon, greater-than and
  // asterisk, and every other key passes through unchanged.
  struct { char32_t Tape, Voulu; } cas[] = {{U'.', U';'}, {U'/', U':'}, {U'<', U'>'}, {U'\u00b5', U'*'},
                                             {U'a', U'a'}, {U'>', U'>'},  {U';', U';'}};
  for (auto c : cas) EXPECT_EQ(ConvertitAzerty(c.Tape), c.Voulu);
}
