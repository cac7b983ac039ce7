/*
 * Checks that EchappeJson escapes JSON specials and replaces invalid UTF-8.
 */
#include "app/textejson.h"

#include <gtest/gtest.h>

namespace {

TEST(EchappeJson, EchappementsEtUtf8Invalide) {
  const struct {
    std::string Texte, Attendu;
  } cas[] = {
      {"a\"b\\c", "a\\\"b\\\\c"},
      {"\r\n\t\x01\x1F", "\\r\\n\\t\\u0001\\u001f"},
      {"Été → 𝄞", "Été → 𝄞"},
      // Lone Windows-1252 byte, truncated sequence, overlong form, surrogate.
      {"\xC9t\xE9", "\xEF\xBF\xBDt\xEF\xBF\xBD"},
      {"a\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cas) EXPECT_EQ(orb::EchappeJson(c.Texte), c.Attendu) << c.Texte;
}

}  // namespace
