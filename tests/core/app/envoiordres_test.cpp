/*
 * Checks how order lines are prepared and sent: comment removal, cutting of long lines, the framed
 * header, the two send variants, decoding of the file's bytes, the HTTPS request with its address
 * checks, and the display of a server refusal. Lines travel as a vector of strings through
 * EnleveCommentaires, CoupeLignes and AddHeader, which PrepareOrdres chains according to
 * TOptionsEnvoi and the variant. RequeteOrdres then turns the lines and a TOrbData game into an
 * address, a user name and a JSON body. A property test parses each cut piece with TOrbOrdres to
 * show that cutting never alters an order.
 */
#include "app/entetesordres.h"
#include "app/envoiordres.h"

#include <gtest/gtest.h>

#include <memory>

#include "../model/aidestest.h"
#include "model/fichiers.h"
#include "model/orberreur.h"
#include "model/orbutils.h"
#include "orders/orbordres.h"

namespace {

using namespace orb;
using Lignes = std::vector<std::string>;

// The pseudo carries an accent, so header widths must count characters, not bytes; the state is at
// turn 7, and the orders are for turn 8.
std::unique_ptr<TOrbData> Partie(const std::string& nom = "demo", int joueur = 2) {
  auto d = std::make_unique<TOrbData>();
  d->SetNomPartie(nom);
  d->SetNoJou(joueur);
  d->SetTour(7);
  d->jou(2).Pseudo = "Aldébaran";
  return d;
}

// A comment starts at the first ; or # and runs to the end of the line. What precedes it loses
// trailing blanks and tabs, and lines left empty, whether blank or comment only, are removed.
TEST(EnleveCommentaires, CoupeAuPremierCommentaireEtRetireLesLignesVides) {
  Lignes l{"M_1 C 3 ; construire", "# seul", "   ", "F_2 -> 3 # x ; y", "A : 3\t ", "", "T_4 M;"};
  EnleveCommentaires(l);
  EXPECT_EQ(l, (Lignes{"M_1 C 3", "F_2 -> 3", "A : 3", "T_4 M"}));
}

// The first 85 characters stay on the line and the rest goes on continuation lines made of three
// blanks and a semicolon, each cut again while too long: 200 characters give 85, then 4+81, then
// 4+34.
TEST(CoupeLignes, LaSuiteEstRecoupeeTantQu_ElleDepasse) {
  const std::string longue = "#" + std::string(84, 'a') + std::string(81, 'b') + std::string(34, 'c');
  Lignes l{"court", longue, "fin"};
  CoupeLignes(l, 85);
  EXPECT_EQ(l, (Lignes{"court", "#" + std::string(84, 'a'), "   ;" + std::string(81, 'b'),
                       "   ;" + std::string(34, 'c'), "fin"}));
}

// Width is counted in characters: é takes two bytes but counts once, so the 7-character line
// splits into 6 and a continuation. Widths below 5 act as 5, since a continuation needs its
// four-character prefix plus at least one character.
TEST(CoupeLignes, CompteLesCaracteresEtNeBouclePasSurUneLargeurMinuscule) {
  Lignes l{";éééééé"};
  CoupeLignes(l, 6);
  EXPECT_EQ(l, (Lignes{";ééééé", "   ;é"}));
  // A continuation is four characters before its text: a width of 2 or 4
  // would cut it forever.
  for (int largeur : {1, 2, 4}) {
    Lignes m{"#bcdefgh"};
    CoupeLignes(m, largeur);
    EXPECT_EQ(m, (Lignes{"#bcde", "   ;f", "   ;g", "   ;h"})) << largeur;
  }
}

// The cut happens only in the blanks before the comment or inside the comment. With width 10 the
// part " ; construire" goes on in pieces of 6, the width minus the prefix.
TEST(CoupeLignes, LOrdreNEstJamaisCoupe) {
  const struct {
    const char* ligne;
    int largeur;
    Lignes attendu;
  } cas[] = {
      // Longer than the width: the order stays whole, its comment follows.
      {"M_20 C 6 VI", 10, {"M_20 C 6 VI"}},
      {"M_20 C 6 VI ; construire", 10, {"M_20 C 6 VI", "   ; ; con", "   ;struir", "   ;e"}},
      {"M_20 C 6 VI      ", 10, {"M_20 C 6 VI"}},
      // Cut in the blanks before the comment, or inside it.
      {"M_2 C 6 VI    ; x", 12, {"M_2 C 6 VI  ", "   ;  ; x"}},
      {"M_2 C 6 VI ; abcdef", 15, {"M_2 C 6 VI ; ab", "   ;cdef"}},
      {"M_2 = \"Été\" # é", 13, {"M_2 = \"Été\" #", "   ; é"}},
  };
  for (const auto& c : cas) {
    Lignes l{c.ligne};
    CoupeLignes(l, c.largeur);
    EXPECT_EQ(l, c.attendu) << c.ligne << " / " << c.largeur;
  }
}

// Each line of a sample order file, plus harder cases, is cut at every width from 1 to one past
// its length. The first piece must parse to the same order as the whole line. Each continuation
// must start with the prefix, fit within the width or 5, whichever is larger, and parse as no
// order (TypeO -1). Gluing the pieces back without their prefixes must give the line again.
TEST(CoupeLignes, ChaqueOrdreDitLaMemeChoseAToutesLesLargeurs) {
  Lignes lignes = LignesFichierOrdres(orbtest::Lit(std::string(ORB_TEST_DATA) + "/ordres_tour.txt"));
  for (const char* l : {"M_20 C 6 VI", "M_20 C 6 VI ; construire six", "  F_12 M_3 M_4 M_5 M_6 M_7 M_8   # route",
                        "M_2 = \"Nouvelle Génération\"   ;;; nom", "F_1 * F_2 ;", "\tA : 5 # # #",
                        "M_3 T 10 VI F_4;x", "@Begin Player 02 ; lui", "   ; déjà une suite"})
    lignes.emplace_back(l);
  const TOrbOrdres analyseur(nullptr);
  auto ordre = [&](std::string_view l) {
    TOrdre o;
    int32_t jn = 1;
    // OrdreCh is cleared so that only the parsed fields are compared. Traite may change jn, so
    // storing it in Auteur compares that effect too, as for the @Begin line.
    analyseur.Traite(l, o, jn);
    o.OrdreCh.clear();
    o.Auteur = static_cast<uint16_t>(jn);
    return o;
  };
  for (const std::string& ligne : lignes) {
    for (int largeur = 1; largeur <= NbCaracteres(ligne) + 1; ++largeur) {
      SCOPED_TRACE(ligne + " / " + std::to_string(largeur));
      Lignes l{ligne};
      CoupeLignes(l, largeur);
      ASSERT_FALSE(l.empty());
      EXPECT_EQ(ordre(l[0]), ordre(ligne));
      std::string recolle = l[0];
      for (size_t i = 1; i < l.size(); ++i) {
        ASSERT_EQ(l[i].rfind("   ;", 0), 0u);
        EXPECT_LE(NbCaracteres(l[i]), std::max(largeur, 5));
        EXPECT_EQ(ordre(l[i]).TypeO, -1);
        recolle += l[i].substr(4);
      }
      // Nothing lost but blanks after an order without comment.
      const bool sansCommentaire = ligne.find_first_of(";#") == std::string::npos;
      std::string sansBlancs = ligne;
      while (!sansBlancs.empty() && static_cast<unsigned char>(sansBlancs.back()) <= ' ') sansBlancs.pop_back();
      // Blanks are lost only when an order line without comment is longer than the effective
      // width, the one case where the order is written alone; otherwise nothing is cut and the
      // line comes back as it was.
      EXPECT_EQ(recolle, sansCommentaire && NbCaracteres(ligne) > std::max(largeur, 5) ? sansBlancs : ligne);
    }
  }
}

// The frame is as wide as the longest header line with its borders, and shorter lines are padded
// with blanks before the closing #. A blank line separates header and orders, and the accented
// pseudo does not widen the frame by its extra byte.
TEST(AddHeader, CadreAuxDimensionsDeLaPlusLongueLigne) {
  auto d = Partie();
  Lignes l{"M_1 C 3"};
  AddHeader(*d, l);
  EXPECT_EQ(l, (Lignes{
                   "#################################################",
                   "# Ordres du joueur \"Aldébaran\":2 pour le tour 8 #",
                   "# Ordres saisis avec Orbutil version 4.02       #",
                   "#################################################",
                   "",
                   "M_1 C 3",
               }));
}

// The output always starts with the variant's own marker line, then the orders. The editor's
// control characters around (@M_1@) come out as blanks, as LignesFichierOrdres does.
TEST(PrepareOrdres, LesDeuxVariantes) {
  auto d = Partie();
  const std::string longue = "M_1 C 3 ;" + std::string(91, 'x');
  const Lignes editeur{"; Monde 1\x1E(@M_1@)\x1F", "M_1 C 3 ; construire", longue};
  const std::string serveur = "#@# Ordres envoyés par API par Orbutil version 4.02";
  const std::string pp = "# Ordres envoyés via copier-coller (Orbutil version 4.02)";
  const Lignes telles{"; Monde 1 (@M_1@) ", "M_1 C 3 ; construire", longue};

  // Nothing asked: the text as it is after the first line.
  TOptionsEnvoi rien{false, false, 40};
  Lignes attendu = telles;
  attendu.insert(attendu.begin(), serveur);
  EXPECT_EQ(PrepareOrdres(editeur, *d, rien, TVarianteEnvoi::Serveur), attendu);

  // A width of 40: the server cuts at 85, the clipboard at 40.
  TOptionsEnvoi coupe{false, true, 40};
  // The line is 100 characters. The server variant cuts at 85 whatever width the options give, so
  // 85 then 4+15; the clipboard uses 40, so 40, then 4+36, then 4+24.
  EXPECT_EQ(PrepareOrdres(editeur, *d, coupe, TVarianteEnvoi::Serveur),
            (Lignes{serveur, telles[0], telles[1], longue.substr(0, 85), "   ;" + std::string(15, 'x')}));
  EXPECT_EQ(PrepareOrdres(editeur, *d, coupe, TVarianteEnvoi::PressePapier),
            (Lignes{pp, telles[0], telles[1], longue.substr(0, 40), "   ;" + std::string(36, 'x'),
                    "   ;" + std::string(24, 'x')}));

  // A width of 0 cuts nothing.
  TOptionsEnvoi zero{false, true, 0};
  EXPECT_EQ(PrepareOrdres(editeur, *d, zero, TVarianteEnvoi::PressePapier).back(), longue);

  // Comments removed: the framed header replaces them, after the first line.
  TOptionsEnvoi sans{true, false, 70};
  const Lignes r = PrepareOrdres(editeur, *d, sans, TVarianteEnvoi::PressePapier);
  // Eight lines: the marker, the four header lines, the blank line, then the two orders left once
  // their comments are cut; the comment-only first line is gone.
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r[0], pp);
  EXPECT_EQ(r[2], "# Ordres du joueur \"Aldébaran\":2 pour le tour 8 #");
  EXPECT_EQ(r[5], "");
  EXPECT_EQ(r[6], "M_1 C 3");
  EXPECT_EQ(r[7], "M_1 C 3");
}

