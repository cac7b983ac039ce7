/*
 * Tests the model's free helpers: TORXStringList's comma-text parsing and duplicate removal, zero
 * compression for saved lists, bit masks and number tests, and rounding and combat capacities. It
 * also covers the congruential generator TAleatoire and the draws built on it, index sorting,
 * version text, treasure names and integer conversion. Draws are checked either against values
 * worked out by hand or by replaying a second generator from the same seed.
 */
#include "model/orbutils.h"

#include <gtest/gtest.h>

#include "../eval/generateur_reference.h"
#include "model/aleatoire.h"

using namespace orb;

namespace {

std::vector<std::string> Elements(std::string_view texte, int nbElt) {
  TORXStringList l;
  // The size is set before the text, so each case shows how padding and growth follow from it.
  l.SetNbElt(nbElt);
  l.SetCommaText(texte);
  return l.Items;
}

}  // namespace

TEST(TORXStringList, CommaTextPadsAndGrows) {
  using V = std::vector<std::string>;
  // Empty items read as "0" and the list is padded to six. A text longer than the size grows the
  // list instead, as below.
  EXPECT_EQ(Elements("3,,5", 6), (V{"3", "0", "5", "0", "0", "0"}));
  EXPECT_EQ(Elements("", 4), (V{"0", "0", "0", "0"}));
  // Quotes do not shield the comma: the quoted item still splits into a and b.
  EXPECT_EQ(Elements("\"a,b\",c", 0), (V{"a", "b", "c"}));
  // A lone comma gives two empty items, each read as "0".
  EXPECT_EQ(Elements(",", 0), (V{"0", "0"}));

  TORXStringList l;
  l.SetNbElt(2);
  l.SetCommaText("3,,5");
  EXPECT_EQ(l.Items, (V{"3", "0", "5"}));
  EXPECT_EQ(l.NbElt(), 3);
  EXPECT_EQ(l.CommaText(), "3,0,5");
}

TEST(TORXStringList, VireDoublonsKeepsFirstAndLastZero) {
  struct Cas {
    std::vector<std::string> avant, apres;
  } cas[] = {
      {{"12", "15", "12", "0"}, {"12", "15", "0"}},
      {{"0", "12", "15"}, {"12", "15"}},
      {{"4", "0", "4", "0"}, {"4", "0"}},
      {{}, {}},
  };
  // Each duplicate after its first occurrence goes, and a leading "0" is dropped while a trailing
  // one stays.
  for (const auto& c : cas) {
    TORXStringList l;
    l.Items = c.avant;
    l.VireDoublons();
    EXPECT_EQ(l.Items, c.apres);
  }
}

TEST(Utilitaires, CompresseZeros) {
  const std::pair<const char*, const char*> cas[] = {
      {"0,0,3", ",,3"}, {"C=4,9,0", "C=4,9"}, {"7", "7"}, {"J=0,5,0,0,7,0", "J=,5,,,7"},
      {"0,0,0,0", ""},  {"M=0", "M=0"},       {"10,20,0,100", "10,20,,100"},
  };
  // Zero items become empty and trailing ones go with their commas, yet a key's only value stays:
  // "M=0" is unchanged while "0,0,0,0" becomes empty. Only whole items count, so 10 and 100 keep
  // their zeros.
  for (auto [entree, sortie] : cas) EXPECT_EQ(CompresseZeros(entree), sortie) << entree;
  // A compressed list reads back to the same values.
  EXPECT_EQ(Elements(CompresseZeros("0,5,0,0,7,0"), 6), Elements("0,5,0,0,7,0", 6));
}

