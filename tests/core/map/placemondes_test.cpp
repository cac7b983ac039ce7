#include "map/placemondes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../model/aidestest.h"
#include "aidescarte.h"
#include "commun/placementsimple.h"
#include "map/orbdataplan.h"

using namespace orb;
using orbtest::DossierTemp;

namespace {

using Pos = orbtest::Case;

std::vector<Pos> Positions(const TOrbData& d) {
  std::vector<Pos> p;
  for (int m = 1; m <= d.NbMonde(); ++m) p.push_back({d.M(m).X, d.M(m).Y});
  return p;
}

Pos Position(const TOrbData& d, int m) { return {d.M(m).X, d.M(m).Y}; }

// A map of the given size; worlds at the given cells ({0, 0}: not placed).
std::unique_ptr<TOrbDataPlan> Carte(int longX, int longY, const std::vector<Pos>& mondes,
                                    const std::vector<std::pair<int, int>>& liens, bool doubleSens = true) {
  auto d = orbtest::Plan(mondes, longX, longY);
  for (auto [a, b] : liens) d->AjouteConnexion({a, b}, doubleSens);
  return d;
}

std::vector<int> NonPlaces(const TOrbData& d) {
  std::vector<int> l;
  for (int m = 1; m <= d.NbMonde(); ++m)
    if (d.M(m).X == 0 || d.M(m).Y == 0) l.push_back(m);
  return l;
}

// Records what the placement window would show.
struct Ecouteur : TPlacementEcouteur {
  std::vector<std::string> Lignes;
  std::vector<std::string> Resultat;
  int NbDebuts = 0, NbFins = 0;
  void Debut(const std::string& message) override {
    ++NbDebuts;
    Lignes.push_back(message);
  }
  void AjouteLigne(const std::string& ligne) override { Lignes.push_back(ligne); }
  void Fin(const std::vector<std::string>& lignes) override {
    ++NbFins;
    Resultat = lignes;
  }
};

int NbIterations(const std::vector<std::string>& lignes) {
  return static_cast<int>(std::count_if(lignes.begin(), lignes.end(),
                                        [](const std::string& l) { return l.rfind("Itération ", 0) == 0; }));
}

}  // namespace

// The engine avoids repeated work but must land every world on exactly the
// cell the rules written plainly give, through the placement and through
// each pass of the optimisation, on square, odd, flat and large maps.
TEST(PlaceMondesPlan, SameCellsAsThePlainRulesOnGeneratedMaps) {
  struct Cas {
    int nbMonde, longX, longY, liens;
    uint32_t graine;
    int placesPourMille;
  };
  const Cas cas[] = {
      {30, 8, 8, 3, 1, 0},     {60, 12, 10, 4, 2, 0},  {50, 12, 12, 8, 3, 300},
      {50, 9, 7, 2, 4, 500},   {36, 34, 6, 3, 5, 0},  
      {64, 8, 8, 5, 7, 0},     {45, 11, 13, 3, 8, 900}, {12, 33, 34, 2, 9, 500},
  };
  int optimisationsQuiDeplacent = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.graine);
    auto moteur = orbbench::CarteAPlacer(c.nbMonde, c.longX, c.longY, c.liens, c.graine, c.placesPourMille);
    TOrbDataPlan reference;
    moteur->AssignTo(reference);
    const std::vector<int> liste = NonPlaces(*moteur);

    TPlaceMondesPlan p(*moteur);
    orbbench::TPlacementSimple r(reference);
    p.PlaceMondes(liste);
    r.PlaceMondes(liste);
    ASSERT_EQ(Positions(*moteur), Positions(reference));
    const std::vector<Pos> avant = Positions(*moteur);

    EXPECT_EQ(&p.PlaceMondesPlan(), moteur.get());
    r.PlaceMondesPlan();
    ASSERT_EQ(Positions(*moteur), Positions(reference));
    EXPECT_EQ(p.NbMauvaisesPlan(), r.MauvaisesPlan());
    EXPECT_EQ(p.LongueurPlan(), r.LongueurPlan());
    optimisationsQuiDeplacent += Positions(*moteur) != avant;
  }
  // The comparison means something only if the optimisation did move worlds.
  EXPECT_GE(optimisationsQuiDeplacent, 4);
}

