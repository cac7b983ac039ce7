/*
 * Tests new game creation. VerifieOptions rejects out-of-range options and fills in the map size,
 * CreePartie builds the galaxy from a seed, and EcritNouvellePartie writes its files. For several
 * player and world counts, the galaxy test checks that worlds sit on distinct cells, links are
 * sorted and two-way, every world but the black holes is reachable from player 1's home, and each
 * player starts alone on a known home world. The other tests check that one seed gives
 * byte-identical files and that bad options are refused with their message.
 */
#include "app/nouvellepartie.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../model/aidestest.h"
#include "model/orberreur.h"
#include "model/ouvrepartie.h"

using namespace orb;
using orbtest::Connexions;
using orbtest::DossierTemp;
namespace fs = std::filesystem;

namespace {

// VerifieOptions both checks and completes the options, the map size among them, so it runs before
// the options are returned.
TOptionsNouvellePartie Options(int joueurs, int mondes, uint32_t graine) {
  TOptionsNouvellePartie o;
  o.Nom = "Essai1";
  o.NbJou = joueurs;
  o.NbMonde = mondes;
  o.Graine = graine;
  VerifieOptions(o);
  return o;
}

// The worlds reached from world 1 without entering a black hole.
int Atteints(const TOrbData& d) {
  // Indexed by world number from 1, hence the extra slot.
  std::vector<bool> vu(static_cast<size_t>(d.NbMonde()) + 1, false);
  // Depth-first walk from player 1's home world; black holes are neither counted nor crossed.
  std::vector<int> pile{d.jou(1).Md};
  vu[static_cast<size_t>(pile[0])] = true;
  int n = 1;
  while (!pile.empty()) {
    const int m = pile.back();
    pile.pop_back();
    for (int v : Connexions(d, m))
      if (!vu[static_cast<size_t>(v)] && !d.IsTN(v)) {
        vu[static_cast<size_t>(v)] = true;
        ++n;
        pile.push_back(v);
      }
  }
  return n;
}

}  // namespace

TEST(NouvellePartie, LaGalaxieEstJouableEtConnexe) {
  struct Cas {
    int joueurs, mondes;
    uint32_t graine;
  };
  // The cases run from the smallest game, 1 player on 3 worlds, to the limits of 32 players and
  // 1024 worlds.
  for (const Cas c : {Cas{1, 3, 1}, Cas{8, 96, 7}, Cas{32, 1024, 3}, Cas{5, 40, 99}}) {
    SCOPED_TRACE(std::to_string(c.joueurs) + " joueurs, " + std::to_string(c.mondes) + " mondes");
    const TOptionsNouvellePartie o = Options(c.joueurs, c.mondes, c.graine);
    const auto d = CreePartie(o);
    ASSERT_EQ(d->NbMonde(), c.mondes);
    std::set<std::pair<int, int>> cases;
    int trousNoirs = 0;
    for (int m = 1; m <= c.mondes; ++m) {
      const TMonde& w = d->M(m);
      ASSERT_GE(w.X, 1);
      ASSERT_LE(w.X, o.TailleX);
      ASSERT_GE(w.Y, 1);
      ASSERT_LE(w.Y, o.TailleY);
      EXPECT_TRUE(cases.insert({w.X, w.Y}).second) << "monde " << m << " sur une case prise";
      const std::vector<int> liens = Connexions(*d, m);
      // With more than three worlds each world needs at least two links, while a three-world
      // galaxy may have a world with a single link.
      EXPECT_GE(liens.size(), c.mondes > 3 ? 2u : 1u) << "monde " << m;
      EXPECT_TRUE(std::is_sorted(liens.begin(), liens.end()));
      for (int v : liens) EXPECT_TRUE(d->Connect(v, m)) << m << " -> " << v << " sans retour";
      trousNoirs += d->IsTN(m);
    }
    EXPECT_EQ(Atteints(*d), c.mondes - trousNoirs);
    // Black holes appear exactly when there are at least 12 worlds.
    EXPECT_EQ(trousNoirs > 0, c.mondes >= 12);

    std::set<int> domiciles;
    for (int j = 1; j <= c.joueurs; ++j) {
      const TJoueur& p = d->jou(j);
      const int h = p.Md;
      EXPECT_TRUE(domiciles.insert(h).second);
      EXPECT_EQ(d->M(h).Proprio, j);
      EXPECT_FALSE(d->IsTN(h));
      EXPECT_GT(d->ME(h).IndLibre, 0);
      // Classes are dealt in turn, so player NbClasses + 1 gets class 1 again.
      EXPECT_EQ(p.Classe, 1 + (j - 1) % NbClasses);
      EXPECT_FALSE(p.Pseudo.empty());
      // He knows his home and its neighbours, nothing else.
      int connus = 0;
      for (int m = 1; m <= c.mondes; ++m) connus += d->EstConnu(m, j);
      // The known worlds are the home world plus each of its neighbours.
      EXPECT_EQ(connus, 1 + static_cast<int>(Connexions(*d, h).size()));
      EXPECT_TRUE(d->GetAVuConnect(h, j));
    }
    if (c.joueurs > 1 && c.mondes >= 96) {
      // Far apart: no two homes side by side.
      for (int h : domiciles)
        for (int v : Connexions(*d, h)) EXPECT_EQ(domiciles.count(v), 0u);
    }
    for (int t = 1; t <= MaxTresor; ++t) {
      const int m = d->T(t).Localisation;
      ASSERT_TRUE(m >= 1 && m <= c.mondes) << "trésor " << t;
      EXPECT_FALSE(d->IsTN(m));
    }
    // The fleet count is the smaller of the world count and MaxFlotte, rounded down to a multiple
    // of the player count so each player gets the same number.
    EXPECT_EQ(d->NbFlotte(), std::min(c.mondes, MaxFlotte) / c.joueurs * c.joueurs);
  }
}

