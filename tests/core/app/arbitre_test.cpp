#include "app/arbitre.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <sys/stat.h>

#include "../model/aidestest.h"
#include "app/nouvellepartie.h"
#include "app/saisieordres.h"
#include "model/orberreur.h"
#include "model/ouvrepartie.h"
#include "orders/orbordres.h"
#include "report/compterendu.h"

using namespace orb;
using orbtest::DossierTemp;
namespace fs = std::filesystem;

namespace {

void NouvellePartie(const std::string& dossier, int joueurs, int mondes) {
  TOptionsNouvellePartie o;
  o.Nom = "Auto";
  o.NbJou = joueurs;
  o.NbMonde = mondes;
  o.Graine = 2718;
  VerifieOptions(o);
  EcritNouvellePartie(*CreePartie(o), dossier);
}

std::map<std::string, std::string> Contenu(const std::string& dossier) {
  std::map<std::string, std::string> r;
  for (const auto& e : fs::directory_iterator(dossier))
    r[e.path().filename().string()] = e.is_directory() ? "(dossier)" : orbtest::Lit(e.path().string());
  return r;
}

// What an archive must hold whatever the players did.
void VerifieInvariants(TOrbData& d) {
  for (int m = 1; m <= d.NbMonde(); ++m) {
    const TMonde& w = d.M(m);
    SCOPED_TRACE("monde " + std::to_string(m));
    EXPECT_LE(w.Proprio, d.NbJou());
    EXPECT_LE(w.ProprConv, d.NbJou());
    EXPECT_LE(w.Conv, w.Pop);
    EXPECT_LE(w.PlusMP, 10);
    EXPECT_TRUE(w.X >= 1 && w.X <= d.FMap.LongX && w.Y >= 1 && w.Y <= d.FMap.LongY);
    for (int k = 1; k <= MaxConnect; ++k) EXPECT_LE(w.Connect[static_cast<size_t>(k)], d.NbMonde());
  }
  for (int f = 1; f <= d.NbFlotte(); ++f) {
    const TFlotte& fl = d.F(f);
    SCOPED_TRACE("flotte " + std::to_string(f));
    EXPECT_LE(fl.Proprio, d.NbJou());
    EXPECT_LE(fl.Localisation, d.NbMonde());
    if (fl.Proprio != 0) {
      EXPECT_GE(fl.Localisation, 1);
    }
    EXPECT_LE(d.ContenuFlotte(f), d.CapaciteFlotte(f));
  }
  int compte = 0;
  for (int t = 1; t <= MaxTresor; ++t) {
    const TTresor& tr = d.T(t);
    SCOPED_TRACE("trésor " + std::to_string(t));
    ASSERT_LE(tr.Statut, 1);
    if (tr.Statut == 0) {
      ASSERT_TRUE(tr.Localisation >= 1 && tr.Localisation <= d.NbMonde());
      EXPECT_EQ(tr.Proprio, d.M(tr.Localisation).Proprio);
    } else {
      ASSERT_TRUE(tr.Localisation >= 1 && tr.Localisation <= d.NbFlotte());
      EXPECT_EQ(tr.Proprio, d.F(tr.Localisation).Proprio);
    }
    compte += tr.Localisation != 0;
  }
  EXPECT_EQ(compte, MaxTresor);
  d.UpdateTresors();
  int total = 0;
  for (int m = 1; m <= d.NbMonde(); ++m) total += d.Tresors[static_cast<size_t>(m)];
  EXPECT_EQ(total, MaxTresor);
}

void JoueDixTours(const std::string& dossier) {
  NouvellePartie(dossier, 4, 30);
  for (int tour = 1; tour <= 10; ++tour) {
    SCOPED_TRACE("tour " + std::to_string(tour));
    const TResultatTour r = TourArbitre(dossier, 31415u, true);
    ASSERT_EQ(r.Tour, tour);
    ASSERT_EQ(r.Fichiers.size(), 1u + 4u + 4u);
    const auto d = OuvrePartie(r.Archive);
    ASSERT_EQ(d->Tour(), tour);
    VerifieInvariants(*d);
    for (int j = 1; j <= d->NbJou(); ++j) {
      EXPECT_EQ(r.Bilans[static_cast<size_t>(j - 1)].Lus, 1);
      const auto vue = OuvrePartie(d->GetORXFileName(j));
      EXPECT_EQ(vue->NoJou(), j);
      EXPECT_FALSE(TexteCompteRendu(*vue, nullptr, j).empty());
      EXPECT_TRUE(fs::exists(d->GetNomListingJouTr(j, tour)));
    }
  }
}

}  // namespace

