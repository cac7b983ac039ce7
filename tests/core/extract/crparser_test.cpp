/*
 * Tests TCRParser, which rebuilds game data from text extracts of a report. AllerRetour prints
 * world blocks with TCompteRendu, imports them into a copy stripped of worlds, fleets and
 * treasures, then checks the reprinted blocks match. The Import fixture runs ImportExtrait on a
 * small game seen by player 1 and collects its messages. The tests then cover single world and
 * fleet lines, wrapped lines, unknown players, malformed lines, line splitting, and rebuilding
 * fleet routes from trace fragments through TChemin, its comparator and FusionneChemin.
 */
#include "extract/crparser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/orbdata.h"
#include "model/ouvrepartie.h"
#include "report/compterendu.h"

namespace orb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The block of world m for viewer p, alone.
std::string Bloc(const TOrbData& d, int p, int m) {
  std::string texte;
  // BlocMonde appends the block of world m as seen by viewer p to texte; no second argument is
  // given to the report.
  TCompteRendu(d, nullptr, texte).BlocMonde(p, m);
  return texte;
}

// The same game without anything of its worlds, fleets and treasures.
std::unique_ptr<TOrbData> SansMondes(const TOrbData& source) {
  auto d = std::make_unique<TOrbData>();
  // Copy everything first, then clear every per-world, per-fleet and per-treasure table. That way
  // only the import can bring back what the block prints, and a leftover cannot make the
  // comparison pass.
  source.AssignTo(*d);
  d->Par.M = {};
  d->Par.F = {};
  d->Par.T = {};
  d->Evt.ME = {};
  d->Evt.FE = {};
  d->Evt.Connu = {};
  d->Par2.AVuConnect = {};
  d->Par2.AVuCoord = {};
  d->FNomMondes = {};
  return d;
}

// Imports every block the viewer p sees of src into a copy of src without
// worlds, and compares the blocks the copy gives with those of src.
void AllerRetour(TOrbData& src, int p) {
  std::vector<int> mondes;
  for (int m = 1; m <= src.NbMonde(); ++m)
    if (p == 0 || src.EstConnu(m, p)) mondes.push_back(m);
  // Without any world the comparison loop below would pass on nothing.
  ASSERT_FALSE(mondes.empty());
  std::string extrait;
  for (int m : mondes) extrait += Bloc(src, p, m) + "\n";
  auto cible = SansMondes(src);
  // The target must share the viewer of the source, since blocks print differently for each
  // viewer.
  cible->SetNoJou(p);
  TCRParser parser;
  auto lignes = DecoupeLignes(extrait);
  // The whole extract is split into lines first, so blocks separated by the added newlines are
  // imported in one run.
  parser.ImportExtrait(*cible, lignes);
  EXPECT_THAT(parser.Erreurs, IsEmpty());
  EXPECT_THAT(parser.JoueursInconnus, IsEmpty());
  // Comparing reprinted text rather than fields checks exactly what the block shows, whatever it
  // leaves out.
  for (int m : mondes) EXPECT_EQ(Bloc(*cible, p, m), Bloc(src, p, m)) << "monde " << m;
}