TEST(PlaceMondesPlan, CellsWorkedOutByHand) {
  struct Cas {
    const char* nom;
    std::unique_ptr<TOrbDataPlan> carte;
    int monde;
    bool deplace;
    Pos attendu;
  };
  // Eight worlds far from each other on a 100 × 100 map: wherever world 9
  // stands, its links add up to more than the 32 cells allowed at first.
  const std::vector<Pos> loin = {{2, 2}, {50, 50}, {2, 50}, {50, 2}, {25, 75}, {75, 25}, {75, 75}, {25, 25}, {0, 0}};
  const std::vector<std::pair<int, int>> versNeuf = {{9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5}, {9, 6}, {9, 7}, {9, 8}};
  Cas cas[] = {
      // Every cell next to world 1 across the wrapping edges is as short; the last one tried wins.
      {"ties go to the last cell", Carte(5, 5, {{1, 1}, {0, 0}}, {{1, 2}}), 2, true, {5, 5}},
      {"no acceptable cell: (1, 1)", Carte(100, 100, loin, versNeuf, false), 9, true, {1, 1}},
      // Linked both ways, world 1 draws its link to the unplaced world 9 through (1, 1).
      {"no acceptable cell and (1, 1) crossed", Carte(100, 100, loin, versNeuf, true), 9, false, {0, 0}},
      {"already on its best cell", Carte(7, 1, {{1, 1}, {2, 1}, {3, 1}}, {{2, 1}, {2, 3}}), 2, false, {2, 1}},
      {"no free cell at all", Carte(1, 1, {{1, 1}, {0, 0}}, {{1, 2}}), 2, false, {0, 0}},
      {"empty map", Carte(0, 0, {{0, 0}}, {}), 1, false, {0, 0}},
  };
  for (Cas& c : cas) {
    TPlaceMondesPlan p(*c.carte);
    p.PlaceMondes({});
    EXPECT_EQ(p.PlaceMonde(c.monde), c.deplace) << c.nom;
    EXPECT_EQ(Position(*c.carte, c.monde), c.attendu) << c.nom;
    if (c.deplace) {
      EXPECT_EQ(p.MondesTaillesConnect(c.attendu.x, c.attendu.y).No, c.monde) << c.nom;
    }
  }
}

TEST(PlaceMondesPlan, GridCellsAndDrawnConnections) {
  // World 1 is a starting world at (1, 1), linked to world 2 three cells to
  // the right and to the black hole 3 on a knight's move (never drawn).
  auto d = Carte(8, 8, {{1, 1}, {4, 1}, {2, 3}}, {{1, 2}, {1, 3}});
  d->Par.NbJou = 1;
  d->jou(1).Md = 1;
  d->SetTN(3, true);
  TPlaceMondesPlan p(*d);
  p.PlaceMondes({});
  const auto& c1 = p.MondesTaillesConnect(1, 1);
  EXPECT_EQ(c1.No, 1);
  EXPECT_TRUE(c1.Md);
  EXPECT_EQ(c1.LongueurConnexions, 3 + 3);  // 3 cells to world 2, 2 + 1 (not at 45 degrees) to world 3
  EXPECT_TRUE(p.MondesTaillesConnect(2, 3).TN);
  EXPECT_EQ(p.MondesTaillesConnect(2, 1).No, -1);
  EXPECT_EQ(p.MondesTaillesConnect(3, 1).No, -1);
  EXPECT_EQ(p.MondesTaillesConnect(2, 2).No, 0);
  EXPECT_EQ(p.NbMauvaisesPlan(), 2);  // the knight's move, counted from both ends

  // World 2 moves next to world 1, across the corner (the last of the
  // cells one step away): the cells its link crossed are free again.
  EXPECT_TRUE(p.PlaceMonde(2));
  EXPECT_EQ(Position(*d, 2), (Pos{8, 8}));
  EXPECT_EQ(p.MondesTaillesConnect(8, 8).No, 2);
  for (int x : {2, 3, 4}) EXPECT_EQ(p.MondesTaillesConnect(x, 1).No, 0) << x;
}

