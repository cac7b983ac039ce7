/*
 * Exercises the map view TVuePlan and the helpers around it on small plans built by orbtest::Plan.
 * The view tests cover conversion between pixel coordinates and world cells under offsets that
 * wrap round the plan, zoom bounds, the drawing and picking of links, and placing or adding
 * worlds. The other tests cover searches by world, fleet or treasure number, reach along links,
 * player colours written to and read from a config file, display names, start-world toggling, and
 * the pop-up and history texts built from the current report and the loaded earlier turns. Most
 * view tests start from Vue, which fixes the cell size and offsets before it sizes the window.
 */
#include "map/vueplan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "aidescarte.h"
#include "app/config.h"
#include "report/compterendu.h"

using namespace orb;
using orbtest::Plan;

namespace {

// A view of T pixels per cell, looking at the whole map from its corner.
TVuePlan Vue(const TOrbDataPlan& d, int T, int xoff, int yoff) {
  TVuePlan v;
  v.SetTailleMonde(T);
  v.SetXOff(d, xoff);
  v.SetYOff(d, yoff);
  // The window size is read from LargeurPlan and HauteurPlan only after the cell size and offsets
  // are set, so it follows the size just chosen.
  v.Redimensionne(d, v.LargeurPlan(d), v.HauteurPlan(d));
  // Xmin and Ymin are zeroed last, so the tests measure from the top-left pixel whatever the
  // resize left there.
  v.Xmin = v.Ymin = 0;
  return v;
}

// Lets each test link two worlds by number in one call; the flag of AjouteConnexion is always
// passed as true here.
void Relie(TOrbData& d, int a, int b) { d.AjouteConnexion(TConnexion{a, b}, true); }

}  // namespace

// Covers three cell sizes, six horizontal offsets (one negative, two equal to or one short of the
// side of 20) and three vertical ones, each applied to four worlds.
TEST(VuePlan, PointVersMondeAvecDecalagesEtBouclage) {
  // Worlds on both corners of the 20 by 20 plan make the wrapped columns show up at either edge.
  auto d = Plan({{1, 1}, {20, 20}, {7, 13}, {10, 1}});
  // Player number 0 is set; SansRadarAucunMonde shows that for player 1 a radar of 0 hides every
  // world from CoordMondeToNumMonde.
  d->SetNoJou(0);
  for (int T : {5, 35, 200})
    for (int xoff : {0, 1, 5, 19, 20, -3})
      for (int yoff : {0, 7, 20}) {
        const TVuePlan v = Vue(*d, T, xoff, yoff);
        for (int m = 1; m <= 4; ++m) {
          // GetX and GetY give the displayed column and row after offset and wrapping, not the
          // stored coordinates.
          const int c = v.GetX(*d, m), l = v.GetY(*d, m);
          ASSERT_GE(c, 1);
          ASSERT_LE(c, 20);
          // The centre and a point near each corner of the square find the world.
          for (auto [dx, dy] : {std::pair{0.0, 0.0}, {-0.6, -0.6}, {0.6, 0.6}})
            EXPECT_EQ(v.CoordMondeToNumMonde(*d, v.Centre(c) + dx * T, v.Centre(l) + dy * T), m)
                << "T=" << T << " xoff=" << xoff << " monde " << m;
          // Between two columns there is no world.
          EXPECT_EQ(v.CoordMondeToNumMonde(*d, v.Centre(c) + T, v.Centre(l)), 0);
          // The inverse of the displayed column gives the world's cell back.
          TOrbDataPlan& e = *d;
          // SetX writes into the plan, so it needs a non-const reference; x keeps the stored
          // column for the comparison after.
          const int x = e.M(m).X;
          // Given the column GetX just returned, SetX must store back the same cell whatever the
          // offset, which checks that it undoes the shift exactly.
          v.SetX(e, m, c);
          EXPECT_EQ(e.M(m).X, x);
        }
      }
}

