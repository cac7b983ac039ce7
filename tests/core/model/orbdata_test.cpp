/*
 * Checks TOrbData, the in-memory state of a game: its defaults, the flags packed into world and
 * fleet status bytes, treasure lookup, and AssignTo, which copies one state into another. Each
 * test builds its own state, either empty or opened from the PARTIE03.ORK archive through
 * OuvrePartie, so the tests share nothing. The AssignTo tests give fields values that differ from
 * the defaults, copy them, then compare field by field.
 */
#include "model/orbdata.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/ouvrepartie.h"

using namespace orb;

TEST(TOrbData, EtatNeuf) {
  auto d = std::make_unique<TOrbData>();
  // A new state trusts every player index, 0 through MaxJou, at level 3, and marks each world from
  // 1 through MaxMonde with -1 in TourSurListing.
  for (int j = 0; j <= MaxJou; ++j) EXPECT_EQ(d->Confiance[j], 3);
  for (int m = 1; m <= MaxMonde; ++m) ASSERT_EQ(d->TourSurListing[m], -1);
  EXPECT_EQ(d->Seed, -1);
  EXPECT_EQ(d->VersionSM, 0);
  EXPECT_FALSE(d->PlacementFait);
}

TEST(TOrbData, BitsDuStatutDesMondes) {
  auto d = std::make_unique<TOrbData>();
  // 0xC0 already carries the black-hole and bomb flags, as IsTN and IsBombe then report, and 0x05
  // sits in the three low bits. SetNbPi(3, 5) adds 5 shifted left by three, 0x28, so 0xC5 becomes
  // 0xED and the low bits are left alone.
  d->M(3).Statut = 0xC0 | 0x05;
  d->SetNbPi(3, 5);
  EXPECT_EQ(d->M(3).Statut, 0xE8 | 0x05);
  EXPECT_TRUE(d->IsTN(3));
  EXPECT_TRUE(d->IsBombe(3));
  EXPECT_EQ(d->GetNbPi(3), 5);
  EXPECT_EQ(d->GetRecupPi(3), 5);
  // SetRecupPi rewrites only the low three bits: 0xED becomes 0xEA, keeping the Pi count and both
  // flags.
  d->SetRecupPi(3, 2);
  EXPECT_EQ(d->M(3).Statut, 0xE8 | 0x02);
  // Clearing TN leaves the bomb flag set, so the two are separate bits.
  d->SetTN(3, false);
  EXPECT_FALSE(d->IsTN(3));
  EXPECT_TRUE(d->IsBombe(3));
  EXPECT_FALSE(d->IsTN(0));
  EXPECT_FALSE(d->IsTN(-4));
  // Capture and gift go into the event record ME, not M; together they give 5, and neither raises
  // the pillage flag.
  d->SetCapture(4, true);
  d->SetCadeau(4, true);
  EXPECT_EQ(d->ME(4).Statut, 5);
  EXPECT_FALSE(d->IsPille(4));
  EXPECT_FALSE(d->IsCapture(0));
}

TEST(TOrbData, BitsDesFlottes) {
  auto d = std::make_unique<TOrbData>();
  // Peace and bomb-carrying give 0x81 in F's status, while DPC, explorer and offered give 0x34 in
  // FE's; isCapturee stays false after all five.
  d->SetPaix(7, true);
  d->SetTransporteBombe(7, true);
  EXPECT_EQ(d->F(7).Statut, 0x81);
  d->SetDPC(7, true);
  d->SetFlotteExplo(7, true);
  d->SetOfferte(7, true);
  EXPECT_EQ(d->FE(7).Statut, 0x34);
  EXPECT_FALSE(d->isCapturee(7));
  EXPECT_TRUE(d->isFlotteExplo(7));
}

TEST(TOrbData, Tresors) {
  auto d = std::make_unique<TOrbData>();
  // With Statut 1, treasure 3 rides fleet 12, so GetTresorMonde follows that fleet to world 40.
  // Treasure 4 has Statut 0, so 9 is read as its world and its fleet reads 0.
  d->F(12).Localisation = 40;
  d->T(3) = TTresor{2, 12, 1};
  d->T(4) = TTresor{2, 9, 0};
  EXPECT_EQ(d->GetTresorMonde(3), 40);
  EXPECT_EQ(d->GetTresorFlotte(3), 12);
  EXPECT_EQ(d->GetTresorMonde(4), 9);
  EXPECT_EQ(d->GetTresorFlotte(4), 0);
  EXPECT_EQ(d->GetTresorMonde(0), 0);
  EXPECT_TRUE(d->isTresorSurFlotte(3));
  EXPECT_TRUE(d->isTresorSurMonde(4));
}