TEST(PlaceMondesPlan, MapsLargerThanTheByteAreCutTo255) {
  auto d = Carte(300, 20, {{250, 10}, {0, 0}}, {{1, 2}});
  TPlaceMondesPlan p(*d);
  EXPECT_EQ(p.LongX(), 255);
  EXPECT_EQ(p.LongY(), 20);
  p.PlaceMondes({2});
  EXPECT_GE(d->M(2).X, 249);
  EXPECT_LE(d->M(2).X, 251);
}

// The optimisation stops after three passes that shorten nothing and remove
// no bad connection, and never ends on more bad connections than it met.
TEST(PlaceMondesPlan, StopRuleAndNeverMoreBadConnections) {
  {
    // Nothing can move on a full map: three idle passes, then the count.
    auto d = Carte(4, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, {{1, 2}, {2, 3}, {1, 3}});
    Ecouteur e;
    TPlaceMondesPlan(*d, &e).PlaceMondesPlan();
    EXPECT_EQ(e.Lignes, (std::vector<std::string>{"Itération 1/30 (max)", "Itération 2/30 (max)",
                                                  "Itération 3/30 (max)", "2 connexion(s) en rouge"}));
  }

  // On generated maps, the length and bad count are measured (by the plain
  // rules) at the start of every pass, i.e. after the one before.
  struct Mesureur : TPlacementEcouteur {
    TOrbDataPlan* D = nullptr;
    std::vector<int64_t> L, K;
    int64_t KFinal = -1;
    void Debut(const std::string&) override {}
    void Fin(const std::vector<std::string>&) override {}
    void AjouteLigne(const std::string& ligne) override {
      if (ligne.rfind("Itération ", 0) == 0) {
        orbbench::TPlacementSimple r(*D);
        L.push_back(r.LongueurPlan());
        K.push_back(r.MauvaisesPlan());
      } else {
        KFinal = std::stoll(ligne);
      }
    }
  };
  int passesPlusMauvaises = 0, arretsAvant30 = 0;
  for (uint32_t graine = 1; graine <= 12; ++graine) {
    SCOPED_TRACE(graine);
    auto d = orbbench::CarteAPlacer(60, 10, 10, 4, graine * 7919u);
    TPlaceMondesPlan(*d).PlaceMondes(NonPlaces(*d));
    Mesureur m;
    m.D = d.get();
    TPlaceMondesPlan(*d, &m).PlaceMondesPlan();
    const int passes = static_cast<int>(m.K.size());
    ASSERT_GE(passes, 3);
    int64_t minL = m.L[0], minK = m.K[0];
    int stagnations = 0;
    for (int i = 1; i < passes; ++i) {
      EXPECT_LT(stagnations, 3) << "pass " << i << " should not have run";
      stagnations = (m.L[i] < minL || m.K[i] < minK) ? 0 : stagnations + 1;
      passesPlusMauvaises += m.K[i] > minK;
      minL = std::min(minL, m.L[i]);
      minK = std::min(minK, m.K[i]);
    }
    if (passes < 30) {
      ++arretsAvant30;
      EXPECT_EQ(stagnations, 2) << "the last pass is the third without progress";
    }
    EXPECT_LE(m.KFinal, minK);
    EXPECT_EQ(m.KFinal, orbbench::TPlacementSimple(*d).MauvaisesPlan());
  }
  EXPECT_GT(arretsAvant30, 0);
  // The rule is only tried when some pass made things worse.
  EXPECT_GT(passesPlusMauvaises, 0);
}

