/*
 * Checks how the settings file is found, read, written and merged into a game's state, through
 * TFichierConfig and the readers and writers built on it. Each test writes an INI text into a
 * temporary folder, opens it as a TFichierConfig, and compares what LitConfigGenerale,
 * LitPreferences, TFichiersRecents or LitReglagesPartie return with expected values. Writers such
 * as EcritConfigFermeture, EcritPreferences and EcritRelations are checked by reading back,
 * sometimes after Sauve and through a second TFichierConfig on the same path. The environment
 * variables changed by the first test are put back before it ends, so later tests see the original
 * ones.
 */
#include "app/config.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "../model/aidestest.h"
#include "model/orbdata.h"

namespace {

using namespace orb;
using orbtest::DossierTemp;

// The path comes from XDG_CONFIG_HOME when it is set and non-empty, else from HOME followed by
// .config; an empty XDG value counts as unset, as the second expectation shows.
TEST(Config, FileInTheUsersConfigurationFolder) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // The old values are copied into strings before any setenv call, because the pointers getenv
  // returned may not stay valid once the environment changes. Whether each variable existed is
  // kept apart, so an absent one is unset again rather than set to empty.
  const std::string ancienXdg = xdg ? xdg : "", ancienHome = home ? home : "";
  ::setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
  ::setenv("HOME", "/home/joueur", 1);
  EXPECT_EQ(CheminConfigParDefaut(), "/tmp/xdg/orbutil/ORBUTIL.INI");
  ::setenv("XDG_CONFIG_HOME", "", 1);
  EXPECT_EQ(CheminConfigParDefaut(), "/home/joueur/.config/orbutil/ORBUTIL.INI");
  auto remet = [](const char* nom, bool avait, const std::string& valeur) {
    if (avait)
      ::setenv(nom, valeur.c_str(), 1);
    else
      ::unsetenv(nom);
  };
  remet("XDG_CONFIG_HOME", xdg != nullptr, ancienXdg);
  remet("HOME", home != nullptr, ancienHome);
}

// A path in a folder that does not exist reads like an empty file, so every value is its default.
// TConfigGenerale{} and TPreferences{} hold those same defaults, which lets one equality check
// cover every field at once.
TEST(Config, FreshInstallationGivesTheDefaults) {
  DossierTemp dossier;
  const TFichierConfig ini(dossier / "absent/ORBUTIL.INI");
  const TConfigGenerale c = LitConfigGenerale(ini);
  EXPECT_EQ(c, TConfigGenerale{});
  EXPECT_EQ(c.PlanLargeurRatio, 50);
  EXPECT_EQ(c.CRHauteurRatio, 50);
  EXPECT_EQ(c.FonteNom, "Lucida Console");
  EXPECT_EQ(c.FonteTaille, 11);
  EXPECT_EQ(c.PlanAffichage, "Economique");
  EXPECT_EQ(c.PlanTailleMonde, 35);
  // No built-in host for the orders nor for the version document.
  EXPECT_EQ(c.ServeurOrdres, "");
  EXPECT_EQ(c.AdresseVersion, "");
  // TailleLigne defaults to 70, the width used later to cut order lines; OrdresTraces is one of
  // the few booleans that default to false.
  EXPECT_EQ(LitPreferences(ini), TPreferences{});
  EXPECT_EQ(LitPreferences(ini).TailleLigne, 70);
  EXPECT_FALSE(LitPreferences(ini).OrdresTraces);
}

