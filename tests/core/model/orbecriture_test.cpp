#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <vector>

#include "aidestest.h"
#include "model/inimem.h"
#include "model/orbdata.h"
#include "model/orberreur.h"

using namespace orb;
using orbtest::Connexions;
using orbtest::DossierTemp;
namespace fs = std::filesystem;

namespace {

const std::string RT05 = std::string(ORB_TEST_DATA) + "/ecriture/RT05.ork";

// Everything a data file holds, compared part by part so that a failure
// names the world, fleet or player that differs.
void CompareEtats(const TOrbData& a, const TOrbData& b) {
  EXPECT_EQ(a.Tour(), b.Tour());
  EXPECT_EQ(a.NomPartie(), b.NomPartie());
  EXPECT_EQ(a.NoJou(), b.NoJou());
  EXPECT_EQ(a.TypeFicDonnees(), b.TypeFicDonnees());
  for (int m = 0; m <= MaxMonde; ++m) {
    EXPECT_TRUE(a.M(m) == b.M(m)) << "monde " << m;
    EXPECT_TRUE(a.ME(m) == b.ME(m)) << "événements du monde " << m;
    EXPECT_EQ(a.GetNomMondes(m), b.GetNomMondes(m)) << "nom du monde " << m;
  }
  for (int f = 0; f <= MaxFlotte; ++f) {
    EXPECT_TRUE(a.F(f) == b.F(f)) << "flotte " << f;
    EXPECT_TRUE(a.FE(f) == b.FE(f)) << "événements de la flotte " << f;
  }
  for (int j = 0; j <= MaxJou; ++j) EXPECT_TRUE(a.jou(j) == b.jou(j)) << "joueur " << j;
  EXPECT_TRUE(a.Par == b.Par);
  EXPECT_TRUE(a.Par2 == b.Par2);
  EXPECT_TRUE(a.Evt == b.Evt);
  EXPECT_EQ(a.FMap.LongX, b.FMap.LongX);
  EXPECT_EQ(a.FMap.LongY, b.FMap.LongY);
  EXPECT_EQ(a.MDepSup.Items, b.MDepSup.Items);
  EXPECT_EQ(a.Tresors, b.Tresors);
  EXPECT_EQ(a.Localise, b.Localise);
  EXPECT_EQ(a.Confiance, b.Confiance);
  EXPECT_EQ(a.FLock, b.FLock);
  EXPECT_EQ(a.Seed, b.Seed);
  EXPECT_EQ(a.DateDebut, b.DateDebut);
  EXPECT_EQ(a.TirIndustries, b.TirIndustries);
  EXPECT_EQ(a.PiratageMultiClasse, b.PiratageMultiClasse);
  EXPECT_EQ(a.MEVAPourTous, b.MEVAPourTous);
  EXPECT_EQ(a.PillagesInterdits, b.PillagesInterdits);
  EXPECT_EQ(a.EmigrationSansHasard, b.EmigrationSansHasard);
  EXPECT_EQ(a.FOrdresClear, b.FOrdresClear);
  EXPECT_EQ(a.Ordres().DumpOrdres(), b.Ordres().DumpOrdres());
  for (int t = 0; t < NbTypesOrdres; ++t)
    for (int i = 0; i < a.Ordres().Count(t) && i < b.Ordres().Count(t); ++i) {
      const TOrdre x = a.Ordres().GetOrdre(t, i), y = b.Ordres().GetOrdre(t, i);
      EXPECT_EQ(x.O, y.O);
      EXPECT_EQ(x.Erreur, y.Erreur);
      EXPECT_EQ(x.DataCh, y.DataCh);
    }
}

// The sections of a text as the reader sees them.
struct Sections {
  explicit Sections(std::string texte) : Ini(std::move(texte)) {}
  bool A(std::string_view s) const { return Ini.Section(s) != nullptr; }
  std::string Val(std::string_view s, std::string_view cle) const {
    const TIniSection* sec = Ini.Section(s);
    return sec ? std::string(sec->Valeur(cle, "(absente)")) : "(pas de section)";
  }
  std::vector<std::string> Cles(std::string_view s) const {
    std::vector<std::string> r;
    if (const TIniSection* sec = Ini.Section(s))
      for (const auto& l : sec->Lignes) r.emplace_back(l.Cle);
    return r;
  }
  TIniMemoire Ini;
};

std::unique_ptr<TOrbData> Lit(const std::string& chemin) {
  auto d = std::make_unique<TOrbData>();
  EXPECT_TRUE(d->LectureFichierORX(chemin)) << chemin;
  return d;
}

}  // namespace