TEST(CoordonneesPlan, ReadBackSkippingBadLinesAndUnknownWorlds) {
  DossierTemp dir;
  TOrbData d;
  d.FFileName = dir / "JEU0103.ORX";
  d.FNomPartie = "JEU";
  d.Par.NbMonde = 8;
  orbtest::Ecrit(dir / "jeumap.txt",
                 "1=3,4\r\n"
                 "  2 = 5 , 6  \r\n"
                 "\r\n"
                 "3=7\r\n"          // no comma
                 "x=1,2\r\n"        // not a number
                 "4=a,2\r\n"
                 "0=1,1\r\n"        // world 0
                 "5=0,3\r\n"        // a zero coordinate
                 "6=-2,3\r\n"       // kept, never used as a cell
                 "7,1=2\r\n"        // comma before the equals sign
                 "8=200,9\r\n"
                 "9=1,1\r\n"        // above the worlds of the game
                 "70000=1,1\r\n"
                 "2=8,8,8\r\n");    // the rest after the comma is not a number
  TCoordonneesPlan c;
  c.Cree(8);
  LitCoordonneesPlan(d, c);
  using C = TCoordonneesPlan::TCoord;
  const std::vector<C> attendu = {{3, 4}, {5, 6}, {0, 0}, {0, 0}, {0, 0}, {-2, 3}, {0, 0}, {200, 9}};
  std::vector<C> lu;
  for (int m = 1; m <= c.Count(); ++m) lu.push_back(c[m]);
  EXPECT_EQ(lu, attendu);

  TCoordonneesPlan absent;
  absent.Cree(2);
  d.FNomPartie = "AUTRE";
  LitCoordonneesPlan(d, absent);
  EXPECT_EQ(absent[1], C{});
}