TEST(Arbitre, DixToursAutomatiquesGardentLaPartieSaineEtSontReproductibles) {
  DossierTemp a, b;
  JoueDixTours(a.Chemin);
  if (HasFatalFailure()) return;
  JoueDixTours(b.Chemin);
  const auto ca = Contenu(a.Chemin), cb = Contenu(b.Chemin);
  EXPECT_EQ(ca.size(), 11u + 11u * 4u + 10u * 4u);  // archives, data files, reports
  EXPECT_TRUE(ca == cb);
  // The automatic players did play: fleets moved, worlds changed hands.
  const auto debut = OuvrePartie(a / "Auto00.ork"), fin = OuvrePartie(a / "Auto10.ork");
  int deplacees = 0, mondes = 0;
  for (int f = 1; f <= fin->NbFlotte(); ++f) deplacees += fin->F(f).Localisation != debut->F(f).Localisation;
  for (int m = 1; m <= fin->NbMonde(); ++m) mondes += fin->M(m).Proprio != 0;
  EXPECT_GT(deplacees, 0);
  EXPECT_GT(mondes, 4);
}

TEST(Arbitre, LesFichiersDOrdresDesJoueursSontLusSousLeurNom) {
  DossierTemp d;
  NouvellePartie(d.Chemin, 3, 20);
  const auto partie = OuvrePartie(d / "Auto00.ork");
  const int h1 = partie->jou(1).Md, h2 = partie->jou(2).Md;
  // Player 1 in lower case, with a line that would speak for player 2.
  orbtest::Ecrit(d / "auto0101.txt", "M_" + std::to_string(h1) + " C 5 VI\r\n; un commentaire\r\n" +
                                         "@Begin Player 02\r\nM_" + std::to_string(h2) + " C 5 VI\r\n@End\r\nF_999 M 1\r\n");
  orbtest::Ecrit(d / "AUTO0301.TXT", "n'importe quoi\n");
  const TResultatTour r = TourArbitre(d.Chemin, 1u, false);
  ASSERT_EQ(r.Bilans.size(), 3u);
  EXPECT_TRUE(r.Bilans[0].FichierOrdres);
  EXPECT_EQ(r.Bilans[0].Lus, 3);  // the foreign order counts as his own
  EXPECT_EQ(r.Bilans[0].LignesIgnorees, 2);
  EXPECT_EQ(r.Bilans[0].Refuses, 2);  // not his world, no fleet 999
  EXPECT_FALSE(r.Bilans[1].FichierOrdres);
  EXPECT_EQ(r.Bilans[1].Lus, 0);
  EXPECT_EQ(r.Bilans[2].Lus, 1);
  EXPECT_EQ(r.Bilans[2].Refuses, 1);
  const auto apres = OuvrePartie(r.Archive);
  EXPECT_EQ(apres->M(h1).VI, partie->M(h1).VI + 5);
  EXPECT_EQ(apres->M(h2).VI, partie->M(h2).VI);
  for (int t = 0; t < NbTypesOrdres; ++t)
    for (const TOrdre& o : apres->Ordres().Liste(t)) EXPECT_NE(o.Auteur, 2);
}

TEST(Arbitre, AucunCaractereDeControleNeFaitParlerUnAutreJoueur) {
  DossierTemp d;
  NouvellePartie(d.Chemin, 2, 20);
  const auto partie = OuvrePartie(d / "Auto00.ork");
  const std::string ordre2 = "M_" + std::to_string(partie->jou(2).Md) + " C 5 VI";
  const TOrbOrdres analyseur(partie.get());
  std::vector<int> caracteres;
  for (int c = 0; c < 0x20; ++c) caracteres.push_back(c);
  caracteres.push_back(0x7f);
  for (const int c : caracteres) {
    SCOPED_TRACE("caractère " + std::to_string(c));
    const std::string cc(1, static_cast<char>(c));
    orbtest::Ecrit(d / "AutO0101.TXT", cc + "@Begin Player 02\r\n" + ordre2 + "\r\n \t" + cc + "@End\r\n" +
                                            cc + cc + "@Begin Player 2\r\n" + ordre2 + "\r\n");
    std::vector<TBilanJoueur> bilans;
    const std::vector<std::string> lignes = OrdresDuTour(*partie, d.Chemin, false, bilans);
    ASSERT_EQ(bilans.size(), 2u);
    EXPECT_EQ(bilans[0].LignesIgnorees, 3);
    EXPECT_EQ(bilans[0].Lus, 2);
    // Every order is his who wrote the file, as the evaluation reads them.
    int32_t jn = 0, section = 0, ordres = 0;
    for (const std::string& l : lignes) {
      if (l.rfind("@Begin Player ", 0) == 0) section = std::stoi(l.substr(14));
      TOrdre o;
      analyseur.Traite(l, o, jn);
      ASSERT_EQ(jn, l == "@End" ? 0 : section) << l;
      if (o.TypeO >= 0) {
        EXPECT_EQ(o.Auteur, section) << l;
        ++ordres;
      }
    }
    EXPECT_EQ(ordres, 2);
  }
}

