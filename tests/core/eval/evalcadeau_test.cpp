#include "eval/evalcadeau.h"

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

constexpr int Cadeau = toCadeau;

// Player 1 knows 2 and 3 by name, and plays in a team with 3. Fleet 1 (player
// 1, noted for a gift, with 4 natives and 5 converts) lies at world 6; world 2
// belongs to player 1.
class Cadeaux : public ::testing::Test {
protected:
  Banc b;
  void SetUp() override {
    TOrbData& d = b.D();
    d.ConnuDeNom(1, 2, true);
    d.ConnuDeNom(1, 3, true);
    d.jou(1).Equipe.Add("3");
    d.F(1).Proprio = 1;
    d.F(1).Localisation = 6;
    d.F(1).N = 4;
    d.F(1).C = 5;
    d.FE(1).OrdrExcl = 8;
    d.M(2).Proprio = 1;
  }
};

struct CasRefus {
  int stype, auteur, destinataire;
  bool diploInterdite;
  int ordrExcl, statut;
  int code;
};

TEST_F(Cadeaux, LesVerificationsDansLOrdre) {
  const CasRefus cas[] = {
      {1, 2, 3, true, 0, 0, 5},    // not the author's fleet
      {1, 1, 4, true, 0, 0, 1},    // 4 is unknown
      {1, 1, 2, true, 0, 0, 52},   // 2 is not a team mate
      {1, 1, 3, false, 0, 4, 20},  // given already
      {1, 1, 3, false, 5, 0, 20},  // moved instead
      {2, 2, 3, false, 8, 0, 4},   // not the author's world
      {2, 1, 4, false, 8, 0, 1},   //
      {2, 1, 2, true, 8, 0, 52},   //
  };
  for (const auto& c : cas) {
    Banc b2;
    b.Data->AssignTo(*b2.Data);
    TOrbData& d = b2.D();
    d.DiploInterdite = c.diploInterdite;
    d.FE(1).OrdrExcl = static_cast<uint16_t>(c.ordrExcl);
    d.FE(1).Statut = static_cast<uint16_t>(c.statut);
    b2.Ordre(Cadeau, c.stype, c.auteur, {c.stype == 1 ? 1 : 2, c.destinataire});
    b2.Lance<TEvalCadeau>();
    EXPECT_EQ(b2.Erreur(Cadeau, 0), c.code) << c.stype << " " << c.auteur << " " << c.destinataire;
    EXPECT_TRUE(d.Par == b.Data->Par);
    EXPECT_EQ(d.Evt.Connu, b.Data->Evt.Connu);
  }
}

TEST_F(Cadeaux, DonDUneFlotte) {
  TOrbData& d = b.D();
  d.FE(1).AncienProprio = 0;
  d.ConnuDeNom(2, 1, true);
  b.Ordre(Cadeau, 1, 1, {1, 2});
  b.Ordre(Cadeau, 1, 2, {1, 1});  // the new owner cannot give it on in the same turn
  b.Lance<TEvalCadeau>();
  EXPECT_EQ(b.Erreur(Cadeau, 0), 0);
  EXPECT_EQ(b.Erreur(Cadeau, 1), 20);
  EXPECT_EQ(d.F(1).Proprio, 2);
  EXPECT_EQ(d.FE(1).AncienProprio, 1);
  EXPECT_TRUE(d.isPaix(1));
  EXPECT_TRUE(d.isOfferte(1));
  EXPECT_TRUE(d.EstConnu(6, 2));
  EXPECT_EQ(d.F(1).N, 9);
  EXPECT_EQ(d.F(1).C, 0);
}

TEST_F(Cadeaux, LePremierProprietaireDuTourResteConnu) {
  TOrbData& d = b.D();
  d.FE(1).AncienProprio = 4;
  d.ME(2).AncienProprio = 4;
  b.Ordre(Cadeau, 1, 1, {1, 3});
  b.Ordre(Cadeau, 2, 1, {2, 3});
  d.DiploInterdite = true;  // 3 is a team mate
  b.Lance<TEvalCadeau>();
  EXPECT_EQ(b.Erreur(Cadeau, 0), 0);
  EXPECT_EQ(b.Erreur(Cadeau, 1), 0);
  EXPECT_EQ(d.FE(1).AncienProprio, 4);
  EXPECT_EQ(d.ME(2).AncienProprio, 4);
  EXPECT_EQ(d.F(1).Proprio, 3);
  EXPECT_EQ(d.M(2).Proprio, 3);
}