// The view is the same for both calls; only player 1's RAD changes, from 0 (world 1 not found) to
// 1 (found), so picking reads the radar at each call.
TEST(VuePlan, SansRadarAucunMonde) {
  auto d = Plan({{3, 3}});
  d->Par.NbJou = 1;
  d->SetNoJou(1);
  d->jou(1).RAD = 0;
  const TVuePlan v = Vue(*d, 35, 0, 0);
  EXPECT_EQ(v.CoordMondeToNumMonde(*d, v.Centre(3), v.Centre(3)), 0);
  d->jou(1).RAD = 1;
  EXPECT_EQ(v.CoordMondeToNumMonde(*d, v.Centre(3), v.Centre(3)), 1);
}

TEST(VuePlan, PoseEntreDeuxColonnesVaALaDerniere) {
  auto d = Plan({{4, 4}});
  const TVuePlan v = Vue(*d, 35, 0, 0);
  // Left of the first column's centre by more than half a grid unit: the last column.
  ASSERT_TRUE(v.PoseMonde(*d, 1, 2, v.Centre(5)));
  // The wrap lands on the plan's last column, 20, not on a column 0.
  EXPECT_EQ(d->M(1).X, 20);
  EXPECT_EQ(d->M(1).Y, 5);
  // Nearest grid point otherwise.
  ASSERT_TRUE(v.PoseMonde(*d, 1, v.Centre(9) + 0.9 * 35, v.Centre(2) - 0.9 * 35));
  EXPECT_EQ(d->M(1).X, 9);
  EXPECT_EQ(d->M(1).Y, 2);
}

// On a side of 20, twenty single steps forward in XOff and backward in YOff bring the displayed
// column and row back where they were.
TEST(VuePlan, DecalerDeLaLargeurRevientAuDepart) {
  auto d = Plan({{4, 9}});
  TVuePlan v = Vue(*d, 35, 3, 5);
  const int c = v.GetX(*d, 1), l = v.GetY(*d, 1);
  for (int i = 0; i < 20; ++i) v.SetXOff(*d, v.XOff() + 1);
  for (int i = 0; i < 20; ++i) v.SetYOff(*d, v.YOff() - 1);
  EXPECT_EQ(v.GetX(*d, 1), c);
  EXPECT_EQ(v.GetY(*d, 1), l);
  v.SetXOff(*d, v.XOff() + 1);
  // One more step moves column c to c % 20 + 1, e.g. 7 to 8 and 20 back to 1.
  EXPECT_EQ(v.GetX(*d, 1), c % 20 + 1);
}

// Init centres on player 1's Md, world 1 at (3, 17): afterwards world 1 shows in column 10 and row
// 10 of the 400 by 300 window, CentreX holds the pixel centre of column 10, and Lock is set.
TEST(VuePlan, CentreSurLeMondeDeDepartDuJoueur) {
  auto d = Plan({{3, 17}, {10, 10}});
  d->Par.NbJou = 1;
  d->SetNoJou(1);
  d->jou(1).RAD = 2;
  d->jou(1).Md = 1;
  TVuePlan v;
  v.Redimensionne(*d, 400, 300);
  v.Init(*d);
  EXPECT_EQ(v.GetX(*d, 1), 10);
  EXPECT_EQ(v.GetY(*d, 1), 10);
  EXPECT_DOUBLE_EQ(v.CentreX, v.Centre(10));
  EXPECT_TRUE(v.Lock);
}

TEST(VuePlan, BornesDuZoom) {
  auto d = Plan({{1, 1}});
  TVuePlan v = Vue(*d, 5, 0, 0);
  // At the floor of 5, zooming out is refused and leaves the size unchanged.
  EXPECT_FALSE(v.ZoomArriere(*d));
  EXPECT_EQ(v.TailleMonde(), 5);
  // Zooming in grows by a tenth until the ceiling of 200 ...
  int avant = 5, pas = 0;
  while (v.ZoomAvant(*d)) {
    EXPECT_GT(v.TailleMonde(), avant);
    avant = v.TailleMonde();
    ++pas;
  }
  EXPECT_EQ(v.TailleMonde(), 200);
  // From 5 to 200 is a factor of 40, while ten steps of a tenth give only about 2.6, so many more
  // than ten steps are needed.
  EXPECT_GT(pas, 10);
  // ... or the screen's.
  TVuePlan e = Vue(*d, 35, 0, 0);
  // TailleMaxEcran lowers the ceiling below 200; at 100 the loop stops exactly there.
  e.TailleMaxEcran = 100;
  while (e.ZoomAvant(*d)) {
  }
  EXPECT_EQ(e.TailleMonde(), 100);
  // SetTailleMonde clamps into the same bounds: 1000 is cut to the screen cap of 100, and 1 is
  // raised to the floor of 5.
  e.SetTailleMonde(1000);
  EXPECT_EQ(e.TailleMonde(), 100);
  e.SetTailleMonde(1);
  EXPECT_EQ(e.TailleMonde(), 5);
}