namespace {

// Player 1's view of a 10 × 10 map of six worlds, in the folder dir.
std::unique_ptr<TOrbDataPlan> PartieJeu(const DossierTemp& dir) {
  auto d = Carte(10, 10, {{2, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {7, 7}}, {{1, 2}, {1, 3}});
  d->FFileName = dir / "JEU0105.ORX";
  d->FNomPartie = "JEU";
  d->Par.NbJou = 2;
  d->SetNoJou(1);
  d->SetAVuCoord(4, 1, true);
  return d;
}

}  // namespace

TEST(PlaceNouveauxMondes, RemembersReusesAndPlacesOncePerState) {
  DossierTemp dir;
  auto d = PartieJeu(dir);
  // World 3 was remembered where the radar now shows world 6.
  orbtest::Ecrit(dir / "JEUMAP.TXT", "2=5,5\r\n3=7,7\r\n9=1,1\r\n");
  TCoordonneesPlan c;
  Ecouteur e;
  EXPECT_EQ(PlaceNouveauxMondes(*d, c, &e), (std::vector<int>{3, 4}));
  EXPECT_TRUE(d->PlacementFait);
  EXPECT_EQ(Position(*d, 1), (Pos{2, 2}));
  EXPECT_EQ(Position(*d, 2), (Pos{5, 5}));
  EXPECT_EQ(Position(*d, 6), (Pos{7, 7}));
  EXPECT_EQ(Position(*d, 5), (Pos{0, 0}));  // neither seen nor linked
  for (int m : {3, 4}) {
    EXPECT_NE(d->M(m).X, 0) << m;
    for (int o = 1; o <= 6; ++o)
      if (o != m) {
        EXPECT_NE(Position(*d, m), Position(*d, o)) << m << " on " << o;
      }
  }
  // Some worlds had coordinates: no optimisation.
  EXPECT_EQ(e.Lignes, std::vector<std::string>{"2 monde(s) à placer"});
  EXPECT_EQ(e.Resultat, (std::vector<std::string>{
                            "2 nouveaux mondes ont placés sur le plan :", "3, 4", "",
                            "Si le positionnement vous convient cliquez sur le bouton de sauvegarde pour le conserver "
                            "par la suite"}));
  EXPECT_EQ(c.Count(), 6);
  EXPECT_EQ(c[3], (TCoordonneesPlan::TCoord{7, 7}));  // the table keeps what the file said
  EXPECT_EQ(c[6], (TCoordonneesPlan::TCoord{7, 7}));

  // Once per state.
  const std::vector<Pos> avant = Positions(*d);
  Ecouteur e2;
  EXPECT_TRUE(PlaceNouveauxMondes(*d, c, &e2).empty());
  EXPECT_EQ(e2.NbDebuts + e2.NbFins, 0);
  // Cleared (as an import does): nothing left to place.
  d->PlacementFait = false;
  EXPECT_TRUE(PlaceNouveauxMondes(*d, c, &e2).empty());
  EXPECT_EQ(e2.NbDebuts + e2.NbFins, 0);
  EXPECT_EQ(Positions(*d), avant);
}

TEST(PlaceNouveauxMondes, FirstOpeningWithoutCoordinatesAlsoOptimises) {
  DossierTemp dir;
  auto d = orbbench::CarteAPlacer(40, 10, 10, 3, 11);
  d->FFileName = dir / "JEU0101.ORX";
  d->FNomPartie = "JEU";
  TOrbDataPlan attendu;
  d->AssignTo(attendu);
  TCoordonneesPlan c;
  Ecouteur e;
  const std::vector<int> places = PlaceNouveauxMondes(*d, c, &e);
  ASSERT_EQ(places, NonPlaces(attendu));

  TPlaceMondesPlan p(attendu);
  p.PlaceMondes(places);
  p.PlaceMondesPlan();
  EXPECT_EQ(Positions(*d), Positions(attendu));
  ASSERT_GE(e.Lignes.size(), 5u);
  EXPECT_EQ(e.Lignes.front(), std::to_string(places.size()) + " monde(s) à placer");
  EXPECT_EQ(NbIterations(e.Lignes), static_cast<int>(e.Lignes.size()) - 2);
  EXPECT_EQ(e.Lignes.back(), std::to_string(p.NbMauvaisesPlan()) + " connexion(s) en rouge");
  EXPECT_EQ(e.Resultat.front(), std::to_string(places.size()) + " nouveaux mondes ont placés sur le plan :");
  EXPECT_EQ(e.NbFins, 1);
}

TEST(PlaceNouveauxMondes, OneWorldPlacedBesideAPlacedOne) {
  DossierTemp dir;
  auto d = Carte(6, 6, {{3, 3}, {0, 0}}, {{1, 2}});
  d->FFileName = dir / "JEU0101.ORX";
  d->FNomPartie = "JEU";
  TCoordonneesPlan c;
  Ecouteur e;
  EXPECT_EQ(PlaceNouveauxMondes(*d, c, &e), std::vector<int>{2});
  EXPECT_EQ(Position(*d, 2), (Pos{4, 4}));  // the last of the eight neighbouring cells
  EXPECT_EQ(e.Lignes, std::vector<std::string>{"1 monde(s) à placer"});
  EXPECT_EQ(e.Resultat, (std::vector<std::string>{
                            "1 nouveau monde a été placé sur le plan", "2", "",
                            "Si le positionnement vous convient cliquez sur le bouton de sauvegarde pour le conserver "
                            "par la suite"}));
}

TEST(SauveCoordonneesPlan, WritesEveryKnownPositionAndReadsBack) {
  DossierTemp dir;
  auto d = PartieJeu(dir);
  TCoordonneesPlan c;
  EXPECT_EQ(SauveCoordonneesPlan(*d, c), "");  // no placement has run
  EXPECT_FALSE(std::filesystem::exists(dir / "JEUMAP.TXT"));

  orbtest::Ecrit(dir / "jeumap.txt", "3=9,9\r\n5=8,1\r\n");
  PlaceNouveauxMondes(*d, c);
  d->M(1).X = 1;  // moved on the map after the placement
  EXPECT_EQ(SauveCoordonneesPlan(*d, c), dir / "jeumap.txt");
  std::string attendu;
  for (int m = 1; m <= 6; ++m)
    attendu += std::to_string(m) + "=" + std::to_string(d->M(m).X) + "," + std::to_string(d->M(m).Y) + "\r\n";
  EXPECT_EQ(orbtest::Lit(dir / "jeumap.txt"), attendu);
  EXPECT_EQ(Position(*d, 1), (Pos{1, 2}));
  EXPECT_EQ(Position(*d, 3), (Pos{9, 9}));
  EXPECT_EQ(Position(*d, 5), (Pos{8, 1}));  // a remembered cell is reused even for a world neither seen nor linked

  TCoordonneesPlan relu;
  relu.Cree(6);
  LitCoordonneesPlan(*d, relu);
  for (int m = 1; m <= 6; ++m) EXPECT_EQ(relu[m], c[m]) << m;
}