TEST(Utilitaires, MasqueEtNombres) {
  // Bit k-1 gives number k, so 0x11 has bits 0 and 4 and gives 1,5, and the top bit gives 32.
  EXPECT_EQ(MasqueVersListe(0x11), "1,5");
  EXPECT_EQ(MasqueVersListe(0), "");
  EXPECT_EQ(MasqueVersListe(static_cast<int32_t>(0x80000001u)), "1,32");
  // EstNombre accepts only digits for values 1 to 32767, leading zeros included. 0, a sign,
  // letters and 40000 fail.
  for (auto [t, v] : std::initializer_list<std::pair<const char*, bool>>{
           {"0", false}, {"", false}, {"12a", false}, {"40000", false}, {"007", true}, {"32767", true}, {"-3", false}})
    EXPECT_EQ(EstNombre(t), v) << t;
  const uint8_t octets[] = {1, 0, 255};
  // The second argument is the last index, not a count, so 2 writes three bytes.
  EXPECT_EQ(TableauVersTexte(octets, 2), "1,0,255");
  const int32_t entiers[] = {-4, 7};
  EXPECT_EQ(TableauVersTexte(entiers, 1), "-4,7");
}

TEST(Utilitaires, Arrondis) {
  // Halves go up: 2.5 gives 3 and 3.5 gives 4. -2.6 gives -3.
  EXPECT_EQ(ArrondiSup(2.5), 3);
  EXPECT_EQ(ArrondiSup(3.5), 4);
  EXPECT_EQ(ArrondiSup(2.4), 2);
  EXPECT_EQ(ArrondiSup(2.6), 3);
  EXPECT_EQ(ArrondiSup(-2.6), -3);
  // Attack is 50 for 0 or 1 ships and then grows, 55 then 61. 200 ships give no more than 100.
  const std::pair<int, int> attaque[] = {{0, 50}, {1, 50}, {2, 55}, {3, 61}, {200, CapaciteAttaque(100)}};
  for (auto [n, v] : attaque) EXPECT_EQ(CapaciteAttaque(n), v) << n;
  // Defence stays 100 up to one ship and then drops, to 90 for 2 and 81 for 3.
  const std::pair<int, int> defense[] = {{-1, 100}, {0, 100}, {1, 100}, {2, 90}, {3, 81}};
  for (auto [n, v] : defense) EXPECT_EQ(CapaciteDefense(n), v) << n;
}

TEST(Aleatoire, GenerateurCongruentiel) {
  TAleatoire a(0);
  EXPECT_EQ(a.Random(1000), 0);  // state 1: (1 * 1000) >> 32
  EXPECT_EQ(a.Etat(), 1u);
  a.Initialise(1);
  // state 134775814; 134775814 * 100 >> 32 = 3
  EXPECT_EQ(a.Random(100), 3);
  TAleatoire b(0xFFFFFFFFu);
  // 0xFFFFFFFF * 134775813 + 1 wraps to 0xF7F7B7FC (2^32 - 134775812)
  EXPECT_DOUBLE_EQ(b.RandomReel(), static_cast<double>(0u - 134775812u) / 4294967296.0);
}

TEST(Aleatoire, CroissanceAleatoire) {
  TAleatoire a(7);
  // c above 8 counts as 4: v = 10 * 1.2 = 12.0, no fraction: always 12.
  EXPECT_EQ(CroissanceAleatoire(10, 100, 12, a), 12);
  // With c 0 the growth is ten per cent: 100 gives 110. In the next line the limit 105 caps it.
  EXPECT_EQ(CroissanceAleatoire(100, 1000, 0, a), 110);
  EXPECT_EQ(CroissanceAleatoire(100, 105, 0, a), 105);
  // 15 * 1.1 = 16.5: 16 or 17, with the draw deciding.
  TAleatoire b(0), c(0);
  const int r = CroissanceAleatoire(15, 100, 0, b);
  EXPECT_EQ(r, c.RandomReel() < 0.5 ? 17 : 16);
}