// Four players, six worlds, what the fixtures on disk do not show.
std::unique_ptr<TOrbData> EtatVarie() {
  auto d = std::make_unique<TOrbData>();
  d->Par.NbJou = 4;
  d->Par.NbMonde = 6;
  d->Par.NbFlotte = 8;
  // Player 2's long pseudo makes world 2's line long enough to wrap, which the round trip then has
  // to join back.
  const char* pseudos[] = {"", "Alpha", "Beta du Grand Nuage de Magellan", "Gamma", "Delta"};
  for (int j = 1; j <= 4; ++j) {
    d->jou(j).Pseudo = pseudos[j];
    d->jou(j).Classe = 1;
    d->jou(j).Equipe.Add(std::to_string(j));
  }
  // Chains worlds 1 to 6, each linked to the next.
  for (int m = 1; m <= 5; ++m) d->AjouteConnexion({m, m + 1}, true);
  TMonde& w = d->M(2);
  w.Proprio = 2;
  w.Duree = 4;
  w.NbExploCM = 2;
  w.Robot = 9;
  w.Conv = 3;
  w.ProprConv = 4;
  w.MaxPop = 40;
  w.VI = 3;
  w.VP = 2;
  w.Ind = 12;
  w.MP = 7;
  w.NbExplo = 3;
  w.PotExplo = 20;
  w.NbExploPop = 3;
  w.X = 200;
  w.Y = 17;
  d->ME(2).AncienProprio = 3;
  d->ME(2).ActionVI = 3;
  d->ME(2).CibleVI = 5;
  d->ME(2).ActionVP = 2;
  d->ME(2).PopMoins = 2;
  d->ME(2).ConvMoins = 2;
  d->ME(2).RobMoins = 1;
  d->SetPille(2, true);
  d->SetCadeau(2, true);
  d->SetNomMondes(2, "Nouvelle Lune");
  // Only robots stand on world 5, and its VP fire at fleet 4.
  d->M(5).Proprio = 1;
  d->M(5).Pop = 10;
  d->M(5).Conv = 10;
  d->M(5).ProprConv = 3;
  d->M(5).MaxPop = 10;
  d->ME(5).ActionVP = 3;
  d->ME(5).CibleVP = 4;
  d->ME(5).AncienProprio = 1;
  d->M(6).Proprio = 3;
  d->M(6).Pop = 5;
  d->M(6).MaxPop = 9;
  d->ME(6).ActionVP = 1;
  d->ME(6).ActionVI = 4;
  d->ME(6).AncienProprio = 3;

  // Fleet 4: bomb, at peace, captured from Gamma, gift and exploring, with
  // every cargo, and a carried treasure; its trace 1, 2, 3 ends at 3.
  TFlotte& f = d->F(4);
  f.Localisation = 3;
  f.Proprio = 2;
  f.NbVC = 12;
  f.NbVT = 3;
  f.MP = 5;
  f.N = 1;
  f.C = 2;
  f.R = 3;
  d->SetTransporteBombe(4, true);
  d->SetPaix(4, true);
  d->SetCapturee(4, true);
  d->SetOfferte(4, true);
  d->SetDPC(4, true);
  d->SetFlotteExplo(4, true);
  d->FE(4).AncienProprio = 3;
  d->FE(4).OrdrExcl = 7;
  // Slot 0 of a route is unused; the steps start at slot 1.
  d->FE(4).Chemin = {0, 1, 2, 3};
  d->T(7).Statut = 1;
  d->T(7).Localisation = 4;
  d->T(7).Proprio = 2;
  // Fleet 6 fires at fleet 4 and waits in ambush; only transports.
  d->F(6).Localisation = 3;
  d->F(6).Proprio = 1;
  d->F(6).NbVT = 3;
  d->FE(6).AncienProprio = 1;
  d->FE(6).OrdrExcl = 1;
  d->FE(6).Cible = 4;
  d->SetFlotteEmbuscade(6, true);
  // Fleet 8 passed 6, 5, 4 and stands at 4.
  d->F(8).Localisation = 4;
  d->F(8).Proprio = 4;
  d->F(8).NbVC = 1;
  d->FE(8).AncienProprio = 4;
  d->FE(8).OrdrExcl = 7;
  d->FE(8).Chemin = {0, 6, 5, 4};
  d->T(9).Localisation = 6;
  d->T(9).Proprio = 3;
  return d;
}

TEST(ImportExtrait, AllerRetour) {
  for (const char* fichier : {"/lecture/PARTIE03.ORK", "/rapport/RAP04.ork"}) {
    SCOPED_TRACE(fichier);
    auto d = OuvrePartie(std::string(ORB_TEST_DATA) + fichier);
    // Viewer 0 round trips every world of the fixture files.
    AllerRetour(*d, 0);
  }
  {
    SCOPED_TRACE("RAP04.ork vu par chaque joueur");
    auto d = OuvrePartie(std::string(ORB_TEST_DATA) + "/rapport/RAP04.ork");
    // Each player sees a different set of worlds and details, so each view must round trip on its
    // own.
    for (int p = 1; p <= d->NbJou(); ++p) AllerRetour(*d, p);
  }
  {
    SCOPED_TRACE("état varié");
    auto d = EtatVarie();
    const std::string bloc = Bloc(*d, 0, 2);
    // A wrapped line continues on a line indented by seven spaces; the assertion makes sure the
    // wrapping path is exercised.
    ASSERT_NE(bloc.find("\n       "), std::string::npos) << "the world line must wrap:\n" << bloc;
    AllerRetour(*d, 0);
  }
}

// Three named players, ten worlds, ten fleets; the file is player 1's.
std::unique_ptr<TOrbData> Petit() {
  auto d = std::make_unique<TOrbData>();
  // Four player slots but only three pseudos, so slot 4 stays free for the tests that name a
  // player through pairs or UpdateJoueurInconnu.
  d->Par.NbJou = 4;
  d->Par.NbMonde = 10;
  d->Par.NbFlotte = 10;
  const char* pseudos[] = {"", "Alpha", "Beta", "Gamma"};
  for (int j = 1; j <= 3; ++j) {
    d->jou(j).Pseudo = pseudos[j];
    d->jou(j).Equipe.Add(std::to_string(j));
  }
  d->SetNoJou(1);
  return d;
}