TEST(Ecriture, ArchiveReadBackIsTheSameState) {
  DossierTemp dir;
  auto a = Lit(RT05);
  ASSERT_EQ(a->NbOrdres, 3);
  const std::string texte = a->TexteORX(0);
  const std::string ecrit = a->SauveEnORX(0, dir.Chemin);
  EXPECT_EQ(ecrit, dir / "RT05.ork");
  EXPECT_EQ(a->FileName(), ecrit);
  auto b = Lit(ecrit);
  CompareEtats(*a, *b);
  EXPECT_EQ(b->TexteORX(0), texte);
  // Accented names go out in Windows-1252.
  EXPECT_NE(orbtest::Lit(ecrit).find("Nom=Z\xe9ro\r\n"), std::string::npos);
}

// Game ABC at turn 7, three players.
static void PartieABC(TOrbData& d) {
  d.SetNomPartie("ABC");
  d.FTour = 7;
  d.Par.NbJou = 3;
}

TEST(Ecriture, StandardNamesAndWhatTheStateRemembers) {
  DossierTemp dir;
  TOrbData d;
  PartieABC(d);
  d.FFileName = dir / "partie.ork";
  EXPECT_EQ(d.SauveEnORX(3), dir / "ABC0307_1.orx");
  EXPECT_EQ(d.FileName(), dir / "partie.ork");  // not a player file: the name stays
  EXPECT_EQ(d.TypeFicDonnees(), tfd_NONE);
  EXPECT_EQ(d.SauveEnORX(0), dir / "ABC07.ork");
  EXPECT_EQ(d.FileName(), dir / "ABC07.ork");
  EXPECT_EQ(d.TypeFicDonnees(), tfd_ORK);
  d.FTypeFicDonnees = tfd_ORX;
  EXPECT_EQ(d.SauveEnORX(2, dir / "sous/dossier", "vue.orx"), dir / "sous/dossier/vue.orx");
  EXPECT_EQ(d.FileName(), dir / "sous/dossier/vue.orx");
  EXPECT_TRUE(fs::is_regular_file(dir / "sous/dossier/vue.orx"));
  EXPECT_THROW(d.SauveEnORX(33), EOrbErreur);
}

TEST(Ecriture, AFileOfAnotherCaseIsReplaced) {
  DossierTemp dir;
  orbtest::Ecrit(dir / "abc07.ORK", "[GENERAL]\r\nNomPartie=ABC\r\nTour=7\r\n");
  TOrbData d;
  d.SetNomPartie("ABC");
  d.FTour = 7;
  EXPECT_EQ(d.SauveEnORX(0, dir.Chemin), dir / "abc07.ORK");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Chemin), {}), 1);
  EXPECT_TRUE(orbtest::Lit(dir / "abc07.ORK").starts_with("[GENERAL]\r\nNomPartie=ABC\r\n"));
}

// What a save replaces without being told: the same view of the same game
// and turn, and nothing else.
TEST(Ecriture, OnlyTheSameViewOfTheSameTurnIsReplaced) {
  DossierTemp dir;
  TOrbData d;
  PartieABC(d);
  const struct {
    const char* Nom;
    std::string Contenu;
    int NoJou;
    bool Remplace;
  } cas[] = {
      {"meme.ork", "[GENERAL]\nNomPartie=abc\nTour=7\n", 0, true},
      {"autre_tour.ork", "[GENERAL]\nNomPartie=ABC\nTour=6\n", 0, false},
      {"autre_partie.ork", "[GENERAL]\nNomPartie=XYZ\nTour=7\n", 0, false},
      {"joueur.ork", "[GENERAL]\nNomPartie=ABC\nTour=7\nNoJoueur=2\n", 0, false},
      {"vue2.orx", "[GENERAL]\nNomPartie=ABC\nTour=7\nNoJoueur=2\n", 2, true},
      {"vue3.orx", "[GENERAL]\nNomPartie=ABC\nTour=7\nNoJoueur=2\n", 3, false},
      {"notes.ork", "mes notes", 0, false},
  };
  for (const auto& c : cas) {
    orbtest::Ecrit(dir / c.Nom, c.Contenu);
    if (c.Remplace) {
      EXPECT_EQ(d.SauveEnORX(c.NoJou, dir.Chemin, c.Nom), dir / c.Nom) << c.Nom;
    } else {
      EXPECT_THROW(d.SauveEnORX(c.NoJou, dir.Chemin, c.Nom), ERemplacementRefuse) << c.Nom;
      EXPECT_EQ(orbtest::Lit(dir / c.Nom), c.Contenu) << c.Nom;
      EXPECT_EQ(d.SauveEnORX(c.NoJou, dir.Chemin, c.Nom, true), dir / c.Nom) << c.Nom;
    }
  }
}