// Worlds 1 and 2 sit at columns 1 and 20 of row 5. Going the short way round, the line from 1 ends
// at Centre(0), just left of the plan, and the line from 2 ends at Centre(21), just right of it.
TEST(VuePlan, ConnexionEntreBordsOpposesQuitteLePlan) {
  auto d = Plan({{1, 5}, {20, 5}, {10, 5}});
  Relie(*d, 1, 2);
  const TVuePlan v = Vue(*d, 10, 0, 0);
  double x1, y1, x2, y2;
  ASSERT_TRUE(v.Segment(*d, 1, 2, x1, y1, x2, y2));
  // One grid step to the left of column 1, not across the map.
  EXPECT_DOUBLE_EQ(x2, v.Centre(0));
  EXPECT_DOUBLE_EQ(y1, y2);
  ASSERT_TRUE(v.Segment(*d, 2, 1, x1, y1, x2, y2));
  EXPECT_DOUBLE_EQ(x2, v.Centre(21));
}

// Exactly half the side away, the link is drawn across the map, not round it.
TEST(VuePlan, ConnexionAMiCheminNeBouclePas) {
  // Each case gives the plan's side, the columns (or rows) of the two ends, and the pixel column
  // or row Bout where Segment ends the line drawn from De.
  struct Cas {
    int Cote, De, Vers, Bout;
  };
  // On side 20, columns 1 and 11 are 10 apart, exactly half, so the line goes straight to 11.
  // Columns 1 and 12 are 11 apart across but 9 round, so the line ends at 12 - 20 = -8 or at 1 +
  // 20 = 21. On side 21, 1 to 11 is 10 against 11 and stays direct, while 1 to 12 is 11 against 10
  // and ends at -9 or 22.
  for (const Cas& c : {Cas{20, 1, 11, 11}, Cas{20, 11, 1, 1}, Cas{20, 1, 12, -8}, Cas{20, 12, 1, 21},
                       Cas{21, 1, 11, 11}, Cas{21, 1, 12, -9}, Cas{21, 12, 1, 22}}) {
    SCOPED_TRACE(::testing::Message() << c.Cote << " : " << c.De << " -> " << c.Vers);
    // Worlds 3 and 4 repeat each case on the vertical axis, in column 5.
    auto d = Plan({{c.De, 5}, {c.Vers, 5}, {5, c.De}, {5, c.Vers}}, c.Cote, c.Cote);
    const TVuePlan v = Vue(*d, 10, 0, 0);
    double x1, y1, x2, y2;
    ASSERT_TRUE(v.Segment(*d, 1, 2, x1, y1, x2, y2));
    EXPECT_DOUBLE_EQ(x2, v.Centre(c.Bout));
    EXPECT_DOUBLE_EQ(y2, v.Centre(5));
    ASSERT_TRUE(v.Segment(*d, 3, 4, x1, y1, x2, y2));
    EXPECT_DOUBLE_EQ(x2, v.Centre(5));
    EXPECT_DOUBLE_EQ(y2, v.Centre(c.Bout));
  }
}