// The lines are kept as a member because ImportExtrait rewrites them, for example by joining
// wrapped lines, and tests inspect the result.
struct Import {
  std::unique_ptr<TOrbData> d = Petit();
  TCRParser parser;
  std::vector<std::string> messages;
  std::vector<std::string> lignes;

  explicit Import(std::vector<std::string> l) : lignes(std::move(l)) {
    // Every message the parser reports through its callback is collected, so tests can check
    // messages that do not go to Erreurs.
    parser.Message = [this](const std::string& m) { messages.push_back(m); };
    parser.ImportExtrait(*d, lignes);
  }
};

TEST(ImportExtrait, LigneDeMondeComplete) {
  // One line carrying every field of a world. For example, "[I=3/8]=2*F_7" gives IndLibre 3, Ind
  // 8, 2 VI with ActionVI 3 and target 7. "{-3P}{-1C}" gives ConvMoins 1 and PopMoins 3 + 1 = 4.
  Import i({"\"Terra\"", "Md#3   (2,@5) \"Beta(Gamma):4:10\"PC [I=3/8]=2*F_7 [P=12C{-3P}{-1C}(40)/5C:\"Gamma\"]=4*N "
            "MP=6(+2) Pi=3/1 PC=9 E=2/8 PE=14 +Pop=15,0% [7,9]"});
  const TOrbData& d = *i.d;
  EXPECT_THAT(i.parser.Erreurs, IsEmpty());
  EXPECT_EQ(d.GetNomMondes(3), "Terra");
  EXPECT_TRUE(d.IsBombe(3));
  EXPECT_TRUE(d.EstConnu(3, 1));
  EXPECT_TRUE(d.IsTN(5));
  EXPECT_FALSE(d.IsTN(3));
  EXPECT_EQ(d.M(3).Connect[1], 2);
  EXPECT_EQ(d.M(3).Connect[2], 5);
  // The links are recorded only on the world being read.
  EXPECT_EQ(d.M(2).Connect[1], 0) << "one direction only";
  const TMonde& w = d.M(3);
  const TMondeEvt& e = d.ME(3);
  EXPECT_EQ(w.Proprio, 2);
  EXPECT_EQ(e.AncienProprio, 3);
  EXPECT_EQ(w.Duree, 4);
  EXPECT_EQ(w.NbExploCM, 2);
  EXPECT_FALSE(d.IsCapture(3));
  EXPECT_TRUE(d.IsPille(3));
  EXPECT_TRUE(d.Iscadeau(3));
  EXPECT_EQ(e.IndLibre, 3);
  EXPECT_EQ(w.Ind, 8);
  EXPECT_EQ(w.VI, 2);
  EXPECT_EQ(e.ActionVI, 3);
  EXPECT_EQ(e.CibleVI, 7);
  EXPECT_EQ(w.Pop, 12);
  EXPECT_EQ(w.Conv, 5);
  EXPECT_EQ(w.ProprConv, 3);
  EXPECT_EQ(e.PopMoins, 4) << "the converts lost count in the population lost";
  EXPECT_EQ(e.ConvMoins, 1);
  EXPECT_EQ(w.MaxPop, 40);
  EXPECT_EQ(w.VP, 4);
  EXPECT_EQ(e.ActionVP, 2);
  EXPECT_EQ(w.MP, 6);
  EXPECT_EQ(w.PlusMP, 2);
  EXPECT_EQ(d.GetNbPi(3), 3);
  EXPECT_EQ(d.GetRecupPi(3), 1);
  EXPECT_EQ(w.PC, 9) << "the world's own counter, the one the report prints";
  EXPECT_EQ(e.PC, 0);
  EXPECT_EQ(w.NbExplo, 2);
  EXPECT_EQ(w.PotExplo, 14);
  EXPECT_EQ(w.NbExploPop, 2);
  EXPECT_EQ(w.X, 7);
  EXPECT_EQ(w.Y, 9);
  EXPECT_TRUE(d.GetAVuCoord(3, 1));
  // Seeing world 3's links also marks its neighbours' coordinates as seen.
  EXPECT_TRUE(d.GetAVuCoord(2, 1)) << "the neighbours of a world whose links are seen";
  EXPECT_TRUE(d.GetAVuConnect(3, 1));
}