TEST(TOrbData, AssignToCopieSesPropresListes) {
  // The source is destroyed right after the copy, so every value checked afterwards must live in
  // the copy's own storage.
  auto source = std::make_unique<TOrbData>();
  source->Par.NbJou = 2;
  source->jou(1).Email.Add("a@b.c");
  source->jou(2).Equipe.Add("2");
  source->MDepSup.Add("17");
  source->M(5).Pop = 44;
  source->SetNomMondes(5, "Vega");
  source->Seed = 9;
  source->PlacementFait = true;
  source->LogEval.push_back("ligne");
  TOrdre o;
  o.TypeO = 3;
  o.Auteur = 1;
  o.OrdreCh = "M_5 C 3 VI";
  source->fOrdres.Add(o);
  source->FDataHisto[0] = std::make_unique<TOrbData>();

  auto copie = std::make_unique<TOrbData>();
  // This earlier log line must be replaced by the copied one, not kept ahead of it.
  copie->LogEval.push_back("ancienne");
  source->AssignTo(*copie);
  source.reset();

  EXPECT_EQ(copie->jou(1).Email.Items, std::vector<std::string>{"a@b.c"});
  EXPECT_EQ(copie->jou(2).Equipe.Items, std::vector<std::string>{"2"});
  EXPECT_EQ(copie->MDepSup.Items, std::vector<std::string>{"17"});
  EXPECT_EQ(copie->M(5).Pop, 44);
  EXPECT_EQ(copie->GetNomMondes(5), "Vega");
  EXPECT_EQ(copie->Seed, 9);
  EXPECT_TRUE(copie->PlacementFait);
  EXPECT_EQ(copie->LogEval, std::vector<std::string>{"ligne"});
  // The order was added with TypeO 3, so it is found in the type-3 list.
  ASSERT_EQ(copie->Ordres().Count(3), 1);
  EXPECT_EQ(copie->Ordres().GetOrdre(3, 0).OrdreCh, "M_5 C 3 VI");
  EXPECT_EQ(copie->FDataHisto[0], nullptr);  // history is never copied
}