TEST(Arbitre, UnFichierDOrdresQuiNEstPasUnFichierDuDossierNEstPasLu) {
  DossierTemp d, ailleurs;
  NouvellePartie(d.Chemin, 3, 20);
  const auto partie = OuvrePartie(d / "Auto00.ork");
  orbtest::Ecrit(ailleurs / "secret.txt", "M_" + std::to_string(partie->jou(1).Md) + " C 5 VI\r\n");
  fs::create_symlink(ailleurs / "secret.txt", d / "AutO0101.TXT");
  ASSERT_EQ(mkfifo((d / "AutO0201.TXT").c_str(), 0600), 0);
  fs::create_directory(d / "AutO0301.TXT");
  const TResultatTour r = TourArbitre(d.Chemin, 1u, false);
  // The link is named as refused; a pipe or a folder is no order file.
  for (const TBilanJoueur& b : r.Bilans) {
    SCOPED_TRACE("joueur " + std::to_string(b.Joueur));
    EXPECT_EQ(b.FichierRefuse, b.Joueur == 1);
    EXPECT_FALSE(b.FichierOrdres);
    EXPECT_EQ(b.Lus, 0);
  }
  const auto apres = OuvrePartie(r.Archive);
  EXPECT_EQ(apres->M(partie->jou(1).Md).VI, partie->M(partie->jou(1).Md).VI);
  EXPECT_EQ(orbtest::Lit(d / "AutR0101.txt").find("secret"), std::string::npos);
  EXPECT_EQ(orbtest::Lit(d / "AutR0101.txt").find(" C 5 VI"), std::string::npos);
}

TEST(Arbitre, UnNomDePartieAccentueDonneLeFichierQueLeJoueurEcrit) {
  DossierTemp d;
  NouvellePartie(d.Chemin, 2, 20);
  auto partie = OuvrePartie(d / "Auto00.ork");
  partie->SetNomPartie("Éole");
  // The name the player's editor saves under; cutting bytes split the "É".
  partie->FNoJou = 1;
  const std::string fichier = NomFichierOrdresTour(*partie);
  EXPECT_EQ(fs::path(fichier).filename().string(), "ÉolO0101.TXT");
  partie->FNoJou = 0;
  orbtest::Ecrit(fichier, "M_" + std::to_string(partie->jou(1).Md) + " C 5 VI\r\n");
  std::vector<TBilanJoueur> bilans;
  OrdresDuTour(*partie, d.Chemin, false, bilans);
  ASSERT_EQ(bilans.size(), 2u);
  EXPECT_TRUE(bilans[0].FichierOrdres);
  EXPECT_EQ(bilans[0].Lus, 1);
  EXPECT_FALSE(bilans[1].FichierOrdres);
}

TEST(Arbitre, UnEchecNeLaisseRienDuNouveauTour) {
  DossierTemp d;
  NouvellePartie(d.Chemin, 2, 12);
  // The report of player 2 cannot take its place: the report of player 1,
  // already moved in, is taken back and the archive never appears.
  fs::create_directories(d / "AutR0201.txt/plein");
  const auto avant = Contenu(d.Chemin);
  EXPECT_THROW(TourArbitre(d.Chemin, 1u, false), EOrbErreur);
  EXPECT_TRUE(Contenu(d.Chemin) == avant);
  fs::remove_all(d / "AutR0201.txt");
  // A folder without a game, and one with two.
  DossierTemp vide;
  EXPECT_THROW(DerniereArchive(vide.Chemin), EOrbErreur);
  fs::copy_file(d / "Auto00.ork", d / "copie.ork");
  EXPECT_EQ(fs::path(DerniereArchive(d.Chemin)).filename(), "Auto00.ork");
  orbtest::Ecrit(d / "Autre00.ork", "[GENERAL]\nNomPartie=Autre\nTour=0\n");
  EXPECT_THROW(DerniereArchive(d.Chemin), EOrbErreur);
}