// Section and key names match in any case, and lines may end in CR LF. A value that does not parse
// as the expected type yields that key's default: CR_Hauteur_Ratio=abc stays 50 and TailleLigne=x
// stays 70.
TEST(Config, ValuesAreReadWhateverTheCaseAndBadOnesTakeTheDefault) {
  DossierTemp dossier;
  orbtest::Ecrit(dossier / "orbutil.ini",
                 "[fenetres]\r\nplan_largeur_ratio=30\r\nCR_Hauteur_Ratio=abc\r\n"
                 "[Preferences]\r\nSauvegardeAuto=0\r\nCursorTrack=2\r\nDessineChemin=oui\r\nTailleLigne=x\r\n"
                 "[Email]\r\nMethode_Envoi_Mail=SMTP\r\nProxy_Port=8080\r\n[Fonte]\r\nNom=Courier New\r\n");
  // Found whatever the case of the file name, as a Windows installation left it.
  const TFichierConfig ini(dossier / "ORBUTIL.INI");
  const TConfigGenerale c = LitConfigGenerale(ini);
  EXPECT_EQ(c.PlanLargeurRatio, 30);
  EXPECT_EQ(c.CRHauteurRatio, 50);
  EXPECT_EQ(c.EnvoiMail, te_SMTP);
  EXPECT_EQ(c.ProxyPort, 8080);
  EXPECT_EQ(c.FonteNom, "Courier New");
  const TPreferences p = LitPreferences(ini);
  EXPECT_FALSE(p.SauvegardeAuto);
  // CursorTrack=2 gives true although its default is false, so a non-zero number counts as true.
  // DessineChemin=oui gives true, which is also its default.
  EXPECT_TRUE(p.CursorTrack);
  EXPECT_TRUE(p.DessineChemin);
  EXPECT_EQ(p.TailleLigne, 70);
}

// The folder sous/dossier does not exist yet, so Sauve has to create it. The inner block ends the
// writer before a second TFichierConfig reads the saved file.
TEST(Config, WrittenThenReadBackWithOtherLinesKept) {
  DossierTemp dossier;
  const std::string chemin = dossier / "sous/dossier/ORBUTIL.INI";
  orbtest::Ecrit(dossier / "autre.ini", "");
  {
    TFichierConfig ini(chemin);
    TConfigGenerale c;
    c.Orbutil = {10, 20, 600, 900, "Normale"};
    c.PlanLargeurRatio = 35;
    c.FonteNom = "DejaVu Sans Mono";
    c.Email = "moi@example.org";
    c.EnvoiMail = te_SMTP;
    c.UseProxy = true;
    c.ProxyName = "proxy.example.org";
    c.ProxyPort = 3128;
    c.ServeurOrdres = "https://jeu.example.org:8443";
    c.AdresseVersion = "http://site.example.org/version.txt";
    // The third argument says whether the window is maximised, as the later call with true shows.
    EcritConfigFermeture(ini, c, false, false);
    TPreferences p;
    p.OrdresTraces = true;
    // A width of 0 is read back as 0 rather than replaced by the default of 70; the order-sending
    // code treats a width of 0 as cutting nothing.
    p.TailleLigne = 0;
    EcritPreferences(ini, p);
    // Written as is, the line break would start a new line in the file and so create a key named
    // avec; the read-back shows the break turned into one blank.
    ini.EcritTexte("Perso", "Cle", "valeur\navec=retour");
    ini.Sauve();
  }
  TFichierConfig relu(chemin);
  const TConfigGenerale c = LitConfigGenerale(relu);
  EXPECT_EQ(c.Orbutil, (TGeometrieFenetre{10, 20, 600, 900, "Normale"}));
  EXPECT_EQ(c.PlanLargeurRatio, 35);
  EXPECT_EQ(c.FonteNom, "DejaVu Sans Mono");
  EXPECT_EQ(c.Email, "moi@example.org");
  EXPECT_EQ(c.EnvoiMail, te_SMTP);
  EXPECT_TRUE(c.UseProxy);
  EXPECT_EQ(c.ProxyName, "proxy.example.org");
  EXPECT_EQ(c.ProxyPort, 3128);
  EXPECT_EQ(c.ServeurOrdres, "https://jeu.example.org:8443");
  // Both addresses are stored in the Email section under these key names, read back raw so the
  // layout of the file is pinned down.
  EXPECT_EQ(relu.LitTexte("Email", "Serveur_Ordres"), "https://jeu.example.org:8443");
  EXPECT_EQ(c.AdresseVersion, "http://site.example.org/version.txt");
  EXPECT_EQ(relu.LitTexte("Email", "Adresse_Version"), "http://site.example.org/version.txt");
  EXPECT_TRUE(LitPreferences(relu).OrdresTraces);
  EXPECT_EQ(LitPreferences(relu).TailleLigne, 0);
  // A value never breaks into a second key.
  EXPECT_EQ(relu.LitTexte("perso", "cle"), "valeur avec=retour");
  EXPECT_FALSE(relu.Existe("Perso", "avec"));

  // Maximised: the position stays what it was, the state says so; no map, no map keys.
  TConfigGenerale max = c;
  max.Orbutil.Gauche = 999;
  EcritConfigFermeture(relu, max, true, false);
  EXPECT_EQ(relu.LitEntier("Fenetres", "Orbutil_Gauche", 0), 10);
  EXPECT_EQ(relu.LitTexte("Fenetres", "Orbutil_Etat"), "Max");
  EXPECT_FALSE(relu.Existe("Fenetres", "Plan_Affichage"));
  // Supprime removes one key and leaves the rest of the section.
  relu.Supprime("Fenetres", "Orbutil_Gauche");
  EXPECT_FALSE(relu.Existe("Fenetres", "Orbutil_Gauche"));
}