TEST(ImportExtrait, CasLimites) {
  {
    SCOPED_TRACE("a wrapped world line is joined back, in the extract too");
    // The extract holds a wrapped world line followed by a blank line and a second world.
    Import i({"M_3    (2,5) \"Alpha\" P=5(9)", "       MP=4 [4,6]", "", "M_4    (3) P=1(2)"});
    EXPECT_EQ(i.d->M(3).MP, 4);
    EXPECT_EQ(i.d->M(3).X, 4);
    EXPECT_EQ(i.d->M(4).Pop, 1);
    // The continuation is appended to the previous line with one space, and the extract itself is
    // rewritten.
    EXPECT_THAT(i.lignes, ElementsAre("M_3    (2,5) \"Alpha\" P=5(9) MP=4 [4,6]", "", "M_4    (3) P=1(2)"));
    EXPECT_THAT(i.parser.Erreurs, IsEmpty());
  }
  {
    SCOPED_TRACE("a world line followed by another one, and one at the very end, are both read");
    Import i({"M_3    (2) P=5(9)", "M_4    (3) P=6(9)"});
    EXPECT_EQ(i.d->M(3).Pop, 5);
    EXPECT_EQ(i.d->M(4).Pop, 6);
  }
  {
    SCOPED_TRACE("black hole and unknown world");
    // A black hole line has no links to read. The unknown world keeps its links, but its missing
    // populations are reported.
    Import i({"M_3    *** Trou noir *** [8,8]", "", "M_4    (3) *** INCONNU ***"});
    EXPECT_TRUE(i.d->IsTN(3));
    EXPECT_EQ(i.d->M(3).X, 8);
    EXPECT_EQ(i.d->M(3).Connect[1], 0);
    EXPECT_EQ(i.d->M(4).Connect[1], 3);
    EXPECT_THAT(i.parser.Erreurs, ElementsAre("Ligne 3 : M 4 echec d'analyse des populations"));
  }
  {
    SCOPED_TRACE("an unknown owner is listed once");
    // Zorg owns nothing, so owners stay 0. The parenthesised "Zorg(Alpha)" marks fleet 4 at peace
    // with Alpha as former owner, and "Zorg:2" still gives a duration of 2.
    Import i({"M_3    (2) \"Zorg\" P=5(9)", "       F_2    \"Zorg\" [3]=4", "       F_4    (\"Zorg(Alpha)\") [?]=4?",
              "", "M_5    (3) \"Zorg:2\" P=1(9)"});
    EXPECT_THAT(i.parser.JoueursInconnus, ElementsAre("Zorg"));
    EXPECT_EQ(i.d->M(3).Proprio, 0);
    EXPECT_EQ(i.d->F(2).Proprio, 0);
    EXPECT_EQ(i.d->FE(4).AncienProprio, 1);
    EXPECT_TRUE(i.d->isPaix(4));
    EXPECT_EQ(i.d->M(5).Duree, 2);
    EXPECT_THAT(i.parser.Erreurs, IsEmpty());
  }
  {
    SCOPED_TRACE("lines after the orders title are ignored");
    // Everything after the orders title is skipped, so world 4 stays empty.
    Import i({"M_3    (2) P=5(9)", "Ordres du joueur \"Alpha\"", "M_4    (3) P=6(9)"});
    EXPECT_EQ(i.d->M(3).Pop, 5);
    EXPECT_EQ(i.d->M(4).Pop, 0);
  }
  {
    SCOPED_TRACE("player pairs name the players, known by name from then on");
    // Player 4 had no pseudo; the pair gives it one, and both named players become known by name
    // to player 1.
    Import i({"Vous connaissez de nom :", "\"Beta\":2 \"Delta\":4 "});
    EXPECT_EQ(i.d->jou(4).Pseudo, "Delta");
    EXPECT_TRUE(i.d->ConnuDeNom(1, 4));
    EXPECT_TRUE(i.d->ConnuDeNom(1, 2));
    EXPECT_THAT(i.parser.Erreurs, IsEmpty());
  }
  {
    SCOPED_TRACE("statistics and alien knowledge pair pseudos with values, not numbers");
    // In statistics lines and after the alien knowledge title, the numbers after the pseudos are
    // values, so Gamma keeps its pseudo and no player becomes known.
    Import i({" Capacité minière : 1:\"Zed\":4  2:7  M:8 [Erreur = 30%]",
              "Votre connaissance des aliens vous permet de connaître les CD suivants :", " \"Zed\":3 ",
              "\"Xu\": 5 \"Delta\":4"});
    EXPECT_EQ(i.d->jou(3).Pseudo, "Gamma");
    EXPECT_EQ(i.d->jou(4).Pseudo, "Delta");
    EXPECT_FALSE(i.d->ConnuDeNom(1, 3));
    EXPECT_THAT(i.parser.Erreurs, IsEmpty());
  }
  {
    SCOPED_TRACE("a treasure no world or fleet holds");
    // A treasure line with no world or fleet before it goes to the message callback, and the
    // treasure is left unplaced.
    Import i({"Un texte", "              T_5   <x>"});
    EXPECT_THAT(i.messages,
                ElementsAre("Erreur ligne 1 impossible de savoir à qui appartient le trésor\n\r              T_5   <x>"));
    EXPECT_EQ(i.d->T(5).Localisation, 0);
  }
  {
    SCOPED_TRACE("treasures on a world and on a fleet");
    // A treasure under a world gets Statut 0, that world as location and its owner. One under a
    // fleet gets Statut 1, the fleet and the fleet's owner. The upper-case name still matches.
    Import i({"M_3    (2) \"Beta\" P=5(9)", "              T_5   <" + NomTresor(5) + ">", "       F_2    \"Gamma\" [3]=4",
              "              T_6   <" + Majuscules(NomTresor(6)) + ">"});
    EXPECT_THAT(i.parser.Erreurs, IsEmpty());
    EXPECT_EQ(i.d->T(5).Statut, 0);
    EXPECT_EQ(i.d->T(5).Localisation, 3);
    EXPECT_EQ(i.d->T(5).Proprio, 2);
    EXPECT_EQ(i.d->T(6).Statut, 1);
    EXPECT_EQ(i.d->T(6).Localisation, 2);
    EXPECT_EQ(i.d->T(6).Proprio, 3);
  }
}

