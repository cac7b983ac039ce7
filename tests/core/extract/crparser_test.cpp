#include "extract/crparser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/orbdata.h"
#include "model/ouvrepartie.h"
#include "report/compterendu.h"

namespace orb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> Lignes(const std::string& texte) {
  std::vector<std::string> r;
  std::istringstream in(texte);
  for (std::string l; std::getline(in, l);) r.push_back(l);
  return r;
}

// The block of world m for viewer p, alone.
std::string Bloc(const TOrbData& d, int p, int m) {
  std::string texte;
  TCompteRendu(d, nullptr, texte).BlocMonde(p, m);
  return texte;
}

// The same game without anything of its worlds, fleets and treasures.
std::unique_ptr<TOrbData> SansMondes(const TOrbData& source) {
  auto d = std::make_unique<TOrbData>();
  source.AssignTo(*d);
  d->Par.M = {};
  d->Par.F = {};
  d->Par.T = {};
  d->Evt.ME = {};
  d->Evt.FE = {};
  d->Evt.Connu = {};
  d->Par2.AVuConnect = {};
  d->Par2.AVuCoord = {};
  d->FNomMondes = {};
  return d;
}

// Imports every block the viewer p sees of src into a copy of src without
// worlds, and compares the blocks the copy gives with those of src.
void AllerRetour(TOrbData& src, int p) {
  std::vector<int> mondes;
  for (int m = 1; m <= src.NbMonde(); ++m)
    if (p == 0 || src.EstConnu(m, p)) mondes.push_back(m);
  ASSERT_FALSE(mondes.empty());
  std::string extrait;
  for (int m : mondes) extrait += Bloc(src, p, m) + "\n";
  auto cible = SansMondes(src);
  cible->SetNoJou(p);
  TCRParser parser;
  auto lignes = Lignes(extrait);
  parser.ImportExtrait(*cible, lignes);
  EXPECT_THAT(parser.Erreurs, IsEmpty());
  EXPECT_THAT(parser.JoueursInconnus, IsEmpty());
  for (int m : mondes) EXPECT_EQ(Bloc(*cible, p, m), Bloc(src, p, m)) << "monde " << m;
}

// Four players, six worlds, what the fixtures on disk do not show.
std::unique_ptr<TOrbData> EtatVarie() {
  auto d = std::make_unique<TOrbData>();
  d->Par.NbJou = 4;
  d->Par.NbMonde = 6;
  d->Par.NbFlotte = 8;
  const char* pseudos[] = {"", "Alpha", "Beta du Grand Nuage de Magellan", "Gamma", "Delta"};
  for (int j = 1; j <= 4; ++j) {
    d->jou(j).Pseudo = pseudos[j];
    d->jou(j).Classe = 1;
    d->jou(j).Equipe.Add(std::to_string(j));
  }
  for (int m = 1; m <= 5; ++m) d->AjouteConnexion({m, m + 1}, true);
  TMonde& w = d->M(2);
  w.Proprio = 2;
  w.Duree = 4;
  w.NbExploCM = 2;
  w.Robot = 9;
  w.Conv = 3;
  w.ProprConv = 4;
  w.MaxPop = 40;
  w.VI = 3;
  w.VP = 2;
  w.Ind = 12;
  w.MP = 7;
  w.NbExplo = 3;
  w.PotExplo = 20;
  w.NbExploPop = 3;
  w.X = 200;
  w.Y = 17;
  d->ME(2).AncienProprio = 3;
  d->ME(2).ActionVI = 3;
  d->ME(2).CibleVI = 5;
  d->ME(2).ActionVP = 2;
  d->ME(2).PopMoins = 2;
  d->ME(2).ConvMoins = 2;
  d->ME(2).RobMoins = 1;
  d->SetPille(2, true);
  d->SetCadeau(2, true);
  d->SetNomMondes(2, "Nouvelle Lune");
  // Only robots stand on world 5, and its VP fire at fleet 4.
  d->M(5).Proprio = 1;
  d->M(5).Pop = 10;
  d->M(5).Conv = 10;
  d->M(5).ProprConv = 3;
  d->M(5).MaxPop = 10;
  d->ME(5).ActionVP = 3;
  d->ME(5).CibleVP = 4;
  d->ME(5).AncienProprio = 1;
  d->M(6).Proprio = 3;
  d->M(6).Pop = 5;
  d->M(6).MaxPop = 9;
  d->ME(6).ActionVP = 1;
  d->ME(6).ActionVI = 4;
  d->ME(6).AncienProprio = 3;

  // Fleet 4: bomb, at peace, captured from Gamma, gift and exploring, with
  // every cargo, and a carried treasure; its trace 1, 2, 3 ends at 3.
  TFlotte& f = d->F(4);
  f.Localisation = 3;
  f.Proprio = 2;
  f.NbVC = 12;
  f.NbVT = 3;
  f.MP = 5;
  f.N = 1;
  f.C = 2;
  f.R = 3;
  d->SetTransporteBombe(4, true);
  d->SetPaix(4, true);
  d->SetCapturee(4, true);
  d->SetOfferte(4, true);
  d->SetDPC(4, true);
  d->SetFlotteExplo(4, true);
  d->FE(4).AncienProprio = 3;
  d->FE(4).OrdrExcl = 7;
  d->FE(4).Chemin = {0, 1, 2, 3};
  d->T(7).Statut = 1;
  d->T(7).Localisation = 4;
  d->T(7).Proprio = 2;
  // Fleet 6 fires at fleet 4 and waits in ambush; only transports.
  d->F(6).Localisation = 3;
  d->F(6).Proprio = 1;
  d->F(6).NbVT = 3;
  d->FE(6).AncienProprio = 1;
  d->FE(6).OrdrExcl = 1;
  d->FE(6).Cible = 4;
  d->SetFlotteEmbuscade(6, true);
  // Fleet 8 passed 6, 5, 4 and stands at 4.
  d->F(8).Localisation = 4;
  d->F(8).Proprio = 4;
  d->F(8).NbVC = 1;
  d->FE(8).AncienProprio = 4;
  d->FE(8).OrdrExcl = 7;
  d->FE(8).Chemin = {0, 6, 5, 4};
  d->T(9).Localisation = 6;
  d->T(9).Proprio = 3;
  return d;
}

TEST(ImportExtrait, AllerRetour) {
  for (const char* fichier : {"/lecture/PARTIE03.ORK", "/rapport/RAP04.ork"}) {
    SCOPED_TRACE(fichier);
    auto d = OuvrePartie(std::string(ORB_TEST_DATA) + fichier);
    AllerRetour(*d, 0);
  }
  {
    SCOPED_TRACE("RAP04.ork vu par chaque joueur");
    auto d = OuvrePartie(std::string(ORB_TEST_DATA) + "/rapport/RAP04.ork");
    for (int p = 1; p <= d->NbJou(); ++p) AllerRetour(*d, p);
  }
  {
    SCOPED_TRACE("état varié");
    auto d = EtatVarie();
    const std::string bloc = Bloc(*d, 0, 2);
    ASSERT_NE(bloc.find("\n       "), std::string::npos) << "the world line must wrap:\n" << bloc;
    AllerRetour(*d, 0);
  }
}

}  // namespace
}  // namespace orb