TEST(Aleatoire, TirageSansRemise) {
  TAleatoire a(42);
  std::vector<int32_t> source{3, 0, 5}, cible;
  // Asking for 10 when only 8 units exist moves all of them, and the empty target ends with the
  // source's three slots.
  TirageSansRemise(source, cible, 10, a);
  EXPECT_EQ(cible, (std::vector<int32_t>{3, 0, 5}));

  // Over 50 seeds, 7 units move out of 10. Empty slots never receive any, and each unit leaves its
  // source slot as it joins the target.
  for (uint32_t graine = 0; graine < 50; ++graine) {
    TAleatoire g(graine);
    std::vector<int32_t> s{0, 4, 0, 6}, c(4, 0);
    TirageSansRemise(s, c, 7, g);
    EXPECT_EQ(c[0] + c[1] + c[2] + c[3], 7);
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[2], 0);
    EXPECT_EQ(s[1] + c[1], 4);
    EXPECT_EQ(s[3] + c[3], 6);
    EXPECT_GE(s[1], 0);
    EXPECT_GE(s[3], 0);
  }
}

TEST(Utilitaires, TriIndicesDecroissants) {
  int32_t valeurs[33] = {0, 10, 30, 30, 5};
  uint16_t ordre[33] = {};
  // Indexes 1 to 4 are ordered by value, largest first. In the tie between 2 and 3, the lower
  // index comes first, and slot 0 is unused.
  TriIndicesDecroissants(valeurs, ordre, 4);
  EXPECT_EQ(std::vector<uint16_t>(ordre + 1, ordre + 5), (std::vector<uint16_t>{2, 3, 1, 4}));
}

TEST(Utilitaires, TexteVersionEtTresors) {
  EXPECT_EQ(TexteVersion(402), "4.02");
  // A non-zero third argument adds "b" and its number. A non-zero fourth adds "pl" and its number.
  EXPECT_EQ(TexteVersion(402, 3, 0), "4.02b3");
  EXPECT_EQ(TexteVersion(1510, 0, 2), "15.10pl2");
  // Statues take numbers 1 to 14, from ancienne to galactique, and 15 starts the crowns. 182 is
  // the galactic gem, and from 183 each number has a name of its own.
  EXPECT_EQ(NomTresor(1), "La statue ancienne");
  EXPECT_EQ(NomTresor(14), "La statue galactique");
  EXPECT_EQ(NomTresor(15), "La couronne ancienne");
  EXPECT_EQ(NomTresor(182), "La gemme galactique");
  EXPECT_EQ(NomTresor(183), "Le Mangeur de Points Gigantesque");
  EXPECT_EQ(NomTresor(199), "1001 Sorts Magiques, Tome IX");
  EXPECT_EQ(NomTresor(200), "La Chose");
}

TEST(Utilitaires, ConvertitEntier) {
  int32_t v = 0;
  // The whole int32 range is accepted and one past its maximum is refused. A leading space passes,
  // but a trailing space, a lone sign or an empty text fails.
  EXPECT_TRUE(ConvertitEntier("-2147483648", v));
  EXPECT_EQ(v, INT32_MIN);
  EXPECT_FALSE(ConvertitEntier("2147483648", v));
  EXPECT_TRUE(ConvertitEntier(" 12", v));
  EXPECT_EQ(v, 12);
  EXPECT_FALSE(ConvertitEntier("12 ", v));
  EXPECT_FALSE(ConvertitEntier("-", v));
  EXPECT_FALSE(ConvertitEntier("", v));
  // EntierOuDefaut returns the default when conversion fails.
  EXPECT_EQ(EntierOuDefaut("x", 7), 7);
}

TEST(Aleatoire, TirageSansRemiseNeTireJamaisUnIndiceVide) {
  // From this state the next draw is exactly 0: the first index with a
  // running sum of at least 0 is empty and must not be drawn.
  TAleatoire a(essai::EtatAvant(0, 1));
  std::vector<int32_t> source{0, 2, 3}, cible(3, 0);
  TirageSansRemise(source, cible, 1, a);
  // The single unit comes from index 1, the first one that is not empty.
  EXPECT_EQ(source, (std::vector<int32_t>{0, 1, 3}));
  EXPECT_EQ(cible, (std::vector<int32_t>{0, 1, 0}));
}