TEST(ImportExtrait, LigneDeFlotte) {
  struct Cas {
    std::string Ligne;
    int NbVC, NbVT, MP, N, C, R, OrdrExcl, Cible;
    bool Embuscade;
  };
  // Each row pairs a fleet line with the fields expected. For example, "[4,2N,3R]=12+3T" gives MP
  // 4, N 2, R 3, 12 NbVC and 3 NbVT. "**" sets ambush, "*F9" sets order 1 on target 9, "*B du M_4"
  // gives order 6, and "du M_4" alone gives order 7.
  const std::vector<Cas> cas = {
      {"F_2    \"Beta\" [?]=15?", 15, 0, 0, 0, 0, 0, 0, 0, false},
      {"F_2    \"Beta\" [4,2N,3R]=12+3T", 12, 3, 4, 2, 0, 3, 0, 0, false},
      {"F_2    \"Beta\" [1C]=3T*F9**", 0, 3, 0, 0, 1, 0, 1, 9, true},
      {"F_2    \"Beta\" []**", 0, 0, 0, 0, 0, 0, 0, 0, true},
      {"F_2    \"Beta\" [5]=1*B du M_4", 1, 0, 5, 0, 0, 0, 6, 0, false},
      {"F_2    \"Beta\" [5]=1 du M_4", 1, 0, 5, 0, 0, 0, 7, 0, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Ligne);
    // The fleet line is indented under world 3, which becomes its location; its owner is Beta,
    // player 2.
    Import i({"M_3    (2) P=5(9)", "       " + c.Ligne});
    const TFlotte& f = i.d->F(2);
    EXPECT_THAT(i.parser.Erreurs, IsEmpty());
    EXPECT_EQ(f.Localisation, 3);
    EXPECT_EQ(f.Proprio, 2);
    EXPECT_EQ(f.NbVC, c.NbVC);
    EXPECT_EQ(f.NbVT, c.NbVT);
    EXPECT_EQ(f.MP, c.MP);
    EXPECT_EQ(f.N, c.N);
    EXPECT_EQ(f.C, c.C);
    EXPECT_EQ(f.R, c.R);
    EXPECT_EQ(i.d->FE(2).OrdrExcl, c.OrdrExcl);
    EXPECT_EQ(i.d->FE(2).Cible, c.Cible);
    EXPECT_EQ(i.d->isFlotteEmbuscade(2), c.Embuscade);
  }
}

