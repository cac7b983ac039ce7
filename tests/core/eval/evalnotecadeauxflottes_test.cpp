#include "eval/evalnotecadeauxflottes.h"

#include <gtest/gtest.h>

#include "banc.h"

namespace orb {
namespace {

using essai::Banc;

constexpr int Cadeau = toCadeau;

struct CasNote {
  int auteur, destinataire;
  int ordrExcl, statut;
  int code, ordrExclApres;
};

TEST(NoteCadeauxFlottes, MarqueLaFlotteADonner) {
  const CasNote cas[] = {
      {1, 2, 0, 0, 0, 8},
      {1, 2, 3, 0, 0, 3},  // already another exclusive order
      {1, 2, 3, 1, 0, 8},  // a fleet with an event of the turn is marked anyway
      {1, 3, 0, 0, 1, 0},  // 3 is unknown to 1
      {2, 3, 0, 0, 0, 0},  // not 2's fleet: left to the gift itself
  };
  for (const auto& c : cas) {
    Banc b;
    TOrbData& d = b.D();
    d.ConnuDeNom(1, 2, true);
    d.F(1).Proprio = 1;
    d.FE(1).OrdrExcl = static_cast<uint16_t>(c.ordrExcl);
    d.FE(1).Statut = static_cast<uint16_t>(c.statut);
    b.Ordre(Cadeau, 1, c.auteur, {1, c.destinataire});
    b.Ordre(Cadeau, 2, 1, {1, 3});  // worlds are given later only
    b.Lance<TEvalNoteCadeauxFlottes>();
    EXPECT_EQ(b.Erreur(Cadeau, 0), c.code) << c.auteur << " " << c.destinataire << " " << c.ordrExcl;
    EXPECT_EQ(b.Erreur(Cadeau, 1), 0);
    EXPECT_EQ(d.FE(1).OrdrExcl, c.ordrExclApres) << c.auteur << " " << c.destinataire << " " << c.ordrExcl;
    EXPECT_EQ(d.F(1).Proprio, 1);
  }
}

}  // namespace
}  // namespace orb
