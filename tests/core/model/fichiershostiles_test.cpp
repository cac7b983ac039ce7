// Damaged or hostile data files: refused with a clear message, or read into
// the ranges of their fields, and never a cause of unbounded work.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "aidestest.h"
#include "eval/orbeval.h"
#include "model/aleatoire.h"
#include "model/encodage.h"
#include "model/orbdata.h"
#include "model/orberreur.h"
#include "model/ouvrepartie.h"
#include "report/compterendu.h"

using namespace orb;
using orbtest::DossierTemp;

namespace {

// Parses texte as if it were read from a file of that name, so these tests write no file.
std::unique_ptr<TOrbData> LitTexte(std::string_view texte, const char* nom = "HOS03.ork") {
  auto d = std::make_unique<TOrbData>();
  d->LectureTexteORX(nom, texte);
  return d;
}

// Returns the EOrbErreur message, or "pas d'erreur" when reading succeeds, so a test can search
// the message with find; other exception types still propagate.
std::string Erreur(std::string_view texte) {
  try {
    LitTexte(texte);
  } catch (const EOrbErreur& e) {
    return e.what();
  }
  return "pas d'erreur";
}

constexpr const char* PasDeDonnees = "n'est pas un fichier de données Orbalis";

}  // namespace

TEST(FichiersHostiles, CeQuiNestPasUnFichierDeDonneesEstRefuse) {
  const struct {
    const char* Nom;
    std::string Texte;
  } cas[] = {
      {"vide", ""},
      {"octets au hasard", std::string("\x8f\x01\xff\xfe\x00[\x93z", 9)},
      {"sans [GENERAL]", "[M_1]\nM=1\n"},
      {"[GENERAL] sans nom de partie", "[GENERAL]\nTour=3\nNbJou=2\n"},
      {"nom de partie blanc", "[GENERAL]\nNomPartie=  \n"},
      {"fins de ligne CR mal lues a l'ancienne", "[M_1]\rM=1\r"},
  };
  // Every case, from empty text to sections split by lone carriage returns with no [GENERAL], must
  // give the same refusal phrase.
  for (const auto& c : cas) EXPECT_NE(Erreur(c.Texte).find(PasDeDonnees), std::string::npos) << c.Nom;
}

TEST(FichiersHostiles, FinsDeLigneCRSeules) {
  // Lone carriage returns split lines too: NomPartie, Tour, Ind 7 from the sixth field of M= and
  // the name of world 2 all come through.
  auto d = LitTexte("[GENERAL]\rNomPartie=MAC\rTour=3\rNbMondes=2\r[M_2]\rM=,,,,,7\rNom=Lune\r");
  EXPECT_EQ(d->NomPartie(), "MAC");
  EXPECT_EQ(d->Tour(), 3);
  EXPECT_EQ(d->M(2).Ind, 7);
  EXPECT_EQ(d->GetNomMondes(2), "Lune");
}

TEST(FichiersHostiles, NumeroDeTourHorsDesTours) {
  // A turn of 2147483647 or -1 is refused, while 65535 is accepted as is.
  EXPECT_NE(Erreur("[GENERAL]\nNomPartie=T\nTour=2147483647\n").find("Numéro de tour invalide"), std::string::npos);
  EXPECT_NE(Erreur("[GENERAL]\nNomPartie=T\nTour=-1\n").find("Numéro de tour invalide"), std::string::npos);
  EXPECT_EQ(LitTexte("[GENERAL]\nNomPartie=T\nTour=65535\n")->Tour(), 65535);
}

