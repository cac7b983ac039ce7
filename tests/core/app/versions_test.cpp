/*
 * Tests version comparison and the version check. CompareVersions orders (main, beta, patch)
 * triples, and VerifieVersion reads a two-line "Orbutil"/"Beta" document, compares it with the
 * running 4.02 and builds final and beta verdicts plus a combined message.
 */
#include "app/versions.h"

#include <gtest/gtest.h>

#include "model/orberreur.h"

namespace {

using namespace orb;

TEST(CompareVersions, OrdreDesSorties) {
  // 4.01pl3 < 4.02b1 < 4.02b1pl1 < 4.02b2 < 4.02 < 4.02pl1 < 4.03b1
  const TVersion suite[] = {{401, 0, 3}, {402, 1, 0}, {402, 1, 1}, {402, 2, 0},
                            {402, 0, 0}, {402, 0, 1}, {403, 1, 0}};
  // Every ordered pair is checked, and the expected sign follows the index order of the sorted
  // list.
  for (size_t i = 0; i < std::size(suite); ++i)
    for (size_t j = 0; j < std::size(suite); ++j)
      EXPECT_EQ(CompareVersions(suite[i], suite[j]), i < j ? -1 : (i > j ? 1 : 0)) << i << ' ' << j;
  // Negative beta and patch numbers compare equal to zeros.
  EXPECT_EQ(CompareVersions({402, -1, -1}, {402, 0, 0}), 0);
}

TEST(VerifieVersion, Verdicts) {
  const struct {
    const char* Document;
    const char* Final;
    const char* Beta;
  } cas[] = {
      {"Orbutil : 402 000\r\nBeta : 402 000 000\r\n", "Version finale : à jour", "Version Beta : à jour"},
      {"Orbutil : 402 001\nBeta : 401 003 000", "Version Finale : la version 4.02pl1 est disponible",
       "Version Beta : à jour"},
      {"Orbutil : 403 000\nBeta : 403 002 001\n", "Version Finale : la version 4.03 est disponible",
       "Version beta : la version 4.03b2pl1 est disponible"},
      // Older releases are not newer ones: a patched 4.01, a beta of 4.02.
      {"Orbutil : 401 002\nBeta : 402 001 000\n", "Version finale : à jour", "Version Beta : à jour"},
      {"Orbutil : 402 000\nBeta : 402 000 001\n", "Version finale : à jour",
       "Version beta : la version 4.02pl1 est disponible"},
  };
  for (const auto& c : cas) {
    const TVerifVersion v = VerifieVersion(c.Document);
    EXPECT_TRUE(v.Determinee) << c.Document;
    EXPECT_EQ(v.VerdictFinal, c.Final) << c.Document;
    EXPECT_EQ(v.VerdictBeta, c.Beta) << c.Document;
    // The message is the running version, a blank line, then both verdicts, each separated by
    // "\n\r".
    EXPECT_EQ(v.Message, std::string("Vous utilisez actuellement Orbutil 4.02\n\r\n\r") + c.Final +
                             "\n\r" + c.Beta);
  }
}

TEST(VerifieVersion, DocumentsIncompris) {
  // Each of these is rejected: an extra trailing line, a missing beta line, an empty text, a
  // lowercase key, and an accented key.
  for (const char* doc : {"Orbutil : 403 000\nBeta : 403 001 000\nfin\n", "Orbutil : 403 000\n", "",
                          "orbutil : 403 000\nBeta : 403 001 000\n",
                          "Orbutil : 403 000\nBêta : 403 001 000\n"}) {
    const TVerifVersion v = VerifieVersion(doc);
    EXPECT_FALSE(v.Determinee) << doc;
    // An undetermined check still yields the header, with both verdicts left empty.
    EXPECT_EQ(v.Message, "Vous utilisez actuellement Orbutil 4.02\n\r\n\r\n\r") << doc;
  }
}

TEST(VerifieVersion, ChampQuiN_EstPasUnNombre) {
  try {
    VerifieVersion("Orbutil : 4x2 000\nBeta : 403 001 000\n");
    ADD_FAILURE();
  } catch (const EConversion& e) {
    EXPECT_STREQ(e.what(), "Document des versions, ligne 1, caractères 11 à 13 : « 4x2 » n'est pas un nombre entier valide");
  }
  // A beta line that is missing fields also throws.
  EXPECT_THROW(VerifieVersion("Orbutil : 403 000\nBeta : 403\n"), EConversion);
}

}  // namespace
