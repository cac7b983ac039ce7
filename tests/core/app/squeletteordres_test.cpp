/*
 * Builds an order skeleton from a report and checks it against expected lines. A small game is
 * built in code, its report comes from GenereCompteRendu, and SqueletteOrdres turns that report
 * and the game data into the skeleton. The skeleton made with default preferences is compared with
 * a fixed list. Each preference is then turned from its default to show that only its own lines
 * come or go. The world-line parser, the balance of forces of one world and the framed header are
 * checked on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/entetesordres.h"
#include "app/squeletteordres.h"
#include "model/orbdata.h"
#include "report/compterendu.h"

using namespace orb;

namespace {

// Player 1 ("Alpha") at turn 4 of a galaxy of four worlds in a line 1-2-3-4.
// World 1 is his, with free industry and raw material to load; on it his
// fleet 1 carries cargo, his fleet 2 has no ship left, and fleet 3 of "Béta"
// stands there too; world 3 is Béta's with a fleet that came from world 2.
std::unique_ptr<TOrbData> Partie() {
  // Sizes the game to two players, four worlds and four fleets, the indices used below.
  auto d = std::make_unique<TOrbData>();
  d->Par.NbJou = 2;
  d->Par.NbMonde = 4;
  d->Par.NbFlotte = 4;
  // The game is at turn 4, so the header announces orders for turn 5.
  d->SetNoJou(1);
  d->SetTour(4);
  d->SetNomPartie("TEST");
  d->jou(1).Pseudo = "Alpha";
  d->jou(2).Pseudo = "Béta";
  d->jou(1).Md = 1;
  d->jou(1).CAR = 2;
  for (int j = 1; j <= 2; ++j) d->jou(j).Equipe.Add(std::to_string(j));
  d->ConnuDeNom(1, 2, true);
  // The links 1-2, 2-3 and 3-4 give the neighbour lists "(2)", "(1,3)", "(2,4)" and "(3)" of the
  // expected world lines.
  for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}}) d->AjouteConnexion({a, b}, true);
  // Every world and its links are known to player 1, so each of the four worlds gets a section.
  for (int m = 1; m <= 4; ++m) {
    d->SetConnu(m, 1, true);
    d->SetAVuConnect(m, 1, true);
  }
  TMonde& m1 = d->M(1);
  m1.Proprio = 1;
  // Ind 5 with IndLibre 4 shows as "[I=4/5]" and gives the construction line "M_1 C 4". VI 2 shows
  // as "=2", Pop and MaxPop as "P=20(40)", and MP and PlusMP as "MP=9(+6)".
  m1.Ind = 5;
  m1.MP = 9;
  m1.PlusMP = 6;
  m1.Pop = 20;
  m1.MaxPop = 40;
  m1.VI = 2;
  d->ME(1).IndLibre = 4;
  d->M(3).Proprio = 2;
  d->M(3).Pop = 7;
  d->M(3).MaxPop = 10;

  TFlotte& f1 = d->F(1);
  // The cargo of 2 MP, 1 N and 1 R shows as "[2,1N,1R]" and yields one unload line per kind. The
  // world's raw material yields the load line "?F_1 C MP".
  f1 = {.Localisation = 1, .NbVC = 3, .NbVT = 1, .MP = 2, .N = 1, .C = 0, .R = 1, .Proprio = 1};
  // A fleet with no ship is the one named as the receiver in the transfer line "F_ T x VC F_2".
  d->F(2) = {.Localisation = 1, .Proprio = 1};
  // The other player's ships show only as a total with question marks: 4 VC plus 2 VT give
  // "[?]=6?".
  d->F(3) = {.Localisation = 1, .NbVC = 4, .NbVT = 2, .Proprio = 2};
  d->F(4) = {.Localisation = 3, .NbVC = 1, .Proprio = 2};
  // The route through world 2 gives "du M_2" on the fleet line and, with OrdresTraces, the "{F_4
  // ... vers M_3}" line.
  d->FE(4).Chemin = {0, 2, 3};
  return d;
}

std::vector<std::string> Rapport(TOrbData& d) {
  std::vector<std::string> cr;
  // The report is made from the view of the player set by SetNoJou.
  GenereCompteRendu(d, nullptr, d.NoJou(), cr);
  return cr;
}

// Lines of a that b lacks, empty lines aside, as many times as they are missing.
std::vector<std::string> Manquantes(std::vector<std::string> a, std::vector<std::string> b) {
  std::vector<std::string> r;
  for (const std::string& l : a) {
    // Blank lines are skipped, so the padding between sections never counts as an added or removed
    // line.
    if (l.empty()) continue;
    const auto it = std::find(b.begin(), b.end(), l);
    if (it == b.end())
      r.push_back(l);
    else
      b.erase(it);
  }
  return r;
}

// The expected output for TPreferences{}. It has a header box 45 characters wide, and each world
// section opens with a "; Monde n" comment carrying the (@M_n@) marker between \x1e and \x1f
// bytes. The sections are separated by blank lines, and the list ends with the "Autres ordres
// (@M_0@)" block.
const std::vector<std::string> SqueletteParDefaut = {
    "#############################################",
    "# Ordres du joueur \"Alpha\":1 pour le tour 5 #",
    "# Ordres saisis avec Orbutil version 4.02   #",
    "#############################################",
    "",
    "",
    "",
    "",
    "; Monde 1\x1e(@M_1@)\x1f",
    "; Md_1   (2) \"Alpha\" [I=4/5]=2 P=20(40) MP=9(+6) PE=0",
    ";        F_1    \"Alpha\" [2,1N,1R]=3+1T ",
    ";        F_2    \"Alpha\" ",
    ";        F_3    \"Béta\" [?]=6? ",
    "",
    "M_1 C 4 ",
    "?F_1 D MP",
    "?F_1 D N",
    "?F_1 D R",
    "?F_1 C MP",
    "F_1 -> ",
    "F_ T x VC F_2",
    "F_2 -> ",
    "# Alpha                          : 1T+5 (2 flottes)",
    "# Béta                           : 2T+4 (1 flotte)",
    "",
    "",
    "",
    "; Monde 2\x1e(@M_2@)\x1f",
    "; M_2    (1,3) P=0(0)",
    "",
    "",
    "",
    "; Monde 3\x1e(@M_3@)\x1f",
    "; M_3    (2,4) \"Béta\" P=7(10) ",
    ";        F_4    \"Béta\" [?]=1? du M_2",
    "",
    "# Béta                           : 1 VC (1 flotte)",
    "",
    "",
    "",
    "; Monde 4\x1e(@M_4@)\x1f",
    "; M_4    (3) P=0(0)",
    "",
    "",
    "",
    "; Autres ordres (@M_0@)",
    "",
};

}  // namespace

TEST(SqueletteOrdres, EveryBlockOfTheReportWithTheDefaultPreferences) {
  auto d = Partie();
  EXPECT_EQ(SqueletteOrdres(*d, Rapport(*d), TPreferences{}), SqueletteParDefaut);
}

// Each preference turned from its default: exactly its lines come or go.
TEST(SqueletteOrdres, EachPreferenceAddsOrRemovesOnlyItsLines) {
  // The report is made once and reused by every case, so only the preferences differ between runs.
  auto d = Partie();
  const std::vector<std::string> cr = Rapport(*d);
  struct Cas {
    // A pointer to a bool member lets one loop flip any option.
    bool TPreferences::*Option;
    std::vector<std::string> Lignes;
  } cas[] = {
      {&TPreferences::OrdresFlottes,
       {";        F_1    \"Alpha\" [2,1N,1R]=3+1T ", ";        F_2    \"Alpha\" ", ";        F_3    \"Béta\" [?]=6? ",
        ";        F_4    \"Béta\" [?]=1? du M_2"}},
      {&TPreferences::OrdresTraces, {";       {F_4    \"\" vers M_3}"}},
      {&TPreferences::OrdresRapForce,
       {"# Alpha                          : 1T+5 (2 flottes)", "# Béta                           : 2T+4 (1 flotte)",
        "# Béta                           : 1 VC (1 flotte)"}},
      {&TPreferences::OrdresDeplFlottes, {"F_1 -> ", "F_2 -> "}},
      {&TPreferences::OrdresConstr, {"M_1 C 4 "}},
      {&TPreferences::OrdresDechCar, {"?F_1 D MP", "?F_1 D N", "?F_1 D R"}},
      {&TPreferences::OrdresChargeMP, {"?F_1 C MP"}},
      {&TPreferences::OrdresTransFV, {"F_ T x VC F_2"}},
  };
  for (const Cas& c : cas) {
    TPreferences p;
    // Flipping rather than setting covers both directions. OrdresTraces is off by default, so its
    // line appears, while the other options are on, so their lines vanish.
    p.*(c.Option) = !(p.*(c.Option));
    const std::vector<std::string> s = SqueletteOrdres(*d, cr, p);
    // When the option ends up on, the option's lines are those the new skeleton has and the
    // default lacks; when it ends up off, it is the reverse. The second check makes sure nothing
    // moved the other way.
    const bool ajoute = p.*(c.Option);
    EXPECT_EQ(Manquantes(ajoute ? s : SqueletteParDefaut, ajoute ? SqueletteParDefaut : s), c.Lignes)
        << c.Lignes.front();
    EXPECT_TRUE(Manquantes(ajoute ? SqueletteParDefaut : s, ajoute ? s : SqueletteParDefaut).empty())
        << c.Lignes.front();
  }
}

TEST(SqueletteOrdres, WithoutTheWorldPreferenceOnlyMarkersAndOrders) {
  auto d = Partie();
  TPreferences p;
  p.OrdresMondes = false;
  const std::vector<std::string> s = SqueletteOrdres(*d, Rapport(*d), p);
  // Keeps the four header lines, the four blank lines and the marker line of world 1. After them
  // only orders, balances, blank lines and section markers remain.
  std::vector<std::string> attendu(SqueletteParDefaut.begin(), SqueletteParDefaut.begin() + 9);
  for (const char* l : {"", "M_1 C 4 ", "?F_1 D MP", "?F_1 D N", "?F_1 D R", "?F_1 C MP", "F_1 -> ", "F_ T x VC F_2",
                        "F_2 -> ", "# Alpha                          : 1T+5 (2 flottes)",
                        "# Béta                           : 2T+4 (1 flotte)", "", "", "", "; Monde 2\x1e(@M_2@)\x1f",
                        "", "", "", "; Monde 3\x1e(@M_3@)\x1f", "", "# Béta                           : 1 VC (1 flotte)",
                        "", "", "", "; Monde 4\x1e(@M_4@)\x1f", "", "", "", "; Autres ordres (@M_0@)", ""})
    attendu.push_back(l);
  EXPECT_EQ(s, attendu);
}

TEST(SqueletteOrdres, AReportWithoutWorldsGivesTheHeaderAndTheLastBlock) {
  auto d = Partie();
  // The world line placed after the "Ordres du joueur" line opens no section. The result is the
  // same as for an empty report.
  const std::vector<std::string> cr = {"Résultat du tour No. 4 de la partie TEST", "", "Ordres du joueur \"Alpha\"",
                                       "M_1    (2) P=0(0)"};
  // Keeps the four header lines and one blank line.
  std::vector<std::string> attendu(SqueletteParDefaut.begin(), SqueletteParDefaut.begin() + 5);
  for (const char* l : {"", "", "", "; Autres ordres (@M_0@)", ""}) attendu.push_back(l);
  EXPECT_EQ(SqueletteOrdres(*d, cr, TPreferences{}), attendu);
  EXPECT_EQ(SqueletteOrdres(*d, {}, TPreferences{}), attendu);
}

TEST(SqueletteOrdres, WorldsBeyondTheGameGetNoSection) {
  auto d = Partie();
  // World numbers 5, 1025, 65536 and 99999 all lie beyond the four worlds of the game, so none of
  // them may appear in any output line.
  const std::vector<std::string> cr = {"Résultat du tour No. 4 de la partie TEST", "", "M_5    (2) P=0(0)",
                                       "M_1025 (2) P=0(0)", "M_65536 (1)", "Md_99999(1)", "",
                                       "Ordres du joueur \"Alpha\""};
  for (const std::string& l : SqueletteOrdres(*d, cr, TPreferences{})) {
    EXPECT_EQ(l.find("@M_5"), std::string::npos) << l;
    EXPECT_EQ(l.find("1025"), std::string::npos) << l;
    EXPECT_EQ(l.find("65536"), std::string::npos) << l;
    EXPECT_EQ(l.find("99999"), std::string::npos) << l;
  }
}

TEST(SqueletteOrdres, WorldNumberOfAReportLine) {
  // A world line starts with "M_", "M#", "Md_" or "Md#". Such a prefix without digits gives 0, and
  // a line that is not a world line gives -1. "Mondes : 4" is -1 even though it begins with M, and
  // in "Md_1024(2,3)" the digits run straight into the parenthesis.
  struct { const char* Ligne; int Monde; } cas[] = {
      {"M_12   (3,4) P=0(0)", 12}, {"M#7    (1)", 7},   {"Md_3   (2)", 3},     {"Md#9   (2)", 9},
      {"Md_1024(2,3)", 1024},     {"M_x    (2)", 0},   {"M_", 0},            {"Mondes : 4", -1},
      {"       F_1", -1},         {"\"Nom\"", -1},     {"M_12", 12},
  };
  for (auto c : cas) EXPECT_EQ(MondeLigneCR(c.Ligne), c.Monde) << c.Ligne;
}

TEST(SqueletteOrdres, BalanceOfForcesCountsShipsOfEachKind) {
  // Fleet 3 has no owner, so its 5 VC add to the world's 4 VI for a "neutre" total of 9 VC. Béta's
  // fleet has no ship and shows "0".
  auto d = Partie();
  d->F(1) = {.Localisation = 2, .NbVT = 3, .Proprio = 1};
  d->F(2) = {.Localisation = 2, .Proprio = 2};
  d->F(3) = {.Localisation = 2, .NbVC = 5};
  d->M(2).VI = 4;  // a neutral world's own ships count for "neutre"
  TPreferences p;
  // With moves and transfers off, and no owner on world 2, the only lines left for that world are
  // the three balance lines.
  p.OrdresDeplFlottes = p.OrdresTransFV = false;
  std::vector<std::string> s;
  // OrdresMonde appends to s, which starts empty here.
  OrdresMonde(*d, 2, p, s);
  EXPECT_EQ(s, (std::vector<std::string>{"# neutre                         : 9 VC (1 flotte)",
                                         "# Alpha                          : 3T (1 flotte)",
                                         "# Béta                           : 0 (1 flotte)"}));
}

TEST(AddHeader, FramesBothLinesToTheLongerOneCountingCharacters) {
  // The accented name has more bytes than characters. The frame of 61 '#' matches the character
  // count of the longer line, and the version line is padded with 19 spaces to that width. A blank
  // line follows before the lines that were already there.
  auto d = Partie();
  d->jou(1).Pseudo = "Éloïse la très longue";
  std::vector<std::string> l = {"F_1 -> 2"};
  AddHeader(*d, l);
  const std::string regle(61, '#');
  EXPECT_EQ(l, (std::vector<std::string>{regle, "# Ordres du joueur \"Éloïse la très longue\":1 pour le tour 5 #",
                                         "# Ordres saisis avec Orbutil version 4.02" + std::string(19, ' ') + "#",
                                         regle, "", "F_1 -> 2"}));
}