// Every out-of-range number is clamped to a bound of its field instead of wrapping or failing the
// read.
TEST(FichiersHostiles, NombresLusDansLaPorteeDeLeurChamp) {
  auto d = LitTexte(
      "[GENERAL]\nNomPartie=BORNES\nNbMondes=2\nNbJou=2\nTaillePlanX=-4\nTaillePlanY=255\n"
      "[J_1]\nJ=1,70000,,-1,5,,,,-2147483648,-7\n"
      "[M_1]\nCoord=300,-2\nM=999,,-1,,1,70000,-5,,,,,,,,,,,,,,,,,\nExplo=,,,,,,,-50\n"
      "Possession=2147483647,-3\n"
      "[F_1]\nF=1,-1,70000,65536,,,,1\n");
  TJoueur& j = d->jou(1);
  // 70000 is cut to 65535.
  EXPECT_EQ(j.TourChgtJihad, 65535);
  EXPECT_EQ(j.DEP, 0u);    // -1 would widen to 2^64 - 1
  EXPECT_EQ(j.ATT, 5u);
  EXPECT_EQ(j.CAR, 1u);    // -2^31 read as 0, and a 0 is read as 1
  EXPECT_EQ(j.TechnoReste(tDEP), 0u);
  // A negative side is read as 0, while 255 is kept.
  EXPECT_EQ(d->FMap.LongX, 0);
  EXPECT_EQ(d->FMap.LongY, 255);
  // Positions are bytes: a larger side is a damaged file, not a map to draw.
  for (const char* cote : {"TaillePlanX=256", "TaillePlanY=99999", "TaillePlanY=2147483647"}) {
    try {
      LitTexte(std::string("[GENERAL]\nNomPartie=BORNES\nNbMondes=2\nNbJou=2\n") + cote + "\n");
      ADD_FAILURE() << cote << " accepté";
    } catch (const EOrbErreur& e) {
      // The message quotes the offending line and the accepted range, 1 to 255.
      EXPECT_EQ(std::string(e.what()), std::string("Taille du plan invalide dans le fichier : ") + cote + " (1 à 255 attendu)");
    }
  }
  const TMonde& m = d->M(1);
  // Coord 300,-2 is clamped to the byte range: 255 and 0.
  EXPECT_EQ(m.X, 255);
  EXPECT_EQ(m.Y, 0);
  EXPECT_EQ(m.Duree, 255);
  EXPECT_EQ(m.PlusMP, 0);
  EXPECT_EQ(m.Ind, 65535);
  EXPECT_EQ(m.Pop, 0);
  EXPECT_EQ(m.PotExplo, 0);
  // 2147483647 is already the int32 maximum and stays, while -3 becomes 0.
  EXPECT_EQ(m.Possession[1], std::numeric_limits<int32_t>::max());
  EXPECT_EQ(m.Possession[2], 0);
  const TFlotte& f = d->F(1);
  // The fleet's counters end at 0 and 65535, never at a wrapped value.
  EXPECT_EQ(f.NbVC, 0);
  EXPECT_EQ(f.NbVT, 65535);
  EXPECT_EQ(f.MP, 65535);
}

TEST(FichiersHostiles, MessageDeConversionCite60CaracteresAuPlus) {
  const std::string item = "x" + std::string(1 << 20, 'e');
  const std::string m = Erreur("[GENERAL]\nNomPartie=L\n[M_1]\nC=1," + item + "\n");
  // A 1 MiB item is quoted as its first 60 characters plus an ellipsis, keeping the message under
  // 200 bytes.
  EXPECT_NE(m.find("« x" + std::string(59, 'e') + "… »"), std::string::npos) << m.substr(0, 200);
  EXPECT_LT(m.size(), 200u);
  const std::string section = Erreur("[GENERAL]\nNomPartie=L\n[M_" + std::string(5000, 'z') + "]\n");
  // A 5000-character section name must also leave a message under 250 bytes.
  EXPECT_LT(section.size(), 250u);
}

TEST(FichiersHostiles, MarqueUtf8SurDesOctetsWindows1252) {
  // "Bétel" in Windows-1252 after a UTF-8 mark, beside a valid "é" and a
  // cut sequence at the very end.
  auto d = LitTexte("\xEF\xBB\xBF[GENERAL]\nNomPartie=M\xe9lange \xc3\xa9 \x80\n[J_1]\nPseudo=B\xe9tel\xe2\x82\n");
  // Bytes that are not valid UTF-8 are converted from Windows-1252, while the sequence already
  // valid in UTF-8 is kept as is.
  EXPECT_EQ(d->NomPartie(), "M\xc3\xa9lange \xc3\xa9 \xe2\x82\xac");
  // The cut sequence at the end of Pseudo must not leave invalid UTF-8, so only the start of the
  // pseudonym is checked exactly.
  EXPECT_TRUE(EstUtf8Valide(d->jou(1).Pseudo)) << d->jou(1).Pseudo;
  EXPECT_TRUE(d->jou(1).Pseudo.starts_with("B\xc3\xa9tel"));
}