// ConnexionSousPoint picks a link within a pixel tolerance: 3 pixels off the line from 1 to 2 is
// taken, 6 pixels is not, and a point on a world's centre gives no link.
TEST(VuePlan, SuppressionDUneConnexionSousLePointeur) {
  auto d = Plan({{2, 2}, {6, 2}, {2, 6}});
  Relie(*d, 1, 2);
  Relie(*d, 1, 3);
  const TVuePlan v = Vue(*d, 20, 0, 0);
  int a = 0, b = 0;
  // Halfway between worlds 1 and 2, 3 pixels off the line.
  EXPECT_TRUE(v.ConnexionSousPoint(*d, v.Centre(4), v.Centre(2) + 3, a, b));
  // The pair may come back in either order, so both sides go through minmax before the comparison.
  EXPECT_EQ(std::minmax(a, b), std::minmax(1, 2));
  d->SupprimeConnexion(a, b);
  // Deleting removes both directions of the link 1-2 and leaves the link 1-3.
  EXPECT_FALSE(d->Connect(1, 2));
  EXPECT_FALSE(d->Connect(2, 1));
  EXPECT_TRUE(d->Connect(1, 3));
  // Too far from any line, and on a world itself: nothing.
  EXPECT_FALSE(v.ConnexionSousPoint(*d, v.Centre(4), v.Centre(2) + 6, a, b));
  EXPECT_FALSE(v.ConnexionSousPoint(*d, v.Centre(2), v.Centre(2), a, b));
}

// ModeArchitecte holds only for an ORK file at turn 0 with the second argument false; the argument
// true, turn 1 or an ORX file each turn it off.
TEST(VuePlan, ModeArchitecteSeulementArchiveTour0Deverrouillee) {
  TOrbData d;
  d.FTypeFicDonnees = tfd_ORK;
  d.SetTour(0);
  EXPECT_TRUE(ModeArchitecte(d, false));
  EXPECT_FALSE(ModeArchitecte(d, true));
  d.SetTour(1);
  EXPECT_FALSE(ModeArchitecte(d, false));
  d.SetTour(0);
  d.FTypeFicDonnees = tfd_ORX;
  EXPECT_FALSE(ModeArchitecte(d, false));
}

TEST(VuePlan, AjoutDUnMondeConnecte) {
  auto d = Plan({{2, 2}});
  const TVuePlan v = Vue(*d, 20, 0, 0);
  // The new world takes the cell under the pixel, (5, 7), gets the next number, 2, and is linked
  // to world 1 in both directions.
  const int n = AjouteMondeConnecte(*d, v, 1, v.Centre(5), v.Centre(7));
  ASSERT_EQ(n, 2);
  EXPECT_EQ(d->NbMonde(), 2);
  EXPECT_EQ(d->M(2).X, 5);
  EXPECT_EQ(d->M(2).Y, 7);
  EXPECT_TRUE(d->Connect(1, 2));
  EXPECT_TRUE(d->Connect(2, 1));
}

// Each search maps the typed text to a world number and a message. The world is 0 with a message
// when the target exists but is not visible, or is out of range, and 0 with an empty message for
// blank, non-numeric or 0 input.
TEST(Recherches, MessagesEtMondes) {
  // World 2 at (0, 0) is off the plan, so fleet 8, which sits there, reports world 2 as not on the
  // plan.
  auto d = Plan({{3, 3}, {0, 0}, {5, 5}});
  d->F(7).Localisation = 3;
  d->F(8).Localisation = 2;
  d->T(4).Localisation = 1;
  d->T(5).Localisation = 7;  // carried by fleet 7
  // With Statut 1, Localisation names a fleet, so treasure 5 resolves through fleet 7 to world 3.
  d->T(5).Statut = 1;
  struct Cas {
    TResultatRecherche (*Fonction)(const TOrbData&, std::string_view);
    const char* Reponse;
    TResultatRecherche Attendu;
  };
  const Cas cas[] = {
      {RechercheMonde, "3", {3, ""}},
      {RechercheMonde, " 1 ", {1, ""}},
      {RechercheMonde, "2", {0, "Le monde 2 n'est pas sur votre plan"}},
      {RechercheMonde, "4", {0, "Ce monde n'existe pas"}},
      {RechercheMonde, "-1", {0, "Ce monde n'existe pas"}},
      {RechercheMonde, "", {0, ""}},
      {RechercheMonde, "abc", {0, ""}},
      {RechercheMonde, "0", {0, ""}},
      {RechercheFlotte, "7", {3, ""}},
      {RechercheFlotte, "8", {0, "Le monde 2 n'est pas sur votre plan"}},
      {RechercheFlotte, "9", {0, "La flotte 9 n'est pas sur votre CR"}},
      {RechercheFlotte, "1025", {0, "Cette flotte n'existe pas"}},
      {RechercheTresor, "4", {1, ""}},
      {RechercheTresor, "5", {3, ""}},
      {RechercheTresor, "6", {0, "le trésor 6 n'est pas sur votre CR"}},
      {RechercheTresor, "201", {0, "Ce tresor n'existe pas"}},
  };
  // TResultatRecherche is compared whole, both the number and the message.
  for (const Cas& c : cas) EXPECT_EQ(c.Fonction(*d, c.Reponse), c.Attendu) << c.Reponse;
}