// A name given without extension gets its kind's; another kind's is refused.
TEST(Ecriture, TheNameGivenEndsAsItsKind) {
  DossierTemp dir;
  TOrbData d;
  PartieABC(d);
  EXPECT_EQ(d.SauveEnORX(0, dir.Chemin, "copie"), dir / "copie.ork");
  EXPECT_EQ(d.SauveEnORX(2, dir.Chemin, "vue"), dir / "vue.orx");
  EXPECT_EQ(d.SauveEnORX(2, dir.Chemin, "VUE2.ORX"), dir / "VUE2.ORX");
  EXPECT_THROW(d.SauveEnORX(0, dir.Chemin, "copie.orx"), EOrbErreur);
  EXPECT_THROW(d.SauveEnORX(2, dir.Chemin, "vue.txt"), EOrbErreur);
  EXPECT_FALSE(fs::exists(dir / "copie.orx"));
}

// A player's file holds his view alone: no archive, no other player's view.
TEST(Ecriture, APlayersFileWritesHisViewAlone) {
  DossierTemp dir;
  TOrbData d;
  PartieABC(d);
  d.SetNoJou(2);
  d.FTypeFicDonnees = tfd_ORX;
  EXPECT_THROW(d.SauveEnORX(0, dir.Chemin), EOrbErreur);
  EXPECT_THROW(d.SauveEnORX(3, dir.Chemin), EOrbErreur);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Chemin), {}), 0);
  EXPECT_EQ(d.SauveEnORX(2, dir.Chemin), dir / "ABC0207_1.orx");
}

TEST(Ecriture, GameNameCannotLeaveTheFolder) {
  DossierTemp dir;
  fs::create_directory(dir / "jeu");
  TOrbData d;
  d.SetNomPartie("../../evil");
  d.Par.NbJou = 3;
  d.FTour = 5;
  d.FFileName = dir / "jeu/X05.ork";
  EXPECT_EQ(d.SauveEnORX(0), dir / "jeu/.._.._evil05.ork");
  EXPECT_EQ(d.SauveEnORX(2), dir / "jeu/.._.._evil0205_1.orx");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Chemin), {}), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "jeu"), {}), 2);
}

TEST(Ecriture, AFailedWriteLeavesTheOldFileWhole) {
  DossierTemp dir;
  const std::string ancien = "[GENERAL]\r\nNomPartie=RT\r\nTour=5\r\n";
  orbtest::Ecrit(dir / "RT05.ork", ancien);
  auto d = Lit(RT05);
  // A file size limit makes the write fail half way.
  const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
  rlimit avant;
  getrlimit(RLIMIT_FSIZE, &avant);
  rlimit limite = avant;
  limite.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &limite);
  EXPECT_THROW(d->SauveEnORX(0, dir.Chemin), EOrbErreur);
  setrlimit(RLIMIT_FSIZE, &avant);
  std::signal(SIGXFSZ, signalAvant);
  EXPECT_EQ(orbtest::Lit(dir / "RT05.ork"), ancien);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Chemin), {}), 1);
  EXPECT_EQ(d->FileName(), RT05);

  // A folder standing where the file should go.
  fs::create_directory(dir / "RT05_1.orx");
  d->FTypeFicDonnees = tfd_ORX;
  EXPECT_THROW(d->SauveEnORX(1, dir.Chemin, "RT05_1.orx"), EOrbErreur);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Chemin), {}), 2);
}