// Each malformed line records its message and the import goes on with the
// world line after it.
TEST(ImportExtrait, LignesMalformees) {
  // The expected name of treasure 5, used to build treasure lines with or without their angle
  // brackets.
  const std::string t5 = NomTresor(5);
  struct Cas {
    std::vector<std::string> Lignes;
    std::string Message;
  };
  // The limits in the messages come from this game: 10 worlds and 10 fleets in Petit, 4 players,
  // and fixed ranges for treasures, counts, pillages and coordinates.
  const std::vector<Cas> cas = {
      {{"M_3    P=5(9)"}, "Ligne 1 : M 3 echec d'analyse des connexions"},
      {{"M_3    (2,x) P=5(9)"}, "Ligne 0 : M 3 erreur de conversion numérique. « x » n'est pas un nombre entier valide"},
      {{"M_3    (2, ?) P=5(9)"}, "Ligne 0 : M 3 erreur de conversion numérique. « ? » n'est pas un nombre entier valide"},
      {{"M_3    (2) [I=5 P=5(9)"}, "Ligne 1 : M 3 echec d'analyse des VIs"},
      {{"M_3    (2) I=5 X=5(9)"}, "Ligne 1 : M 3 echec d'analyse des populations"},
      {{"M_3    (2) P=5{3P}(9)"}, "Ligne 1 : M 3 echec d'analyse des populations mortes"},
      {{"M_3    (2) P=5{-3X}(9)"}, "Ligne 0 : M 3 erreur d'analyse."},
      {{"M_3    (2) P=5 MP=3"}, "Ligne 1 : M 3 echec d'analyse de pop max"},
      {{"M_3    (2) [P=5(9)=3"}, "Ligne 1 : M 3 echec d'analyse des VPs"},
      {{"M_3    (2) P=5(9) [4,6"}, "Ligne 1 : M 3 echec d'analyse coordonnées"},
      {{"M_3    (2) P=5(9) [4;6]"}, "Ligne 0 : M 3 erreur d'analyse."},
      {{"M_3    (2) P=x(9)"}, "Ligne 0 : M 3 erreur de conversion numérique. « x » n'est pas un nombre entier valide"},
      {{"M_3    (2) P=99999999999(9)"},
       "Ligne 0 : M 3 erreur de conversion numérique. « 99999999999 » n'est pas un nombre entier valide"},
      {{"M_3    (2) P=70000(9)"}, "Ligne 0 : M 3 nombre hors limites : 70000 (de 0 à 65535)."},
      {{"M_3    (2) P=5(9) Pi=9"}, "Ligne 0 : M 3 nombre hors limites : pillages 9 (de 0 à 7)."},
      {{"M_3    (2) P=5(9) [400,6]"}, "Ligne 0 : M 3 nombre hors limites : 400 (de 0 à 255)."},
      {{"M_3    (2,2000) P=5(9)"}, "Ligne 0 : M 3 nombre hors limites : monde 2000 (de 1 à 10)."},
      {{"M_5000 (2) P=5(9)"}, "Ligne 0 : M 5000 nombre hors limites : monde 5000 (de 1 à 10)."},
      {{"M_3    (2) [P=5(9)]*F_11"}, "Ligne 0 : M 3 nombre hors limites : flotte 11 (de 1 à 10)."},
      {{"M_3    (2) P=5(9)", "       F_2    (\"Alpha\" [3]=4"}, "Ligne 1 : F 2 echec d'analyse flotte en paix"},
      {{"M_3    (2) P=5(9)", "       F_2    \"Alpha\" [3=4"}, "Ligne 1 : F 2 echec d'analyse des vaisseaux"},
      {{"M_3    (2) P=5(9)", "       F_2    \"Alpha\" [3]=x"},
       "Ligne 1 : F 2 erreur de conversion numérique. « x » n'est pas un nombre entier valide"},
      {{"M_3    (2) P=5(9)", "       F_2    \"Alpha\" [3,yN]=1"},
       "Ligne 1 : F 2 erreur de conversion numérique. « y » n'est pas un nombre entier valide"},
      {{"M_3    (2) P=5(9)", "       F_20   \"Alpha\" [3]=1"}, "Ligne 1 : F 20 nombre hors limites : flotte 20 (de 1 à 10)."},
      {{"M_3    (2) P=5(9)", "       F_2    \"Alpha\" [3]=1 du M_99"},
       "Ligne 1 : F 2 nombre hors limites : monde 99 (de 1 à 10)."},
      {{"       F_2    \"Alpha\" [3]=1"}, "Ligne 0 : F 2 flotte lue avant tout monde."},
      {{"M_3    (2) P=5(9)", "              T_5   " + t5}, "Ligne 1 : T 5 erreur d'analyse debut du nom."},
      {{"M_3    (2) P=5(9)", "              T_5   <" + t5}, "Ligne 1 : T 5 erreur d'analyse fin du nom."},
      {{"M_3    (2) P=5(9)", "              T_5   <Le caillou>"},
       "Ligne 1 : T 5 incohérence de nom : trouvé : \"Le caillou\" - attendu : \"" + t5 + "\""},
      {{"M_3    (2) P=5(9)", "              T_201 <x>"}, "Ligne 1 : T 201 nombre hors limites : trésor 201 (de 1 à 200)."},
      {{"\"Zed\":99999999999"},
       "Ligne 0 : J \"Zed\":99999999999 erreur de conversion numérique. « 99999999999 » n'est pas un nombre entier valide"},
      {{"\"Zed\":33 "}, "Ligne 0 : J \"Zed\":33  nombre hors limites : joueur 33 (de 1 à 4)."},
      {{"M_3    (2) P=5(9)", "      {F_12   \"Alpha\" vers M_4}"}, "Ligne 1 : F 12 nombre hors limites : flotte 12 (de 1 à 10)."},
      {{"M_3    (2) P=5(9)", "      {F_2    \"Alpha\" du M_0 vers M_4}"},
       "Ligne 1 : F 2 nombre hors limites : monde 0 (de 1 à 10)."},
      {{"      {F_2    \"Alpha\" vers M_4}"}, "Ligne 0 : F 2 trace lue avant tout monde."},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Lignes.back());
    std::vector<std::string> lignes = c.Lignes;
    // A blank line and a well-formed world 9 follow each bad line. Reading world 9 proves the
    // import went on, and exactly one error is recorded.
    lignes.push_back("");
    lignes.push_back("M_9    (8) P=4(5)");
    Import i(lignes);
    EXPECT_THAT(i.parser.Erreurs, ElementsAre(c.Message));
    EXPECT_EQ(i.d->M(9).Pop, 4);
  }
}

