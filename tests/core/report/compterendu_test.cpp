/*
 * Tests the turn-report generator by building small game states and checking its exact text
 * output. Etat, Entete and Ordre set up a state, render one player's header and add parsed orders.
 * The tests then drive TCompteRendu's sections (player header, orders section, world list), the
 * free functions GenereCompteRendu and TexteCompteRendu, and PseudoCite. Every test builds its own
 * TOrbData, so no state is shared between them. The golden tests at the end compare whole reports
 * against text files under ORB_TEST_DATA.
 */
#include "report/compterendu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "eval/orbeval.h"
#include "model/orbdata.h"
#include "orders/orbordres.h"

namespace orb {
namespace {

// Expected banner that opens every player header; comparisons are byte-exact, so any change to the
// banner must be mirrored here.
const std::string Titre = "*** Compte rendu généré à partir de orbutil version 4.02 ***\n";

// Builds a two-world, four-fleet game named TEST with players 1 to nbJou, each of class 2. The
// name arrays only cover players 1 to 3.
std::unique_ptr<TOrbData> Etat(int nbJou = 3) {
  auto d = std::make_unique<TOrbData>();
  d->Par.NbJou = static_cast<uint16_t>(nbJou);
  d->Par.NbMonde = 2;
  d->Par.NbFlotte = 4;
  d->SetNomPartie("TEST");
  // Index 0 is left blank so that array indexes match player numbers.
  const char* pseudos[] = {"", "Alpha", "Beta", "Gamma"};
  const char* noms[] = {"", "Alice", "Bruno", "Chloé"};
  for (int j = 1; j <= nbJou; ++j) {
    d->jou(j).Pseudo = pseudos[j];
    d->jou(j).Nom = noms[j];
    d->jou(j).Classe = 2;
    // Each team starts with its own player number as a string; tests add further numbers to widen
    // a team.
    d->jou(j).Equipe.Add(std::to_string(j));
  }
  return d;
}

// Renders only player p's header into a fresh string, with no previous-turn state.
std::string Entete(const TOrbData& d, int p) {
  std::string texte;
  TCompteRendu(d, nullptr, texte).EnteteJoueur(p);
  return texte;
}

// Parses the line as player auteur's order, then lets a nonzero erreur override the code the
// parser set. This simulates evaluation failures (code 12 below) without running an evaluation.
// With erreur 0 the parser's own code is kept, as for the syntax error case.
void Ordre(TOrbData& d, const char* ligne, int auteur, int16_t erreur = 0) {
  TOrdre o;
  int32_t jn = auteur;
  TOrbOrdres(&d).Traite(ligne, o, jn);
  if (erreur != 0) o.Erreur = erreur;
  d.Ordres().Add(o);
}

// Technology block of a player whose levels, remainders and class caps are all zero.
const std::string TechnosVides =
    "Vos niveaux technologiques : \n"
    " DEPlacement : 0(0)\n"
    " ATTaque : 0(0), Votre CA est de 0\n"
    " DEFense : 0(0), Votre CD est de 0\n"
    " RADar : 0(0)\n"
    " Connaissance des ALIens : 0(0)\n"
    " CARgaison : 0(0)\n";

// Class 0 is printed as "Inconnue", and a zero-turn header has no statistics section.
TEST(EnteteJoueur, MinimalAuTourZero) {
  auto d = Etat();
  d->jou(2).Classe = 0;
  // No statistics at turn 0, nothing but the technologies.
  EXPECT_EQ(Entete(*d, 2), Titre + "\n" +
                               "Résultat du tour No. 0 de la partie TEST\n"
                               "Joueur Bruno, Inconnue \"Beta\":2\n"
                               "Total des points obtenu : 0\n"
                               "\n" +
                               TechnosVides + "\n");
}

// Fills every optional header section of an archive file at turn 10 and checks their order and
// wording.
TEST(EnteteJoueur, TousLesElementsDUneArchive) {
  auto d = Etat();
  d->FTypeFicDonnees = tfd_ORK;
  d->SetTour(10);
  d->PartieCRUEL = true;
  d->AffichageScore = true;
  TJoueur& a = d->jou(1);
  a.Classe = 6;
  a.Score = 150;
  d->jou(2).Score = 200;
  d->jou(3).Score = 150;
  d->ConnuDeNom(1, 2, true);
  d->ConnuDeNom(1, 3, true);
  a.Equipe.Add("3");
  d->DeclareAllie(1, 2);
  d->DeclareChargeur(1, 3);
  d->DeclareDechargeurPop(1, 2);
  a.Jihad = 2;
  a.TourChgtJihad = 9;
  d->MetEnContact(1, 2);
  d->MetEnContact(1, 3);
  // Spies of level 3 on mining capacity; the other statistics are exact.
  a.Espions[1] = 3;
  // Rank rows point at players: rank 1 is player 2, shown with StatsPremier 40; rank 2 is player 1
  // itself, shown with its own Stats value 25; rank 3 is player 3, shown with StatsDernier 5.
  a.StatsClassementRang[1][1] = 2;
  a.StatsClassementRang[2][1] = 1;
  a.StatsClassementRang[3][1] = 3;
  a.StatsPremier[1] = 40;
  a.StatsDernier[1] = 5;
  a.StatsMoyenne[1] = 23;
  // Team total for mining is 25 from player 1 plus 8 from player 3, giving "Equipe = 33".
  // Populations are 100 + 50 = 150 the same way.
  a.Stats[1][1] = 25;
  a.Stats[2][1] = 999;  // an estimate the first rank does not show
  a.Stats[1][2] = 100;
  d->jou(3).Stats[3][1] = 8;
  d->jou(3).Stats[3][2] = 50;
  a.DEP = 3;
  a.DEPreste = 5;
  a.ATT = 2;
  a.DEF = 4;
  a.RAD = 2;
  a.RADreste = 7;
  a.ALI = 3;
  a.CAR = 1;
  a.CA = 55;
  a.CD = 90;
  auto& tc = d->Par.TechClasse;
  auto& mt = d->Par.MaxTech;
  // Expected output reads "level(+remainder/class cap)", e.g. DEP 3(+5/12). DEF is printed with no
  // parenthesis because its level 4 equals MaxTech 4.
  tc[tDEP][6] = 12;
  tc[tATT][6] = 10;
  tc[tDEF][6] = 9;
  mt[tDEF][6] = 4;
  tc[tRAD][6] = 8;
  mt[tRAD][6] = 5;
  tc[tALI][6] = 10;
  tc[tCAR][6] = 12;
  // With ALI 3, player 1 sees Beta's CD and CA (ALI 1) but not Gamma's (ALI 4).
  d->jou(2).ALI = 1;
  d->jou(2).CD = 95;
  d->jou(2).CA = 60;
  d->jou(3).ALI = 4;  // beyond player 1's knowledge
  d->jou(3).CD = 70;
  // Detail indexes 1, 9 and 32 appear as Populations, Trésors and Industries détruites; zero
  // entries are omitted.
  d->DetailScores()[1][1] = 10;
  d->DetailScores()[1][9] = 5;
  d->DetailScores()[1][32] = -3;
  // Sorting lets the CRUEL block show the leader's 200 and place 2 for player 1, who ties Gamma at
  // 150.
  d->TriScores();

  EXPECT_EQ(Entete(*d, 1), Titre + "\n" +
                               "Résultat du tour No. 10 de la partie TEST\n"
                               "Joueur Alice, Missionnaire \"Alpha\":1\n"
                               "Total des points obtenu : 150\n"
                               "\n"
                               "Vous connaissez de nom :\n"
                               "\"Beta\":2 \"Gamma\":3 \n"
                               "\n"
                               "Votre équipe contient les joueurs suivants (avec leur score) :\n"
                               "   \"Alpha\":1 : 150\n"
                               "   \"Gamma\":3 : 150\n"
                               "\n"
                               "Vos alliés :\n"
                               "\"Beta\" \n"
                               "\n"
                               "Vos chargeurs :\n"
                               "\"Gamma\" \n"
                               "\n"
                               "Vos déchargeurs de population :\n"
                               "\"Beta\" \n"
                               "\n"
                               "Vous avez proclamé le Jihad contre : \"Beta\"\n"
                               "Vous ne pourrez pas le changer avant vos ordres du tour 14\n"
                               "\n"
                               "Vous êtes en contact avec :\n"
                               "\"Beta\" \"Gamma\" \n"
                               "\n"
                               "Leur score (par ordre décroissant) : \n"
                               "200  150  \n"
                               "\n"
                               "Statistiques :\n"
                               " Capacité minière : 1:\"Beta\":40  2:25  3:\"Gamma\":5  M:23 [Erreur =\n"
                               "    20%](Equipe = 33)\n"
                               " Populations : 100  (Equipe = 150)\n"
                               " Convertis : 0  (Equipe = 0)\n"
                               " Robots : 0  (Equipe = 0)\n"
                               " Cargaison transportée : 0  (Equipe = 0)\n"
                               " Mondes : 0  (Equipe = 0)\n"
                               " Flottes : 0  (Equipe = 0)\n"
                               " Industries : 0  (Equipe = 0)\n"
                               " Industries actives : 0  (Equipe = 0)\n"
                               " Vaisseaux : 0  (Equipe = 0)\n"
                               " Trésors : 0  (Equipe = 0)\n"
                               "\n"
                               "Vos niveaux technologiques : \n"
                               " DEPlacement : 3(+5/12)\n"
                               " ATTaque : 2(10), Votre CA est de 55 (81 contre \"Beta\")\n"
                               " DEFense : 4, Votre CD est de 90\n"
                               " RADar : 2(+7/8)\n"
                               " Connaissance des ALIens : 3(10)\n"
                               " CARgaison : 1(12)\n"
                               "\n"
                               "Votre connaissance des aliens vous permet de connaître les CD suivants :\n"
                               " \"Beta\":95 \n"
                               "\n"
                               "Votre connaissance des aliens vous permet de connaitres les CA suivants :\n"
                               " \"Beta\":60 \n"
                               "\n"
                               "Détail de votre score à ce tour\n"
                               " Populations : 10 points\n"
                               " Trésors : 5 points\n"
                               " Industries détruites : -3 points\n"
                               "\n"
                               "Affichage scores CRUEL : \n"
                               " Score du premier : 200\n"
                               " Votre place : 2\n"
                               "\n");
}

// In a player's file the contacts' scores come from SetScoresDecroissants rather than from the
// players' Score fields.
TEST(EnteteJoueur, ScoresRecusDansUnFichierDeJoueur) {
  auto d = Etat();
  d->FTypeFicDonnees = tfd_ORX;
  d->SetTour(20);
  d->AffichageScore = true;
  // Turn 20 is past TourChgtJihad 15, so the jihad can be changed at any time.
  d->jou(2).Jihad = 3;
  d->jou(2).TourChgtJihad = 15;
  d->MetEnContact(2, 3);
  d->SetScoresDecroissants({"300", "120"});
  // With spy level 0 only the player's own value 4 is printed, with no ranking and no team total.
  d->jou(2).Espions[2] = 0;
  d->jou(2).Stats[2][1] = 4;
  d->jou(2).ALI = 2;  // knows nobody by name: no alien list
  const std::string e = Entete(*d, 2);
  // A single contact gets the singular "Son score" line with the first received score.
  EXPECT_NE(e.find("Vous avez proclamé le Jihad contre : \"Gamma\"\n"
                   "Vous pouvez en changer à tout moment\n\n"
                   "Vous êtes en contact avec :\n\"Gamma\" \n\n"
                   "Son score :\n300\n\n"
                   "Statistiques :\n"
                   " Capacité minière : 4  \n"
                   " Populations : 0  \n"),
            std::string::npos)
      << e;
  EXPECT_EQ(e.find("aliens"), std::string::npos);

  // Several contacts and too few received scores.
  d->MetEnContact(2, 1);
  // Two contacts but one received score: the list is replaced by "Information non disponible".
  d->SetScoresDecroissants({"300"});
  EXPECT_NE(Entete(*d, 2).find("Leur score (par ordre décroissant) : \n  (Information non disponible)\n\n"),
            std::string::npos);
  // Three scores for two contacts are all printed.
  d->SetScoresDecroissants({"300", "120", "80"});
  EXPECT_NE(Entete(*d, 2).find("Leur score (par ordre décroissant) : \n300  120  80  \n\n"), std::string::npos);
  // Scores hidden by the game's options.
  d->AffichageScore = false;
  EXPECT_EQ(Entete(*d, 2).find("score ("), std::string::npos);
}

// One row of the orders-section table: name, player 1's order lines with the error code to force,
// and the exact expected section.
struct CasOrdres {
  const char* Nom;
  std::vector<std::pair<const char*, int16_t>> Lignes;  // orders of player 1 and their codes
  std::string Attendu;
};

// Written orders fill two 40-character columns and are grouped by type ("A" comes before "M_1"
// whatever the input order). Failed orders follow under a singular or plural heading, with the
// comment after ";" and the leading blanks removed. The order count includes the failed ones.
TEST(SectionOrdres, DeuxColonnesEtOrdresEchoues) {
  const std::string debut = "Ordres du joueur \"Alpha\"\n\n";
  const std::string fin = "Fin des ordres du joueur \"Alpha\"\n";
  const std::vector<CasOrdres> cas = {
      {"aucun ordre", {}, debut + "\n\nNombre d'ordres : 0\n\n" + fin},
      {"un ordre", {{"a:2", 0}}, debut + "A : Beta\n\nNombre d'ordres : 1\n\n" + fin},
      {"deux ordres, ranges par type",
       {{"m1 c 5 vi", 0}, {"A : 2", 0}},
       debut + "A : Beta                                M_1 C 5 VI\n\n\nNombre d'ordres : 2\n\n" + fin},
      {"trois ordres",
       {{"F_1 * P", 0}, {"m1 c 5 vi", 0}, {"A : 2", 0}},
       debut + "A : Beta                                M_1 C 5 VI\nF_1 * P\n\nNombre d'ordres : 3\n\n" + fin},
      {"un ordre ecrit et un echec",
       {{"A : 2", 0}, {"  m1 c 5 vi ; trop", 12}},
       debut + "A : Beta\n\nL'ordre suivant n'a pu être exécuté :\n\n"
               "m1 c 5 vi <- Pas assez d'industries disponibles sur le monde\n\n"
               "Nombre d'ordres : 2\n\n" + fin},
      {"deux ordres ecrits et deux echecs, dont une erreur de syntaxe",
       {{"blabla # rien", 0}, {"A : 2", 0}, {"F_1 * P", 0}, {"m1 c 5 vi", 12}},
       debut + "A : Beta                                F_1 * P\n\n"
               "Les ordres suivants n'ont pu être exécutés :\n\n"
               "m1 c 5 vi <- Pas assez d'industries disponibles sur le monde\n"
               "blabla <- Erreur de syntaxe\n\n"
               "Nombre d'ordres : 4\n\n" + fin},
  };
  for (const auto& c : cas) {
    auto d = Etat();
    d->Par.NbMonde = 10;
    for (const auto& [ligne, erreur] : c.Lignes) Ordre(*d, ligne, 1, erreur);
    // Player 2's order checks that only the requested player's orders are listed.
    Ordre(*d, "A : 3", 2);  // another player's order is not listed
    std::string texte;
    TCompteRendu(*d, nullptr, texte).SectionOrdres(1);
    EXPECT_EQ(texte, c.Attendu) << c.Nom;
  }
}

// World list for each kind of viewer; only world 2 is known, and only to player 2.
TEST(ListeMondes, SelonLeSpectateur) {
  auto d = Etat(2);
  d->Par.NbMonde = 3;
  d->DevientConnu(2, 2);
  // A rule of 62 dashes closes each player's listing.
  const std::string regle = std::string(62, '-') + "\n";
  const auto liste = [&](int p) {
    std::string texte;
    TCompteRendu(*d, nullptr, texte).ListeMondes(p);
    return texte;
  };
  const std::string ordres0 = "Ordres du joueur \"\"\n\n\n\nNombre d'ordres : 0\n\nFin des ordres du joueur \"\"\n";
  const std::string ordres2 =
      "Ordres du joueur \"Beta\"\n\n\n\nNombre d'ordres : 0\n\nFin des ordres du joueur \"Beta\"\n";
  // VueTousMondes lists every world with no orders section and no rule.
  EXPECT_EQ(liste(VueTousMondes), "M_1    () P=0(0)\n\nM_2    () P=0(0)\n\nM_3    () P=0(0)\n\n");
  // The referee (0) sees the known world with an extra "[0,0]" suffix, followed by player 0's
  // orders under an empty pseudo.
  EXPECT_EQ(liste(0), "M_2    () P=0(0) [0,0]\n\n" + ordres0 + "\n" + regle);
  EXPECT_EQ(liste(2), "M_2    () P=0(0)\n\n" + ordres2 + "\n" + regle);
  // Player 1 knows no world, so only its orders section and the rule remain.
  EXPECT_EQ(liste(1), "Ordres du joueur \"Alpha\"\n\n\n\nNombre d'ordres : 0\n\nFin des ordres du joueur \"Alpha\"\n\n" +
                          regle);
}

// For the referee the report is each player's full report in player order. The line-by-line form,
// joined with "\n", must equal the single-string form.
TEST(GenereCompteRendu, ChaqueJoueurPourLArbitre) {
  auto d = Etat(2);
  d->DevientConnu(1, 1);
  d->DevientConnu(2, 2);
  std::vector<std::string> lignes;
  GenereCompteRendu(*d, nullptr, 0, lignes);
  const std::string texte = TexteCompteRendu(*d, nullptr, 0);
  // Player 1's whole report, then player 2's.
  EXPECT_EQ(texte, Entete(*d, 1) + "M_1    () P=0(0)\n\n" +
                       "Ordres du joueur \"Alpha\"\n\n\n\nNombre d'ordres : 0\n\nFin des ordres du joueur \"Alpha\"\n\n" +
                       std::string(62, '-') + "\n" + Entete(*d, 2) + "M_2    () P=0(0)\n\n" +
                       "Ordres du joueur \"Beta\"\n\n\n\nNombre d'ordres : 0\n\nFin des ordres du joueur \"Beta\"\n\n" +
                       std::string(62, '-') + "\n");
  std::string relu;
  for (const auto& l : lignes) relu += l + "\n";
  EXPECT_EQ(relu, texte);
  // One player only; every world without any header.
  EXPECT_EQ(TexteCompteRendu(*d, nullptr, 2).rfind(Titre, 0), 0u);
  EXPECT_EQ(TexteCompteRendu(*d, nullptr, 2).find("Alpha\"\n"), std::string::npos);
  EXPECT_EQ(TexteCompteRendu(*d, nullptr, VueTousMondes), "M_1    () P=0(0)\n\nM_2    () P=0(0)\n\n");
  // A viewer who is no player gets nothing.
  EXPECT_EQ(TexteCompteRendu(*d, nullptr, 7), "");
}

// Two reporters writing to different strings are interleaved. Reporter a must end up equal to a
// fresh Genere(1), showing each instance keeps its own line and column state.
TEST(GenereCompteRendu, DeuxRapportsEnMemeTemps) {
  auto d = Etat(2);
  d->DevientConnu(1, 1);
  d->M(1).MaxPop = 5;
  std::string a, b;
  TCompteRendu ra(*d, nullptr, a), rb(*d, nullptr, b);
  // Interleaved: each keeps its own line and column.
  ra.EnteteJoueur(1);
  rb.BlocMonde(0, 1);
  ra.ListeMondes(1);
  rb.BlocMonde(1, 1);
  std::string seulA;
  TCompteRendu(*d, nullptr, seulA).Genere(1);
  EXPECT_EQ(a, seulA);
  // The (5) in the expected text is MaxPop; the referee view (first argument 0) adds the "[0,0]"
  // suffix.
  EXPECT_EQ(b, "M_1    () P=0(5)  [0,0]\nM_1    () P=0(5) \n");
}

// Pseudos are quoted, and player 0 yields an empty quoted pseudo.
TEST(PseudoCite, JoueurOuPersonne) {
  auto d = Etat();
  EXPECT_EQ(PseudoCite(*d, 3), "\"Gamma\"");
  EXPECT_EQ(PseudoCite(*d, 0), "\"\"");
}


// Reads a golden file. An unreadable file fails the test without stopping it, and the comparison
// then runs on whatever text was read.
std::string LitUtf8(const std::string& chemin) {
  std::string texte;
  EXPECT_TRUE(LitFichier(chemin, texte)) << chemin;
  return texte;
}

// A hand-made archive of two players: every world, fleet and header item of
// the referee's report, written out from the rules.
TEST(CompteRenduDore, ArchiveDeDeuxJoueurs) {
  TOrbData d(ORB_TEST_DATA "/rapport/RAP04.ork");
  EXPECT_EQ(TexteCompteRendu(d, nullptr, 0), LitUtf8(ORB_TEST_DATA "/rapport/rap04_arbitre.txt"));
}

// A player's file is reported from that player's viewpoint (NoJou), with the previous turn's file
// passed as the earlier state.
TEST(CompteRenduDore, FichierDeJoueurEvalueContreLeTourPrecedent) {
  TOrbData d(ORB_TEST_DATA "/rapport/RAP0110.ORX");
  TOrbData avant(ORB_TEST_DATA "/rapport/RAP0109.ORX");
  EXPECT_EQ(TexteCompteRendu(d, &avant, d.NoJou()), LitUtf8(ORB_TEST_DATA "/rapport/rap0110_evalue.txt"));
}


// The report of an evaluated turn lists the orders the evaluation refused,
// as the player wrote them, with the evaluation's messages.
TEST(CompteRenduDore, TourEvalueListeSesOrdresRefuses) {
  TOrbData avant(ORB_TEST_DATA "/rapport/RAP0110.ORX");
  // Only "A : 2" and "f1 p ; paix" are expected to succeed. The second is printed normalised as
  // "F_1 P", with its comment dropped.
  const std::vector<std::string> ordres = {"A : 2", "J : 2", "F_2 P", "VI M_2 S M_4", "xyz", "f1 p ; paix"};
  const auto apres = EvalueDonnees(avant, ordres, 0, true);
  ASSERT_NE(apres, nullptr);
  const std::string texte = TexteCompteRendu(*apres, &avant, apres->NoJou());
  const std::string attendu =
      "Ordres du joueur \"Orion\"\n"
      "\n"
      "A : Lyra                                F_1 P\n"
      "\n"
      "Les ordres suivants n'ont pu être exécutés :\n"
      "\n"
      "J : 2 <- L'auteur n'a pas la bonne classe\n"
      "F_2 P <- L'auteur ne possède pas la flotte\n"
      "VI M_2 S M_4 <- L'auteur ne possède pas le monde\n"
      "xyz <- Erreur de syntaxe\n"
      "\n"
      "Nombre d'ordres : 6\n"
      "\n"
      "Fin des ordres du joueur \"Orion\"\n";
  // Uses find rather than equality because the report also holds the header and world sections.
  EXPECT_NE(texte.find(attendu), std::string::npos) << texte;
}

}  // namespace
}  // namespace orb