TEST(Ecriture, PlayerViewShowsWhatThePlayerKnows) {
  DossierTemp dir;
  auto a = Lit(RT05);
  auto v = Lit(a->SauveEnORX(1, dir.Chemin));
  EXPECT_EQ(v->FileName(), dir / "RT0105_1.orx");
  EXPECT_EQ(v->NoJou(), 1);
  EXPECT_EQ(v->TypeFicDonnees(), tfd_ORX);
  EXPECT_EQ(v->TourFinal(), 0);
  EXPECT_EQ(v->PasswordPartie(), "");
  // Contacts 3 (30) and 2 (0) in rank order; the player's own score is not listed.
  EXPECT_EQ(v->ScoresDecroissants(), (std::vector<std::string>{"30", "0"}));

  // Teammate 2 in full; 3 known by name but out of reach of ALI 2: his pseudonym only.
  EXPECT_EQ(v->jou(2).Nom, "Bruno");
  EXPECT_TRUE(v->EstAllie(2, 1));
  EXPECT_EQ(v->jou(3).Pseudo, "Cap");
  EXPECT_EQ(v->jou(3).Nom, "");
  EXPECT_EQ(v->jou(3).DEF, 0u);
  EXPECT_EQ(v->jou(3).Classe, 0);
  EXPECT_EQ(v->jou(4).Pseudo, "");
  EXPECT_EQ(v->jou(1).Stats, a->jou(1).Stats);
  EXPECT_EQ(v->jou(1).StatsMoyenne, a->jou(1).StatsMoyenne);

  // World 1 known: everything, with the player's own flags.
  EXPECT_EQ(v->M(1).Pop, 50);
  EXPECT_EQ(v->ME(1).ActionVP, 2);
  EXPECT_EQ(v->GetNomMondes(1), a->GetNomMondes(1));
  EXPECT_TRUE(v->GetStationMonde(1, 1));
  EXPECT_EQ(v->M(1).PotExplo, 20);
  // World 2 known and located black hole: no links, its flags.
  EXPECT_TRUE(v->IsTN(2));
  EXPECT_TRUE(v->IsBombe(2));
  EXPECT_TRUE(Connexions(*v, 2).empty());
  // World 3 only located: the record and links, not its events.
  EXPECT_EQ(v->M(3).Proprio, 4);
  EXPECT_EQ(Connexions(*v, 3), (std::vector<int>{1, 5}));
  EXPECT_EQ(v->ME(3).AncienProprio, 0);
  EXPECT_EQ(v->ME(3).PopLibre, 0);
  EXPECT_FALSE(v->EstConnu(3, 1));
  // Worlds 4 and 6: nothing.
  EXPECT_TRUE(v->M(4) == TMonde{});
  EXPECT_TRUE(v->M(6) == TMonde{});

  // Own fleet 1: its trace starts at world 3, unknown, then world 1.
  EXPECT_EQ(v->F(1).MP, 3);
  EXPECT_EQ(v->FE(1).Chemin[1], 0xFFFF);
  EXPECT_EQ(v->FE(1).Chemin[2], 1);
  EXPECT_TRUE(v->F(2) == TFlotte{});
  EXPECT_EQ(v->F(3).Proprio, 4);
  EXPECT_TRUE(v->isTransporteBombe(3));

  EXPECT_EQ(v->T(1).Localisation, 1);
  EXPECT_EQ(v->T(15).Localisation, 1);
  EXPECT_EQ(v->T(15).Statut, 1);
  EXPECT_EQ(v->T(200).Localisation, 0);

  EXPECT_EQ(v->NbOrdres, 1);
  EXPECT_EQ(v->Ordres().Count(1), 1);
  EXPECT_EQ(v->Ordres().Count(14), 0);
  EXPECT_EQ(a->FOrdresClear, (std::vector<std::string>{"1,,1,1,2"}));
  EXPECT_EQ(a->FileName(), RT05);  // an archive keeps its name when a view is saved
}

TEST(Ecriture, ExplorerAndLinksSeenFromTheOtherSide) {
  auto a = Lit(RT05);
  const Sections s(a->TexteORX(4));
  // World 6 is linked to world 5, whose links player 4 has seen.
  EXPECT_EQ(s.Cles("M_6"), (std::vector<std::string>{"C"}));
  EXPECT_EQ(s.Val("M_6", "C"), "5");
  EXPECT_FALSE(s.A("M_4"));
  // A located black hole: its flags are shown to the explorer.
  EXPECT_EQ(s.Val("M_2", "M"), ",,,,,,,,,,,,,,,,,,,,1,1");
  // Fleet 1 lies at a world he does not know, but its trace passed world 3.
  EXPECT_EQ(s.Val("F_1", "F"), ",,,,,,,,1,7,2,,,1,,1,,1");
  EXPECT_EQ(s.Val("F_1", "Chemin"), "3,1");
  // Fleet 2 of player 3 at a world he knows: ships, no cargo.
  EXPECT_EQ(s.Val("F_2", "F"), "3,4,,,,,,3,2");
  // Missionary 3 at war with 4: world 3 (first owned by 4) is corrupted for him.
  const Sections s3(a->TexteORX(3));
  EXPECT_EQ(s3.Val("M_3", "M"), ",,2,,4,10,20,,,60,5,,,,,4,,20,,,,,,1");
  EXPECT_EQ(s3.Val("M_1", "M"), "5,1,3,2,1,30,50,4,,100,12,4,2,3,2");
}