TEST(ImportExtrait, JoueursInconnus) {
  Import i({"M_3    (2) \"Zorg\" P=5(9)", "       F_2    \"Zorg\" [3]=4", "", "M_4    (2) \"Xu\" P=5(9)"});
  TCRParser& p = i.parser;
  // Unknown pseudos are listed in order of first appearance, each once.
  EXPECT_THAT(p.JoueursInconnus, ElementsAre("Zorg", "Xu"));
  // Three refusals: number 2 already belongs to Beta, number 5 is beyond the four players, and 0
  // is no player; each refusal sends a message.
  EXPECT_FALSE(p.UpdateJoueurInconnu("Zorg", 2));
  EXPECT_FALSE(p.UpdateJoueurInconnu("Zorg", 5));
  EXPECT_FALSE(p.UpdateJoueurInconnu("Zorg", 0));
  EXPECT_THAT(i.messages, ElementsAre("Erreur : le numéro de joueur 2 est déjà affecté à Beta",
                                      "Erreur : numéro de joueur incorrect", "Erreur : numéro de joueur incorrect"));
  // Number 4 has no pseudo, so it is accepted. The player becomes known by name and leaves the
  // unknown list.
  EXPECT_TRUE(p.UpdateJoueurInconnu("Zorg", 4));
  EXPECT_EQ(i.d->jou(4).Pseudo, "Zorg");
  EXPECT_TRUE(i.d->ConnuDeNom(1, 4));
  EXPECT_THAT(p.JoueursInconnus, ElementsAre("Xu"));
  // Importing the same lines again now resolves Zorg's world and fleet to player 4, and Xu is not
  // listed twice.
  p.ImportExtrait(*i.d, i.lignes);
  EXPECT_EQ(i.d->M(3).Proprio, 4);
  EXPECT_EQ(i.d->F(2).Proprio, 4);
  EXPECT_THAT(p.JoueursInconnus, ElementsAre("Xu"));
  // Reset empties both lists for a fresh import.
  p.Reset();
  EXPECT_THAT(p.JoueursInconnus, IsEmpty());
  EXPECT_THAT(p.Erreurs, IsEmpty());
}

TEST(DecoupeLignes, TousLesSautsDeLigneDUnExtrait) {
  // CR LF, LF and lone CR each end a line, and an empty text gives no line at all.
  EXPECT_THAT(DecoupeLignes("a\r\nb\nc\rd\r\n\r\ne"), ElementsAre("a", "b", "c", "d", "", "e"));
  EXPECT_THAT(DecoupeLignes(""), IsEmpty());
}

TEST(CheminExtrait, AjoutGardeLOrigineConnue) {
  TCRParser::TChemin c;
  // A fragment of unknown origin (-1) is replaced by the same fragment with a known origin. After
  // that, the unknown origin and another origin for the same world and next step are dropped. A
  // different next step is kept as a new fragment.
  c.Add({5, -1, 7});
  c.Add({5, 4, 7});
  c.Add({5, -1, 7});
  c.Add({5, 3, 7});
  c.Add({5, 4, 8});
  EXPECT_THAT(c.Fragments, ElementsAre(TFragmentChemin{5, 4, 7}, TFragmentChemin{5, 4, 8}));
  TCRParser::TChemin d;
  d.Add({5, 4, 7});
  d.Add({5, 4, 8});
  // IsEqual compares the fragment lists, so an extra fragment makes them differ.
  EXPECT_TRUE(c.IsEqual(d));
  d.Add({6, 5, 0});
  EXPECT_FALSE(c.IsEqual(d));
}

