/*
 * Exercises TLigneur, which appends text to a caller's string while tracking a 1-based column:
 * EcritColonne pads with blanks up to the asked column, a line reaching 76 characters is cut at
 * its last blank or else after the 76th, and each continuation restarts at the column of the last
 * placement. FinLigne ends the current line. Multi-byte, non-breaking and control characters are
 * checked for how many columns they take.
 */
#include "report/ligneur.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orb {
namespace {

struct Morceau {
  std::string Texte;
  int Colonne;
};

struct CasLigneur {
  const char* Nom;
  std::vector<Morceau> Morceaux;  // written in order, then one FinLigne
  std::string Attendu;
};

// Repeats s n times; works on multi-byte pieces such as "é".
std::string R(int n, const std::string& s) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

TEST(TLigneur, PlaceEtCoupeLesMorceaux) {
  // Worked example: "M_12" fills columns 1–4, so reaching column 8 takes three blanks; in the cut
  // case "M_1    " plus 60 w is 67 characters, so the blank at 68 is where the line breaks, and
  // that blank is dropped.
  const std::vector<CasLigneur> cas = {
      {"colonne atteinte par des blancs", {{"M_12", 1}, {"(", 8}, {"3", 8}}, "M_12   (3\n"},
      {"colonne deja depassee", {{"M_1024", 1}, {"(", 4}}, "M_1024(\n"},
      {"75 caracteres tiennent", {{R(75, "a"), 1}}, R(75, "a") + "\n"},
      {"76 caracteres passent a la ligne", {{R(76, "a"), 1}}, R(76, "a") + "\n\n"},
      {"mot sans blanc coupe apres 76", {{R(80, "a"), 1}}, R(76, "a") + "\n" + "aaaa\n"},
      {"coupe au dernier blanc, suite a la meme colonne",
       {{"M_1", 1}, {R(60, "w"), 8}, {" zzzzzzzzzz", 8}},
       "M_1    " + R(60, "w") + "\n" + "       zzzzzzzzzz\n"},
      {"blanc en 77e position", {{R(70, "a"), 1}, {"bbbbbb cc", 1}},
       R(70, "a") + "bbbbbb\n" + "cc\n"},
      {"un blanc qui suit un blanc ne coupe pas", {{"aaaa  " + R(72, "b"), 1}},
       "aaaa\n" + (" " + R(72, "b")) + "\n"},
      {"les caracteres accentues comptent pour un", {{R(80, "é"), 1}},
       R(76, "é") + "\n" + R(4, "é") + "\n"},
      {"a la derniere colonne, un caractere par ligne", {{"ab", 76}},
       R(75, " ") + "a\n" + R(75, " ") + "b\n" + R(75, " ") + "\n"},
      {"l'espace insecable compte pour un, sans etre un controle", {{R(75, "\u00A0"), 1}},
       R(75, "\u00A0") + "\n"},
      {"controle C1 rendu visible", {{"a\u0085b", 1}}, "a\xef\xbf\xbd" "b\n"},
      {"caracteres de controle rendus visibles", {{"a\x1b[31mb\x7f", 1}, {R(80, "c"), 3}},
       "a\xef\xbf\xbd[31mb\xef\xbf\xbd" + R(68, "c") + "\n" + "  " + R(12, "c") + "\n"},
      {"deux coupes de suite", {{R(100, "x y "), 5}},
       // 4 blanks, then 18 "x y " (72) = 76, the cut is at the blank ending
       // the 18th group; each following line also starts at column 5.
       "    " + R(17, "x y ") + "x y\n" + "    " + R(17, "x y ") + "x y\n" + "    " +
           R(17, "x y ") + "x y\n" + "    " + R(17, "x y ") + "x y\n" + "    " + R(17, "x y ") +
           "x y\n" + "    " + R(10, "x y ") + "\n"},
  };
  // Each case gets its own string and TLigneur, so it starts at column 1; the final FinLigne is
  // why the 76-character case ends with an empty line, as the cut already closed the full one.
  for (const auto& c : cas) {
    std::string sortie;
    TLigneur l(sortie);
    for (const auto& m : c.Morceaux) l.EcritColonne(m.Texte, m.Colonne);
    l.FinLigne();
    EXPECT_EQ(sortie, c.Attendu) << c.Nom;
  }
}

TEST(TLigneur, NombresEtLignesVides) {
  // The string is appended to, not cleared, and FinLigne on an empty line writes only the newline.
  std::string sortie = "avant\n";
  TLigneur l(sortie);
  l.FinLigne();
  l.EcritColonne(0);
  l.EcritColonne(-12, 4);
  l.EcritColonne(uint64_t{18446744073709551615u}, 1);
  // "0" takes column 1, "-12" is padded from column 2 to 4, and the 20-digit maximum of uint64_t
  // is written at once since column 1 is passed: 1 + 3 + 3 + 20 = 27.
  EXPECT_EQ(l.Colonne(), 1 + 3 + 3 + 20);
  EXPECT_EQ(l.LigneCourante(), "0  -1218446744073709551615");
  l.FinLigne();
  EXPECT_EQ(sortie, "avant\n\n0  -1218446744073709551615\n");
}

TEST(TLigneur, DeuxConstructeursIndependants) {
  std::string a, b;
  // Instances on different strings keep separate columns: "un" lands at column 3 of a, and "trois"
  // at column 10 of b after the four letters of "deux".
  TLigneur la(a), lb(b);
  la.EcritColonne("un", 3);
  lb.EcritColonne("deux");
  la.FinLigne();
  lb.EcritColonne("trois", 10);
  lb.FinLigne();
  EXPECT_EQ(a, "  un\n");
  EXPECT_EQ(b, "deux     trois\n");
}

}  // namespace
}  // namespace orb