TEST_F(Cadeaux, DonDUnMondeEtDeSesTresors) {
  TOrbData& d = b.D();
  d.T(5) = {1, 2, 0};  // on world 2
  d.T(6) = {1, 2, 1};  // on fleet 2
  d.T(7) = {1, 3, 0};  // on world 3
  b.Ordre(Cadeau, 2, 1, {2, 2});
  b.Ordre(Cadeau, 2, 1, {2, 3});
  b.Ordre(Cadeau, 2, 2, {2, 1});  // given once a turn only
  b.Lance<TEvalCadeau>();
  EXPECT_EQ(b.Erreur(Cadeau, 0), 0);
  EXPECT_EQ(b.Erreur(Cadeau, 1), 4);
  EXPECT_EQ(b.Erreur(Cadeau, 2), 4);
  EXPECT_EQ(d.M(2).Proprio, 2);
  EXPECT_EQ(d.ME(2).AncienProprio, 1);
  EXPECT_TRUE(d.Iscadeau(2));
  EXPECT_TRUE(d.EstConnu(2, 2));
  EXPECT_EQ(d.T(5).Proprio, 2);
  EXPECT_EQ(d.T(6).Proprio, 1);
  EXPECT_EQ(d.T(7).Proprio, 1);
}

// Player 1's view, with his fleet 1 of 3 VC on world 1; he knows player 2.
TOrbData& TourDuJoueur1(Banc& b) {
  TOrbData& d = b.D();
  d.SetTour(3);
  d.SetNoJou(1);
  d.Seed = 0;
  d.ConnuDeNom(1, 2, true);
  d.F(1).Proprio = 1;
  d.F(1).Localisation = 1;
  d.F(1).NbVC = 3;
  return d;
}

TEST(CadeauxEvalues, NotesPuisDonnes) {
  Banc b(3, 5, 5);
  TOrbData& d = TourDuJoueur1(b);
  d.M(1).Proprio = 1;
  d.M(1).Pop = 10;
  d.M(1).MaxPop = 20;
  const std::vector<std::string> lignes = {"F_1 C : 2", "M_1 C : 2", "F_1 C : 3"};
  auto avant = EvalueDonnees(d, lignes, 13, true);
  EXPECT_EQ(avant->FE(1).OrdrExcl, 8);
  EXPECT_EQ(avant->F(1).Proprio, 1);
  EXPECT_EQ(avant->Ordres().GetOrdre(Cadeau, 2).Erreur, errJoueurInconnu);

  auto r = EvalueDonnees(d, lignes, 20, true);
  EXPECT_EQ(r->F(1).Proprio, 2);
  EXPECT_EQ(r->M(1).Proprio, 2);
  EXPECT_EQ(r->Ordres().GetOrdre(Cadeau, 0).Erreur, 0);
  EXPECT_EQ(r->Ordres().GetOrdre(Cadeau, 1).Erreur, 0);
  EXPECT_EQ(r->Ordres().GetOrdre(Cadeau, 2).Erreur, errFlotteNonPossedee);
}

// A move takes the place of the gift mark in combat: the gift then fails.
TEST(CadeauxEvalues, UneFlotteDonneeQuiSeDeplaceNEstPasDonnee) {
  Banc b(3, 5, 5);
  TOrbData& d = TourDuJoueur1(b);
  d.jou(1).DEP = 3;
  d.AjouteConnexion({1, 2}, false);
  d.Par2.AVuConnect[1] |= BitJou(1);
  const std::vector<std::string> lignes = {"F_1 C : 2", "F_1 M_2"};
  auto r = EvalueDonnees(d, lignes, 20, true);
  EXPECT_EQ(r->F(1).Localisation, 2);
  EXPECT_EQ(r->F(1).Proprio, 1);
  EXPECT_EQ(r->FE(1).OrdrExcl, 7);
  EXPECT_EQ(r->Ordres().GetOrdre(Cadeau, 0).Erreur, errFlotteOrdreExclusif);
}

}  // namespace
}  // namespace orb