// CR LF and LF both end a line, and bytes that are not UTF-8 come out as the accented text
// expected.
TEST(LignesFichierOrdres, DecodeEtBlanchitLesMarqueurs) {
  EXPECT_EQ(LignesFichierOrdres("; Monde 1\x1E(@M_1@)\x1F\r\nM_1 = \"\xC9t\xE9\"\r\n"),
            (Lignes{"; Monde 1 (@M_1@) ", "M_1 = \"Été\""}));
  // Terminal commands in an order file never leave: each control is one blank.
  EXPECT_EQ(LignesFichierOrdres("M_1 C 3\x1B[2J\x07\tF_1 M_2\x7F\n"), (Lignes{"M_1 C 3 [2J \tF_1 M_2 "}));
  auto d = Partie();
  // PrepareOrdres applies the same rule to lines it is given directly. The two-byte C1 control
  // after the bell becomes a single blank, so two blanks follow the x.
  const Lignes r =
      PrepareOrdres({"M_1 = \"\x1B]0;x\x07\xC2\x9B\""}, *d, TOptionsEnvoi{false, false, 0}, TVarianteEnvoi::Serveur);
  EXPECT_EQ(r.back(), "M_1 = \" ]0;x  \"");
}

// LitLignesOrdres applies the same decoding as LignesFichierOrdres. A missing file raises
// EOrbErreur whose message is exactly the fixed text followed by the path.
TEST(LitLignesOrdres, LesLignesDuFichierOuLeMessageSansLui) {
  orbtest::DossierTemp dossier;
  const std::string chemin = dossier / "ordres.txt";
  orbtest::Ecrit(chemin, "M_1 C 3\x1E\r\nM_1 = \"\xC9t\xE9\"\r\n");
  EXPECT_EQ(LitLignesOrdres(chemin), (Lignes{"M_1 C 3 ", "M_1 = \"Été\""}));
  const std::string absent = dossier / "absent.txt";
  try {
    LitLignesOrdres(absent);
    FAIL() << "pas d'exception";
  } catch (const EOrbErreur& e) {
    EXPECT_EQ(std::string(e.what()), "Impossible de lire le fichier d'ordres " + absent);
  }
}

