#include "model/inimem.h"

#include <gtest/gtest.h>

#include "aidestest.h"

using namespace orb;
using orbtest::DossierTemp;

TEST(IniMemoire, SectionsEtClesSansEgardALaCasse) {
  const TIniMemoire ini(
      "; commentaire\r\n"
      "hors=section\r\n"
      "[General]\r\n"
      "  Tour = 3 \r\n"
      "TOUR=4\r\n"
      "ligne sans egal\r\n"
      "Vide=\r\n"
      "[M_1]\r\n"
      "C=1,2\r\n"
      "[GENERAL]\r\n"
      "Nom=Deux fois\r\n");
  ASSERT_EQ(ini.Sections().size(), 2u);  // a section met twice is one section
  const TIniSection* g = ini.Section("general");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Nom, "General");
  EXPECT_EQ(g->Valeur("tour"), " 3");  // the first key wins; the value keeps its spaces but the last
  EXPECT_EQ(g->Valeur("NOM"), "Deux fois");
  EXPECT_TRUE(g->Existe("vide"));
  EXPECT_EQ(g->Valeur("Vide", "defaut"), "");
  EXPECT_FALSE(g->Existe("hors"));
  EXPECT_EQ(g->Valeur("absente", "defaut"), "defaut");
  ASSERT_EQ(g->Lignes.size(), 5u);
  EXPECT_EQ(g->Lignes[2].Texte, "ligne sans egal");
  EXPECT_EQ(g->Lignes[2].Cle, "");
  EXPECT_EQ(ini.Section("m_1")->Valeur("c"), "1,2");
  EXPECT_EQ(ini.Section("absente"), nullptr);
}

TEST(IniMemoire, EcritCleIniGardeLeResteDuFichier) {
  DossierTemp dossier;
  const std::string fichier = dossier / "PARTIE.INI";
  orbtest::Ecrit(fichier, "[A]\r\nx=1\r\n; note\r\n\r\n[B]\r\ny=2\r\n");
  const struct {
    const char *Section, *Cle, *Valeur;
    std::string Attendu;
  } cas[] = {
      {"a", "X", "5", "[A]\r\nX=5\r\n; note\r\n\r\n[B]\r\ny=2\r\n"},         // the line of the key, whatever its case, replaced
      {"A", "z", "é", "[A]\r\nX=5\r\n; note\r\nz=\xE9\r\n\r\n[B]\r\ny=2\r\n"},  // added after the last line
      {"C", "w", "3", "[A]\r\nX=5\r\n; note\r\nz=\xE9\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nw=3\r\n"},
  };
  for (const auto& c : cas) {
    EcritCleIni(fichier, c.Section, c.Cle, c.Valeur);
    EXPECT_EQ(orbtest::Lit(fichier), c.Attendu) << c.Section << " " << c.Cle;
  }
}

TEST(IniMemoire, EcritCleIniCreeLeFichierEtTrouveSonNom) {
  DossierTemp dossier;
  EcritCleIni(dossier / "neuf.ini", "GENERAL", "Lock", "1");
  EXPECT_EQ(orbtest::Lit(dossier / "neuf.ini"), "[GENERAL]\r\nLock=1\r\n");
  // A file with Unix line ends and another case in its name keeps both.
  orbtest::Ecrit(dossier / "UNIX.INI", "[GENERAL]\nLock=0\n");
  EcritCleIni(dossier / "unix.ini", "general", "lock", "1");
  EXPECT_EQ(orbtest::Lit(dossier / "UNIX.INI"), "[GENERAL]\nlock=1\n");
}
