/*
 * Checks how the order-line highlighter TSynOrbOrdres splits a line into tokens. JetonsLigne fills
 * a token list with the kind, start and length of each token. The tests cover the kind of each
 * piece, that no state passes from one line to the next, and that walking the highlighter by hand
 * covers the whole line and ends on tkNull.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/synorbordres.h"

using namespace orb;

namespace {

using Jetons = std::vector<std::pair<TtkTokenKind, std::string>>;

// Pairs each token kind with the text it covers, so the expectations below read as plain text.
Jetons Decoupe(const std::string& ligne) {
  TSynOrbOrdres hl;
  std::vector<TJeton> j;
  JetonsLigne(hl, ligne, j);
  Jetons r;
  for (const TJeton& t : j) r.emplace_back(t.Kind, ligne.substr(t.Debut, t.Longueur));
  return r;
}

}  // namespace

// A line the parser rejects becomes one tkSyntaxError token that stops where a ";" or "#" comment
// starts. A (@M_n@) marker inside a comment is its own tkArobaseMonde token, and one without an
// end runs to the end of the line. A quote at the start makes the rest of the line one tkString,
// even across ";".
TEST(SynOrbOrdres, TokensOfEachKindOfLine) {
  struct Cas {
    const char* Ligne;
    Jetons Attendu;
  } cas[] = {
      {"", {}},
      {"M_12 C 5 VI",
       {{tkText, "M_"}, {tkNumber, "12"}, {tkSpace, " "}, {tkText, "C"}, {tkSpace, " "}, {tkNumber, "5"},
        {tkSpace, " "}, {tkText, "VI"}}},
      // Rejected by the parser: one error token; its comment stays a comment.
      {"A 7", {{tkSyntaxError, "A 7"}}},
      {"A 7 ; allié", {{tkSyntaxError, "A 7 "}, {tkComment, "; allié"}}},
      {"A 7 # x", {{tkSyntaxError, "A 7 "}, {tkComment, "# x"}}},
      // A marker inside a comment, with text after it, and without its end.
      {"; Monde 3 (@M_3@) suite", {{tkComment, "; Monde 3 "}, {tkArobaseMonde, "(@M_3@)"}, {tkComment, " suite"}}},
      {"; Monde 3\x1e(@M_3@)\x1f", {{tkComment, "; Monde 3\x1e"}, {tkArobaseMonde, "(@M_3@)"}, {tkComment, "\x1f"}}},
      {"; Autres ordres (@M_0@)", {{tkComment, "; Autres ordres "}, {tkArobaseMonde, "(@M_0@)"}}},
      {"; x (@M_3@)(@M_4@) y",
       {{tkComment, "; x "}, {tkArobaseMonde, "(@M_3@)"}, {tkArobaseMonde, "(@M_4@)"}, {tkComment, " y"}}},
      {"; voir (@M_12 et la suite", {{tkComment, "; voir "}, {tkArobaseMonde, "(@M_12 et la suite"}}},
      {"\"Terre ; pas un commentaire", {{tkString, "\"Terre ; pas un commentaire"}}},
      {"M_4 = \"Terre", {{tkSyntaxError, "M_4 = \"Terre"}}},
      {"M_4 = \"Été\" ; x", {{tkText, "M_"}, {tkNumber, "4"}, {tkSpace, " "}, {tkText, "="}, {tkSpace, " "},
                             {tkString, "\"Été\""}, {tkSpace, " "}, {tkComment, "; x"}}},
      {"\t  F_3 ->", {{tkSyntaxError, "\t  F_3 ->"}}},
      {"  f3m5  ", {{tkSpace, "  "}, {tkText, "f"}, {tkNumber, "3"}, {tkText, "m"}, {tkNumber, "5"}, {tkSpace, "  "}}},
      // Numbers out of range pass the syntax check.
      {"M_0 C 5 VI", {{tkText, "M_"}, {tkNumber, "0"}, {tkSpace, " "}, {tkText, "C"}, {tkSpace, " "},
                      {tkNumber, "5"}, {tkSpace, " "}, {tkText, "VI"}}},
      {"@End", {{tkText, "@End"}}},
      {"@Begin Player x", {{tkSyntaxError, "@Begin Player x"}}},
      {"A:7;@OK@", {{tkText, "A"}, {tkText, ":"}, {tkNumber, "7"}, {tkComment, ";@OK@"}}},
  };
  for (const Cas& c : cas) EXPECT_EQ(Decoupe(c.Ligne), c.Attendu) << c.Ligne;
}

// The same highlighter and vector are reused. The unclosed marker of the first line does not
// change how "A 7" is read, and each call replaces the tokens rather than adding to them.
TEST(SynOrbOrdres, NothingCarriesOverToTheNextLine) {
  TSynOrbOrdres hl;
  std::vector<TJeton> j;
  JetonsLigne(hl, "; (@M_3", j);
  JetonsLigne(hl, "A 7", j);
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0].Kind, tkSyntaxError);
  JetonsLigne(hl, "Z", j);
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0].Kind, tkText);
}

// Each token starts where the previous one ended and is never empty. So their lengths add up to
// the byte size of the line, including the multibyte "é" and the \x01 byte.
TEST(SynOrbOrdres, TokensCoverTheLineAndEndOnTheNullToken) {
  TSynOrbOrdres hl;
  const std::string l = "F_3 M_5 M_7 ; (@M_5@) é\x01";
  size_t pos = 0;
  for (hl.SetLine(l); !hl.GetEol(); hl.Next()) {
    EXPECT_EQ(hl.GetTokenPos(), pos);
    EXPECT_GT(hl.GetTokenLen(), 0u);
    pos += hl.GetTokenLen();
  }
  EXPECT_EQ(pos, l.size());
  EXPECT_EQ(hl.GetTokenKind(), tkNull);
  EXPECT_STREQ(NomTokenKind(tkArobaseMonde), "tkArobaseMonde");
}