TEST(NouvellePartie, LaMemeGraineDonneLesMemesFichiers) {
  DossierTemp a, b;
  for (const DossierTemp* dossier : {&a, &b}) {
    const auto d = CreePartie(Options(4, 50, 12345));
    const auto fichiers = EcritNouvellePartie(*d, dossier->Chemin);
    // Five files for four players: the referee's archive, Essai100.ork, comes first, then the
    // player files starting with player 1 at turn 00.
    ASSERT_EQ(fichiers.size(), 5u);
    EXPECT_EQ(fs::path(fichiers[0]).filename(), "Essai100.ork");
    EXPECT_EQ(fs::path(fichiers[1]).filename(), "Essai10100.ORX");
  }
  int compares = 0;
  for (const auto& e : fs::directory_iterator(a.Chemin)) {
    EXPECT_EQ(orbtest::Lit(e.path().string()), orbtest::Lit(b / e.path().filename().string())) << e.path();
    ++compares;
  }
  EXPECT_EQ(compares, 5);
  // Another seed, another galaxy.
  const auto autre = CreePartie(Options(4, 50, 54321));
  const auto relu = OuvrePartie(a / "Essai100.ork");
  // A second seed must give a text different from the first game reread from disk.
  EXPECT_NE(autre->TexteORX(0), relu->TexteORX(0));
  // A game never overwrites another.
  EXPECT_THROW(EcritNouvellePartie(*autre, a.Chemin), EOrbErreur);
  EXPECT_EQ(orbtest::Lit(a / "Essai100.ork"), orbtest::Lit(b / "Essai100.ork"));
}

TEST(NouvellePartie, LesOptionsHorsLimitesSontRefusees) {
  struct Cas {
    const char* nom;
    int joueurs, mondes, x, y, tourFinal;
    const char* message;
  };
  // Names must be non-empty, at most 20 characters, and free of underscores and accented letters.
  // The world count has a floor of 3 with one player and 8 with eight players. A map side of 256
  // is refused, and so is a zero side next to a non-zero one.
  const Cas cas[] = {
      {"", 2, 10, 0, 0, 50, "Nom de partie invalide"},
      {"Nom_Partie", 2, 10, 0, 0, 50, "Nom de partie invalide"},
      {"Étoile", 2, 10, 0, 0, 50, "Nom de partie invalide"},
      {"ABCDEFGHIJKLMNOPQRSTU", 2, 10, 0, 0, 50, "Nom de partie invalide"},
      {"A", 0, 10, 0, 0, 50, "Nombre de joueurs invalide"},
      {"A", 33, 100, 0, 0, 50, "Nombre de joueurs invalide"},
      {"A", 1, 2, 0, 0, 50, "Nombre de mondes invalide : de 3"},
      {"A", 8, 7, 0, 0, 50, "Nombre de mondes invalide : de 8"},
      {"A", 2, 1025, 0, 0, 50, "Nombre de mondes invalide"},
      {"A", 2, 10, 256, 10, 50, "Taille de carte invalide"},
      {"A", 2, 10, 10, 0, 50, "Taille de carte invalide"},
      {"A", 2, 10, 3, 3, 50, "Trop de mondes pour la carte"},
      {"A", 2, 10, 0, 0, 0, "Tour final invalide"},
  };
  for (const Cas& c : cas) {
    TOptionsNouvellePartie o;
    o.Nom = c.nom;
    o.NbJou = c.joueurs;
    o.NbMonde = c.mondes;
    o.TailleX = c.x;
    o.TailleY = c.y;
    o.TourFinal = c.tourFinal;
    try {
      VerifieOptions(o);
      ADD_FAILURE() << "accepté : " << c.nom << " " << c.joueurs << " " << c.mondes;
    } catch (const EOrbErreur& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // The limits themselves pass; the default map holds a world for three cells.
  TOptionsNouvellePartie o;
  o.Nom = "ABCDEFGHIJKLMNOPQRST";
  o.NbJou = 32;
  o.NbMonde = 1024;
  EXPECT_NO_THROW(VerifieOptions(o));
  // 1024 worlds at three cells each need 3072 cells, and 55 × 55 = 3025 is too few while 56 × 56 =
  // 3136 is enough, hence 56. Likewise 3 worlds need 9 cells, a side of 3.
  EXPECT_EQ(o.TailleX, 56);
  EXPECT_EQ(o.TailleY, 56);
  EXPECT_EQ(TailleParDefaut(3), 3);
}