TEST(FichiersHostiles, DossierDonneCommeFichierDeDonnees) {
  DossierTemp dir;
  std::filesystem::create_directory(dir / "PARTIE03.ork");
  try {
    OuvrePartie(dir / "PARTIE03.ork");
    FAIL() << "un dossier a été ouvert";
  } catch (const EOrbErreur& e) {
    // OuvrePartie on a folder throws a message containing "est un dossier" instead of trying to
    // read it.
    EXPECT_NE(std::string(e.what()).find("est un dossier"), std::string::npos) << e.what();
  }
}

TEST(FichiersHostiles, ContenuDeFlotteAvecUnNiveauDeCargaisonExtreme) {
  auto d = LitTexte("[GENERAL]\nNomPartie=CAR\nNbJou=1\nNbFlottes=2\n[J_1]\nJ=1\n"
                    "[F_1]\nF=1,,2,5,5,5,5,1\n[F_2]\nF=1,,,3,,,4,1\n");
  TAleatoire alea;
  // A fixed seed makes the random part of UpdateContenuFlotte repeat from run to run.
  alea.Initialise(7);
  // A level past the 32-bit range no longer turns the capacity negative.
  d->jou(1).CAR = std::numeric_limits<uint64_t>::max();
  d->UpdateContenuFlotte(1, alea);
  EXPECT_EQ(d->ContenuFlotte(1), 20);
  // No ships: everything goes, and no counter passes below 0.
  d->UpdateContenuFlotte(2, alea);
  EXPECT_EQ(d->F(2).MP, 0);
  EXPECT_EQ(d->F(2).R, 0);
  // Two ships of one unit each keep two units.
  d->jou(1).CAR = 1;
  d->UpdateContenuFlotte(1, alea);
  EXPECT_EQ(d->ContenuFlotte(1), 2);
}

