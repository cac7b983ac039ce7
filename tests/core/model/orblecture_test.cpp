/*
 * Tests how TOrbData::LectureTexteORX reads game data text. Each case passes an INI-like fragment
 * through Lit, then checks the fields, bit masks and tables the reader filled. Lit's file name
 * sets the kind of file: the default ".ork" name reads as an archive and a ".orx" name as a player
 * file, and some keys count in only one of the two. MessageErreur turns an EConversion raised
 * while reading into its text, so a test can look for the section, key and bad value in it. The
 * last tests cover text encodings and the message given for an absent file.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/orbdata.h"
#include "model/orberreur.h"

using namespace orb;

namespace {

// The cases below are fragments of data files: a last [GENERAL] section names
// their game, which every file must do; a name of their own is read first.
std::unique_ptr<TOrbData> Lit(std::string_view texte, const char* nom = "partie.ork") {
  // A new object for each call, so the two reads inside one test share no state.
  auto d = std::make_unique<TOrbData>();
  // The leading newline puts the added header on a line of its own even when the fragment does not
  // end with one.
  d->LectureTexteORX(nom, std::string(texte) + "\n[GENERAL]\nNomPartie=FRAGMENT\n");
  return d;
}

// Any other exception type, such as the EOrbErreur raised for a bad player number, is not caught
// here and reaches the caller.
std::string MessageErreur(std::string_view texte) {
  try {
    Lit(texte);
  } catch (const EConversion& e) {
    return e.what();
  }
  return "pas d'erreur";
}

}  // namespace

// A minimal file leaves the defaults: 1024 fleets, 32 players, no worlds, scores shown, and trust
// 4 for each of players 1 to 32.
TEST(Lecture, ValeursParDefautDuGeneral) {
  auto d = Lit("[GENERAL]\nNomPartie=ABC\nTour=4\n");
  EXPECT_EQ(d->NomPartie(), "ABC");
  EXPECT_EQ(d->Tour(), 4);
  EXPECT_EQ(d->NbFlotte(), 1024);
  EXPECT_EQ(d->NbJou(), 32);
  EXPECT_EQ(d->NbMonde(), 0);
  EXPECT_TRUE(d->AffichageScore);
  EXPECT_EQ(d->TirIndustries, 1);
  EXPECT_EQ(d->VersionSM, 3);
  EXPECT_EQ(d->Seed, -1);
  EXPECT_FALSE(d->FLock);
  EXPECT_EQ(d->TypeFicDonnees(), tfd_ORK);
  for (int j = 1; j <= 32; ++j) ASSERT_EQ(d->Confiance[j], 4);

  // Section and key names match whatever their case. A count of 0 or a non-numeric count falls
  // back to its default, while the other scalars take the value given.
  auto z = Lit("[general]\nnbflottes=0\nNbJou=x\nAffichageScore=0\nSeed=77\nTirIndustries=3\nLock=1\n");
  EXPECT_EQ(z->NbFlotte(), 1024);
  EXPECT_EQ(z->NbJou(), 32);
  EXPECT_FALSE(z->AffichageScore);
  EXPECT_EQ(z->Seed, 77);
  EXPECT_EQ(z->TirIndustries, 3);
  EXPECT_TRUE(z->FLock);
}

TEST(Lecture, SecretsDeLArbitreSeulementDansLesArchives) {
  const char* texte = "[GENERAL]\nNoJoueur=%d\nPasswordPartie=sesame\nNbRotCode=3\nDateDebut=hier\n";
  char tampon[200];
  // %d receives the reader's number: 0 with the archive name, 2 for the player file below.
  std::snprintf(tampon, sizeof tampon, texte, 0);
  auto arbitre = Lit(tampon);
  EXPECT_EQ(arbitre->PasswordPartie(), "sesame");
  EXPECT_EQ(arbitre->NbRotCode(), 3);
  std::snprintf(tampon, sizeof tampon, texte, 2);
  // The same text read as player 2's .orx file loses the password, the rotation count and
  // DateDebut. The reader's own trust entry becomes 0 and the others become 3.
  auto joueur = Lit(tampon, "p.orx");
  EXPECT_EQ(joueur->PasswordPartie(), "");
  EXPECT_EQ(joueur->NbRotCode(), 0);
  EXPECT_EQ(joueur->DateDebut, "");
  EXPECT_EQ(joueur->Confiance[2], 0);
  EXPECT_EQ(joueur->Confiance[1], 3);
  EXPECT_EQ(joueur->TypeFicDonnees(), tfd_ORX);
}

// Connections keep their position in the list. An empty item leaves 0 in its slot. M_2 gives nine
// items and the loop checks only the first eight. In M_3, 2000 and -4 leave slots 1 and 2 empty
// while 7 still lands in slot 3.
TEST(Lecture, Connexions) {
  auto d = Lit("[GENERAL]\nNbMondes=3\n[M_1]\nC=3,,9\n[M_2]\nC=1,2,3,4,5,6,7,8,9\n[M_3]\nC=2000,-4,7\n");
  EXPECT_EQ(d->M(1).Connect[1], 3);
  EXPECT_EQ(d->M(1).Connect[2], 0);
  EXPECT_EQ(d->M(1).Connect[3], 9);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(d->M(2).Connect[i], i);
  // Out-of-range world numbers are skipped, never stored.
  EXPECT_EQ(d->M(3).Connect[1], 0);
  EXPECT_EQ(d->M(3).Connect[2], 0);
  EXPECT_EQ(d->M(3).Connect[3], 7);
}

// Each world field comes from its position in a line. Coord gives X then Y, and M, ME and Explo
// fill the world, its extended data and the Localise table item by item.
TEST(Lecture, ChampsDUnMonde) {
  auto d = Lit(
      "[GENERAL]\nNbMondes=2\nNbJou=3\n"
      "[M_2]\nCoord=4,7,0\nNom=V\xe9ga\n"
      "M=1,2,3,4,3,5,6,7,8,9,10,11,12,5,3,2,16,17,1,0,1,1,1,1\n"
      "ME=1,2,3,4,5,6,7,8\nExplo=1,2,3,4,1,1,1,99\n"
      "Connu=1,3,40\nAVuConnect=2\nAVuCoord=3\nStationMonde=1\nPossession=4,,6\n1erPr=2\n");
  const TMonde& m = d->M(2);
  EXPECT_EQ(m.X, 4);
  EXPECT_EQ(m.Y, 7);
  // The name bytes are taken as Windows-1252 and come back as UTF-8, so 0xE9 turns into "é".
  EXPECT_EQ(d->GetNomMondes(2), "Véga");
  EXPECT_EQ(m.Duree, 1);
  EXPECT_EQ(m.ProprConv, 2);
  EXPECT_EQ(m.PlusMP, 3);
  EXPECT_EQ(m.PC, 4);
  // Item 5 of M is the owner, here 3, and item 12 is VP.
  EXPECT_EQ(m.Proprio, 3);
  EXPECT_EQ(m.VP, 12);
  // Items 14 and 15 of M give 5 and 3. Items 16 and 18 give the previous owner 2 and the free
  // population 17.
  EXPECT_EQ(d->GetNbPi(2), 5);
  EXPECT_EQ(d->GetRecupPi(2), 3);
  EXPECT_EQ(d->ME(2).AncienProprio, 2);
  EXPECT_EQ(d->ME(2).PopLibre, 17);
  // Items 19 to 23 of M are flags. 1,0,1,1,1 means captured, not a gift, then TN, bomb and pillage
  // all set.
  EXPECT_TRUE(d->IsCapture(2));
  EXPECT_FALSE(d->Iscadeau(2));
  EXPECT_TRUE(d->IsTN(2));
  EXPECT_TRUE(d->IsBombe(2));
  EXPECT_TRUE(d->IsPille(2));
  EXPECT_EQ(m.PremierProprio, 2);  // the corrupted flag means nothing in an archive
  // ME items 4 and 8 give CibleVP 4 and PC 8.
  EXPECT_EQ(d->ME(2).CibleVP, 4);
  EXPECT_EQ(d->ME(2).PC, 8);
  EXPECT_EQ(m.NbExplo, 1);
  EXPECT_EQ(m.NbExploLoc, 4);
  // Item 5 of Explo is stored in the separate Localise table, not in the world. Item 8 is the
  // exploration potential, 99.
  EXPECT_EQ(d->Localise[2], 1);
  EXPECT_EQ(m.PotExplo, 99);
  // Player p sets bit p-1 of the mask, so players 1 and 3 give 0b101.
  EXPECT_EQ(d->Evt.Connu[2], 0b101);  // player 40 is ignored
  EXPECT_EQ(d->Par2.AVuConnect[2], 0b10);
  EXPECT_EQ(d->Par2.AVuCoord[2], 0b100);
  EXPECT_EQ(d->Par2.StationMonde[2], 0b1);
  // Possession keeps positions the same way C does, so the empty second item stays 0.
  EXPECT_EQ(m.Possession[1], 4);
  EXPECT_EQ(m.Possession[2], 0);
  EXPECT_EQ(m.Possession[3], 6);
}

// Player 2's own .orx file. Its Explo flags are stored under the reader's bit, 0b10, in Connu,
// AVuConnect and StationMonde, and item 5 still goes to Localise.
TEST(Lecture, VueDUnJoueur) {
  auto d = Lit(
      "[GENERAL]\nNoJoueur=2\nNbMondes=2\nNbJou=3\n"
      "[J_2]\nJ=1,3,3\n"
      "[M_1]\nConnu=1,2,3\nExplo=,,,,1,1,1\nM=,,,,,,,,,,,,,,,,,,,,,,,1\n"
      "[M_2]\nExplo=,,,,0,0,0\nPossession=9\n1erPr=1\n",
      "p.orx");
  EXPECT_EQ(d->NoJou(), 2);
  // A player file's "Connu" key is ignored: its knowledge is item 6 of "Explo".
  EXPECT_EQ(d->Evt.Connu[1], 0b10);
  EXPECT_EQ(d->Par2.AVuConnect[1], 0b10);
  EXPECT_EQ(d->Par2.StationMonde[1], 0b10);
  EXPECT_EQ(d->Evt.Connu[2], 0);
  EXPECT_EQ(d->Localise[1], 1);
  // Corruption comes back as the first owner set to the player's jihad target.
  EXPECT_EQ(d->M(1).PremierProprio, 3);
  // In a player file, world 2 keeps neither its Possession nor its 1erPr key, so both read back as
  // 0.
  EXPECT_EQ(d->M(2).Possession[1], 0);
  EXPECT_EQ(d->M(2).PremierProprio, 0);
}

// F items run location, VC, VT and the cargo, then R as item 7, owner as item 8, OrdrExcl as item
// 10 and Cible as item 11.
TEST(Lecture, Flottes) {
  auto d = Lit(
      "[GENERAL]\nNbMondes=5\nNbFlottes=3\n"
      "[F_1]\nF=5,10,2,3,4,5,6,2,1,7,3,1,1,0,1,0,1,0,1\nChemin=1,-1,-1,4,5,6,7,8,9,10\n"
      "[F_2]\nF=4000,1,,,,,,99\n");
  const TFlotte& f = d->F(1);
  EXPECT_EQ(f.Localisation, 5);
  EXPECT_EQ(f.NbVC, 10);
  EXPECT_EQ(f.NbVT, 2);
  EXPECT_EQ(f.R, 6);
  EXPECT_EQ(f.Proprio, 2);
  EXPECT_EQ(d->FE(1).OrdrExcl, 7);
  EXPECT_EQ(d->FE(1).Cible, 3);
  // Items 12 to 19 of F are flags. The test checks both their accessors and the Statut mask that
  // results from them.
  EXPECT_TRUE(d->isPaix(1));
  EXPECT_TRUE(d->isTransporteBombe(1));
  EXPECT_FALSE(d->isCapturee(1));
  EXPECT_TRUE(d->isPiratee(1));
  EXPECT_TRUE(d->isFlotteEmbuscade(1));
  EXPECT_TRUE(d->isFlotteExplo(1));
  EXPECT_EQ(d->FE(1).Statut, 0b101010);
  // Chemin fills its ten 0-based slots from slot 1, so slot 0 stays 0 and the tenth item, 10, has
  // no slot. -1 is kept as 0xFFFF, its 16-bit wrap.
  const std::array<uint16_t, 10> chemin{0, 1, 0xFFFF, 0xFFFF, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(d->FE(1).Chemin, chemin);
  // F_2's location 4000 is past the five worlds and its owner 99 is past the 32 players, so both
  // read as 0.
  EXPECT_EQ(d->F(2).Localisation, 0);
  EXPECT_EQ(d->F(2).Proprio, 0);
}

// T gives owner, carrier kind and place. "F" marks a treasure carried by a fleet, so treasure 1
// reaches world 9 through fleet 12, which stands there.
TEST(Lecture, TresorsEtLeurComptage) {
  auto d = Lit(
      "[GENERAL]\nNbMondes=9\n[F_12]\nF=9,1\n"
      "[T_1]\nT=3,F,12\nNom=ignoré\n[T_2]\nT=1,M,9\n[T_3]\nT=1,M,5000\n[T_250]\nT=1,M,9\n");
  EXPECT_EQ(d->T(1).Proprio, 3);
  EXPECT_EQ(d->T(1).Statut, 1);
  EXPECT_EQ(d->GetTresorFlotte(1), 12);
  EXPECT_EQ(d->GetTresorMonde(1), 9);
  EXPECT_EQ(d->T(2).Statut, 0);
  // A world number of 5000 is past the nine worlds and leaves the location 0.
  EXPECT_EQ(d->T(3).Localisation, 0);
  // Two treasures count on world 9: T_1, carried by fleet 12, and T_2, lying there. T_250 adds
  // nothing.
  EXPECT_EQ(d->Tresors[9], 2);
}

TEST(Lecture, Joueurs) {
  auto d = Lit(
      "[GENERAL]\nNbJou=4\n"
      "[J_1]\nPseudo=Ann\nNom=Anne\nEmail=\" a@x.fr , b@y.fr\"\nEquipe=3\nMd=4\nScore=12\nCoeq=2\n"
      "ConNom=2,3\nContact=3,1\nAllies=2\nChargeurs=3\nChargeursPop=4\nDechargeursPop=2\nPilleurs=2,4\n"
      "DetailScore=5,x,7\nClassement=2\nJ=2,1,4,1,2,3,4,5,0,6,7,8,9,10,11,60,90\n"
      "[J_2]\nEquipe=\nJ=0,0,0,1,1,1,1,1,0\nScore=40\n");
  const TJoueur& j = d->jou(1);
  EXPECT_EQ(j.Pseudo, "Ann");
  EXPECT_EQ(j.Nom, "Anne");
  // The quoted value is one list: the quotes go and each address loses its surrounding spaces.
  EXPECT_EQ(j.Email.Items, (std::vector<std::string>{"a@x.fr", "b@y.fr"}));
  // The player's own number is added after the listed team. Equipe=3 for player 1 gives 3 then 1,
  // and J_2's empty value leaves only 2.
  EXPECT_EQ(j.Equipe.Items, (std::vector<std::string>{"3", "1"}));
  EXPECT_EQ(j.Md, 4);
  EXPECT_EQ(j.Coeq, 2);
  EXPECT_EQ(d->Par.ConNom[1], 0b110);
  EXPECT_EQ(d->Evt.Contact[1], 0b100);  // oneself is not a contact
  // Contact is written both ways, so player 1 naming player 3 also sets bit 0 of player 3's mask.
  EXPECT_EQ(d->Evt.Contact[3], 0b1);
  EXPECT_EQ(d->Par.Allie[1], 0b10);
  EXPECT_EQ(d->Par.Chargeur[1], 0b100);
  EXPECT_EQ(d->Par.ChargeurPop[1], 0b1000);
  EXPECT_EQ(d->Par.DechargeurPop[1], 0b10);
  EXPECT_EQ(d->Par.Pilleur[1], 0b1010);
  EXPECT_EQ(d->Par2.DetailScores[1][1], 5);
  // A non-number inside DetailScore reads as 0 without raising, unlike the same fault in a world's
  // C key.
  EXPECT_EQ(d->Par2.DetailScores[1][2], 0);
  EXPECT_EQ(d->Par2.DetailScores[1][3], 7);
  EXPECT_EQ(d->ClassementJouScore[1], 0);  // read from player files only
  EXPECT_EQ(j.Classe, 2);
  EXPECT_EQ(j.TourChgtJihad, 1);
  EXPECT_EQ(j.Jihad, 4);
  // J items 1 to 3 are class, jihad turn and target. Items 4 and 9 are DEP and CAR, 10 and 15 the
  // remaining amounts, and 16 and 17 CA and CD.
  EXPECT_EQ(j.DEP, 1u);
  EXPECT_EQ(j.CAR, 1u);  // a CAR of 0 reads as 1
  EXPECT_EQ(j.DEPreste, 6u);
  EXPECT_EQ(j.CARreste, 11u);
  EXPECT_EQ(j.CA, 60);
  EXPECT_EQ(j.CD, 90);
  EXPECT_EQ(j.Score, 0);  // "J" item 17 overrides "Score"
  EXPECT_EQ(d->jou(2).Equipe.Items, std::vector<std::string>{"2"});
  EXPECT_EQ(d->jou(2).CAR, 1u);
}

// At turn 0 the reader builds AVuCoord from each player's radar level, item 7 of J: 1, 2 and 3 for
// players 1 to 3. M_1 is owned by player 1 and known by 2 and 3, while M_2 and the black hole M_4
// are known by 3.
TEST(Lecture, RadarAuTourZero) {
  const char* texte =
      "[GENERAL]\nTour=%d\nNbMondes=6\nNbJou=3\n"
      "[J_1]\nJ=1,,,1,1,1,1\n[J_2]\nJ=1,,,1,1,1,2\n[J_3]\nJ=1,,,1,1,1,3\n"
      "[M_1]\nM=,,,,1\nC=2\nConnu=2,3\n[M_2]\nC=1,3\nConnu=3\n[M_3]\nC=2,4\n"
      "[M_4]\nC=3,5\nM=,,,,,,,,,,,,,,,,,,,,1\nConnu=3\n[M_5]\nC=4\n";
  char tampon[512];
  std::snprintf(tampon, sizeof tampon, texte, 0);
  auto d = Lit(tampon);
  // RAD 1: owned worlds; RAD 2: known worlds; RAD 3: and their neighbours,
  // unless the known world is a black hole (world 4).
  EXPECT_EQ(d->Par2.AVuCoord[1], 0b111);
  // World 2 carries only player 3's bit. Player 2's radar 2 reaches world 1 but not its
  // neighbours.
  EXPECT_EQ(d->Par2.AVuCoord[2], 0b100);
  EXPECT_EQ(d->Par2.AVuCoord[3], 0b100);
  EXPECT_EQ(d->Par2.AVuCoord[4], 0b100);
  // World 5 touches only world 4, a black hole, so even player 3 does not see it.
  EXPECT_EQ(d->Par2.AVuCoord[5], 0);
  std::snprintf(tampon, sizeof tampon, texte, 1);
  auto apres = Lit(tampon);
  // From turn 1 on, nothing is derived and every mask stays 0.
  for (int m = 1; m <= 5; ++m) EXPECT_EQ(apres->Par2.AVuCoord[m], 0) << m;
}

TEST(Lecture, Techno) {
  auto d = Lit("[TECHNO]\nMaxDEP=1,2,3,4,5,6,7\nCARClasse=,,9\nRADClasse=300\n");
  // A Max key fills class slots 1 to 7 of its technology in order, and a Classe key fills
  // TechClasse by position in the same way.
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(d->Par.MaxTech[tDEP][c], c);
  EXPECT_EQ(d->Par.TechClasse[tCAR][3], 9);
  EXPECT_EQ(d->Par.TechClasse[tRAD][1], 255);  // items are bytes: a larger number stops at the top
}

TEST(Lecture, NombresHorsLimitesIgnores) {
  auto d = Lit(
      "[GENERAL]\nNbMondes=70000\nNbJou=99\nNbFlottes=5000\n"
      "[M_0]\nM=,,,,1\n[M_1025]\nM=,,,,1\n[M_3]\nM=,,,,77\nPossession=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33\n"
      "[J_33]\nPseudo=X\n[J_0]\nPseudo=Y\n[F_1]\nF=1\nChemin=1,2,3,4,5,6,7,8,9,10,11\n");
  // A count past its table leaves the default: 70000 worlds read as 0, 99 players as 32, and 5000
  // fleets as 1024.
  EXPECT_EQ(d->NbMonde(), 0);
  EXPECT_EQ(d->NbJou(), 32);
  EXPECT_EQ(d->NbFlotte(), 1024);
  // Owner 77 is past the 32 players and is stored as 0. Sections M_0 and M_1025 are not read.
  EXPECT_EQ(d->M(3).Proprio, 0);
  // Lists are cut at the end of their table. The 33rd possession and path items 10 and 11 are
  // dropped, and the earlier items are kept.
  EXPECT_EQ(d->M(3).Possession[32], 32);
  EXPECT_EQ(d->FE(1).Chemin[9], 9);
  // Section J_0 is not read as a player.
  EXPECT_EQ(d->GetPseudo(0), "");
}

TEST(Lecture, ErreursDeConversion) {
  // A section whose number is not an integer raises, and the message names that section.
  EXPECT_NE(MessageErreur("[M_x]\nM=1\n").find("[M_x]"), std::string::npos);
  // A bad list item gives a message naming the section, the key and the offending text between
  // guillemets.
  const std::string m = MessageErreur("[M_1]\nC=1,a,3\n");
  EXPECT_NE(m.find("[M_1]"), std::string::npos) << m;
  EXPECT_NE(m.find("clé C"), std::string::npos) << m;
  EXPECT_NE(m.find("« a »"), std::string::npos) << m;
  EXPECT_NE(MessageErreur("[J_1]\nAllies=1,b\n").find("Allies"), std::string::npos);
  EXPECT_NE(MessageErreur("[F_1]\nF=1,,2x\n").find("[F_1]"), std::string::npos);
  // Scalars never fail, and unknown sections are ignored.
  EXPECT_EQ(MessageErreur("[GENERAL]\nTour=abc\n[AUTRE]\nx=y\n[MX]\n"), "pas d'erreur");
  // A reader number of 40, past the 32 players, makes the read throw. Lit is called directly
  // because MessageErreur catches only EConversion.
  EXPECT_THROW(Lit("[GENERAL]\nNoJoueur=40\n"), EOrbErreur);
}

TEST(Lecture, Encodages) {
  // "é" in Windows-1252, then the same file in UTF-8 with a byte-order mark.
  auto ansi = Lit("[J_1]\nPseudo=B\xe9tel\n");
  // The Windows-1252 byte 0xE9 comes back as its two-byte UTF-8 form.
  EXPECT_EQ(ansi->jou(1).Pseudo, "B\xc3\xa9tel");
  // The byte-order mark and the carriage return are dropped, and the UTF-8 text is kept as it is.
  auto utf8 = Lit("\xEF\xBB\xBF[J_1]\nPseudo=B\xc3\xa9tel\r\n");
  EXPECT_EQ(utf8->jou(1).Pseudo, "B\xc3\xa9tel");
}

TEST(Lecture, FichierAbsent) {
  TOrbData d;
  // A path that does not exist makes the call return false, and FileName stays empty.
  EXPECT_FALSE(d.LectureFichierORX("/nulle/part/ABC01.ork"));
  EXPECT_EQ(d.FileName(), "");
  // The hint only for the archive that evaluating the one before would write.
  const std::string eval = std::string(ORB_TEST_DATA) + "/eval/";
  const std::string indice = "\n\rPeut-être qu'une éval arrangerait les choses";
  // The hint is added for EVA04.ork in either letter case. It is not added for EVA05.ork, for a
  // player file, or for names such as X.ork and X00.ork.
  const struct {
    std::string Fichier, Message;
  } cas[] = {
      {eval + "EVA04.ork", "Le fichier " + eval + "EVA04.ork n'existe pas" + indice},
      {eval + "eva04.ORK", "Le fichier " + eval + "eva04.ORK n'existe pas" + indice},
      {eval + "EVA05.ork", "Le fichier " + eval + "EVA05.ork n'existe pas"},
      {eval + "EVA0104.orx", "Le fichier " + eval + "EVA0104.orx n'existe pas"},
      {"X.ork", "Le fichier X.ork n'existe pas"},
      {"X00.ork", "Le fichier X00.ork n'existe pas"},
  };
  for (const auto& c : cas) EXPECT_EQ(MessageFichierAbsent(c.Fichier), c.Message);
}