// For each boolean, the key is written with the opposite of its default into one file, read into
// TPreferences, then written out to a second file. Reading every key of that second file with its
// own default then shows that the flipped key and no other came through.
TEST(Config, EveryPreferenceHasItsKeyAndDefault) {
  // Key and default of every boolean of "Preferences", as the file names them.
  const std::vector<std::pair<std::string, bool>> cles = {
      {"Conversion_Caract", true}, {"IconesPlan256", true},  {"SauvegardeAuto", true},    {"CursorTrack", false},
      {"DessineChemin", true},     {"UtiliseTransparence", true}, {"RetourLigne", true},  {"EnleveComment", false},
      {"CRDansOrdres", true},      {"Ordres_Flottes", true}, {"Ordres_Traces", false},    {"Ordres_RapForce", true},
      {"Ordres_DeplFlottes", true}, {"Ordres_Constr", true}, {"Ordres_DechCar", true},    {"Ordres_ChargeMP", true},
      {"Ordres_TransFV", true}};
  DossierTemp dossier;
  for (const auto& [cle, defaut] : cles) {
    TFichierConfig ini(dossier / "ORBUTIL.INI");
    ini.EcritBool("Preferences", cle, !defaut);
    const TPreferences lu = LitPreferences(ini);
    // This proves the key was read at all: had the default been kept, the result would equal
    // TPreferences{}.
    EXPECT_NE(lu, TPreferences{}) << cle;
    TFichierConfig ecrit(dossier / "AUTRE.INI");
    EcritPreferences(ecrit, lu);
    EXPECT_EQ(ecrit.LitBool("Preferences", cle, defaut), !defaut) << cle;
    // Only that key differs from its default.
    int differents = 0;
    // LitBool returns the given default for a key missing from the file, so a key that
    // EcritPreferences left out would count as equal, not as different.
    for (const auto& [autre, d] : cles) differents += ecrit.LitBool("Preferences", autre, d) != d;
    EXPECT_EQ(differents, 1) << cle;
  }
}

// The file holds accented bytes that are not UTF-8. They are read as the UTF-8 text expected, and
// after Sauve a new reader gets the same text back.
TEST(Config, TextWithAccentsSurvivesAndOldWindowsFilesAreRead) {
  DossierTemp dossier;
  orbtest::Ecrit(dossier / "ORBUTIL.INI", "[Fichiers]\r\nFic1=C:\\Parties\\\xE9t\xE9.orx\r\n");
  TFichierConfig ini(dossier / "ORBUTIL.INI");
  EXPECT_EQ(ini.LitTexte("Fichiers", "Fic1"), "C:\\Parties\\été.orx");
  ini.Sauve();
  EXPECT_EQ(TFichierConfig(dossier / "ORBUTIL.INI").LitTexte("Fichiers", "Fic1"), "C:\\Parties\\été.orx");
}