TEST(RechercheCouronne, DistanceEtTrousNoirs) {
  // 1-2-3-4 in a line, 1-5 where 5 is a black hole leading to 6.
  auto d = Plan({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {1, 3}});
  Relie(*d, 1, 2);
  Relie(*d, 2, 3);
  Relie(*d, 3, 4);
  Relie(*d, 1, 5);
  Relie(*d, 5, 6);
  d->SetTN(5, true);
  // Results are sorted and include world 1 itself. World 5, a black hole, is never listed, and the
  // search does not pass through it to world 6, even with a reach of 7.
  EXPECT_EQ(RechercheCouronne(*d, 1, 0), (std::vector<int>{1}));
  EXPECT_EQ(RechercheCouronne(*d, 1, 1), (std::vector<int>{1, 2}));
  EXPECT_EQ(RechercheCouronne(*d, 1, 2), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(RechercheCouronne(*d, 1, 7), (std::vector<int>{1, 2, 3, 4}));
  // A shorter way found later still extends the reach.
  Relie(*d, 1, 3);
  // With the link 1-3, world 3 is at 1 link and world 4 at 2, so a reach of 2 now includes world
  // 4.
  EXPECT_EQ(RechercheCouronne(*d, 1, 2), (std::vector<int>{1, 2, 3, 4}));
}

TEST(Couleurs, EntreeUnEchangeeAvecLeJoueur) {
  TCouleursJoueurs c;
  // For viewer 5, entry 1 and entry 5 trade places: its own worlds take entry 1's colour and
  // player 1 takes entry 5's. Other players keep their entry, and viewer 0 swaps nothing.
  EXPECT_EQ(c.CouleurJoueur(5, 5), (TRGB{0, 0, 128}));  // own worlds: entry 1
  EXPECT_EQ(c.CouleurJoueur(5, 1), (TRGB{0, 128, 255}));  // player 1: entry 5
  EXPECT_EQ(c.CouleurJoueur(5, 7), (TRGB{0, 255, 128}));
  EXPECT_EQ(c.CouleurJoueur(0, 1), (TRGB{0, 0, 128}));  // referee: no swap
  // Setting goes through the same swap: viewer 5's own colour is written to entry 1, and player
  // 1's colour to entry 5.
  c.SetCouleurJoueur(5, 5, TRGB{1, 2, 3});
  EXPECT_EQ(c.Entree(1), (TRGB{1, 2, 3}));
  EXPECT_EQ(c.Entree(5), (TRGB{0, 128, 255}));
  c.SetCouleurJoueur(5, 1, TRGB{4, 5, 6});
  EXPECT_EQ(c.Entree(5), (TRGB{4, 5, 6}));

  const auto chemin = std::filesystem::temp_directory_path() / "orb_vueplan_couleurs.ini";
  // Removing the file before and after means a leftover from an earlier run cannot feed Lit.
  std::filesystem::remove(chemin);
  {
    TFichierConfig ini(chemin.string());
    c.Ecrit(ini, "DEMO");
    ini.EcritTexte("DEMO-COULJOU", "Jou07", "300 1 1");  // out of range: the default stays
    ini.Sauve();
    // Ecrit with prefix DEMO writes section DEMO-COULJOU, one key per entry, with the three
    // components separated by spaces.
    EXPECT_EQ(ini.LitTexte("DEMO-COULJOU", "Jou01"), "1 2 3");
  }
  TCouleursJoueurs relu;
  relu.Lit(TFichierConfig(chemin.string()), "DEMO");
  EXPECT_EQ(relu.Entree(1), (TRGB{1, 2, 3}));
  EXPECT_EQ(relu.Entree(5), (TRGB{4, 5, 6}));
  EXPECT_EQ(relu.Entree(7), (TRGB{0, 255, 128}));
  std::filesystem::remove(chemin);
}

TEST(Couleurs, ChiffreBlancOuNoir) {
  // The cases pair near neighbours, such as {128, 0, 255} true against {255, 0, 255} false, so any
  // shift in the rule's limits shows up.
  EXPECT_TRUE(FigureEnBlanc({0, 0, 128}));
  EXPECT_TRUE(FigureEnBlanc({128, 128, 128}));
  EXPECT_TRUE(FigureEnBlanc({255, 0, 128}));
  EXPECT_TRUE(FigureEnBlanc({128, 0, 255}));
  EXPECT_FALSE(FigureEnBlanc({255, 0, 255}));
  EXPECT_FALSE(FigureEnBlanc({0, 255, 0}));
  EXPECT_FALSE(FigureEnBlanc({129, 0, 0}));
}

TEST(Affichage, NomsDeConfiguration) {
  // AffichageDepuisConfig maps an empty name to ta_NoMonde, and the four listed modes survive a
  // round trip through their config names. ta_NbMP has no config name, and AffichageDepuisNom
  // matches case-sensitively, so "Tresors" gives a false value.
  EXPECT_EQ(AffichageDepuisConfig("Economique"), ta_Economique);
  EXPECT_EQ(AffichageDepuisConfig("Militaire"), ta_Militaire);
  EXPECT_EQ(AffichageDepuisConfig("Explo"), ta_Explo);
  EXPECT_EQ(AffichageDepuisConfig(""), ta_NoMonde);
  for (TypeAffichage a : {ta_NoMonde, ta_Militaire, ta_Economique, ta_Explo})
    EXPECT_EQ(AffichageDepuisConfig(NomAffichageConfig(a)), a);
  EXPECT_EQ(NomAffichageConfig(ta_NbMP), "");
  EXPECT_EQ(AffichageDepuisNom("tresors"), ta_NbTresors);
  EXPECT_FALSE(AffichageDepuisNom("Tresors"));
}

TEST(MondeDepart, BasculeEtMessage) {
  auto d = Plan({{1, 1}, {2, 2}});
  d->Par.NbJou = 1;
  d->jou(1).Md = 1;
  // BasculeMondeDepart toggles a world in the list of extra start worlds and returns an empty
  // message. World 1, already player 1's Md, is not in that list, so it gets a message and stays a
  // start world.
  EXPECT_EQ(BasculeMondeDepart(*d, 2), "");
  EXPECT_TRUE(d->EstMd(2));
  EXPECT_EQ(BasculeMondeDepart(*d, 2), "");
  EXPECT_FALSE(d->EstMd(2));
  EXPECT_EQ(BasculeMondeDepart(*d, 1),
            "Le monde 1 n'est pas sur la liste des Md supplémentaires\rIl est probablement attribué à un joueur "
            "(c'est votre Md ?)");
  EXPECT_TRUE(d->EstMd(1));
}

TEST(Popup, LignesDOrdresDuBlocDuMonde) {
  const std::vector<std::string> texte = {"@M_3@ monde 3", "  F12 M4  ", "; rien", "", " _ _ # souligné",
                                          "M3 C VI 2 ; commentaire", "@M_4@", "F1 M2"};
  // Only the lines of world 3's block are kept, trimmed, up to the next @M_ marker. The blank, ';'
  // and underlined lines are dropped, while a trailing comment on an order stays. A world without
  // a marker gets nothing.
  EXPECT_EQ(LignesOrdresMonde(texte, 3), (std::vector<std::string>{"F12 M4", "M3 C VI 2 ; commentaire"}));
  EXPECT_EQ(LignesOrdresMonde(texte, 4), (std::vector<std::string>{"F1 M2"}));
  EXPECT_TRUE(LignesOrdresMonde(texte, 5).empty());
}

namespace {

// Turn 4 of a one-player game whose turn 2 is loaded: world 1 last seen now,
// world 2 at turn 2 (with another population), world 3 never.
std::unique_ptr<TOrbDataPlan> EtatAvecHistoire() {
  auto d = Plan({{1, 1}, {2, 2}, {3, 3}});
  d->Par.NbJou = 1;
  d->SetNoJou(1);
  d->SetTour(4);
  auto ancien = std::make_unique<TOrbData>();
  d->AssignTo(*ancien);
  ancien->SetTour(2);
  // The copy stored as turn 2 differs from the current data only in world 2's population, so world
  // 2's descriptions differ between the two turns.
  ancien->M(2).Pop = 77;
  d->FDataHisto[2] = std::move(ancien);
  // TourSurListing gives the turn of each world's last report: 4 is the current turn, 2 an older
  // one, and -1 none.
  d->TourSurListing[1] = 4;
  d->TourSurListing[2] = 2;
  d->TourSurListing[3] = -1;
  return d;
}

std::vector<std::string> Lignes(const std::string& bloc) {
  std::vector<std::string> l;
  std::istringstream flux(bloc);
  // getline adds no empty last line after a trailing newline.
  for (std::string s; std::getline(flux, s);) l.push_back(s);
  return l;
}

}  // namespace

// The pop-up shows the newest report of the world: the current one without a
// heading (orders may follow), an older one from the history with its turn.
TEST(Popup, BlocDuDernierCompteRendu) {
  auto d = EtatAvecHistoire();
  bool courant = false;
  // World 1, last reported at turn 4, gets the current description with no heading, and courant is
  // set.
  EXPECT_EQ(CRPopupMonde(*d, 1, courant), Lignes(DescriptionMonde(*d, 1, 1)));
  EXPECT_TRUE(courant);

  std::vector<std::string> attendu = Lignes(DescriptionMonde(*d->FDataHisto[2], 2, 1));
  // This guard makes sure turn 2's description really differs (population 77), so the check below
  // cannot pass by reading the current turn.
  ASSERT_NE(attendu, Lignes(DescriptionMonde(*d, 2, 1)));
  attendu.insert(attendu.begin(), "### Information datant du tour 2###");
  EXPECT_EQ(CRPopupMonde(*d, 2, courant), attendu);
  EXPECT_FALSE(courant);

  // World 3 was never reported, and 0 and 4 lie outside the three worlds; each gives an empty
  // block and clears courant.
  for (int m : {3, 0, 4}) {
    EXPECT_TRUE(CRPopupMonde(*d, m, courant).empty()) << m;
    EXPECT_FALSE(courant);
  }
}

// The history walks the loaded turns that know the world, newest first: full
// blocks headed with their turn and one empty line apart, or one short line
// per block line with its turn.
TEST(HistoriqueMonde, ToursConnusDuPlusRecent) {
  auto d = EtatAvecHistoire();
  // World 2 must be marked known to player 1 in both the current data and turn 2 for it to appear
  // in each.
  d->SetConnu(2, 1, true);
  d->FDataHisto[2]->SetConnu(2, 1, true);

  std::string attendu = "### Information datant du tour 4\n";
  for (const std::string& l : Lignes(DescriptionMonde(*d, 2, 1))) attendu += l + "\n";
  attendu += "\n### Information datant du tour 2\n";
  for (const std::string& l : Lignes(DescriptionMonde(*d->FDataHisto[2], 2, 1))) attendu += l + "\n";
  EXPECT_EQ(TexteHistoriqueMonde(*d, 2, false), attendu);

  std::string express;
  // In short mode each line of DescriptionMondeCourte gets a space, the turn and " : " in front,
  // e.g. " 4 : " for the current turn.
  for (const std::string& l : Lignes(DescriptionMondeCourte(*d, 2, 1))) express += " 4 : " + l + "\n";
  for (const std::string& l : Lignes(DescriptionMondeCourte(*d->FDataHisto[2], 2, 1))) express += " 2 : " + l + "\n";
  EXPECT_EQ(TexteHistoriqueMonde(*d, 2, true), express);

  // Turn 2 no longer knows it: only the current turn is left.
  d->FDataHisto[2]->SetConnu(2, 1, false);
  EXPECT_EQ(TexteHistoriqueMonde(*d, 2, false).find("tour 2"), std::string::npos);
  // World 9 lies beyond the plan's three worlds and yields an empty text.
  EXPECT_EQ(TexteHistoriqueMonde(*d, 9, false), "");
}
