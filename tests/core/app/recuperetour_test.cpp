/*
 * Tests RangeTourRecupere, which takes a turn file fetched from the server, and optionally its
 * report, and stores them in the open game's folder under their usual names. A fixture creates a
 * two-player game in a referee folder, copies player 1's turn-0 file to a player folder, plays
 * turn 1 as referee and opens the player's copy. The tests cover storing the new turn, a server
 * file of the same turn, files of another player or unreadable bytes, and a name that already
 * holds other contents.
 */
#include "app/recuperetour.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../model/aidestest.h"
#include "app/arbitre.h"
#include "app/nouvellepartie.h"
#include "model/fichiers.h"
#include "model/orberreur.h"
#include "model/ouvrepartie.h"

using namespace orb;
using orbtest::DossierTemp;
namespace fs = std::filesystem;

namespace {

// The referee's folder after turn 1, and player 1's folder holding his
// file of turn 0 only.
struct TDeuxDossiers {
  DossierTemp Arbitre, Joueur;
  std::unique_ptr<TOrbData> Ouvert;
  TDeuxDossiers() {
    TOptionsNouvellePartie o;
    o.Nom = "Recup";
    o.NbJou = 2;
    o.NbMonde = 10;
    o.Graine = 31;
    VerifieOptions(o);
    EcritNouvellePartie(*CreePartie(o), Arbitre.Chemin);
    fs::copy_file(fs::path(Arbitre.Chemin) / "Recup0100.ORX", fs::path(Joueur.Chemin) / "Recup0100.ORX");
    // Plays turn 1 in the referee's folder, which produces the Recup0101.ORX and RecR0101.txt read
    // by the tests.
    TourArbitre(Arbitre.Chemin, 5u, true);
    Ouvert = OuvrePartie((fs::path(Joueur.Chemin) / "Recup0100.ORX").string());
  }
  // Arb returns the contents of a referee file, while Jou returns only a path in the player's
  // folder.
  std::string Arb(const std::string& nom) const { return orbtest::Lit((fs::path(Arbitre.Chemin) / nom).string()); }
  std::string Jou(const std::string& nom) const { return (fs::path(Joueur.Chemin) / nom).string(); }
};

}  // namespace

TEST(RangeTourRecupere, LeNouveauTourEtSonRapportArriventSousLeursNoms) {
  TDeuxDossiers d;
  const TTourRecupere r = RangeTourRecupere(*d.Ouvert, d.Arb("Recup0101.ORX"), d.Arb("RecR0101.txt"));
  EXPECT_TRUE(r.Nouveau);
  EXPECT_EQ(r.Tour, 1);
  EXPECT_EQ(r.Donnees, d.Jou("Recup0101.ORX"));
  EXPECT_EQ(r.Rapport, d.Jou("RecR0101.txt"));
  EXPECT_EQ(orbtest::Lit(r.Donnees), d.Arb("Recup0101.ORX"));
  EXPECT_EQ(orbtest::Lit(r.Rapport), d.Arb("RecR0101.txt"));
  // Again with the same bytes: nothing to do, no error.
  EXPECT_NO_THROW(RangeTourRecupere(*d.Ouvert, d.Arb("Recup0101.ORX"), d.Arb("RecR0101.txt")));
  // Only the two files and no leftover hidden folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(d.Joueur.Chemin), fs::directory_iterator()), 3);
}

TEST(RangeTourRecupere, RienQuandLeServeurEnEstAuMemeTour) {
  TDeuxDossiers d;
  // The server file is the turn-0 file the player already has, so nothing is written and Tour is
  // 0.
  const TTourRecupere r = RangeTourRecupere(*d.Ouvert, d.Arb("Recup0100.ORX"), std::nullopt);
  EXPECT_FALSE(r.Nouveau);
  EXPECT_EQ(r.Tour, 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(d.Joueur.Chemin), fs::directory_iterator()), 1);
}

TEST(RangeTourRecupere, RefuseCeQuiNEstPasLeTourDuJoueur) {
  TDeuxDossiers d;
  const struct {
    const char* Cas;
    std::string Octets;
    const char* Message;
  } cas[] = {
      {"autre joueur", d.Arb("Recup0201.ORX"), "joueur 2 au lieu de Recup, joueur 1"},
      {"archive de l'arbitre", d.Arb("Recup01.ork"), "joueur 0 au lieu de"},
      {"illisible", "pas un fichier de données", "illisible"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    try {
      RangeTourRecupere(*d.Ouvert, c.Octets, std::nullopt);
      ADD_FAILURE() << "accepté";
    } catch (const EOrbErreur& e) {
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
    }
  }
  // After each refusal the player folder still holds only its turn-0 file.
  EXPECT_EQ(std::distance(fs::directory_iterator(d.Joueur.Chemin), fs::directory_iterator()), 1);
}

TEST(RangeTourRecupere, NeRemplaceJamaisUnFichierDAutreContenu) {
  TDeuxDossiers d;
  // This name differs from the incoming file only in case, and it still blocks the store.
  EcritFichierAtomique(d.Jou("recup0101.orx"), "[GENERAL]\r\nTour=7\r\n");
  EXPECT_THROW(RangeTourRecupere(*d.Ouvert, d.Arb("Recup0101.ORX"), d.Arb("RecR0101.txt")), EOrbErreur);
  EXPECT_EQ(orbtest::Lit(d.Jou("recup0101.orx")), "[GENERAL]\r\nTour=7\r\n");
  // The report is not stored either once the data file is refused.
  EXPECT_FALSE(fs::exists(d.Jou("RecR0101.txt")));
}