TEST(Ecriture, EdgeCasesOfThePlayerView) {
  TOrbData d;
  d.SetNomPartie("E");
  d.FTour = 2;
  d.FTypeFicDonnees = tfd_ORK;
  d.Par.NbJou = 3;
  d.Par.NbMonde = 20;
  d.Par.NbFlotte = 3;
  for (int j = 1; j <= 3; ++j) {
    d.jou(j).Equipe.Add(std::to_string(j));
    d.jou(j).Pseudo = "P" + std::to_string(j);
    d.jou(j).Nom = "N" + std::to_string(j);
  }
  d.AffichageScore = false;
  for (int m : {4, 15}) d.SetConnu(m, 1, true);
  d.SetConnu(20, 2, true);
  // Fleet of player 2 with 3 and 2 ships of the two kinds and some cargo.
  d.F(1) = TFlotte{.Localisation = 4, .NbVC = 3, .NbVT = 2, .MP = 4, .N = 1, .Proprio = 2};
  d.FE(1).Chemin = {0, 4, 9, 12, 15};
  d.F(2) = TFlotte{.Localisation = 20, .NbVC = 1, .Proprio = 2};
  d.FE(2).Chemin = {0, 4, 9, 12};
  d.F(3) = TFlotte{.Localisation = 20, .NbVC = 1, .Proprio = 2};
  d.FE(3).Chemin = {0, 20, 18};
  d.ConnuDeNom(1, 2, true);
  d.jou(2).ALI = 3;
  d.jou(2).ATT = 4;
  d.jou(2).DEF = 5;
  d.jou(2).CA = 60;
  d.jou(2).CD = 70;

  struct Cas {
    uint64_t ali;
    std::string f1, j2;
  };
  // With ALI 0 the kinds of ships are merged; the stranger's levels show from ALI 2 (defence)
  // and 3 (attack), and only when he is not ahead at ALI 3 or more.
  for (const Cas& c : {Cas{0, "4,5,,,,,,2", "(absente)"}, Cas{1, "4,3,2,,,,,2", "(absente)"},
                       Cas{2, "4,3,2,,,,,2", "(absente)"}, Cas{3, "4,3,2,,,,,2", ",,,,4,5,,,,,,,,,,60,70"}}) {
    d.jou(1).ALI = c.ali;
    const Sections s(d.TexteORX(1));
    EXPECT_EQ(s.Val("F_1", "F"), c.f1) << "ALI " << c.ali;
    EXPECT_EQ(s.Val("J_2", "J"), c.j2) << "ALI " << c.ali;
    EXPECT_EQ(s.Cles("J_2").size(), c.j2 == "(absente)" ? 1u : 2u);
  }
  d.jou(2).ALI = 2;
  d.jou(1).ALI = 2;
  EXPECT_EQ(Sections(d.TexteORX(1)).Val("J_2", "J"), ",,,,,5,,,,,,,,,,,70");

  const Sections s(d.TexteORX(1));
  EXPECT_EQ(s.Val("F_1", "Chemin"), "4,9,-1,15");
  // Fleet 2 is at a world the player does not know: seen only by its trace.
  EXPECT_EQ(s.Val("F_2", "F"), "");
  EXPECT_EQ(s.Val("F_2", "Chemin"), "4,9");
  EXPECT_FALSE(s.A("F_3"));
  EXPECT_EQ(s.Val("GENERAL", "Seed"), "(absente)");
  EXPECT_EQ(s.Val("GENERAL", "Scores"), "(absente)");
  EXPECT_EQ(s.Val("GENERAL", "NoJoueur"), "1");
  EXPECT_EQ(s.Val("GENERAL", "Lock"), "(absente)");
  EXPECT_FALSE(s.A("J_3"));
  d.Seed = 0;
  EXPECT_EQ(Sections(d.TexteORX(1)).Val("GENERAL", "Seed"), "0");
}

TEST(Ecriture, OnePassCompressionMatchesCompresseZeros) {
  const std::vector<std::vector<int64_t>> listes = {
      {0}, {7}, {0, 0}, {0, 3}, {3, 0}, {0, 0, 3}, {5, 0, 0, 0, 7, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
      {-1, 0, 15, 0}, {10, 0, 100, 0, 1000}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}};
  for (const auto& l : listes) {
    std::string brut = "K=", rapide = "K=";
    for (size_t i = 0; i < l.size(); ++i) brut += (i ? "," : "") + std::to_string(l[i]);
    AjouteListeCompressee(rapide, l.data(), static_cast<int>(l.size()));
    EXPECT_EQ(rapide, CompresseZeros(brut)) << brut;
  }
}