// Ajoute puts a path at the front, keeps eight at most by dropping the oldest, and removes any
// entry equal to the new one when case is ignored. Adding F1 to F9 therefore keeps F9 down to F2.
TEST(FichiersRecents, CaseInsensitiveDeduplicationLimitAndVanishedFiles) {
  TFichiersRecents r;
  for (int i = 1; i <= 9; ++i) r.Ajoute("/p/F" + std::to_string(i) + ".orx");
  ASSERT_EQ(r.Liste().size(), 8u);
  EXPECT_EQ(r.Liste().front(), "/p/F9.orx");
  EXPECT_EQ(r.Liste().back(), "/p/F2.orx");
  // The path with different case moves to the front with its new spelling. The count stays eight
  // because the old F5 entry is removed, not kept beside it.
  r.Ajoute("/P/f5.ORX");
  ASSERT_EQ(r.Liste().size(), 8u);
  EXPECT_EQ(r.Liste()[0], "/P/f5.ORX");
  EXPECT_EQ(std::count_if(r.Liste().begin(), r.Liste().end(),
                          [](const std::string& f) { return EgalSansCasse(f, "/p/F5.orx"); }),
            1);

  DossierTemp dossier;
  TFichierConfig ini(dossier / "ORBUTIL.INI");
  r.Ecrit(ini);
  TFichiersRecents relu;
  // Charge keeps only the paths for which the callback returns true, here every one but F8, and
  // the order of the others is kept, leaving 7.
  relu.Charge(ini, [](const std::string& f) { return f != "/p/F8.orx"; });
  ASSERT_EQ(relu.Liste().size(), 7u);
  EXPECT_EQ(relu.Liste()[0], "/P/f5.ORX");
  EXPECT_EQ(relu.Liste()[1], "/p/F9.orx");
  EXPECT_EQ(relu.Liste()[2], "/p/F7.orx");

  TFichiersRecents court;
  court.Ajoute("/a.orx");
  // A shorter list still writes all eight FicN keys, the unused ones empty, so a longer list
  // written earlier leaves no stale entries. Fic2 therefore reads as empty, not as the fallback x.
  court.Ecrit(ini);
  EXPECT_EQ(ini.LitTexte("Fichiers", "Fic1"), "/a.orx");
  EXPECT_TRUE(ini.Existe("Fichiers", "Fic8"));
  EXPECT_EQ(ini.LitTexte("Fichiers", "Fic2", "x"), "");
}

// The callback says whether a candidate fits. RaccourciChemin keeps the first folder and as many
// of the last ones as fit, with ... in place of those dropped: with parties kept the path is 37
// characters, over 30, so only orbalis stays (29 characters). When nothing fits, the bare file
// name is returned, even though its 11 characters still exceed 5.
TEST(FichiersRecents, LongPathsLoseTheirLeadingFolders) {
  auto tient = [](std::size_t n) { return [n](const std::string& s) { return s.size() <= n; }; };
  EXPECT_EQ(RaccourciChemin("/a/b.orx", tient(100)), "/a/b.orx");
  EXPECT_EQ(RaccourciChemin("/home/joueur/parties/orbalis/ABC0307.ORX", tient(30)), "/home/.../orbalis/ABC0307.ORX");
  EXPECT_EQ(RaccourciChemin("/home/joueur/parties/orbalis/ABC0307.ORX", tient(5)), "ABC0307.ORX");
}

// Player 2 of game ABC knows players 1 and 3 by name, not 4.
std::unique_ptr<TOrbData> EtatJoueur() {
  // Player 2 has DEP 4 and Md 7, world 7 lying at (3,5) on a 20 by 16 map. Player 1 has ATT 6, DEF
  // 2, CA 77 and an alliance with 2, and world 9 is already in MDepSup, so the tests can see which
  // file values replace these.
  auto d = std::make_unique<TOrbData>();
  d->SetNomPartie("ABC");
  d->SetNoJou(2);
  d->Par.NbJou = 4;
  d->Par.NbMonde = 10;
  d->FMap.LongX = 20;
  d->FMap.LongY = 16;
  d->jou(2).DEP = 4;
  d->jou(2).Md = 7;
  d->M(7).X = 3;
  d->M(7).Y = 5;
  d->ConnuDeNom(2, 1, true);
  d->ConnuDeNom(2, 3, true);
  d->jou(1).ATT = 6;
  d->jou(1).DEF = 2;
  d->jou(1).CA = 77;
  d->DeclareAllie(1, 2);
  d->MDepSup.SetCommaText("9");
  return d;
}