// Every field of the state takes a value that is not its default, so a field
// that AssignTo forgets shows as a difference.
TEST(TOrbData, AssignToCopieChaqueChamp) {
  // Starts from a real archive so that the player, world and fleet records hold values read from a
  // file; the remaining fields are then set by hand.
  const auto source = OuvrePartie(std::string(ORB_TEST_DATA) + "/lecture/PARTIE03.ORK");
  TOrbData& s = *source;
  s.Entete.Version = "4.02";
  s.Entete.TourMax = 3;
  s.Entete.Depl[7] = 2;
  s.FMap.LongX = 12;
  s.FMap.Mondes[2][3] = {5, true, true};
  s.FMap.Connect[1][1][4] = true;
  s.FConfianceVaisseaux = 2;
  s.FOrdresClear = {"1,,1,1,2"};
  s.fLigneOrdres = 1;
  s.FLock = true;
  s.NbOrdres = 1;
  s.Tresors[3] = 2;
  s.FlotteCarg[4] = "MP";
  s.VaisseauxPerso[1] = 1;
  s.VaisseauxAutres[1] = 2;
  s.FlottesPerso[1] = 3;
  s.FlottesAutres[1] = 4;
  s.TourSurListing[1] = 5;
  s.Localise[1] = 6;
  s.Confiance[2] = 1;
  s.MDepSup.Add("9");
  s.EvalDEP = 4;
  s.VersionSM = 7;
  s.DateDebut = "01/02/2003";
  s.PiratageMultiClasse = s.AffichageScore = s.BombesInterdites = s.MEVAPourTous = true;
  s.DiploInterdite = s.PillagesInterdits = s.EmigrationSansHasard = s.PartieCRUEL = true;
  s.TirIndustries = 2;
  s.Seed = 11;
  s.ScoresTries[1] = 2;
  s.ClassementJouScore[2] = 1;
  s.LogEval = {"ligne"};
  s.PlacementFait = true;
  s.SetNomMondes(2, "Vega");
  TOrdre o;
  o.TypeO = toConstruction;
  o.STypeO = 2;
  o.Auteur = 1;
  o.O[1] = 2;
  o.Erreur = errPasAssezVI;
  o.OrdreCh = "M_2 C 3 VI";
  s.fOrdres.Add(o);

  // A default-constructed target: any field that AssignTo skips keeps its default and fails its
  // check below.
  TOrbData c;
  s.AssignTo(c);
  EXPECT_EQ(c.FFileName, s.FFileName);
  EXPECT_EQ(c.FTour, s.FTour);
  EXPECT_EQ(c.FNomPartie, s.FNomPartie);
  EXPECT_TRUE(c.Par == s.Par);
  EXPECT_TRUE(c.Par2 == s.Par2);
  EXPECT_TRUE(c.Evt == s.Evt);
  EXPECT_TRUE(c.Entete == s.Entete);
  EXPECT_TRUE(c.FMap == s.FMap);
  EXPECT_EQ(c.FNoJou, s.FNoJou);
  EXPECT_EQ(c.FTypeFicDonnees, s.FTypeFicDonnees);
  EXPECT_EQ(c.FConfianceVaisseaux, s.FConfianceVaisseaux);
  EXPECT_EQ(c.FNomMondes, s.FNomMondes);
  EXPECT_EQ(c.FOrdresClear, s.FOrdresClear);
  EXPECT_EQ(c.fLigneOrdres, s.fLigneOrdres);
  EXPECT_EQ(c.FLock, s.FLock);
  EXPECT_EQ(c.NbOrdres, s.NbOrdres);
  EXPECT_TRUE(c.fOrdres == s.fOrdres);
  EXPECT_EQ(c.Tresors, s.Tresors);
  EXPECT_EQ(c.FlotteCarg, s.FlotteCarg);
  EXPECT_EQ(c.VaisseauxPerso, s.VaisseauxPerso);
  EXPECT_EQ(c.VaisseauxAutres, s.VaisseauxAutres);
  EXPECT_EQ(c.FlottesPerso, s.FlottesPerso);
  EXPECT_EQ(c.FlottesAutres, s.FlottesAutres);
  EXPECT_EQ(c.TourSurListing, s.TourSurListing);
  EXPECT_EQ(c.Localise, s.Localise);
  EXPECT_EQ(c.Confiance, s.Confiance);
  EXPECT_TRUE(c.MDepSup == s.MDepSup);
  EXPECT_EQ(c.EvalDEP, s.EvalDEP);
  EXPECT_EQ(c.VersionSM, s.VersionSM);
  EXPECT_EQ(c.DateDebut, s.DateDebut);
  // All eight rule flags were set true on the source, so they are checked together against eight
  // trues.
  EXPECT_EQ(std::vector<bool>({c.PiratageMultiClasse, c.AffichageScore, c.BombesInterdites, c.MEVAPourTous,
                               c.DiploInterdite, c.PillagesInterdits, c.EmigrationSansHasard, c.PartieCRUEL}),
            std::vector<bool>(8, true));
  EXPECT_EQ(c.TirIndustries, s.TirIndustries);
  EXPECT_EQ(c.ScoresTries, s.ScoresTries);
  EXPECT_EQ(c.ClassementJouScore, s.ClassementJouScore);
  EXPECT_EQ(c.Seed, s.Seed);
  EXPECT_EQ(c.LogEval, s.LogEval);
  EXPECT_EQ(c.PlacementFait, s.PlacementFait);
}

TEST(TOrbData, ConstructeurNeLitQueLesFichiersDeDonnees) {
  // A name without extension gets ".ork"; another extension is not read.
  TOrbData sansExtension(std::string(ORB_TEST_DATA) + "/lecture/inexistant");
  EXPECT_EQ(sansExtension.FileName(), std::string(ORB_TEST_DATA) + "/lecture/inexistant.ork");
  // A .txt name is not read, so no players are loaded.
  TOrbData autre(std::string(ORB_TEST_DATA) + "/lecture/partie.txt");
  EXPECT_EQ(autre.NbJou(), 0);
  // An upper-case .ORK is read: the archive has three players and is typed tfd_ORK.
  TOrbData archive(std::string(ORB_TEST_DATA) + "/lecture/PARTIE03.ORK");
  EXPECT_EQ(archive.NbJou(), 3);
  EXPECT_EQ(archive.TypeFicDonnees(), tfd_ORK);
}
