/*
 * Tests routes between worlds: TChemin holds an ordered run of up to ten worlds, and TCheminList
 * builds every route from one world to another within a reach of jumps on a TOrbData galaxy,
 * scores each route on seven danger criteria, sorts them safest first and can search the best
 * route directly. The helpers turn routes to and from plain vectors so that whole lists compare
 * and print. Galaxie builds player 1's view of a small galaxy, Etoile a star where each middle
 * world changes one criterion, and GalaxieAleatoire random galaxies that check MeilleurChemin
 * against the sorted list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "map/chemin.h"
#include "model/aleatoire.h"

using namespace orb;

namespace {

using Route = std::vector<int>;

// Adds the worlds in order; Add ignores worlds beyond the tenth, so longer vectors are cut.
TChemin FaitChemin(const Route& mondes) {
  TChemin c;
  for (int m : mondes) c.Add(m);
  return c;
}

// Reads slots 0 to Count() - 1 only, so the zero slots after the last world never show.
Route Mondes(const TChemin& c) {
  Route r;
  for (int i = 0; i < c.Count(); ++i) r.push_back(c[i]);
  return r;
}

std::vector<Route> Routes(const TCheminList& l) {
  std::vector<Route> r;
  for (int i = 0; i < l.Count(); ++i) r.push_back(Mondes(l.Chemin(i)));
  return r;
}

// Player 1's view of a galaxy of nbMonde worlds linked both ways.
std::unique_ptr<TOrbData> Galaxie(int nbMonde, const std::vector<std::pair<int, int>>& liens) {
  auto d = std::make_unique<TOrbData>();
  d->Par.NbJou = 3;
  d->Par.NbMonde = static_cast<uint16_t>(nbMonde);
  d->SetNoJou(1);
  for (int j = 1; j <= 3; ++j) d->jou(j).Equipe.Add(std::to_string(j));
  // The true argument links both ways, as Galaxie's own comment says.
  for (auto [a, b] : liens) d->AjouteConnexion({a, b}, true);
  return d;
}

}  // namespace

// Last on an empty route gives 0 and RemoveLast does nothing; the eleventh Add is dropped;
// RemoveLast zeroes the freed slot rather than only shrinking the count.
TEST(Chemin, AddStopsAtTenWorldsAndRemoveLastClearsTheEntry) {
  TChemin c;
  EXPECT_EQ(c.Last(), 0);
  c.RemoveLast();
  EXPECT_EQ(c.Count(), 0);
  for (int m = 1; m <= 11; ++m) c.Add(m);
  EXPECT_EQ(c.Count(), 10);
  EXPECT_EQ(c.Last(), 10);
  EXPECT_EQ(c[10], 0);
  c.RemoveLast();
  EXPECT_EQ(c.Count(), 9);
  EXPECT_EQ(c.Last(), 9);
  EXPECT_EQ(c[9], 0);

  TChemin copie;
  copie.Assign(c);
  EXPECT_EQ(copie, c);
  c.EffaceChemin();
  EXPECT_EQ(c, TChemin());
  EXPECT_EQ(copie.Count(), 9);
}

// MondeTraverse holds for every world of the route, ends included; MondeSurRoute holds only for
// the inner worlds 7 and 2. World 0 matches neither, although the unused slots hold 0.
TEST(Chemin, WhereAWorldStandsOnTheRoute) {
  const TChemin c = FaitChemin({4, 7, 2, 9});
  struct { int m; bool traverse, surRoute; } cas[] = {
      {4, true, false}, {7, true, true}, {2, true, true}, {9, true, false}, {5, false, false}, {0, false, false}};
  for (auto k : cas) {
    EXPECT_EQ(c.MondeTraverse(k.m), k.traverse) << k.m;
    EXPECT_EQ(c.MondeSurRoute(k.m), k.surRoute) << k.m;
  }
  // ConnectSurChemin holds when the two worlds are neighbours on the route in either order: (7, 4)
  // is 4 then 7, while 4 and 2 are two steps apart.
  EXPECT_TRUE(c.ConnectSurChemin(7, 4));
  EXPECT_TRUE(c.ConnectSurChemin(2, 9));
  EXPECT_FALSE(c.ConnectSurChemin(4, 2));
  EXPECT_FALSE(c.ConnectSurChemin(9, 4));

  const TChemin court = FaitChemin({4, 7});
  EXPECT_FALSE(court.MondeSurRoute(4));
  EXPECT_FALSE(court.MondeSurRoute(7));
  EXPECT_TRUE(court.ConnectSurChemin(7, 4));
  // A one-world route has no link, not even to its empty next slot.
  EXPECT_FALSE(FaitChemin({4}).ConnectSurChemin(4, 0));
}

TEST(CheminList, RoutesWithinTheReachInDepthFirstOrder) {
  struct Cas {
    const char* nom;
    int nbMonde;
    std::vector<std::pair<int, int>> liens;
    std::vector<int> trousNoirs;
    int dep, mdeDep, mdeArr;
    std::vector<Route> attendu;
  };
  const std::vector<std::pair<int, int>> triangle = {{1, 2}, {2, 3}, {1, 3}};
  std::vector<std::pair<int, int>> ligne11;
  for (int m = 1; m < 11; ++m) ligne11.push_back({m, m + 1});
  // Reach counts jumps: 1, 2, 3 needs 2, so reach 1 finds nothing. A route never steps straight
  // back, but may meet a world again round a cycle: 1, 3, 2, 1, 3, 4 is 5 jumps, kept at reach 5,
  // dropped at 4. A black hole may end a route but not be crossed. Reach 12 is held to 9 jumps,
  // the ten worlds a route can hold, so world 11 is out of reach.
  const Cas cas[] = {
      {"line, reach 2", 3, {{1, 2}, {2, 3}}, {}, 2, 1, 3, {{1, 2, 3}}},
      {"line, reach 1", 3, {{1, 2}, {2, 3}}, {}, 1, 1, 3, {}},
      {"no reach", 3, {{1, 2}}, {}, 0, 1, 2, {}},
      {"triangle", 3, triangle, {}, 3, 1, 3, {{1, 2, 3}, {1, 3}}},
      {"never straight back", 2, {{1, 2}}, {}, 5, 1, 1, {}},
      {"back to the start round a cycle", 3, triangle, {}, 3, 1, 1, {{1, 2, 3, 1}, {1, 3, 2, 1}}},
      {"a world visited twice through a cycle", 4, {{1, 2}, {2, 3}, {1, 3}, {3, 4}}, {}, 5, 1, 4,
       {{1, 2, 3, 4}, {1, 3, 2, 1, 3, 4}, {1, 3, 4}}},
      {"cycle too long for the reach", 4, {{1, 2}, {2, 3}, {1, 3}, {3, 4}}, {}, 4, 1, 4,
       {{1, 2, 3, 4}, {1, 3, 4}}},
      {"black hole on the way", 3, {{1, 2}, {2, 3}}, {2}, 2, 1, 3, {}},
      {"black hole as destination", 3, {{1, 2}, {2, 3}}, {2}, 1, 1, 2, {{1, 2}}},
      {"reach capped at 9 jumps", 11, ligne11, {}, 12, 1, 10, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}},
      {"ten jumps are out of reach", 11, ligne11, {}, 12, 1, 11, {}},
  };
  for (const Cas& c : cas) {
    auto d = Galaxie(c.nbMonde, c.liens);
    for (int tn : c.trousNoirs) d->SetTN(tn, true);
    // EvalDEP is the reach RecenceChemins reads.
    d->EvalDEP = c.dep;
    TCheminList l(*d);
    l.RecenceChemins(c.mdeDep, c.mdeArr);
    EXPECT_EQ(Routes(l), c.attendu) << c.nom;
  }
}

TEST(CheminList, EmptySlotsAreSkippedNotTheEndOfTheConnections) {
  auto d = Galaxie(3, {{2, 3}});
  // World 1's link to 2 sits after three empty slots, and 2, 3 is still found.
  d->M(1).Connect = {0, 0, 0, 2};
  d->EvalDEP = 2;
  TCheminList l(*d);
  l.RecenceChemins(1, 3);
  EXPECT_EQ(Routes(l), (std::vector<Route>{{1, 2, 3}}));
}

namespace {

// From 1 to 10 directly or through one of the worlds 2..7, each of which
// differs from the safe world 2 by one criterion. Player 1 trusts nobody but
// player 3; ownerless worlds count with the default level 3 of player 0.
std::unique_ptr<TOrbData> Etoile() {
  std::vector<std::pair<int, int>> liens = {{1, 10}};
  for (int m = 2; m <= 7; ++m) {
    liens.push_back({1, m});
    liens.push_back({m, 10});
  }
  auto d = Galaxie(10, liens);
  d->EvalDEP = 2;
  d->Confiance[1] = 0;
  d->Confiance[3] = 1;
  for (int m = 2; m <= 8; ++m) {
    d->M(m).Proprio = 1;
    d->SetConnu(m, 1, true);
    d->SetAVuConnect(m, 1, true);
  }
  // VI on an owned world adds nothing: route 1, 2, 10 scores only its one inner world.
  d->M(2).VI = 7;  // the player's own ships are no danger
  d->Par.NbFlotte = 4;
  // Player 2 is not trusted: 2 + 3 ships make the 5 of route 1, 3, 10; player 3's 100 ships add
  // nothing.
  d->F(1) = {.Localisation = 3, .NbVC = 2, .NbVT = 3, .Proprio = 2};
  d->F(2) = {.Localisation = 3, .NbVC = 100, .Proprio = 3};
  d->F(3) = {.Localisation = 10, .NbVC = 50, .Proprio = 2};  // at the ends: not counted
  d->F(4) = {.Localisation = 1, .NbVC = 50, .Proprio = 2};
  d->M(4).Proprio = 3;
  d->M(5).Proprio = 0;
  // VI 1 plus VP 1 give route 1, 5, 10 its 2 in the third criterion.
  d->M(5).VI = 1;
  d->M(5).VP = 1;
  d->SetConnu(6, 1, false);
  d->SetAVuConnect(7, 1, false);
  d->M(8).Proprio = 0;
  d->M(10).Proprio = 2;
  return d;
}

}  // namespace

TEST(CheminList, CriteriaCountTheWorldsBetweenTheEnds) {
  auto d = Etoile();
  TCheminList l(*d);
  struct { Route r; TCriteresChemin attendu; } cas[] = {
      {{1, 10}, {0, 0, 0, 0, 0, 0, 0}},
      {{1, 2, 10}, {0, 0, 0, 0, 0, 0, 1}},
      {{1, 3, 10}, {0, 0, 5, 0, 0, 0, 1}},
      {{1, 4, 10}, {0, 0, 0, 0, 0, 1, 1}},
      {{1, 5, 10}, {0, 0, 2, 1, 0, 1, 1}},
      {{1, 6, 10}, {0, 1, 0, 0, 0, 0, 1}},
      {{1, 7, 10}, {1, 0, 0, 0, 0, 0, 1}},
      {{1, 3, 5, 3, 6, 10}, {0, 1, 12, 1, 0, 1, 4}},  // a world met twice counts twice
  };
  // The last criterion counts inner worlds; route 1, 3, 5, 3, 6, 10 has four, and its third
  // criterion is 5 + 2 + 5 = 12.
  for (const auto& c : cas) EXPECT_EQ(l.CriteresChemin(FaitChemin(c.r)), c.attendu) << c.r.size();
}

TEST(CheminList, SortPutsTheSafestFirstCriterionByCriterion) {
  auto d = Etoile();
  TCheminList l(*d);
  l.RecenceChemins(1, 10);
  // Checked before sorting so that the sort is seen to reorder the list.
  ASSERT_EQ(Routes(l), (std::vector<Route>{{1, 2, 10}, {1, 3, 10}, {1, 4, 10}, {1, 5, 10}, {1, 6, 10},
                                           {1, 7, 10}, {1, 10}}));
  l.Sort();
  // Criteria compare in order, smallest first: 5 goes before 3 on the third (2 against 5), 2
  // before 4 on the sixth (0 against 1), and the all-zero direct route leads.
  EXPECT_EQ(Routes(l), (std::vector<Route>{{1, 10}, {1, 2, 10}, {1, 4, 10}, {1, 5, 10}, {1, 3, 10},
                                           {1, 6, 10}, {1, 7, 10}}));
}

TEST(CheminList, TriangleSortPutsTheDirectRouteFirst) {
  auto d = Galaxie(3, {{1, 2}, {2, 3}, {1, 3}});
  d->EvalDEP = 3;
  TCheminList l(*d);
  l.RecenceChemins(1, 3);
  l.Sort();
  // Both routes score zero on the danger criteria; the direct one wins on its zero inner worlds.
  EXPECT_EQ(Routes(l), (std::vector<Route>{{1, 3}, {1, 2, 3}}));
}

TEST(CheminList, RoutesCanBeAddedAndReplaced) {
  auto d = Galaxie(3, {});
  TCheminList l(*d);
  const TChemin a = FaitChemin({1, 2}), b = FaitChemin({3, 1, 2});
  l.AddCopy(a);
  l.AddCopy(a);
  // SetChemin counts from 0 and replaces the second copy.
  l.SetChemin(1, b);
  EXPECT_EQ(Routes(l), (std::vector<Route>{{1, 2}, {3, 1, 2}}));
}

TEST(CheminList, DangerOfASingleWorld) {
  auto d = Etoile();
  TCheminList l(*d);
  struct { int m, note; } cas[] = {
      {7, 6},  // connections not seen
      {6, 5},  // not known
      {3, 4},  // ships of a player not trusted
      {5, 4},  // ownerless with ships: the ships come first
      {8, 3},  // ownerless, no ships
      {4, 1},  // owned by a trusted player
      {2, 0},  // the player's own
  };
  // Worlds 5 and 3 both score 4: ownerless worlds with ships are judged by their ships, not by the
  // default level of player 0.
  for (auto c : cas) EXPECT_EQ(l.NoteDangerMonde(c.m), c.note) << c.m;
}

namespace {

// A small galaxy drawn at random, seen by player 1: links one way or both,
// black holes, owners, knowledge, trust levels and fleets, so that every
// criterion varies and ties are common.
std::unique_ptr<TOrbData> GalaxieAleatoire(TAleatoire& a) {
  const int n = 4 + a.Random(22);
  auto d = Galaxie(n, {});
  for (int m = 1; m <= n; ++m)
    for (int k = 1 + a.Random(2); k > 0; --k) {
      const int w = 1 + a.Random(n);
      // A world never links to itself; a repeated pick only links the pair again.
      if (w != m) d->AjouteConnexion({m, w}, a.Random(4) != 0);
    }
  for (int m = 1; m <= n; ++m) {
    d->SetTN(m, a.Random(8) == 0);
    d->M(m).Proprio = static_cast<uint16_t>(a.Random(4));
    d->M(m).VI = static_cast<uint16_t>(a.Random(3));
    d->M(m).VP = static_cast<uint16_t>(a.Random(2));
    d->SetConnu(m, 1, a.Random(3) != 0);
    d->SetAVuConnect(m, 1, a.Random(3) != 0);
  }
  for (int j = 0; j <= 3; ++j) d->Confiance[static_cast<size_t>(j)] = a.Random(5);
  d->Par.NbFlotte = static_cast<uint16_t>(a.Random(8));
  for (int f = 1; f <= d->NbFlotte(); ++f)
    d->F(f) = {.Localisation = static_cast<uint16_t>(1 + a.Random(n)),
               .NbVC = static_cast<uint16_t>(a.Random(6)),
               .NbVT = static_cast<uint16_t>(a.Random(3)),
               .Proprio = static_cast<uint8_t>(1 + a.Random(3))};
  return d;
}

}  // namespace

// The search must find a route of the list whose criteria are those of the
// first route once the list is sorted, and none exactly when the list is empty.
TEST(CheminList, BestRouteHasTheCriteriaOfTheFirstSortedRoute) {
  // A fixed seed makes the galaxies, and so any failure, reproducible.
  TAleatoire a(20240611);
  int trouves = 0, absents = 0, nonTriviaux = 0;
  for (int g = 0; g < 80; ++g) {
    auto d = GalaxieAleatoire(a);
    for (int k = 0; k < 10; ++k) {
      const int de = 1 + a.Random(d->NbMonde()), vers = 1 + a.Random(d->NbMonde());
      const int portee = 1 + a.Random(9);
      SCOPED_TRACE(testing::Message() << "galaxy " << g << ", " << de << " to " << vers << ", reach " << portee);
      d->EvalDEP = portee;
      TCheminList l(*d);
      l.RecenceChemins(de, vers);
      l.Sort();
      const std::optional<TChemin> meilleur = l.MeilleurChemin(de, vers, portee);
      // MeilleurChemin must find a route exactly when RecenceChemins finds at least one.
      ASSERT_EQ(meilleur.has_value(), l.Count() > 0);
      if (!meilleur) {
        ++absents;
        continue;
      }
      ++trouves;
      // Counts lists whose first and last routes score differently, so the check below is not
      // passed by lists where every route ties.
      nonTriviaux += l.Count() > 1 && l.CriteresChemin(l.Chemin(0)) != l.CriteresChemin(l.Chemin(l.Count() - 1));
      // Criteria are compared rather than routes because ties let the search return another route
      // of equal score.
      EXPECT_EQ(l.CriteresChemin(*meilleur), l.CriteresChemin(l.Chemin(0)));
      bool dansLaListe = false;
      for (int i = 0; i < l.Count() && !dansLaListe; ++i) dansLaListe = l.Chemin(i) == *meilleur;
      EXPECT_TRUE(dansLaListe) << testing::PrintToString(Mondes(*meilleur));
    }
  }
  // Enough of each kind for the comparison to mean something.
  EXPECT_GT(trouves, 200);
  // Thresholds make sure both outcomes and differing scores really occur across the 800 searches.
  EXPECT_GT(absents, 50);
  EXPECT_GT(nonTriviaux, 100);
}

TEST(CheminList, BestRouteReachIsAParameter) {
  auto d = Galaxie(4, {{1, 2}, {2, 3}, {3, 4}, {1, 4}});
  d->SetConnu(4, 1, false);
  // MeilleurChemin works on a const list, with no RecenceChemins run before it.
  const TCheminList l(*d);
  EXPECT_EQ(l.MeilleurChemin(1, 3, 0), std::nullopt);
  // 1 to 3 needs two jumps, so reaches 0 and 1 find nothing.
  EXPECT_EQ(l.MeilleurChemin(1, 3, 1), std::nullopt);
  // Through the known world 2 rather than the unknown world 4.
  EXPECT_EQ(Mondes(l.MeilleurChemin(1, 3, 2).value()), (Route{1, 2, 3}));
  // Round the square either way: the two routes tie.
  const Route tour = Mondes(l.MeilleurChemin(1, 1, 9).value());
  EXPECT_TRUE(tour == (Route{1, 2, 3, 4, 1}) || tour == (Route{1, 4, 3, 2, 1})) << testing::PrintToString(tour);
  // Reach above 9 acts as 9.
  EXPECT_EQ(l.MeilleurChemin(1, 3, 12), l.MeilleurChemin(1, 3, 9));
  // World 0 as start finds no route.
  EXPECT_EQ(l.MeilleurChemin(0, 3, 2), std::nullopt);
}