// LitReglagesPartie reads the game section [ABC] and the Relations and Plan sections suffixed with
// the player number 02. A remembered level only raises what the state already holds: DEP=3 against
// 4 keeps 4, and ATT01=2 against 6 keeps 6.
TEST(ReglagesPartie, ReadWithoutLoweringWhatTheFileSays) {
  DossierTemp dossier;
  orbtest::Ecrit(dossier / "ORBUTIL.INI",
                 "[ABC]\nDEP=3\n"
                 "[ABC-Relations02]\nConfianceMax=2\nClasse01=4\nConfiance01=1\nATT01=2\nDEF01=5\n"
                 "Classe03=9\nATT03=3\nDEF03=4\nChargeur03=1\nAllie04=1\n"
                 "[ABC-Plan02]\nMds=5,9,,6\n");
  const TFichierConfig ini(dossier / "ORBUTIL.INI");
  auto d = EtatJoueur();
  const TReglagesPartie r = LitReglagesPartie(ini, *d);
  EXPECT_EQ(d->EvalDEP, 4);  // the file's level, higher than the remembered one
  EXPECT_EQ(d->ConfianceVaisseaux(), 2);
  EXPECT_EQ(d->jou(1).Classe, 4);
  EXPECT_EQ(d->Confiance[1], 1);
  EXPECT_EQ(d->jou(1).ATT, 6u);  // the file's levels stay
  EXPECT_EQ(d->jou(1).DEF, 2u);
  EXPECT_EQ(d->jou(1).CA, 77);
  EXPECT_EQ(d->jou(3).Classe, NbClasses);  // out of range: clamped
  EXPECT_EQ(d->jou(3).ATT, 3u);
  EXPECT_EQ(d->jou(3).DEF, 4u);
  // Player 3 had levels of zero in the state, so the remembered ATT 3 and DEF 4 are taken, and CA
  // and CD are recomputed from them; player 1's CA stays 77 because its levels did not change.
  EXPECT_EQ(d->jou(3).CA, CapaciteAttaque(3));
  EXPECT_EQ(d->jou(3).CD, CapaciteDefense(4));
  EXPECT_EQ(d->Confiance[3], 3);
  EXPECT_TRUE(d->EstChargeur(3, 2));
  // Not noted: the file's alliance of player 1 stays; player 4 is not known by name.
  EXPECT_TRUE(d->EstAllie(1, 2));
  EXPECT_FALSE(d->EstAllie(4, 2));
  // Mds entries are added after the 9 already present, the empty entry is skipped and the 9 is not
  // added twice, which gives 9,5,6.
  EXPECT_EQ(d->MDepSup.CommaText(), "9,5,6");
  // Without XOff and YOff in the file, the offsets centre the player's world: half the map size
  // minus its coordinates, 20/2-3=7 and 16/2-5=3.
  EXPECT_EQ(r.Xoff, 20 / 2 - 3);
  EXPECT_EQ(r.Yoff, 16 / 2 - 5);
}