TEST(CheminExtrait, Comparateur) {
  // A fragment whose origin is 0 sorts 1000 before another, and one whose next step is 0 sorts
  // 1000 after. Linked fragments differ by the steps between them, 1 or 2 here. Unrelated
  // fragments compare equal.
  const TCRParser::TComparateurChemins cmp;
  EXPECT_EQ(cmp({5, 4, 7}, {5, 4, 7}), 0);
  EXPECT_EQ(cmp({5, 0, 7}, {6, 4, 7}), -1000);
  EXPECT_EQ(cmp({6, 4, 7}, {5, 0, 7}), 1000);
  EXPECT_EQ(cmp({6, 4, 0}, {5, 3, 7}), 1000);
  EXPECT_EQ(cmp({5, 3, 7}, {6, 4, 0}), -1000);
  EXPECT_EQ(cmp({7, 5, 9}, {5, 3, 7}), 1);
  EXPECT_EQ(cmp({5, 3, 7}, {7, 5, 9}), -1);
  EXPECT_EQ(cmp({5, 3, 8}, {7, 8, 9}), -2);
  EXPECT_EQ(cmp({7, 8, 9}, {5, 3, 8}), 2);
  EXPECT_EQ(cmp({1, 2, 3}, {7, 8, 9}), 0);
}

// Routes rebuilt from fragments, -1 standing for an unknown world.
TEST(CheminExtrait, Fusion) {
  struct Cas {
    const char* Nom;
    std::vector<int> Avant;
    std::vector<TFragmentChemin> Fragments;
    std::vector<int> Apres;
  };
  const std::vector<Cas> cas = {
      {"fragments in disorder", {}, {{9, 7, 0}, {7, 5, 9}, {5, 0, 7}}, {5, 7, 9}},
      {"reverse chain of middle steps", {}, {{6, 5, 7}, {5, 4, 6}, {4, 3, 5}, {3, 2, 4}}, {2, 3, 4, 5, 6, 7}},
      {"only an unknown origin: kept before the world", {}, {{9, -1, 0}}, {-1, 9}},
      {"known origin of a lone fragment", {}, {{9, 7, 0}}, {7, 9}},
      {"origin equal to the step just written: not twice", {}, {{5, 0, 7}, {9, 7, 0}}, {5, 7, 9}},
      {"unknown stretch between two known ones", {}, {{5, 0, 7}, {9, -1, 0}}, {5, 7, -1, 9}},
      {"existing route completed", {4, 9}, {{12, 9, 0}}, {4, 9, 12}},
      {"existing route seen going on", {4, 9}, {{9, 4, 12}}, {4, 9, 12}},
      {"existing route seen earlier", {4, 9}, {{3, 0, 4}}, {3, 4, 9}},
      {"existing route with an unknown step unchanged", {4, 9, -1, 15}, {}, {4, 9, -1, 15}},
      {"nine slots at most",
       {},
       {{1, 0, 2}, {2, 1, 3}, {3, 2, 4}, {4, 3, 5}, {5, 4, 6}, {6, 5, 7}, {7, 6, 8}, {8, 7, 9}, {9, 8, 10}, {10, 9, 11}},
       {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // Routes fill slots from 1, with 0xFFFF for an unknown world; the loop below maps it back to
    // -1.
    TCRParser::TCheminFlotte chemin{};
    for (size_t k = 0; k < c.Avant.size(); ++k)
      chemin[k + 1] = c.Avant[k] == -1 ? uint16_t{0xFFFF} : static_cast<uint16_t>(c.Avant[k]);
    TCRParser::TChemin fragments;
    for (const auto& f : c.Fragments) fragments.Add(f);
    // Merges the fragments into the route that is already there, so known steps are completed or
    // extended.
    TCRParser::FusionneChemin(fragments, chemin);
    std::vector<int> obtenu;
    // The route ends at the first empty slot or at MaxChemin; the "nine slots at most" case shows
    // that later steps are cut.
    for (int p = 1; p <= MaxChemin && chemin[static_cast<size_t>(p)] != 0; ++p)
      obtenu.push_back(chemin[static_cast<size_t>(p)] == 0xFFFF ? -1 : chemin[static_cast<size_t>(p)]);
    EXPECT_EQ(obtenu, c.Apres);
  }
}

TEST(ImportExtrait, RouteDesTraces) {
  // Fleet 2 went 5, 7, 9; world 7 is seen twice, once without its origin.
  Import i({"M_5    (7) P=0(0)", "      {F_2    \"Beta\" vers M_7}", "", "M_7    (5,9) P=0(0)",
            "      {F_2    \"Beta\" du M_? vers M_9}", "      {F_2    \"Beta\" du M_5 vers M_9}", "",
            "M_9    (7) P=0(0)", "       F_2    \"Beta\" [1]=1 du M_7"});
  // The fragment without an origin does not break the route, which is rebuilt as 5, 7, 9. The
  // final fleet line sets the former owner and order 7 through "du M_7".
  EXPECT_THAT(i.parser.Erreurs, IsEmpty());
  EXPECT_EQ(i.d->FE(2).Chemin, (TCRParser::TCheminFlotte{0, 5, 7, 9}));
  EXPECT_EQ(i.d->FE(2).AncienProprio, 2);
  EXPECT_EQ(i.d->FE(2).OrdrExcl, 7);
}

}  // namespace
}  // namespace orb