// The address ends in /api/ordres/ and the player number, and the user is the game name in
// capitals, a dash and the player number. The body is JSON whose lines each end in an escaped CR
// LF, with quotes and backslashes escaped, the tab as \t, and a tour of 8, one past the state's 7.
TEST(RequeteOrdres, NomEnMajusculesCorpsJsonEtTourSuivant) {
  auto d = Partie("demo");
  const TRequeteOrdres r =
      RequeteOrdres("https://orb.example:8443/", *d, {"M_1 = \"a\\b\"", "\tfin"});
  EXPECT_EQ(r.Adresse, "https://orb.example:8443/api/ordres/2");
  EXPECT_EQ(r.Utilisateur, "DEMO-2");
  EXPECT_EQ(r.Corps, "{\"ordres\":\"M_1 = \\\"a\\\\b\\\"\\r\\n\\tfin\\r\\n\",\"tour\":8}");
}

// AdresseOrdres trims blanks, drops trailing slashes before appending the path, and accepts the
// scheme in any case. Each refusal message contains its expected words and never repeats the
// password from the address.
TEST(RequeteOrdres, AdressesEtPartiesRefusees) {
  EXPECT_EQ(AdresseOrdres(" https://h/base// ", 12), "https://h/base/api/ordres/12");
  EXPECT_EQ(AdresseOrdres("HTTPS://h", 1), "HTTPS://h/api/ordres/1");
  const struct {
    const char* Serveur;
    const char* Message;
  } refus[] = {
      {"", "Aucune adresse"},
      {"http://orb.example", "n'est pas en https://"},
      {"HTTP://orb.example", "n'est pas en https://"},
      {"ftp://orb.example", "invalide"},
      {"https://", "invalide"},
      {"https:///api", "invalide"},
      {"https://h/x?y=1", "invalide"},
      {"https://h /", "invalide"},
      {"https://moi:secret@h", "identifiant"},
  };
  for (const auto& c : refus) {
    try {
      AdresseOrdres(c.Serveur, 2);
      ADD_FAILURE() << c.Serveur;
    } catch (const EOrbErreur& e) {
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
    }
  }
  // RequeteOrdres also refuses player 0, a game name containing a colon, and an empty game name.
  EXPECT_THROW(RequeteOrdres("https://h", *Partie("demo", 0), {}), EOrbErreur);
  EXPECT_THROW(RequeteOrdres("https://h", *Partie("de:mo"), {}), EOrbErreur);
  EXPECT_THROW(RequeteOrdres("https://h", *Partie(""), {}), EOrbErreur);
}

}  // namespace