// EcritRelations writes one set of keys per player known by name. A fresh state reading the same
// file then gets back class, trust, levels, loader kind and alliance; the player itself and
// players not known by name get no keys.
TEST(ReglagesPartie, RelationsWrittenAreReadBackIntoAFreshState) {
  DossierTemp dossier;
  {
    auto d = EtatJoueur();
    d->SetConfianceVaisseaux(2);
    d->jou(3).Classe = 5;
    d->Confiance[3] = 7;
    d->jou(3).ATT = 8;
    d->jou(3).DEF = 9;
    d->DeclareChargeurPop(3, 2);
    d->DeclareEnnemi(1, 2);
    TFichierConfig ini(dossier / "ORBUTIL.INI");
    EcritRelations(ini, *d);
    ini.Sauve();
    // Only the players known by name get keys.
    EXPECT_FALSE(ini.Existe("ABC-Relations02", "Classe04"));
    EXPECT_FALSE(ini.Existe("ABC-Relations02", "Classe02"));
  }
  const TFichierConfig ini(dossier / "ORBUTIL.INI");
  EXPECT_EQ(ini.LitTexte("ABC-Relations02", "Allie01"), "0");
  EXPECT_EQ(ini.LitTexte("ABC-Relations02", "ChargeurPop03"), "1");
  auto d = EtatJoueur();
  // The levels are zeroed so that the remembered 8 and 9 are higher and get taken, since a
  // remembered level only raises.
  d->jou(3).ATT = 0;
  d->jou(3).DEF = 0;
  LitReglagesPartie(ini, *d);
  EXPECT_EQ(d->ConfianceVaisseaux(), 2);
  EXPECT_EQ(d->jou(3).Classe, 5);
  EXPECT_EQ(d->Confiance[3], 7);
  EXPECT_EQ(d->jou(3).ATT, 8u);
  EXPECT_EQ(d->jou(3).CD, CapaciteDefense(9));
  EXPECT_TRUE(d->EstChargeurDePop(3, 2));
  // A population loader is a separate flag, so EstChargeur stays false for the same pair.
  EXPECT_FALSE(d->EstChargeur(3, 2));
  EXPECT_FALSE(d->EstAllie(1, 2));
}

// The game section matches whatever its case, and dep=6 is above the state's 4, so it wins.
// Offsets given in the file replace the centred ones, and an explicit Allie01=0 removes the
// alliance that the state declared.
TEST(ReglagesPartie, RememberedLevelAndOffsetsWinWhenSet) {
  DossierTemp dossier;
  orbtest::Ecrit(dossier / "ORBUTIL.INI", "[abc]\ndep=6\n[ABC-Plan02]\nXOff=-4\nYOff=2\n[ABC-Relations02]\nAllie01=0\n");
  const TFichierConfig ini(dossier / "ORBUTIL.INI");
  auto d = EtatJoueur();
  const TReglagesPartie r = LitReglagesPartie(ini, *d);
  EXPECT_EQ(d->EvalDEP, 6);
  EXPECT_EQ(r.Xoff, -4);
  EXPECT_EQ(r.Yoff, 2);
  EXPECT_FALSE(d->EstAllie(1, 2));
}

// Player number 0 is the referee view. Nothing is read, so EvalDEP stays 0 although the file says
// 9, and closing writes no Allie key.
TEST(ReglagesPartie, RefereeViewReadsNothingAndClosingWritesAlliesAndLevel) {
  DossierTemp dossier;
  orbtest::Ecrit(dossier / "ORBUTIL.INI", "[ABC]\nDEP=9\n");
  TFichierConfig ini(dossier / "ORBUTIL.INI");
  auto arbitre = EtatJoueur();
  arbitre->SetNoJou(0);
  LitReglagesPartie(ini, *arbitre);
  EXPECT_EQ(arbitre->EvalDEP, 0);
  EcritReglagesPartieFermeture(ini, *arbitre);
  EXPECT_FALSE(ini.Existe("ABC", "Allie"));

  auto d = EtatJoueur();
  d->DeclareAllie(2, 1);
  d->DeclareAllie(2, 32);
  d->EvalDEP = 5;
  EcritReglagesPartieFermeture(ini, *d);
  // Allie holds one flag per player number from 0 through 32, 33 entries, with 1 for each player
  // that 2 declared an ally: here 1 and 32.
  EXPECT_EQ(ini.LitTexte("ABC", "Allie"), "0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1");
  EXPECT_EQ(ini.LitEntier("ABC", "DEP", 0), 5);
  // Both keys join the game name and the player number with a colon; the vault key adds the
  // Password/ prefix.
  EXPECT_EQ(CleMotDePasse(*d), "ABC:2");
  EXPECT_EQ(CleCoffreMotDePasse(*d), "Password/ABC:2");
}

}  // namespace