TEST(FichiersHostiles, EvaluationAuxBornesDesCompteurs) {
  // A home world whose exploration potential and possession count already
  // stand at the top, in the last turn a file can hold.
  auto d = LitTexte(
      "[GENERAL]\nNomPartie=MAX\nTour=65535\nNbMondes=1\nNbJou=1\nNbFlottes=1\nSeed=3\n"
      "[J_1]\nMd=1\nJ=1,,,1,1,1,1,1,1\n"
      "[M_1]\nM=,,,,1,5,10,,,50\nExplo=,,,,,,,2147483647\nPossession=2147483647\n");
  const auto r = EvalueDonnees(*d, {}, 0, true);
  // Turn 65535 evaluates to 65536, so the turn is not held to the file's limit. PotExplo and
  // Possession stay at the int32 maximum instead of wrapping.
  EXPECT_EQ(r->Tour(), 65536);
  EXPECT_EQ(r->M(1).PotExplo, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(r->M(1).Possession[1], std::numeric_limits<int32_t>::max());
}

TEST(FichiersHostiles, CaracteresDeControleRendusVisibles) {
  auto d = LitTexte("\xEF\xBB\xBF[GENERAL]\nNomPartie=A\x1b[2Jb\x01\x7f\xc2\x9b" "c\nNbJou=1\nNbMondes=1\n[J_1]\nPseudo=P\x1b]0;x\x07\n");
  const std::string cr = TexteCompteRendu(*d, nullptr, 0);
  for (const char c : {'\x1b', '\x01', '\x7f', '\x07'}) EXPECT_EQ(cr.find(c), std::string::npos) << int(c);
  EXPECT_EQ(cr.find("\xc2\x9b"), std::string::npos);
  // The escape byte, 0x01, 0x7F and the pair C2 9B each become one U+FFFD (EF BF BD), while the
  // printable characters between them stay.
  EXPECT_NE(cr.find("A\xef\xbf\xbd[2Jb\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd" "c"), std::string::npos);
  const auto r = EvalueDonnees(*d, {}, 0, true);
  ASSERT_FALSE(r->LogEval.empty());
  // Only the first log line, which holds the game name, is checked for the escape byte.
  EXPECT_EQ(r->LogEval[0].find('\x1b'), std::string::npos) << r->LogEval[0];
  EXPECT_NE(r->LogEval[0].find("A\xef\xbf\xbd[2Jb"), std::string::npos) << r->LogEval[0];
}

TEST(FichiersHostiles, PremiereLigneDuJournalCoupeeEntreDeuxCaracteres) {
  std::string nom;
  for (int i = 0; i < 300; ++i) nom += "\xe9";  // 600 bytes once in UTF-8
  auto d = LitTexte("[GENERAL]\nNomPartie=" + nom + "\nNbJou=1\n");
  const auto r = EvalueDonnees(*d, {}, 0, true);
  ASSERT_FALSE(r->LogEval.empty());
  const std::string& l = r->LogEval[0];
  // 300 bytes of 0xE9 become 600 bytes of UTF-8. The cut near 511 bytes can fall inside a two-byte
  // character, so the line may end one or two bytes short, and it must stay valid UTF-8.
  EXPECT_LE(l.size(), 511u);
  EXPECT_GE(l.size(), 509u);
  EXPECT_TRUE(EstUtf8Valide(l));
}

TEST(FichiersHostiles, SauvegardesRefuseesAvecLaRaison) {
  DossierTemp dir;
  orbtest::Ecrit(dir / "TROIS02.ork", "[GENERAL]\nNomPartie=TROIS\nTour=2\nNbJou=3\n");
  auto d = OuvrePartie(dir / "TROIS02.ork");
  try {
    d->SauveEnORX(4, dir.Chemin);
    FAIL() << "une vue du joueur 4 a été écrite";
  } catch (const EOrbErreur& e) {
    // A view for player 4 is refused in a 3-player game, and the message states the player count.
    EXPECT_NE(std::string(e.what()).find("la partie compte 3 joueurs"), std::string::npos) << e.what();
  }
  orbtest::Ecrit(dir / "fichier", "x");
  try {
    d->SauveEnORX(0, dir / "fichier");
    FAIL() << "un fichier a servi de dossier";
  } catch (const EOrbErreur& e) {
    EXPECT_NE(std::string(e.what()).find("pas un dossier"), std::string::npos) << e.what();
  }
  // A regular file given as the target folder is refused and left unchanged.
  EXPECT_EQ(orbtest::Lit(dir / "fichier"), "x");
  // For player 3 the save goes into the given folder and its path is returned.
  EXPECT_EQ(d->SauveEnORX(3, dir.Chemin), dir / "TROIS0302_1.orx");
}

TEST(FichiersHostiles, NomDePartieLongMaisLegal) {
  // 240 letters and "02.ork": 246 bytes, a legal name on the usual file systems.
  DossierTemp dir;
  const std::string nom(240, 'L');
  orbtest::Ecrit(dir / "L.ork", "[GENERAL]\nNomPartie=" + nom + "\nTour=2\nNbJou=2\n");
  auto d = OuvrePartie(dir / "L.ork");
  const std::string chemin = d->SauveEnORX(0);
  // With player 0 the save is an .ork named after the game and the turn, next to the opened file,
  // and reopening it gives the 240-letter name back.
  EXPECT_EQ(chemin, dir / (nom + "02.ork"));
  EXPECT_EQ(OuvrePartie(chemin)->NomPartie(), nom);
  // Exactly two entries remain, the opened file and the save, so no temporary file is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Chemin), {}), 2);
}

TEST(FichiersHostiles, HistoireBorneeAuxToursGardesEtLisibles) {
  // A turn far past the kept ones: the history looks at turns 0..100 only.
  DossierTemp dir;
  orbtest::Ecrit(dir / "LOIN012000.orx", "[GENERAL]\nNomPartie=LOIN\nTour=2000\nNoJoueur=1\nNbJou=1\nNbMondes=1\n"
                                          "[M_1]\nExplo=,,,,,,1\n");
  orbtest::Ecrit(dir / "LOIN0100.orx", "[GENERAL]\nNomPartie=LOIN\nTour=0\nNoJoueur=1\nNbJou=1\n");
  // A damaged earlier turn counts as a missing one.
  orbtest::Ecrit(dir / "LOIN0101.orx", std::string("\x8f\x01 pas un fichier", 18));
  orbtest::Ecrit(dir / "LOIN0102.orx", "[GENERAL]\nNomPartie=LOIN\n[M_1]\nC=1x\n");
  auto d = OuvrePartie(dir / "LOIN012000.orx");
  d->RempliInfoSupORX();
  // The damaged turns 1 and 2 count as missing, turn 0 is loaded, turn 101 is never read, and the
  // current turn 2000 answers with the data itself.
  EXPECT_EQ(d->GetHisto(1), nullptr);
  EXPECT_EQ(d->GetHisto(2), nullptr);
  EXPECT_NE(d->GetHisto(0), nullptr);
  EXPECT_EQ(d->GetHisto(101), nullptr);
  EXPECT_EQ(d->GetHisto(2000), d.get());
  EXPECT_EQ(d->TourSurListing[1], 2000);
}
