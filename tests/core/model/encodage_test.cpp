#include "model/encodage.h"

#include <gtest/gtest.h>

using namespace orb;

TEST(Encodage, Cp1252EtUtf8DansLesDeuxSens) {
  const struct {
    std::string Cp1252, Utf8;
  } cas[] = {
      {"", ""},
      {"Terra", "Terra"},
      {"\xE9t\xE9", "été"},
      {"\x80 \x9C \xFF", "€ œ ÿ"},
      {std::string(20, 'a') + "\xE0" + std::string(9, 'b'), std::string(20, 'a') + "à" + std::string(9, 'b')},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(Cp1252VersUtf8(c.Cp1252), c.Utf8);
    EXPECT_EQ(Utf8VersCp1252(c.Utf8), c.Cp1252);
  }
}

TEST(Encodage, UneConversionImpossibleDonneUnPointDInterrogation) {
  // 0x81 has no character in Windows-1252; ideographs have no Windows-1252 form.
  EXPECT_EQ(Cp1252VersUtf8("a\x81" "b"), "a?b");
  EXPECT_EQ(Utf8VersCp1252("x日本y"), "x??y");
  EXPECT_EQ(Utf8VersCp1252("é日"), "\xE9?");
}

TEST(Encodage, UnFichierQuiCommenceParLaMarqueUtf8EstLuEnUtf8) {
  EXPECT_EQ(TexteFichierVersUtf8("\xEF\xBB\xBF" "été"), "été");
  EXPECT_EQ(TexteFichierVersUtf8("\xE9t\xE9"), "été");
  // The mark counts only at the very start: elsewhere it is a character.
  EXPECT_EQ(TexteFichierVersUtf8("a\xEF\xBB\xBF"), "a\xEF\xBB\xBF");
  EXPECT_EQ(TexteFichierVersUtf8("\xE9\xEF\xBB\xBF"), "éï»¿");
}

// Saved by a UTF-8 editor without the mark: read as UTF-8 when every byte
// belongs to a valid character, as Windows-1252 as soon as one does not.
TEST(Encodage, UnTexteUtf8SansMarqueEstLuEnUtf8) {
  const struct {
    std::string Octets, Lu;
  } cas[] = {
      {"M_1 = \"planète\"", "M_1 = \"planète\""},
      {"F_1 → 3 € œ", "F_1 → 3 € œ"},
      {"\xC3\xA9t\xE9", "Ã©té"},       // one Windows-1252 byte: the whole text is Windows-1252
      {"plan\xE8te", "planète"},
      {"\xC3", "Ã"},                    // a character cut at the end
      {"\xED\xA0\x80", "í\u00A0€"},     // a surrogate is no UTF-8 character
      {"ASCII", "ASCII"},
  };
  for (const auto& c : cas) EXPECT_EQ(TexteFichierVersUtf8(c.Octets), c.Lu) << c.Octets;
}