namespace {

// MessageRefusEnvoi puts a fixed prefix before the server's text and limits the text to 2000
// characters, adding … when it cuts. The 2001-character page keeps 1999 a and one é. An incomplete
// sequence at the end, such as the lone \xC3, also becomes one replacement character.
TEST(MessageRefusEnvoi, TexteDuServeurLisibleEtBorne) {
  // Controls, C1 controls and bytes that are not UTF-8 show as the
  // replacement character; line ends stay line ends.
  EXPECT_EQ(orb::MessageRefusEnvoi("Tour déjà joué\r\n\x1B[31m\rx\xC2\x9B\xFF\xE9t\xC3"),
            "Erreur dans l'envoi des ordres : Tour déjà joué\n\uFFFD[31m\nx\uFFFD\uFFFD\uFFFDt\uFFFD");
  const std::string page = std::string(1999, 'a') + "éé";
  EXPECT_EQ(orb::MessageRefusEnvoi(page),
            "Erreur dans l'envoi des ordres : " + std::string(1999, 'a') + "é…");
  EXPECT_EQ(orb::MessageRefusEnvoi(""), "Erreur dans l'envoi des ordres : ");
  // Stray continuation bytes each show as a character: still 2000 at most.
  const std::string octets = orb::MessageRefusEnvoi("a" + std::string(3000, '\x90'));
  EXPECT_EQ(orb::NbCaracteres(octets), orb::NbCaracteres("Erreur dans l'envoi des ordres : ") + 2000 + 1);
}

}  // namespace
