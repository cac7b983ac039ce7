/*
 * Tests the order language. TOrbOrdres::Traite scans a written line, matches its pattern to a row
 * of the model table, and fills a TOrdre with type, subtype, up to eight numbers, a quoted text
 * and an error code; OrdreCh and OrdreChSimple write an order back out. The Modeles table holds
 * one example for each row, and each must parse to its codes and render to a canonical text that
 * parses to the same order. Further cases cover spacing, comments, number slots and their 16-bit
 * wrap, range checks with and without a game state, the @Begin Player and @End author markers,
 * pseudonyms, evaluation messages, and TListeOrdres, which files orders by type.
 */
#include "orders/orbordres.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "model/orbdata.h"
#include "model/orberreur.h"
#include "orders/motifsmodeles.h"

namespace orb {
namespace {

using Valeurs = std::vector<uint16_t>;

void AttendValeurs(const TOrdre& o, const Valeurs& attendu) {
  // Every slot from 1 to NbValeursOrdre is checked, with 0 expected past the end of the given
  // list, so a stray extra number fails.
  for (size_t i = 1; i <= NbValeursOrdre; ++i)
    EXPECT_EQ(o.O[i], i <= attendu.size() ? attendu[i - 1] : 0) << "O[" << i << "]";
}

TOrdre Analyse(const std::string& ligne, const TOrbData* d = nullptr) {
  TOrdre o;
  // jn 0 means no author context. A null state means ranges are checked against the table sizes
  // only.
  int32_t jn = 0;
  TOrbOrdres(d).Traite(ligne, o, jn);
  return o;
}

// ---------------------------------------------------------------------------
// Every model of the vocabulary, written by a player and written back.

struct CasModele {
  int Ligne;             // row of the model table the line must match
  const char* Texte;     // as a player may write it
  int TypeO, STypeO;
  Valeurs O;
  const char* Canon;     // OrdreChSimple
};

// Spellings vary in case, spacing and underscores to show what the scanner tolerates. For world
// naming, OrdreChSimple writes "s" instead of the quoted name.
const CasModele Modeles[] = {
    {1, "BOT 1", 0, 1, {1}, "BOT 1"},
    {2, "A : 7", 1, 1, {7}, "A : 7"},
    {3, "e:7", 1, 2, {7}, "E : 7"},
    {4, "C : 3", 1, 3, {3}, "C : 3"},
    {5, "n :3", 1, 4, {3}, "N : 3"},
    {6, "J:12", 1, 5, {12}, "J : 12"},
    {7, "F_3 P", 1, 7, {3}, "F_3 P"},
    {8, "f3g", 1, 8, {3}, "F_3 G"},
    {9, "Z 12", 1, 6, {12}, "Z 12"},
    {10, "z", 1, 6, {}, "Z"},
    {11, "CP : 4", 1, 9, {4}, "CP : 4"},
    {12, "ncp:4", 1, 10, {4}, "NCP : 4"},
    {13, "DP : 5", 1, 11, {5}, "DP : 5"},
    {14, "N D P : 5", 1, 12, {5}, "NDP : 5"},
    {15, "PI : 6", 1, 13, {6}, "PI : 6"},
    {16, "npi : 6", 1, 14, {6}, "NPI : 6"},
    {17, "VI M_10 S M_11", 2, 1, {10, 11}, "VI M_10 S M_11"},
    {18, "vp m10 s m11", 2, 2, {10, 11}, "VP M_10 S M_11"},
    {19, "F_4 S M_9", 2, 3, {4, 9}, "F_4 S M_9"},
    {20, "M_12 C 5 VC F_3", 3, 1, {12, 5, 3}, "M_12 C 5 VC F_3"},
    {21, "M_12 C 5 VT F_3", 3, 14, {12, 5, 3}, "M_12 C 5 VT F_3"},
    {22, "M_12 C 5 VI", 3, 2, {12, 5}, "M_12 C 5 VI"},
    {23, "M12C5VP", 3, 3, {12, 5}, "M_12 C 5 VP"},
    {24, "M_12 C 6 R", 3, 4, {12, 6}, "M_12 C 6 R"},
    {25, "M_12 C 7 I", 6, 0, {12, 7}, "M_12 C 7 I"},
    {26, "M_12 C 8 P", 4, 0, {12, 8}, "M_12 C 8 P"},
    {27, "VI M_12 C 9 I", 7, 0, {12, 9}, "VI M_12 C 9 I"},
    {28, "F_3 C BOMBE", 15, 0, {3}, "F_3 C BOMBE"},
    {29, "M_12 T 4 R I", 6, 1, {12, 4}, "M_12 T 4 R I"},
    {30, "M_12 T 4 R F_3", 3, 15, {12, 4, 3}, "M_12 T 4 R F_3"},
    {31, "M_12 T 4 R VI", 3, 6, {12, 4}, "M_12 T 4 R VI"},
    {32, "M_12 T 4 R VP", 3, 7, {12, 4}, "M_12 T 4 R VP"},
    {33, "M_12 C 2 E 3", 3, 5, {12, 2, 3}, "M_12 C 2 E 3"},
    {34, "M_12 C 2 E CM", 3, 16, {12, 2}, "M_12 C 2 E CM"},
    {35, "M_12 C 2 E P", 3, 17, {12, 2}, "M_12 C 2 E P"},
    {36, "M_12 C 2 E CAR", 3, 18, {12, 2}, "M_12 C 2 E CAR"},
    {37, "M_12 C 2 E M", 3, 19, {12, 2}, "M_12 C 2 E M"},
    {38, "M_12 C 2 E F", 3, 20, {12, 2}, "M_12 C 2 E F"},
    {39, "M_12 C 2 E I", 3, 21, {12, 2}, "M_12 C 2 E I"},
    {40, "M_12 C 2 E V", 3, 22, {12, 2}, "M_12 C 2 E V"},
    {41, "M_12 C 2 E T", 3, 23, {12, 2}, "M_12 C 2 E T"},
    {42, "M_12 C 2 E IA", 3, 24, {12, 2}, "M_12 C 2 E IA"},
    {43, "M_12 C 100 DEP", 3, 8, {12, 100}, "M_12 C 100 DEP"},
    {44, "M_12 C 100 ATT", 3, 9, {12, 100}, "M_12 C 100 ATT"},
    {45, "M_12 C 100 DEF", 3, 10, {12, 100}, "M_12 C 100 DEF"},
    {46, "M_12 C 100 RAD", 3, 11, {12, 100}, "M_12 C 100 RAD"},
    {47, "M_12 C 100 CAR", 3, 13, {12, 100}, "M_12 C 100 CAR"},
    {48, "M_12 C 100 ALI", 3, 12, {12, 100}, "M_12 C 100 ALI"},
    {49, "F_3 D 10 MP", 8, 0, {3, 10}, "F_3 D 10 MP"},
    {50, "F_3 D MP", 8, 0, {3}, "F_3 D MP"},
    {51, "F_3 D 10 PC", 9, 0, {3, 10}, "F_3 D 10 PC"},
    {52, "F_3 D PC", 9, 0, {3}, "F_3 D PC"},
    {53, "F_3 D 10 P", 5, 8, {3, 10}, "F_3 D 10 P"},
    {54, "F_3 D P", 5, 8, {3}, "F_3 D P"},
    {55, "F_3 D 10 C", 5, 6, {3, 10}, "F_3 D 10 C"},
    {56, "F_3 D C", 5, 6, {3}, "F_3 D C"},
    {57, "F_3 D 10 R", 5, 7, {3, 10}, "F_3 D 10 R"},
    {58, "F_3 D R", 5, 7, {3}, "F_3 D R"},
    {59, "F_3 D 10 N", 5, 5, {3, 10}, "F_3 D 10 N"},
    {60, "F_3 D N", 5, 5, {3}, "F_3 D N"},
    {61, "T_5 M", 10, 0, {5}, "T_5 M"},
    {62, "M_12 T 3 VI VP", 11, 1, {12, 3}, "M_12 T 3 VI VP"},
    {63, "M_12 T 3 VP VI", 11, 2, {12, 3}, "M_12 T 3 VP VI"},
    {64, "M_12 T 3 VI F_4", 11, 3, {12, 3, 4}, "M_12 T 3 VI F_4"},
    {65, "M_12 T 3 VP F_4", 11, 4, {12, 3, 4}, "M_12 T 3 VP F_4"},
    {66, "M_12 T 3 VI VT F_4", 11, 11, {12, 3, 4}, "M_12 T 3 VI VT F_4"},
    {67, "M_12 T 3 VP VT F_4", 11, 12, {12, 3, 4}, "M_12 T 3 VP VT F_4"},
    {68, "F_3 T 2 VC VI", 11, 5, {3, 2}, "F_3 T 2 VC VI"},
    {69, "F_3 T 2 VC VP", 11, 6, {3, 2}, "F_3 T 2 VC VP"},
    {70, "F_3 T 2 VC F_4", 11, 7, {3, 2, 4}, "F_3 T 2 VC F_4"},
    {71, "F_3 T 2 VT F_4", 11, 8, {3, 2, 4}, "F_3 T 2 VT F_4"},
    {72, "F_3 T 2 VC VT", 11, 9, {3, 2}, "F_3 T 2 VC VT"},
    {73, "F_3 T 2 VC VT F_4", 11, 10, {3, 2, 4}, "F_3 T 2 VC VT F_4"},
    {74, "F_3 C 10 MP", 12, 0, {3, 10}, "F_3 C 10 MP"},
    {75, "F_3 C MP", 12, 0, {3}, "F_3 C MP"},
    {76, "F_3 C 10 P", 12, 4, {3, 10}, "F_3 C 10 P"},
    {77, "F_3 C P", 12, 4, {3}, "F_3 C P"},
    {78, "F_3 C 10 C", 12, 2, {3, 10}, "F_3 C 10 C"},
    {79, "F_3 C C", 12, 2, {3}, "F_3 C C"},
    {80, "F_3 C 10 R", 12, 3, {3, 10}, "F_3 C 10 R"},
    {81, "F_3 C R", 12, 3, {3}, "F_3 C R"},
    {82, "F_3 C 10 N", 12, 1, {3, 10}, "F_3 C 10 N"},
    {83, "F_3 C N", 12, 1, {3}, "F_3 C N"},
    {84, "T_5 F_3", 13, 0, {5, 3}, "T_5 F_3"},
    {85, "M_12 E 10 P M_13", 5, 1, {12, 10, 13}, "M_12 E 10 P M_13"},
    {86, "M_12 E 10 C M_13", 5, 2, {12, 10, 13}, "M_12 E 10 C M_13"},
    {87, "M_12 E 10 N M_13", 5, 3, {12, 10, 13}, "M_12 E 10 N M_13"},
    {88, "M_12 E 10 R M_13", 5, 4, {12, 10, 13}, "M_12 E 10 R M_13"},
    {89, "VP M_12 * C", 14, 1, {12}, "VP M_12 * C"},
    {90, "VP M_12 * N", 14, 2, {12}, "VP M_12 * N"},
    {91, "VI M_12 * F_3", 14, 3, {12, 3}, "VI M_12 * F_3"},
    {92, "VP M_12 *F_3", 14, 4, {12, 3}, "VP M_12 * F_3"},
    {93, "F_3 * I", 14, 5, {3}, "F_3 * I"},
    {94, "F_3 * P", 14, 6, {3}, "F_3 * P"},
    {95, "F_3 * M", 14, 7, {3}, "F_3 * M"},
    {96, "F_3 * F_4", 14, 8, {3, 4}, "F_3 * F_4"},
    {97, "VI M_12 ? F_3", 14, 131, {12, 3}, "VI M_12 ? F_3"},
    {98, "VP M_12 ? F_3", 14, 132, {12, 3}, "VP M_12 ? F_3"},
    {99, "F_3 ? I", 14, 133, {3}, "F_3 ? I"},
    {100, "F_3 ? P", 14, 134, {3}, "F_3 ? P"},
    {101, "F_3 ? M", 14, 135, {3}, "F_3 ? M"},
    {102, "F_3 ? F_4", 14, 136, {3, 4}, "F_3 ? F_4"},
    {103, "F_3 L BOMBE", 14, 9, {3}, "F_3 L BOMBE"},
    {104, "F_3 T 6 R", 14, 10, {3, 6}, "F_3 T 6 R"},
    {105, "M_12 P", 18, 0, {12}, "M_12 P"},
    {106, "M_12 = \"Nouvelle Terre\"", 18, 1, {12}, "M_12 = s"},
    {107, "F_3 C : 2", 20, 1, {3, 2}, "F_3 C : 2"},
    {108, "M_12 C : 2", 20, 2, {12, 2}, "M_12 C : 2"},
    {109, "F_3 E 2 VC P", 13, 1, {3, 2}, "F_3 E 2 VC P"},
    {110, "F_3 E 2 VC CM", 13, 2, {3, 2}, "F_3 E 2 VC CM"},
    {111, "F_3 MM 5", 14, 11, {3, 5}, "F_3 MM 5"},
    {112, "F_3 MM 5 7", 14, 11, {3, 5, 7}, "F_3 MM 5 7"},
    {113, "F_3 MM 5 7 9", 14, 11, {3, 5, 7, 9}, "F_3 MM 5 7 9"},
    {114, "F_3 MM 5 7 9 11", 14, 11, {3, 5, 7, 9, 11}, "F_3 MM 5 7 9 11"},
    {115, "F_3 MM 5 7 9 11 13", 14, 11, {3, 5, 7, 9, 11, 13}, "F_3 MM 5 7 9 11 13"},
    {116, "F_3 MM 5 7 9 11 13 15", 14, 11, {3, 5, 7, 9, 11, 13, 15}, "F_3 MM 5 7 9 11 13 15"},
    {117, "f3mm5 7 9 11 13 15 17", 14, 11, {3, 5, 7, 9, 11, 13, 15, 17}, "F_3 MM 5 7 9 11 13 15 17"},
    // The second written form of the move renders as the first (earlier rows).
    {118, "F_3 M_5", 14, 11, {3, 5}, "F_3 MM 5"},
    {119, "F_3 M_5 M_7", 14, 11, {3, 5, 7}, "F_3 MM 5 7"},
    {120, "F_3 M_5 M_7 M_9", 14, 11, {3, 5, 7, 9}, "F_3 MM 5 7 9"},
    {121, "F_3 M_5 M_7 M_9 M_11", 14, 11, {3, 5, 7, 9, 11}, "F_3 MM 5 7 9 11"},
    {122, "F_3 M_5 M_7 M_9 M_11 M_13", 14, 11, {3, 5, 7, 9, 11, 13}, "F_3 MM 5 7 9 11 13"},
    {123, "F_3 M_5 M_7 M_9 M_11 M_13 M_15", 14, 11, {3, 5, 7, 9, 11, 13, 15}, "F_3 MM 5 7 9 11 13 15"},
    {124, "f3m5m7m9m11m13m15m17", 14, 11, {3, 5, 7, 9, 11, 13, 15, 17}, "F_3 MM 5 7 9 11 13 15 17"},
};

TEST(ModelesOrdres, TheTableOfCasesCoversEveryRowOnce) {
  std::set<int> lignes;
  for (const auto& c : Modeles) lignes.insert(c.Ligne);
  // A set of NbModelesOrdres distinct rows spanning 1 to NbModelesOrdres can only be the full
  // range, with no gap and no repeat.
  EXPECT_EQ(lignes.size(), std::size(Modeles));
  EXPECT_EQ(lignes.size(), static_cast<size_t>(NbModelesOrdres));
  EXPECT_EQ(*lignes.begin(), 1);
  EXPECT_EQ(*lignes.rbegin(), NbModelesOrdres);
}

TEST(ModelesOrdres, EveryModelParsesToItsCodeAndRendersBack) {
  const TMotifsModeles& motifs = TMotifsModeles::Instance();
  for (const auto& c : Modeles) {
    SCOPED_TRACE(c.Texte);
    TOrdre o;
    TMotifLigne motif;
    // MotifOrdre reduces the text to a pattern, and Cherche returns that pattern's row number.
    MotifOrdre(c.Texte, o, motif);
    EXPECT_EQ(motifs.Cherche(motif), c.Ligne);

    o = Analyse(c.Texte);
    EXPECT_EQ(o.TypeO, c.TypeO);
    EXPECT_EQ(o.STypeO, c.STypeO);
    EXPECT_EQ(o.Erreur, 0);
    AttendValeurs(o, c.O);
    // OrdreCh keeps the line as written, while OrdreChSimple gives the canonical form.
    EXPECT_EQ(o.OrdreCh, c.Texte);
    EXPECT_EQ(TOrbOrdres::OrdreChSimple(o), c.Canon);

    // The canonical text is itself an order meaning the same.
    const TOrdre relu = Analyse(TOrbOrdres::OrdreCh(o));
    EXPECT_EQ(relu.TypeO, c.TypeO);
    EXPECT_EQ(relu.STypeO, c.STypeO);
    EXPECT_EQ(relu.O, o.O);
    // DataCh is compared too, so a world name survives the round trip.
    EXPECT_EQ(relu.DataCh, o.DataCh);
  }
}

TEST(ModelesOrdres, ModelPatterns) {
  // Lower-case placeholders for numbers become n, the text placeholder s stays, and spaces and
  // underscores go.
  EXPECT_EQ(MotifDeModele("M_m C x VC F_f"), "MnCnVCFn");
  EXPECT_EQ(MotifDeModele("F_f MM m m"), "FnMMnn");
  EXPECT_EQ(MotifDeModele("M_m = s"), "Mn=s");
  std::set<std::string> motifs;
  for (int i = 1; i <= NbModelesOrdres; ++i) motifs.insert(TMotifsModeles::Instance().Ligne(i).Motif);
  // No two rows share a pattern, so Cherche's answer is unique.
  EXPECT_EQ(motifs.size(), static_cast<size_t>(NbModelesOrdres));
  EXPECT_EQ(TMotifsModeles::Instance().Ligne(97).TypeO, 14);
  EXPECT_EQ(TMotifsModeles::Instance().Ligne(97).STypeO, 131);
  EXPECT_EQ(TMotifsModeles::Instance().Ligne(12).STypeO, 10);
}

// ---------------------------------------------------------------------------
// The line scanner.

TEST(TraiteOrdre, SpacingAndCaseAreFree) {
  // Tabs, a no-break space, a trailing carriage return, doubled underscores and a blank inside a
  // keyword are all ignored, and letters may touch numbers.
  for (const char* l : {"M_12 C 5 VI", "m 12 c 5 vi", "M12C5VI", "\tM_12\xC2\xA0" "C_5  VI \r", "m__12 c5vi",
                        "M _12 C 5 V I"}) {
    SCOPED_TRACE(l);
    const TOrdre o = Analyse(l);
    EXPECT_EQ(o.TypeO, 3);
    EXPECT_EQ(o.STypeO, 2);
    AttendValeurs(o, {12, 5});
  }
  // OrdreCh drops the outer blanks and the line ending.
  EXPECT_EQ(Analyse("  M_12 C 5 VI\r\n").OrdreCh, "M_12 C 5 VI");
  // A blank inside a number makes two numbers.
  EXPECT_EQ(Analyse("M_1 2 C 5 VI").Erreur, errSyntaxe);
}

TEST(TraiteOrdre, CommentsEndTheLineOutsideQuotes) {
  // Text after ";" is a comment but stays in OrdreCh.
  TOrdre o = Analyse("M_12 C 5 VI ; avec 3 VI de plus");
  EXPECT_EQ(o.TypeO, 3);
  AttendValeurs(o, {12, 5});
  EXPECT_EQ(o.OrdreCh, "M_12 C 5 VI ; avec 3 VI de plus");

  // "#" also starts a comment, even right after a digit.
  o = Analyse("F_3 M_5 M_7#9");
  EXPECT_EQ(o.TypeO, 14);
  AttendValeurs(o, {3, 5, 7});

  // Cut at "#", the line loses its final keyword and no row matches.
  EXPECT_EQ(Analyse("M_12 C 5 # VI").TypeO, TypeOrdreInvalide);

  // Inside quotes, ";" and "#" are ordinary characters. The comment after the closing quote goes.
  o = Analyse("M_4 = \"Port; 2 # lunes\" ; le nom");
  EXPECT_EQ(o.TypeO, 18);
  EXPECT_EQ(o.STypeO, 1);
  EXPECT_EQ(o.DataCh, "Port; 2 # lunes");
  AttendValeurs(o, {4});
  // The name is written back in quotes and without the comment.
  EXPECT_EQ(TOrbOrdres::OrdreCh(o), "M_4 = \"Port; 2 # lunes\"");

  // An unclosed quote is a syntax error and keeps no text.
  o = Analyse("M_4 = \"sans fin");
  EXPECT_EQ(o.Erreur, errSyntaxe);
  EXPECT_EQ(o.DataCh, "");
}

TEST(TraiteOrdre, LinesWithoutOrder) {
  // Empty, blank or comment-only lines give type -1 and no error, which tells them apart from an
  // invalid order.
  for (const char* l : {"", "   ", "; rien", "# rien", "\t; M_12 C 5 VI"}) {
    SCOPED_TRACE(l);
    const TOrdre o = Analyse(l);
    EXPECT_EQ(o.TypeO, -1);
    EXPECT_EQ(o.Erreur, 0);
  }
}

TEST(TraiteOrdre, SyntaxErrors) {
  // Each line is close to a model but matches none: a colon or keyword is absent, or there is a
  // foreign letter, bare numbers, too many words, a lone text or an unquoted name.
  for (const char* l : {"A 7", "M_12 C 5", "M_12 C 5 VIé", "1 2 3", "M_12 C 5 VI VI VI VI VI VI VI VI",
                        "\"texte\"", "M_12 = nom"}) {
    SCOPED_TRACE(l);
    const TOrdre o = Analyse(l);
    EXPECT_EQ(o.TypeO, TypeOrdreInvalide);
    EXPECT_EQ(o.STypeO, 0);
    EXPECT_EQ(o.Erreur, errSyntaxe);
    // The invalid line is still kept as written.
    EXPECT_EQ(o.OrdreCh, l);
  }
  // The colon may touch both of its neighbours.
  EXPECT_EQ(Analyse("a:7").TypeO, 1);
}

TEST(TraiteOrdre, NumberSlots) {
  // Z without a number has its own row and leaves every slot 0.
  TOrdre o = Analyse("Z");
  EXPECT_EQ(o.TypeO, 1);
  EXPECT_EQ(o.STypeO, 6);
  AttendValeurs(o, {});

  // Only eight number slots exist: the ninth number is dropped and the line fails.
  o = Analyse("1 2 3 4 5 6 7 8 9");
  EXPECT_EQ(o.Erreur, errSyntaxe);
  AttendValeurs(o, {1, 2, 3, 4, 5, 6, 7, 8});

  // A quoted text takes a position: beyond the eighth it is not kept.
  o = Analyse("1 2 3 4 5 6 7 8 \"loin\"");
  EXPECT_EQ(o.DataCh, "");
  // Here the text is in eighth place and is kept, and the 9 after it has no slot.
  o = Analyse("1 2 3 4 5 6 7 \"proche\" 9");
  EXPECT_EQ(o.DataCh, "proche");
  AttendValeurs(o, {1, 2, 3, 4, 5, 6, 7});

  // Numbers are stored in 16 bits, so 70000 wraps to 4464.
  o = Analyse("M_70000 C 5 VI");
  EXPECT_EQ(o.O[1], 70000 - 65536);
  o = Analyse("M_99999999999999999999 C 5 VI");  // 10^20 - 1 modulo 65536
  EXPECT_EQ(o.O[1], 65535);
}

// ---------------------------------------------------------------------------
// Range checks.

std::unique_ptr<TOrbData> PetitEtat() {
  // Range checks use these counts: 50 worlds, 20 fleets and 6 players, with only treasure 7 given
  // a location.
  auto d = std::make_unique<TOrbData>();
  d->Par.NbMonde = 50;
  d->Par.NbFlotte = 20;
  d->Par.NbJou = 6;
  d->T(7).Localisation = 3;
  return d;
}

// Without a state, the limits are the table sizes: 1024 worlds, 1024 fleets, 200 treasures and 32
// players. Codes 42 to 45 say which kind of number is out, and a quantity or BOT number of 0
// passes.
TEST(TraiteOrdre, RangeChecksWithoutState) {
  const struct {
    const char* Ligne;
    int Erreur;
  } cas[] = {
      {"M_0 C 5 VI", 42},  {"M_1024 C 5 VI", 0}, {"M_1025 C 5 VI", 42}, {"M_70000 C 5 VI", 42},
      {"F_0 P", 43},       {"F_1024 P", 0},      {"F_1025 P", 43},      {"T_0 M", 44},
      {"T_200 M", 0},      {"T_201 M", 44},      {"A : 0", 45},         {"A : 32", 0},
      {"A : 33", 45},      {"M_12 C 0 VI", 0},   {"BOT 0", 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Ligne);
    const TOrdre o = Analyse(c.Ligne);
    EXPECT_EQ(o.Erreur, c.Erreur);
    if (c.Erreur) {
      // A failed range check also resets the type and subtype.
      EXPECT_EQ(o.TypeO, TypeOrdreInvalide);
      EXPECT_EQ(o.STypeO, 0);
    } else {
      EXPECT_NE(o.TypeO, TypeOrdreInvalide);
    }
  }
}

TEST(TraiteOrdre, RangeChecksAgainstTheState) {
  // With a state, its counts become the limits. T_7 passes and T_8 fails because only treasure 7
  // has a location.
  const auto d = PetitEtat();
  const struct {
    const char* Ligne;
    int Erreur;
  } cas[] = {
      {"M_50 C 5 VI", 0}, {"M_51 C 5 VI", 42}, {"F_20 P", 0},  {"F_21 P", 43},
      {"T_7 M", 0},       {"T_8 M", 44},       {"A : 6", 0},   {"A : 7", 45},
      // Every number is checked: the last wrong one gives the code.
      {"M_0 T 3 VI F_21", 43}, {"M_51 C : 9", 45}, {"F_99 C : 2", 43}, {"T_9 F_30", 43},
  };
  // In M_0 T 3 VI F_21 both the world (42) and the fleet (43) are out of range, and 43 is the code
  // that remains.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Ligne);
    const TOrdre o = Analyse(c.Ligne, d.get());
    EXPECT_EQ(o.Erreur, c.Erreur);
    EXPECT_EQ(o.TypeO == TypeOrdreInvalide, c.Erreur != 0);
  }
  // The numbers stay in their slots and the line stays in OrdreCh even when a range check fails.
  const TOrdre o = Analyse("M_51 C 5 VI", d.get());
  AttendValeurs(o, {51, 5});
  EXPECT_EQ(o.OrdreCh, "M_51 C 5 VI");
}

// ---------------------------------------------------------------------------
// Author sections.

TEST(TraiteOrdre, AuthorContextCarriedFromLineToLine) {
  // One parser and one jn serve the whole sequence, so the author carries from call to call.
  const TOrbOrdres p;
  int32_t jn = 4;
  TOrdre o;
  const auto ligne = [&](const char* l) {
    p.Traite(l, o, jn);
    return o;
  };
  // Before any marker, the author is the jn passed in.
  EXPECT_EQ(ligne("F_3 P").Auteur, 4);
  // The marker sets jn and is not itself an order.
  o = ligne("@Begin Player 7");
  EXPECT_EQ(jn, 7);
  EXPECT_EQ(o.TypeO, -1);
  EXPECT_EQ(o.Erreur, 0);
  EXPECT_EQ(ligne("M_12 C 5 VI").Auteur, 7);
  EXPECT_EQ(ligne("A : 2").Auteur, 7);
  // @End resets the author to 0.
  ligne("@End");
  EXPECT_EQ(jn, 0);
  EXPECT_EQ(ligne("M_12 C 5 VI").Auteur, 0);

  // Leading blanks are allowed. 99 is stored in jn, but orders get author 0 because 99 is past the
  // players.
  ligne("  @Begin Player 99");
  EXPECT_EQ(jn, 99);
  EXPECT_EQ(ligne("M_12 C 5 VI").Auteur, 0);

  // A non-numeric player makes the marker a syntax error and leaves jn unchanged.
  o = ligne("@Begin Player x1");
  EXPECT_EQ(jn, 99);
  EXPECT_EQ(o.TypeO, TypeOrdreInvalide);
  EXPECT_EQ(o.Erreur, errSyntaxe);

  ligne("@Begin Player 031");  // only two characters are read
  EXPECT_EQ(jn, 3);
  // The markers are case-sensitive; in lower case the line is no order.
  o = ligne("@begin player 5");
  EXPECT_EQ(jn, 3);
  EXPECT_EQ(o.Erreur, errSyntaxe);
  // The author stays 3, from the marker before.
  EXPECT_EQ(o.Auteur, 3);
  // Only the prefix is compared, so "@Endroit" closes the section too.
  ligne("@Endroit");
  EXPECT_EQ(jn, 0);
}

TEST(CheckSyntax, OnlySyntaxErrorsFail) {
  const auto d = PetitEtat();
  const TOrbOrdres p(d.get());
  EXPECT_TRUE(p.CheckSyntax("M_12 C 5 VI"));
  EXPECT_TRUE(p.CheckSyntax("M_51 C 5 VI"));  // a number out of range is not syntax
  EXPECT_TRUE(p.CheckSyntax("; remarque"));
  EXPECT_TRUE(p.CheckSyntax("@End"));
  EXPECT_TRUE(p.CheckSyntax("@Begin Player 3"));
  // A marker whose player is not a number fails the syntax check.
  EXPECT_FALSE(p.CheckSyntax("@Begin Player ?"));
  EXPECT_FALSE(p.CheckSyntax("A 7"));
}

// ---------------------------------------------------------------------------
// Word splitter and comment stripping.

TEST(ParseOrdre, SplitsWordsAndTakesNumbers) {
  TOrdre o;
  // ParseOrdre upper-cases the words, splits letters from digits and "_", and drops the comment.
  TOrbOrdres::ParseOrdre("f_3 m_5 ; vers 9", o);
  EXPECT_EQ(o.Ch[1], "F");
  EXPECT_EQ(o.Ch[2], "3");
  EXPECT_EQ(o.Ch[3], "M");
  EXPECT_EQ(o.Ch[4], "5");
  EXPECT_EQ(o.Ch[5], "");
  AttendValeurs(o, {3, 5});
  // Only words and numbers are filled; no row is matched, so the type stays -1.
  EXPECT_EQ(o.TypeO, -1);

  // 0 and values above 32767 are words, not numbers; letters and digits
  // together stay one word.
  TOrbOrdres::ParseOrdre("F_3 D 0 MP 40000 32767 M12", o);
  EXPECT_EQ(o.Ch[4], "0");
  EXPECT_EQ(o.Ch[6], "40000");
  EXPECT_EQ(o.Ch[8], "M12");
  // Only 3 and 32767 count as numbers here.
  AttendValeurs(o, {3, 32767});

  // Word slots reach at least 16, while number slots stop at eight.
  TOrbOrdres::ParseOrdre("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18", o);
  EXPECT_EQ(o.Ch[16], "16");
  AttendValeurs(o, {1, 2, 3, 4, 5, 6, 7, 8});

  // The no-break space does not separate here.
  TOrbOrdres::ParseOrdre("F_3\xC2\xA0P", o);
  EXPECT_EQ(o.Ch[2], "3\xC2\xA0P");
  AttendValeurs(o, {});
}

TEST(ParseOrdre, WorldNamingKeepsOnlyTheWorld) {
  TOrdre o;
  // After M_n followed by =, only M, the number and = are kept, and the world number takes no
  // slot.
  TOrbOrdres::ParseOrdre("m_12 = \"Nouvelle Terre\"", o);
  EXPECT_EQ(o.Ch[1], "M");
  EXPECT_EQ(o.Ch[2], "12");
  EXPECT_EQ(o.Ch[3], "=");
  EXPECT_EQ(o.Ch[4], "");
  AttendValeurs(o, {});

  TOrbOrdres::ParseOrdre("M_12 = Eden", o);
  EXPECT_EQ(o.Ch[4], "");
  // Not a world first, or three words only: an ordinary split.
  TOrbOrdres::ParseOrdre("F_12 = Eden", o);
  // Here the name is an ordinary upper-cased word, and 12 fills slot 1.
  EXPECT_EQ(o.Ch[4], "EDEN");
  AttendValeurs(o, {12});
  TOrbOrdres::ParseOrdre("M12 = Eden", o);
  EXPECT_EQ(o.Ch[1], "M12");
  EXPECT_EQ(o.Ch[3], "EDEN");
}

TEST(EnleveCommentsAndSpaces, StripsCommentAndOuterBlanks) {
  // Whichever of "#" and ";" comes first ends the order, and inner spacing is kept.
  EXPECT_EQ(TOrbOrdres::EnleveCommentsAndSpaces("  F_3 D MP # remarque ; autre"), "F_3 D MP");
  EXPECT_EQ(TOrbOrdres::EnleveCommentsAndSpaces("\tF_3  D MP ;"), "F_3  D MP");
  EXPECT_EQ(TOrbOrdres::EnleveCommentsAndSpaces("; tout"), "");
}

// ---------------------------------------------------------------------------
// Rendering.

TEST(OrdreCh, FirstQualifyingRowAndInvalidOrders) {
  // A quantity of 0 matches the row without a quantity, so the written form leaves it out.
  TOrdre o = Analyse("F_3 D 0 MP");
  EXPECT_EQ(o.TypeO, 8);
  EXPECT_EQ(TOrbOrdres::OrdreCh(o), "F_3 D MP");

  // A quantity of 0 leaves fewer leading numbers than any build row takes.
  o = Analyse("M_12 C 0 VI");
  EXPECT_EQ(o.TypeO, 3);
  // No row renders it, so both writers return empty text.
  EXPECT_EQ(TOrbOrdres::OrdreCh(o), "");
  EXPECT_EQ(TOrbOrdres::OrdreChSimple(o), "");

  o = Analyse("  M_12 C 5 VIX  ");
  // An invalid order has no row: OrdreCh gives this fixed text, while OrdreChSimple returns the
  // trimmed line.
  EXPECT_EQ(TOrbOrdres::OrdreCh(o), "(Impossible de retrouver l'ordre)");
  EXPECT_EQ(TOrbOrdres::OrdreChSimple(o), "M_12 C 5 VIX");

  // A line without an order renders as empty.
  EXPECT_EQ(TOrbOrdres::OrdreCh(Analyse("; rien")), "");
}

TEST(OrdreCh, PlayersByPseudonymWhenTheTableIsGiven) {
  auto jou = std::make_unique<TJoueursOrdres>();
  (*jou)[3].Pseudo = "Capella";
  (*jou)[7].Pseudo = "Ald\xC3\xA9" "baran";
  TOrdre o = Analyse("m12c:3");
  // With the table, a player number is written as the pseudonym. Without it, the number stays.
  EXPECT_EQ(TOrbOrdres::OrdreCh(o, jou.get()), "M_12 C : Capella");
  EXPECT_EQ(TOrbOrdres::OrdreCh(o), "M_12 C : 3");
  EXPECT_EQ(TOrbOrdres::OrdreChSimple(o), "M_12 C : 3");
  EXPECT_EQ(TOrbOrdres::OrdreCh(Analyse("A:7"), jou.get()), "A : Ald\xC3\xA9" "baran");

  // Only player numbers take a pseudonym.
  EXPECT_EQ(TOrbOrdres::OrdreCh(Analyse("F_3 T 7 VC F_3"), jou.get()), "F_3 T 7 VC F_3");

  // A hand-made order with a player beyond the table is written as a number.
  o.O[2] = 40;
  EXPECT_EQ(TOrbOrdres::OrdreCh(o, jou.get()), "M_12 C : 40");
}

TEST(MessageErreurEval, Texts) {
  EXPECT_EQ(MessageErreurEval(1), "L'auteur ne connait pas ce joueur");
  EXPECT_EQ(MessageErreurEval(21), "Erreur de syntaxe");
  EXPECT_EQ(MessageErreurEval(32), "La flotte ne contient pas assez  de robots");
  // Codes 13 and 28 share one text.
  EXPECT_EQ(MessageErreurEval(13), MessageErreurEval(28));
  EXPECT_EQ(MessageErreurEval(42), "Ce monde n'existe pas");
  EXPECT_EQ(MessageErreurEval(44), "Ce tr\xC3\xA9sor n'existe pas");
  EXPECT_EQ(MessageErreurEval(46), "Vous d\xC3\xA9passez le maximum d'exploration posible");
  EXPECT_EQ(MessageErreurEval(52), "Cet ordre est interdit dans cette partie");
  std::set<std::string> textes;
  for (int c = 1; c <= NbMessagesEval; ++c) textes.insert(MessageErreurEval(c));
  EXPECT_EQ(textes.size(), 51u);  // 13 and 28 share theirs
  EXPECT_EQ(textes.count(""), 0u);
  // Codes outside 1 to NbMessagesEval give empty text.
  EXPECT_EQ(MessageErreurEval(0), "");
  EXPECT_EQ(MessageErreurEval(53), "");
  EXPECT_EQ(MessageErreurEval(-1), "");
}

// ---------------------------------------------------------------------------
// The list of a turn's orders.

TOrdre Ordre(const char* ligne, int auteur) {
  TOrdre o;
  // jn starts at the given author, so Auteur takes that value.
  int32_t jn = auteur;
  TOrbOrdres().Traite(ligne, o, jn);
  return o;
}

TEST(TListeOrdres, FilesByTypeInInsertionOrder) {
  TListeOrdres l;
  // M_0 fails its range check and is filed under TypeOrdreInvalide.
  for (const TOrdre& o : {Ordre("M_12 C 5 VI", 1), Ordre("; rien", 1), Ordre("M_0 C 5 VI", 2),
                          Ordre("M_13 C 1 VP", 3), Ordre("BOT 1", 3)})
    l.Add(o);
  int total = 0;
  for (int t = 0; t < NbTypesOrdres; ++t) total += l.Count(t);
  EXPECT_EQ(total, 4);  // the line without an order is not kept
  ASSERT_EQ(l.Count(3), 2);
  // Within one type, orders keep the order in which they were added.
  EXPECT_EQ(l.GetOrdre(3, 0).O[1], 12);
  EXPECT_EQ(l.GetOrdre(3, 1).O[1], 13);
  ASSERT_EQ(l.Count(TypeOrdreInvalide), 1);
  EXPECT_EQ(l.GetOrdre(TypeOrdreInvalide, 0).Erreur, errMondeInexistant);
  EXPECT_EQ(l.Count(0), 1);

  TOrdre o = l.GetOrdre(3, 1);
  o.Erreur = 8;
  l.SetOrdre(3, 1, o);
  EXPECT_EQ(l.GetOrdre(3, 1).Erreur, 8);
  // Reading or writing past a type's list, or using a type beyond TypeOrdreInvalide, throws
  // EHorsLimites.
  EXPECT_THROW(l.GetOrdre(3, 2), EHorsLimites);
  EXPECT_THROW(l.SetOrdre(4, 0, o), EHorsLimites);
  EXPECT_THROW(l.GetOrdre(TypeOrdreInvalide + 1, 0), EHorsLimites);

  // The dump walks types 1 to 21, writing each order as author, text and type.subtype after a
  // per-type end line, and closes with ###. Type 0 is not listed.
  EXPECT_EQ(l.DumpOrdres(),
            "-- fin typeo 1\n-- fin typeo 2\n"
            "1: M_12 C 5 VI (3.2)\n3: M_13 C 1 VP (3.3)\n-- fin typeo 3\n"
            "-- fin typeo 4\n-- fin typeo 5\n-- fin typeo 6\n-- fin typeo 7\n-- fin typeo 8\n"
            "-- fin typeo 9\n-- fin typeo 10\n-- fin typeo 11\n-- fin typeo 12\n-- fin typeo 13\n"
            "-- fin typeo 14\n-- fin typeo 15\n-- fin typeo 16\n-- fin typeo 17\n-- fin typeo 18\n"
            "-- fin typeo 19\n-- fin typeo 20\n"
            "2: M_0 C 5 VI (21.0)\n-- fin typeo 21\n###\n");
}

TEST(TListeOrdres, RemoveOrdresJoueurKeepsAutomaticPlayerOrders) {
  TListeOrdres l;
  for (const TOrdre& o : {Ordre("BOT 1", 3), Ordre("F_1 P", 3), Ordre("F_2 P", 1), Ordre("F_4 P", 3),
                          Ordre("F_5 P", 1), Ordre("X", 3)})
    l.Add(o);
  // Player 3's BOT order, of type 0, stays. His fleet orders and his invalid order go.
  l.RemoveOrdresJoueur(3);
  ASSERT_EQ(l.Count(0), 1);
  ASSERT_EQ(l.Count(1), 2);
  EXPECT_EQ(l.GetOrdre(1, 0).O[1], 2);
  EXPECT_EQ(l.GetOrdre(1, 1).O[1], 5);
  EXPECT_EQ(l.Count(TypeOrdreInvalide), 0);
}

TEST(TListeOrdres, AjouteTousFilesAsOneAddPerOrder) {
  const std::vector<TOrdre> ordres = {Ordre("M_12 C 5 VI", 1), Ordre("; rien", 1), Ordre("M_0 C 5 VI", 2),
                                      Ordre("M_13 C 1 VP", 3), Ordre("BOT 1", 3), Ordre("F_3 P", 4)};
  TListeOrdres unParUn, parLot;
  unParUn.Add(Ordre("M_1 C 1 VI", 5));
  parLot.Add(Ordre("M_1 C 1 VI", 5));
  for (const TOrdre& o : ordres) unParUn.Add(o);
  std::vector<TOrdre> lot = ordres;
  // The moved-in vector is emptied, and the result equals one Add per order placed after the order
  // already there.
  parLot.AjouteTous(std::move(lot));
  EXPECT_TRUE(lot.empty());
  EXPECT_EQ(parLot, unParUn);
  ASSERT_EQ(parLot.Count(3), 3);  // the order already there stays first
  EXPECT_EQ(parLot.GetOrdre(3, 0).O[1], 1);
  EXPECT_EQ(parLot.GetOrdre(3, 2).O[1], 13);
}

TEST(TListeOrdres, EmptyListAndAssignment) {
  TListeOrdres vide;
  // An empty list throws on any read.
  EXPECT_THROW(vide.GetOrdre(5, 0), EHorsLimites);
  std::string attendu;
  for (int t = 1; t <= 21; ++t) attendu += "-- fin typeo " + std::to_string(t) + "\n";
  // Even an empty dump lists all 21 types.
  EXPECT_EQ(vide.DumpOrdres(), attendu + "###\n");

  TListeOrdres source, dest;
  source.Add(Ordre("F_2 P", 1));
  dest.Add(Ordre("F_9 P", 2));
  dest.Add(Ordre("M_1 P", 2));
  // The destination's content is replaced by the source's, so its type 18 order goes too.
  source.AssignTo(dest);
  EXPECT_EQ(dest.Count(1), 1);
  EXPECT_EQ(dest.GetOrdre(1, 0).O[1], 2);
  EXPECT_EQ(dest.Count(18), 0);
  dest.Clear();
  EXPECT_EQ(dest.Count(1), 0);
  // Clearing the destination leaves the source untouched.
  EXPECT_EQ(source.Count(1), 1);
}

TEST(InitOrdre, ResetsEveryField) {
  TOrdre o = Analyse("M_4 = \"Nom\"");
  TOrbOrdres::ParseOrdre("F_3 P", o);
  o.Auteur = 5;
  o.Erreur = 9;
  o.OrdreCh = "x";
  o.DataCh = "y";
  // Every field returns to a fresh TOrdre's state, type -1 included, as for a line without an
  // order.
  InitOrdre(o);
  const TOrdre neuf;
  EXPECT_EQ(o.O, neuf.O);
  EXPECT_EQ(o.Ch, neuf.Ch);
  EXPECT_EQ(o.Auteur, 0);
  EXPECT_EQ(o.Erreur, 0);
  EXPECT_EQ(o.TypeO, -1);
  EXPECT_EQ(o.STypeO, 0);
  EXPECT_EQ(o.OrdreCh, "");
  EXPECT_EQ(o.DataCh, "");
}

TEST(DecoupeMots, TheWordsOfParseOrdreAsWritten) {
  for (const char* ligne : {"f_3 m_5 ; vers 9", "  F_3\tD 0 MP # x", "M_12 = \"Nouvelle Terre\"", "m_12 = Eden", "M12 = Eden",
                            "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18", "___", "", "F_3\xC2\xA0P", "vi m_4 * f_2"}) {
    TOrdre o;
    TOrbOrdres::ParseOrdre(ligne, o);
    TMotsLigne mots;
    // DecoupeMots keeps the words as written. Upper-casing their ASCII letters must give
    // ParseOrdre's words slot by slot.
    TOrbOrdres::DecoupeMots(ligne, mots);
    for (int k = 1; k <= NbMotsOrdre; ++k) {
      std::string mot(mots(k));
      // Only ASCII letters change, so the no-break space bytes stay as they are on both sides.
      for (char& c : mot) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
      EXPECT_EQ(mot, o.Ch[static_cast<size_t>(k)]) << ligne << " mot " << k;
    }
    // Slot 0 is not used and stays empty.
    EXPECT_EQ(mots(0), "");
  }
}

}  // namespace
}  // namespace orb
