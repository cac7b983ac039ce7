/*
 * Checks the text that TCompteRendu::BlocMonde writes for one world: the world line, then the
 * treasures and fleets on it, then the fleets that only passed through. Etat builds a fresh
 * three-player state, each case or test changes it, and Bloc renders a world for one viewer, with
 * viewer 0 playing the referee in every case named so. An optional second state stands for what
 * the viewer knew before, and it decides whether connections, contents and coordinates appear.
 * DescriptionMonde and DescriptionMondeCourte are checked on the same data at the end of
 * TresorsEtFlottes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/orbdata.h"
#include "report/compterendu.h"

namespace orb {
namespace {

// Three players, ten worlds; world 3 is linked to 2 and 5 and lies at (4,6).
std::unique_ptr<TOrbData> Etat() {
  auto d = std::make_unique<TOrbData>();
  d->Par.NbJou = 3;
  d->Par.NbMonde = 10;
  d->Par.NbFlotte = 10;
  // Index 0 is padding so that pseudos[j] belongs to player j; each player starts alone in a team
  // named by his own number, which the teammate cases extend.
  const char* pseudos[] = {"", "Alpha", "Beta", "Gamma"};
  for (int j = 1; j <= 3; ++j) {
    d->jou(j).Pseudo = pseudos[j];
    d->jou(j).Classe = 1;
    d->jou(j).Equipe.Add(std::to_string(j));
  }
  // Connect entries 1 and 2 give the "(2,5)" in every expected line for world 3; worlds 5 and 7
  // have no connections and print "()" in OrigineEtMouvements.
  d->M(3).Connect[1] = 2;
  d->M(3).Connect[2] = 5;
  d->M(3).X = 4;
  d->M(3).Y = 6;
  return d;
}

// The report is written into a local string, so each call starts from empty text; autre is the
// viewer's earlier state and stays null when there is no earlier knowledge to compare.
std::string Bloc(const TOrbData& d, int p, int m, const TOrbData* autre = nullptr) {
  std::string texte;
  TCompteRendu(d, autre, texte).BlocMonde(p, m);
  return texte;
}

struct CasMonde {
  const char* Nom;
  int Vue;
  std::function<void(TOrbData&)> Prepare;
  std::string Attendu;  // the block of world 3
};

// Each case starts from a fresh Etat, so nothing set by one case leaks into the next; no fleet or
// treasure is placed, so only world 3's own line is expected.
TEST(BlocMonde, LigneDuMonde) {
  const std::vector<CasMonde> cas = {
      {"monde vide vu par l'arbitre", 0, [](TOrbData&) {}, "M_3    (2,5) P=0(0) [4,6]\n"},
      {"nom et corruption pour un missionnaire", 3,
       [](TOrbData& d) {
         d.SetNomMondes(3, "Terra");
         // Class 6 with Jihad set makes player 3 see player 1's world as corrupted; player 3 has
         // no radar, so the coordinates are left out.
         d.jou(3).Classe = 6;
         d.jou(3).Jihad = 1;
         d.M(3).Proprio = 1;
       },
       "\"Terra\"\n*** Arrrgh ce monde est CORROMPU !!!! Il doit être détruit ***\n"
       "M_3    (2,5) \"Alpha\" P=0(0)\n"},
      {"monde de depart bombarde, vu par l'arbitre", 0,
       [](TOrbData& d) {
         // The referee sees this bombed start world as "Md#3"; in the next cases its owner sees it
         // as "Md_3" and another player as plain "M_3", all with PE=0.
         d.jou(2).Md = 3;
         d.SetBombe(3, true);
       },
       "Md#3   (2,5) P=0(0) PE=0 [4,6]\n"},
      {"monde de depart d'un autre joueur", 1,
       [](TOrbData& d) {
         d.jou(2).Md = 3;
         d.jou(1).RAD = 2;
       },
       "M_3    (2,5) P=0(0) PE=0 [4,6]\n"},
      {"son propre monde de depart", 2, [](TOrbData& d) { d.jou(2).Md = 3; },
       "Md_3   (2,5) P=0(0) PE=0\n"},
      {"trou noir: ni connexions ni contenu", 0,
       [](TOrbData& d) {
         // The black hole hides the population and owner set below, leaving only the marker and
         // the coordinates.
         d.SetTN(3, true);
         d.M(3).Pop = 5;
         d.M(3).Proprio = 1;
       },
       "M_3    *** Trou noir *** [4,6]\n"},
      {"trou noir voisin vu par l'arbitre", 0, [](TOrbData& d) { d.SetTN(5, true); },
       "M_3    (2,@5) P=0(0) [4,6]\n"},
      {"trou noir voisin vu par un explorateur", 1,
       [](TOrbData& d) {
         // Class 7 sees the neighbouring black hole as "@5" like the referee; the next case shows
         // that a viewer of another class sees plain 5.
         d.SetTN(5, true);
         d.jou(1).Classe = 7;
       },
       "M_3    (2,@5) P=0(0)\n"},
      {"trou noir voisin cache aux autres classes", 1, [](TOrbData& d) { d.SetTN(5, true); },
       "M_3    (2,5) P=0(0)\n"},
      {"proprietaire et duree", 0,
       [](TOrbData& d) {
         d.M(3).Proprio = 1;
         d.M(3).Duree = 4;
       },
       "M_3    (2,5) \"Alpha:4\" P=0(0) [4,6]\n"},
      {"duree et exploration de la capacite miniere", 0,
       [](TOrbData& d) {
         // The field after the duration follows from NbExploCM: 2 gives ":7" here, while 1 gives
         // ":3" in the next case, where the zero duration is left out.
         d.M(3).Proprio = 1;
         d.M(3).Duree = 1;
         d.M(3).NbExploCM = 2;
       },
       "M_3    (2,5) \"Alpha:1:7\" P=0(0) [4,6]\n"},
      {"ancien proprietaire d'un monde capture sans maitre", 0,
       [](TOrbData& d) {
         // With no owner the former owner is written alone in parentheses, and the capture adds
         // "!" after the closing quote.
         d.ME(3).AncienProprio = 2;
         d.M(3).NbExploCM = 1;
         d.SetCapture(3, true);
       },
       "M_3    (2,5) \"(Beta):3\"! P=0(0) [4,6]\n"},
      {"meme ancien proprietaire, pille et donne", 0,
       [](TOrbData& d) {
         d.M(3).Proprio = 1;
         // A former owner equal to the owner is not repeated; pillage and gift add "P" and "C"
         // straight after the quote.
         d.ME(3).AncienProprio = 1;
         d.SetPille(3, true);
         d.SetCadeau(3, true);
       },
       "M_3    (2,5) \"Alpha\"PC P=0(0) [4,6]\n"},
      {"industries toutes libres", 0,
       [](TOrbData& d) {
         d.M(3).Ind = 10;
         d.ME(3).IndLibre = 10;
       },
       "M_3    (2,5) I=10 P=0(0) [4,6]\n"},
      {"industries en partie libres, VI qui tirent au passage", 0,
       [](TOrbData& d) {
         // Partly free industry switches to the bracketed form "[I=free/total]", followed by the
         // VI count and the VI action; ActionVI 4 gives "**".
         d.M(3).Ind = 10;
         d.ME(3).IndLibre = 3;
         d.M(3).VI = 5;
         d.ME(3).ActionVI = 4;
       },
       "M_3    (2,5) [I=3/10]=5** P=0(0) [4,6]\n"},
      {"VI qui tirent sur une flotte", 0,
       [](TOrbData& d) {
         // ActionVI 3 names its target, so fleet 9 becomes "*F_9"; with no industry the bracket
         // stays empty.
         d.M(3).VI = 2;
         d.ME(3).ActionVI = 3;
         d.ME(3).CibleVI = 9;
       },
       "M_3    (2,5) []=2*F_9 P=0(0) [4,6]\n"},
      {"tir conditionnel des VI pas encore declenche", 0,
       [](TOrbData& d) { d.ME(3).ActionVI = 131; }, "M_3    (2,5) [] P=0(0) [4,6]\n"},
      {"population toute convertie au proprietaire", 0,
       [](TOrbData& d) {
         // When every inhabitant is a convert of the owner, the count takes a "C" suffix instead
         // of a separate convert part.
         d.M(3).Proprio = 1;
         d.M(3).Pop = 12;
         d.M(3).Conv = 12;
         d.M(3).ProprConv = 1;
         d.M(3).MaxPop = 50;
       },
       "M_3    (2,5) \"Alpha\" P=12C(50)  [4,6]\n"},
      {"convertis d'un autre joueur", 0,
       [](TOrbData& d) {
         // Converts of another player follow the population as "/5C:" and that player's name,
         // after the owner's quote.
         d.M(3).Proprio = 1;
         d.M(3).Pop = 12;
         d.M(3).Conv = 5;
         d.M(3).ProprConv = 2;
         d.M(3).MaxPop = 50;
       },
       "M_3    (2,5) \"Alpha\" P=12(50)/5C:\"Beta\"  [4,6]\n"},
      {"robots, pertes et VP qui tirent sur une flotte", 0,
       [](TOrbData& d) {
         // Robots replace inhabitants in the count ("12R"), their losses are written "{-2R}", and
         // VP action 3 with target 7 gives "*F_7" after the VP count.
         d.M(3).Robot = 12;
         d.M(3).MaxPop = 40;
         d.ME(3).RobMoins = 2;
         d.M(3).VP = 3;
         d.ME(3).ActionVP = 3;
         d.ME(3).CibleVP = 7;
       },
       "M_3    (2,5) [P=12R{-2R}(40)]=3*F_7  [4,6]\n"},
      {"pertes de convertis, VP qui tirent sur les convertis", 0,
       [](TOrbData& d) {
         // Losses are split into natives and converts: natives lost are PopMoins minus ConvMoins,
         // here 4 − 4 = 0, so only "{-4C}" appears; ActionVP 1 adds "*C" and, with no VP, no
         // count.
         d.M(3).Pop = 8;
         d.ME(3).PopMoins = 4;
         d.ME(3).ConvMoins = 4;
         d.ME(3).ActionVP = 1;
       },
       "M_3    (2,5) [P=8{-4C}(0)]*C  [4,6]\n"},
      {"pertes de population et de convertis, tirs sur les natifs puis au passage", 0,
       [](TOrbData& d) {
         // Here 6 − 1 = 5 natives lost gives "{-5P}" before "{-1C}", and ActionVP 2 adds "*N".
         d.M(3).Pop = 8;
         d.ME(3).PopMoins = 6;
         d.ME(3).ConvMoins = 1;
         d.ME(3).ActionVP = 2;
       },
       "M_3    (2,5) [P=8{-5P}{-1C}(0)]*N  [4,6]\n"},
      {"VP qui tirent au passage", 0, [](TOrbData& d) { d.ME(3).ActionVP = 4; },
       "M_3    (2,5) [P=0(0)]**  [4,6]\n"},
      {"matieres premieres en stock seulement", 0, [](TOrbData& d) { d.M(3).MP = 7; },
       "M_3    (2,5) P=0(0)MP=7 [4,6]\n"},
      {"pillage en cours de recuperation", 0,
       [](TOrbData& d) { d.SetNbPi(3, 2); }, "M_3    (2,5) P=0(0) Pi=2 [4,6]\n"},
      {"tout le reste; le dernier chiffre passerait la colonne 76", 0,
       [](TOrbData& d) {
         // The line passes column 76 before the coordinates, so "[4,6]" moves to a second line
         // starting at column 8; PlusMP with no stock prints "MP=(+2)", and RecupPi with no NbPi
         // prints "Pi=0/3".
         d.M(3).Proprio = 1;
         d.M(3).MaxPop = 30;
         d.M(3).PlusMP = 2;
         d.SetRecupPi(3, 3);
         d.M(3).PC = 9;
         d.M(3).NbExplo = 8;
         d.M(3).PotExplo = 20;
         d.M(3).NbExploPop = 2;
       },
       "M_3    (2,5) \"Alpha\" P=0(30) MP=(+2) Pi=0/3 PC=9 E=8/8 PE=20 +Pop=15,0%\n"
       "       [4,6]\n"},
      {"+Pop avec une demie", 0, [](TOrbData& d) { d.M(3).NbExploPop = 1; },
       "M_3    (2,5) P=0(0) +Pop=12,5% [4,6]\n"},
      {"radar 1 et proprietaire", 1,
       [](TOrbData& d) {
         // Radar 1 shows the coordinates only on the viewer's own world; in the following cases
         // radar 0 hides them even there and radar 2 shows them.
         d.jou(1).RAD = 1;
         d.M(3).Proprio = 1;
       },
       "M_3    (2,5) \"Alpha\" P=0(0) [4,6]\n"},
      {"radar 1 sans etre proprietaire", 1, [](TOrbData& d) { d.jou(1).RAD = 1; },
       "M_3    (2,5) P=0(0)\n"},
      {"radar 0 et proprietaire", 1, [](TOrbData& d) { d.M(3).Proprio = 1; },
       "M_3    (2,5) \"Alpha\" P=0(0)\n"},
      {"radar 2", 1, [](TOrbData& d) { d.jou(1).RAD = 2; }, "M_3    (2,5) P=0(0) [4,6]\n"},
      {"tous les mondes: pas de coordonnees sans radar", VueTousMondes,
       [](TOrbData& d) { d.jou(1).Md = 3; }, "M_3    (2,5) P=0(0) PE=0\n"},
  };
  // EXPECT_EQ carries on after a mismatch and tags it with the case name, so one run reports every
  // wrong case.
  for (const auto& c : cas) {
    auto d = Etat();
    c.Prepare(*d);
    EXPECT_EQ(Bloc(*d, c.Vue, 3), c.Attendu) << c.Nom;
  }
}

TEST(BlocMonde, LigneLongueContinueEnColonne8) {
  auto d = Etat();
  TMonde& w = d->M(3);
  w.Proprio = 1;
  w.Duree = 4;
  d->ME(3).AncienProprio = 2;
  d->SetCapture(3, true);
  d->SetPille(3, true);
  w.Ind = 20;
  d->ME(3).IndLibre = 5;
  w.VI = 7;
  d->ME(3).ActionVI = 3;
  d->ME(3).CibleVI = 9;
  w.Pop = 30;
  w.Conv = 10;
  w.ProprConv = 2;
  w.MaxPop = 100;
  w.VP = 4;
  d->ME(3).ActionVP = 2;
  // Losses split as 6 − 2 = 4 natives and 2 converts, hence "{-4P}{-2C}"; MP stock together with
  // PlusMP becomes "MP=12(+3)".
  d->ME(3).PopMoins = 6;
  d->ME(3).ConvMoins = 2;
  w.MP = 12;
  w.PlusMP = 3;
  d->SetNbPi(3, 2);
  d->SetRecupPi(3, 1);
  w.PC = 5;
  w.NbExplo = 3;
  w.NbExploPop = 1;
  // The first cut falls on the blank after the industry group, the second
  // before +Pop; both continuations start at column 8.
  EXPECT_EQ(Bloc(*d, 0, 3),
            "M_3    (2,5) \"Alpha(Beta):4\"!P [I=5/20]=7*F_9\n"
            "       [P=30{-4P}{-2C}(100)/10C:\"Beta\"]=4*N MP=12(+3) Pi=2/1 PC=5 E=3/8\n"
            "       +Pop=12,5% [4,6]\n");
}

TEST(BlocMonde, AvecLEtatPrecedent) {
  auto d = Etat();
  // Both the current and the earlier state are marked as player 1's files before the earlier
  // knowledge is compared.
  d->SetNoJou(1);
  d->jou(1).RAD = 2;
  d->M(3).MaxPop = 20;
  auto avant = Etat();
  avant->SetNoJou(1);
  // Known before, connections unseen.
  avant->DevientConnu(3, 1);
  EXPECT_EQ(Bloc(*d, 1, 3, avant.get()), "M_3    (2,5, ?) P=0(20)  [4,6]\n");
  // Connections seen by a teammate count as seen.
  avant->jou(1).Equipe.Add("2");
  avant->SetAVuConnect(3, 2, true);
  EXPECT_EQ(Bloc(*d, 1, 3, avant.get()), "M_3    (2,5) P=0(20)  [4,6]\n");
  // Unknown before: no contents and no coordinates.
  auto inconnu = Etat();
  EXPECT_EQ(Bloc(*d, 1, 3, inconnu.get()), "M_3    (2,5, ?) *** INCONNU ***\n");
  // The referee knew every world.
  d->SetNoJou(0);
  // For the referee the earlier state's ignorance hides neither contents nor coordinates, but the
  // connections are still flagged unseen.
  EXPECT_EQ(Bloc(*d, 0, 3, inconnu.get()), "M_3    (2,5, ?) P=0(20)  [4,6]\n");
}

// The referee writes each player's report from the archives: what that
// player had seen decides, not the referee who reads everything.
TEST(BlocMonde, RapportDUnJoueurEcritParLArbitre) {
  // SetNoJou is not called here, so the viewer passed to Bloc, not the file's player, decides
  // which earlier knowledge counts.
  auto d = Etat();
  d->M(3).MaxPop = 20;
  d->jou(1).RAD = 2;
  auto avant = Etat();
  avant->DevientConnu(3, 1);
  avant->SetAVuConnect(3, 1, true);
  EXPECT_EQ(Bloc(*d, 1, 3, avant.get()), "M_3    (2,5) P=0(20)  [4,6]\n");
  // Player 2 had neither known the world nor seen its links.
  d->jou(2).RAD = 2;
  EXPECT_EQ(Bloc(*d, 2, 3, avant.get()), "M_3    (2,5, ?) *** INCONNU ***\n");
}

TEST(BlocMonde, TresorsEtFlottes) {
  auto d = Etat();
  d->T(1).Localisation = 3;  // on the world
  d->T(15).Statut = 1;       // carried by fleet 1
  d->T(15).Localisation = 1;
  TFlotte& f1 = d->F(1);
  f1.Localisation = 3;
  f1.Proprio = 1;
  f1.NbVC = 3;
  f1.NbVT = 2;
  f1.MP = 10;
  f1.N = 5;
  TFlotte& f2 = d->F(2);
  f2.Localisation = 3;
  f2.Proprio = 1;
  d->SetTransporteBombe(2, true);
  d->SetPaix(2, true);
  d->FE(2).AncienProprio = 2;
  // The five marks set on fleet 2, in this order, show after its name as "!PCDE".
  for (auto marque : {&TOrbData::SetCapturee, &TOrbData::SetPiratee, &TOrbData::SetOfferte,
                      &TOrbData::SetDPC, &TOrbData::SetFlotteExplo})
    (d.get()->*marque)(2, true);
  d->F(3).Localisation = 3;
  TFlotte& f4 = d->F(4);
  f4.Localisation = 3;
  f4.Proprio = 2;
  f4.NbVC = 4;
  f4.C = 3;
  f4.R = 2;
  d->FE(4).OrdrExcl = 1;
  d->FE(4).Cible = 7;
  d->SetFlotteEmbuscade(4, true);
  // OrdrExcl 5 on an ownerless fleet prints "[]*R", while fleet 4's OrdrExcl 1 with target 7
  // prints "*F7" and its ambush adds "**".
  d->F(5).Localisation = 3;
  d->FE(5).OrdrExcl = 5;
  d->F(9).Localisation = 4;  // elsewhere

  const std::string monde = "M_3    (2,5) P=0(0) [4,6]\n";
  const std::string tresor1 = "              T_1   <La statue ancienne>\n";
  const std::string tresor15 = "              T_15  <La couronne ancienne>\n";
  const std::string f2l = "       F#2    (\"Alpha(Beta)\")!PCDE \n";
  const std::string f3l = "       F_3    \n";
  const std::string f5l = "       F_5    []*R \n";
  // Treasures on the world follow the world line, a carried treasure follows its fleet, and fleets
  // come in number order; fleet 9 elsewhere is left out. Fleet 1's 10 MP and 5 N read "[10,5N]",
  // its 3 VC and 2 VT read "=3+2T".
  EXPECT_EQ(Bloc(*d, 0, 3), monde + tresor1 + "       F_1    \"Alpha\" [10,5N]=3+2T \n" + tresor15 + f2l +
                                f3l + "       F_4    \"Beta\" [3C,2R]=4*F7** \n" + f5l);

  // Player 2 sees the ships of a stranger as a total and never his cargo.
  const std::string mondeSansRadar = "M_3    (2,5) P=0(0)\n";
  // A stranger's fleet shows only its ship total, 3 + 2 = 5, marked "?"; fleet 4 belongs to player
  // 2 and keeps its full line.
  EXPECT_EQ(Bloc(*d, 2, 3), mondeSansRadar + tresor1 + "       F_1    \"Alpha\" [?]=5? \n" + tresor15 + f2l +
                                f3l + "       F_4    \"Beta\" [3C,2R]=4*F7** \n" + f5l);
  // Alien knowledge shows the kinds of ships, not the cargo.
  d->jou(2).ALI = 1;
  EXPECT_NE(Bloc(*d, 2, 3).find("       F_1    \"Alpha\" [?]=3+2T \n"), std::string::npos);
  // A teammate sees everything.
  d->jou(2).ALI = 0;
  d->jou(2).Equipe.Add("1");
  EXPECT_NE(Bloc(*d, 2, 3).find("       F_1    \"Alpha\" [10,5N]=3+2T \n"), std::string::npos);

  // The short form stops before the first treasure or fleet.
  d->SetNoJou(0);
  d->SetNomMondes(3, "Terra");
  EXPECT_EQ(DescriptionMondeCourte(*d, 3), "\"Terra\"\n" + monde);
  EXPECT_EQ(DescriptionMonde(*d, 3), "\"Terra\"\n" + monde + tresor1 +
                                         "       F_1    \"Alpha\" [10,5N]=3+2T \n" + tresor15 + f2l + f3l +
                                         "       F_4    \"Beta\" [3C,2R]=4*F7** \n" + f5l);
  // Moving the first treasure and fleets away leaves the short form unchanged, since it never
  // reached them.
  d->T(1).Localisation = 0;
  d->F(1).Localisation = 0;
  d->F(2).Localisation = 0;
  EXPECT_EQ(DescriptionMondeCourte(*d, 3), "\"Terra\"\n" + monde);
  // A world number far beyond the ten worlds yields empty text.
  EXPECT_EQ(DescriptionMonde(*d, 11111), "");
}

TEST(BlocMonde, OrigineEtMouvements) {
  // Fleet 5 went 5 -> 7 -> 3 and stands at 3; fleet 6 left 3 for a world
  // the trace does not show; fleet 8 stayed at 3.
  auto d = Etat();
  d->Par.NbMonde = 10;
  TFlotte& f5 = d->F(5);
  f5.Localisation = 3;
  f5.Proprio = 1;
  d->FE(5).AncienProprio = 1;
  // Chemin begins with 0 and then lists the worlds in order; the origin shown at the current world
  // is the one just before it, so 5 → 7 → 3 gives "du M_7".
  d->FE(5).Chemin = {0, 5, 7, 3};
  // Fleet 6 stands at 8 while its path ends at 3, so at world 3 it is listed in braces after the
  // fleets present, from 2 towards its location 8; with no owner its name is empty.
  d->F(6).Localisation = 8;
  d->FE(6).Chemin = {0, 2, 3};
  d->F(8).Localisation = 3;
  // A path holding only the current world gives no origin.
  d->FE(8).Chemin = {0, 3};

  EXPECT_EQ(Bloc(*d, 0, 3),
            "M_3    (2,5) P=0(0) [4,6]\n"
            "       F_5    \"Alpha\" du M_7\n"
            "       F_8    \n"
            "      {F_6    \"\" du M_2 vers M_8}\n");
  // A player who does not know the world of origin sees "?".
  EXPECT_NE(Bloc(*d, 1, 3).find("       F_5    \"Alpha\" du M_?\n"), std::string::npos);
  EXPECT_NE(Bloc(*d, 1, 3).find("      {F_6    \"\" du M_? vers M_8}\n"), std::string::npos);
  // Once world 7 is known to player 1 the origin is named; the destination M_8 was shown even
  // before.
  d->DevientConnu(7, 1);
  EXPECT_NE(Bloc(*d, 1, 3).find("       F_5    \"Alpha\" du M_7\n"), std::string::npos);

  d->M(7).X = 1;
  // At the intermediate world 7 the passing fleet shows both ends of that step, 5 and 3; at its
  // first world 5 only the next world, 7, is given.
  EXPECT_EQ(Bloc(*d, 0, 7), "M_7    () P=0(0) [1,0]\n      {F_5    \"Alpha\" du M_5 vers M_3}\n");
  EXPECT_EQ(Bloc(*d, 0, 5), "M_5    () P=0(0) [0,0]\n      {F_5    \"Alpha\" vers M_7}\n");
}

}  // namespace
}  // namespace orb
