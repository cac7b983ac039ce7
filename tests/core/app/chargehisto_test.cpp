#include "app/chargehisto.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../model/aidestest.h"
#include "model/ouvrepartie.h"

namespace {

using namespace orb;
const std::string Histo = std::string(ORB_TEST_DATA) + "/histo/";

// The game of the fixtures with turn 1 damaged; the state of turn 2 opened.
std::unique_ptr<TOrbData> TourUnAbime(const orbtest::DossierTemp& dossier) {
  for (const char* f : {"HIS0202.orx", "his0200.ORX"})
    std::filesystem::copy_file(Histo + f, dossier / f);
  orbtest::Ecrit(dossier / "HIS0201.orx", "[GENERAL]\nNomPartie=HIS\nTour=1\nNoJoueur=2\nNbMondes=3\n[M_2]\nC=1,3x\n");
  return OuvrePartie(dossier / "HIS0202.orx");
}

TEST(ChargeHisto, EarlierTurnsReadApartThenHandedOver) {
  auto d = OuvrePartie(Histo + "HIS0202.orx");
  std::vector<TTourHisto> tours = ToursHistoAbsents(*d);
  ASSERT_EQ(tours.size(), 2u);
  EXPECT_EQ(tours[0].Tour, 1);
  // The player's own copy wins over the referee's file.
  EXPECT_EQ(std::filesystem::path(tours[0].Fichier).filename(), "his0201_1.ORX");
  EXPECT_EQ(tours[1].Tour, 0);

  std::atomic<bool> arret{false};
  std::vector<std::pair<int, int>> progres;
  const auto erreurs = LitToursHisto(tours, arret, [&](int f, int t) { progres.emplace_back(f, t); });
  EXPECT_TRUE(erreurs.empty());
  EXPECT_EQ(progres, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
  // Nothing of the open state changed while reading.
  EXPECT_FALSE(d->FDataHisto[0]);
  AdopteHisto(*d, std::move(tours));
  ASSERT_TRUE(d->FDataHisto[0]);
  ASSERT_TRUE(d->FDataHisto[1]);
  EXPECT_EQ(d->FDataHisto[1]->Tour(), 1);
  EXPECT_TRUE(ToursHistoAbsents(*d).empty());

  // The tables match those of the history read in place.
  auto reference = OuvrePartie(Histo + "HIS0202.orx");
  reference->RempliInfoSupORX();
  EXPECT_EQ(d->TourSurListing, reference->TourSurListing);
  EXPECT_EQ(d->VaisseauxPerso, reference->VaisseauxPerso);
}

TEST(ChargeHisto, StoppedEarlyAndDamagedTurnsAreLeftOut) {
  orbtest::DossierTemp dossier;
  auto d = TourUnAbime(dossier);
  std::vector<TTourHisto> tours = ToursHistoAbsents(*d);
  ASSERT_EQ(tours.size(), 2u);
  std::atomic<bool> arret{false};
  const auto erreurs = LitToursHisto(tours, arret);
  ASSERT_EQ(erreurs.size(), 1u);
  EXPECT_FALSE(tours[0].Etat);
  EXPECT_TRUE(tours[1].Etat);

  std::vector<TTourHisto> encore = ToursHistoAbsents(*d);
  arret = true;
  LitToursHisto(encore, arret);
  EXPECT_FALSE(encore[0].Etat);
  EXPECT_FALSE(encore[1].Etat);
}

TEST(ChargeHisto, DamagedTurnIsNotReadAgainOnAdoption) {
  orbtest::DossierTemp dossier;
  auto d = TourUnAbime(dossier);
  std::vector<TTourHisto> tours = ToursHistoAbsents(*d);
  std::atomic<bool> arret{false};
  ASSERT_EQ(LitToursHisto(tours, arret).size(), 1u);
  EXPECT_TRUE(tours[0].Illisible);
  EXPECT_FALSE(tours[1].Illisible);

  // Mended after the background read: a second read, on the adopting thread,
  // would now succeed and fill the turn.
  std::filesystem::copy_file(Histo + "HIS0201.orx", dossier / "HIS0201.orx",
                             std::filesystem::copy_options::overwrite_existing);
  AdopteHisto(*d, std::move(tours));
  EXPECT_TRUE(d->FDataHisto.Illisible(1));
  EXPECT_FALSE(d->FDataHisto[1]);
  EXPECT_TRUE(d->FDataHisto[0]);
  EXPECT_TRUE(ToursHistoAbsents(*d).empty());
}

}  // namespace
