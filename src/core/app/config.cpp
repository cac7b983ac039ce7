/*
 * Holds ORBUTIL.INI in memory as sections of lines and maps it to the program's settings. The file
 * is read once at construction and written back whole by Sauve. Reads go through Cherche; writes
 * go through SectionPourEcrire and EcritTexte, which set the modified flag. Lines without a key
 * keep their raw text, so Texte writes them back unchanged. The preference table, the general
 * settings, the recent files and the open player's per-game settings each read their keys with
 * their struct's defaults as fallbacks and write them back under the same keys.
 */
#include "app/config.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "model/encodage.h"
#include "model/fichiers.h"
#include "model/inimem.h"
#include "model/orbdata.h"
#include "model/orberreur.h"
#include "model/orbutils.h"

#ifndef ORB_ADRESSE_SERVEUR_MAIL
// Without a build definition the default server address is empty.
#define ORB_ADRESSE_SERVEUR_MAIL ""
#endif

namespace orb {

const char* const AdresseServeurMailParDefaut = ORB_ADRESSE_SERVEUR_MAIL;

namespace {

// Appends a player number of at least two digits: CleJoueur("Classe", 3) gives "Classe03", and 12
// gives "Classe12".
std::string CleJoueur(const char* prefixe, int j) {
  char tampon[32];
  std::snprintf(tampon, sizeof tampon, "%s%.2d", prefixe, j);
  return tampon;
}

// Per-game and per-player section names: game "X" and player 3 give "X-Relations03" and
// "X-Plan03".
std::string SectionRelations(const TOrbData& d) { return d.NomPartie() + FormatNombres("-Relations%.2d", d.NoJou()); }
std::string SectionPlan(const TOrbData& d) { return d.NomPartie() + FormatNombres("-Plan%.2d", d.NoJou()); }

}  // namespace

std::string CheminConfigParDefaut() {
  namespace fs = std::filesystem;
  fs::path dossier;
  // A set, non-empty XDG_CONFIG_HOME comes first, then HOME/.config, then the current folder.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    dossier = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    dossier = fs::path(home) / ".config";
  else
    dossier = ".";
  return (dossier / "orbutil" / "ORBUTIL.INI").string();
}

TFichierConfig::TFichierConfig(std::string chemin) : FChemin(std::move(chemin)) {
  std::string octets;
  const std::string existant = TrouveFichier(FChemin);
  // When no file is found or it cannot be read, the requested path stays as the one Sauve will
  // write and the configuration starts empty.
  if (existant.empty() || !LitFichier(existant, octets)) return;
  FChemin = existant;
  Charge(octets);
}

TFichierConfig::TFichierConfig(std::string chemin, std::string_view octets) : FChemin(std::move(chemin)) {
  Charge(octets);
}

void TFichierConfig::Charge(std::string_view octets) {
  // The bytes are converted to UTF-8 before parsing; sections and lines are copied in file order,
  // with keyless lines keeping their raw text.
  const TIniMemoire ini(TexteFichierVersUtf8(octets));
  for (const TIniSection& s : ini.Sections()) {
    TSection& section = FSections.emplace_back();
    section.Nom = s.Nom;
    for (const TIniLigne& l : s.Lignes) {
      TLigne& ligne = section.Lignes.emplace_back();
      ligne.Cle = l.Cle;
      ligne.Valeur = l.Valeur;
      ligne.Texte = l.Texte;
    }
  }
}

// Scans every section whose name matches regardless of case, so when two sections share a name,
// the first one holding the key wins; keyless lines never match, not even an empty key.
const TFichierConfig::TLigne* TFichierConfig::Cherche(std::string_view section, std::string_view cle) const {
  for (const TSection& s : FSections)
    if (EgalSansCasse(s.Nom, section))
      for (const TLigne& l : s.Lignes)
        if (!l.Cle.empty() && EgalSansCasse(l.Cle, cle)) return &l;
  return nullptr;
}

bool TFichierConfig::Existe(std::string_view section, std::string_view cle) const {
  return Cherche(section, cle) != nullptr;
}

std::string TFichierConfig::LitTexte(std::string_view section, std::string_view cle, std::string_view defaut) const {
  const TLigne* l = Cherche(section, cle);
  // A missing key gives the default; a key with an empty value gives "".
  return std::string(l ? std::string_view(l->Valeur) : defaut);
}

int32_t TFichierConfig::LitEntier(std::string_view section, std::string_view cle, int32_t defaut) const {
  const TLigne* l = Cherche(section, cle);
  // Spaces around the number are trimmed; a missing key or a value such as "abc" gives the
  // default.
  return l ? EntierOuDefaut(Trim(l->Valeur), defaut) : defaut;
}

bool TFichierConfig::LitBool(std::string_view section, std::string_view cle, bool defaut) const {
  const TLigne* l = Cherche(section, cle);
  int32_t v = 0;
  // " 2 " reads true, "0" false, and "yes" or a missing key the default.
  if (!l || !ConvertitEntier(Trim(l->Valeur), v)) return defaut;
  return v != 0;
}

// The first section matching regardless of case is reused; otherwise a new one is appended at the
// end under the spelling given.
TFichierConfig::TSection& TFichierConfig::SectionPourEcrire(std::string_view section) {
  for (TSection& s : FSections)
    if (EgalSansCasse(s.Nom, section)) return s;
  TSection& s = FSections.emplace_back();
  s.Nom = section;
  return s;
}

void TFichierConfig::EcritTexte(std::string_view section, std::string_view cle, std::string_view valeur) {
  // A value is one line: a line break would start a key of its own.
  std::string v(valeur);
  // "a\r\nb" becomes "a  b", each break character turning into one space.
  std::replace_if(v.begin(), v.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  TSection& s = SectionPourEcrire(section);
  // The flag is set even when the value written equals the one already held.
  FModifie = true;
  for (TLigne& l : s.Lignes)
    if (!l.Cle.empty() && EgalSansCasse(l.Cle, cle)) {
      l.Valeur = std::move(v);
      return;
    }
  // A new key goes at the end of its section; an existing key keeps its place and the spelling it
  // was read with.
  s.Lignes.push_back({std::string(cle), std::move(v), {}});
}

void TFichierConfig::EcritEntier(std::string_view section, std::string_view cle, int64_t valeur) {
  EcritTexte(section, cle, std::to_string(valeur));
}

void TFichierConfig::EcritBool(std::string_view section, std::string_view cle, bool valeur) {
  EcritTexte(section, cle, valeur ? "1" : "0");
}

// The key is removed from every section matching the name, and the flag is set only when a line
// was actually removed.
void TFichierConfig::Supprime(std::string_view section, std::string_view cle) {
  for (TSection& s : FSections)
    if (EgalSansCasse(s.Nom, section))
      std::erase_if(s.Lignes, [&](const TLigne& l) {
        const bool oui = !l.Cle.empty() && EgalSansCasse(l.Cle, cle);
        FModifie |= oui;
        return oui;
      });
}

std::string TFichierConfig::Texte() const {
  // Starts with the UTF-8 byte-order mark; each section is followed by a blank line, and keyless
  // lines are written back as read.
  std::string texte = "\xEF\xBB\xBF";
  for (const TSection& s : FSections) {
    texte.append("[").append(s.Nom).append("]\n");
    for (const TLigne& l : s.Lignes)
      (l.Cle.empty() ? texte.append(l.Texte) : texte.append(l.Cle).append("=").append(l.Valeur)).append("\n");
    texte += "\n";
  }
  return texte;
}

void TFichierConfig::Sauve() {
  const std::string texte = Texte();
  std::error_code erreur;
  const std::filesystem::path dossier = std::filesystem::path(FChemin).parent_path();
  // A bare file name has no parent folder and is written in the current folder.
  if (!dossier.empty()) std::filesystem::create_directories(dossier, erreur);
  // When the folder cannot be created, nothing is written and the flag stays set.
  if (erreur) throw EOrbErreur("Impossible de créer le dossier " + dossier.string());
  // If the write throws, FModifie is not cleared, so the changes still count as unsaved.
  EcritFichierAtomique(FChemin, texte);
  FModifie = false;
}

namespace {

// Every boolean of "Preferences" with its key; the width is the one number.
// The skeleton's options close the table.
constexpr TClePreference ClesPreferences[] = {
    {"Conversion_Caract", &TPreferences::ConversionCaract},
    {"IconesPlan256", &TPreferences::IconesPlan256},
    {"SauvegardeAuto", &TPreferences::SauvegardeAuto},
    {"CursorTrack", &TPreferences::CursorTrack},
    {"DessineChemin", &TPreferences::DessineChemin},
    {"UtiliseTransparence", &TPreferences::UtiliseTransparence},
    {"RetourLigne", &TPreferences::RetourLigne},
    {"EnleveComment", &TPreferences::EnleveComment},
    {"CRDansOrdres", &TPreferences::OrdresMondes},
    {"Ordres_Flottes", &TPreferences::OrdresFlottes},
    {"Ordres_Traces", &TPreferences::OrdresTraces},
    {"Ordres_RapForce", &TPreferences::OrdresRapForce},
    {"Ordres_DeplFlottes", &TPreferences::OrdresDeplFlottes},
    {"Ordres_Constr", &TPreferences::OrdresConstr},
    {"Ordres_DechCar", &TPreferences::OrdresDechCar},
    {"Ordres_ChargeMP", &TPreferences::OrdresChargeMP},
    {"Ordres_TransFV", &TPreferences::OrdresTransFV},
};
// The last NbOptionsSquelette entries of ClesPreferences are the skeleton's options; the assertion
// checks that the first of them is OrdresMondes, so an entry added without updating the count
// fails to compile.
constexpr size_t NbOptionsSquelette = 9;
static_assert(ClesPreferences[std::size(ClesPreferences) - NbOptionsSquelette].Champ == &TPreferences::OrdresMondes);
constexpr const char* SectionPreferences = "Preferences";

}  // namespace

std::span<const TClePreference> ClesOptionsSquelette() {
  // The nine entries from "CRDansOrdres" to "Ordres_TransFV".
  return std::span(ClesPreferences).last(NbOptionsSquelette);
}

TPreferences LitPreferences(const TFichierConfig& ini) {
  TPreferences p;
  // Each field reads its key through its member pointer, with the field's own default from
  // TPreferences as fallback.
  for (const TClePreference& c : ClesPreferences) p.*c.Champ = ini.LitBool(SectionPreferences, c.Cle, p.*c.Champ);
  // TailleLigne is the only integer, so it is read apart from the table.
  p.TailleLigne = ini.LitEntier(SectionPreferences, "TailleLigne", p.TailleLigne);
  return p;
}

void EcritPreferences(TFichierConfig& ini, const TPreferences& p) {
  for (const TClePreference& c : ClesPreferences) ini.EcritBool(SectionPreferences, c.Cle, p.*c.Champ);
  ini.EcritEntier(SectionPreferences, "TailleLigne", p.TailleLigne);
}

// Only the exact text "Max" counts; "max" is normal.
bool EstEtatMax(std::string_view etat) { return etat == "Max"; }
std::string EtatFenetre(bool maximisee) { return maximisee ? "Max" : "Normale"; }

namespace {

// Reads the keys prefix + "_Gauche", "_Haut", "_Hauteur", "_Largeur" and "_Etat" of "Fenetres";
// the prefix "Ordres" gives "Ordres_Largeur". Each one falls back to the matching field of d.
TGeometrieFenetre LitGeometrie(const TFichierConfig& ini, const std::string& prefixe, const TGeometrieFenetre& d) {
  TGeometrieFenetre g;
  g.Gauche = ini.LitEntier("Fenetres", prefixe + "_Gauche", d.Gauche);
  g.Haut = ini.LitEntier("Fenetres", prefixe + "_Haut", d.Haut);
  g.Hauteur = ini.LitEntier("Fenetres", prefixe + "_Hauteur", d.Hauteur);
  g.Largeur = ini.LitEntier("Fenetres", prefixe + "_Largeur", d.Largeur);
  g.Etat = ini.LitTexte("Fenetres", prefixe + "_Etat", d.Etat);
  return g;
}

}  // namespace

TConfigGenerale LitConfigGenerale(const TFichierConfig& ini) {
  // A default-built struct supplies the fallback for every key.
  const TConfigGenerale d;
  TConfigGenerale c;
  c.Orbutil = LitGeometrie(ini, "Orbutil", d.Orbutil);
  c.PlanLargeurRatio = ini.LitEntier("Fenetres", "Plan_Largeur_Ratio", d.PlanLargeurRatio);
  c.CRHauteurRatio = ini.LitEntier("Fenetres", "CR_Hauteur_Ratio", d.CRHauteurRatio);
  // A ratio outside 1..99 would hide a panel for good.
  if (c.PlanLargeurRatio < 1 || c.PlanLargeurRatio > 99) c.PlanLargeurRatio = d.PlanLargeurRatio;
  if (c.CRHauteurRatio < 1 || c.CRHauteurRatio > 99) c.CRHauteurRatio = d.CRHauteurRatio;
  c.PlanTailleMonde = ini.LitEntier("Fenetres", "Plan_Taille_Monde", d.PlanTailleMonde);
  c.PlanAffichage = ini.LitTexte("Fenetres", "Plan_Affichage", d.PlanAffichage);
  c.Ordres = LitGeometrie(ini, "Ordres", d.Ordres);
  c.FonteNom = ini.LitTexte("Fonte", "Nom", d.FonteNom);
  c.FonteTaille = ini.LitEntier("Fonte", "Taille", d.FonteTaille);
  c.Email = ini.LitTexte("Email", "Email", d.Email);
  c.SMTPServer = ini.LitTexte("Email", "SMTP_Server", d.SMTPServer);
  c.AdresseServeurOrbalis = ini.LitTexte("Email", "Adresse_Serveur_Mail", d.AdresseServeurOrbalis);
  c.AdresseSMDansORX = ini.LitBool("Email", "Adresse_SM_ORX", d.AdresseSMDansORX);
  c.VerifConnex = ini.LitBool("Email", "VerifConnex", d.VerifConnex);
  c.CC = ini.LitBool("Email", "CC", d.CC);
  // Only the exact text "SMTP" selects te_SMTP; anything else, or a missing key, gives te_None.
  c.EnvoiMail = ini.LitTexte("Email", "Methode_Envoi_Mail", "None") == "SMTP" ? te_SMTP : te_None;
  c.UseProxy = ini.LitBool("Email", "Use_Proxy", d.UseProxy);
  c.ProxyName = ini.LitTexte("Email", "Proxy_Name", d.ProxyName);
  c.ProxyPort = ini.LitEntier("Email", "Proxy_Port", d.ProxyPort);
  c.ServeurOrdres = ini.LitTexte("Email", "Serveur_Ordres", d.ServeurOrdres);
  c.AdresseVersion = ini.LitTexte("Email", "Adresse_Version", d.AdresseVersion);
  return c;
}

void EcritConfigFermeture(TFichierConfig& ini, const TConfigGenerale& c, bool maximisee, bool avecPlan) {
  const char* f = "Fenetres";
  // When maximised, the file keeps the last position and size written while the window was normal.
  if (!maximisee) {
    ini.EcritEntier(f, "Orbutil_Gauche", c.Orbutil.Gauche);
    ini.EcritEntier(f, "Orbutil_Haut", c.Orbutil.Haut);
    ini.EcritEntier(f, "Orbutil_Hauteur", c.Orbutil.Hauteur);
    ini.EcritEntier(f, "Orbutil_Largeur", c.Orbutil.Largeur);
  }
  ini.EcritTexte(f, "Orbutil_Etat", EtatFenetre(maximisee));
  ini.EcritEntier(f, "Plan_Largeur_Ratio", c.PlanLargeurRatio);
  ini.EcritEntier(f, "CR_Hauteur_Ratio", c.CRHauteurRatio);
  if (avecPlan) {
    ini.EcritEntier(f, "Plan_Taille_Monde", c.PlanTailleMonde);
    ini.EcritTexte(f, "Plan_Affichage", c.PlanAffichage);
  }
  ini.EcritTexte("Fonte", "Nom", c.FonteNom);
  ini.EcritEntier("Fonte", "Taille", c.FonteTaille);
  ini.EcritTexte("Email", "Email", c.Email);
  ini.EcritTexte("Email", "SMTP_Server", c.SMTPServer);
  ini.EcritTexte("Email", "Adresse_Serveur_Mail", c.AdresseServeurOrbalis);
  ini.EcritBool("Email", "Adresse_SM_ORX", c.AdresseSMDansORX);
  ini.EcritBool("Email", "VerifConnex", c.VerifConnex);
  ini.EcritBool("Email", "CC", c.CC);
  ini.EcritTexte("Email", "Methode_Envoi_Mail", c.EnvoiMail == te_SMTP ? "SMTP" : "None");
  ini.EcritBool("Email", "Use_Proxy", c.UseProxy);
  ini.EcritTexte("Email", "Proxy_Name", c.ProxyName);
  ini.EcritEntier("Email", "Proxy_Port", c.ProxyPort);
  ini.EcritTexte("Email", "Serveur_Ordres", c.ServeurOrdres);
  ini.EcritTexte("Email", "Adresse_Version", c.AdresseVersion);
}

// Fic1 to Fic8 are read in order, and empty entries and those rejected by existe are dropped, so
// later entries move up and the list may hold fewer than eight.
void TFichiersRecents::Charge(const TFichierConfig& ini, const std::function<bool(const std::string&)>& existe) {
  FListe.clear();
  for (int i = 1; i <= Max; ++i) {
    const std::string f = ini.LitTexte("Fichiers", "Fic" + std::to_string(i));
    if (!f.empty() && existe(f)) FListe.push_back(f);
  }
}

void TFichiersRecents::Ajoute(const std::string& chemin) {
  // Removes any entry naming the path regardless of case, puts the path first, then cuts the list
  // to eight, so a ninth distinct file pushes out the oldest.
  std::erase_if(FListe, [&](const std::string& f) { return EgalSansCasse(f, chemin); });
  FListe.insert(FListe.begin(), chemin);
  if (FListe.size() > static_cast<size_t>(Max)) FListe.resize(Max);
}

void TFichiersRecents::Ecrit(TFichierConfig& ini) const {
  // All eight keys are written, with empty values for unused slots, so entries from an earlier,
  // longer list are cleared.
  for (int i = 1; i <= Max; ++i)
    ini.EcritTexte("Fichiers", "Fic" + std::to_string(i),
                   i <= static_cast<int>(FListe.size()) ? FListe[static_cast<size_t>(i - 1)] : std::string());
}

std::string RaccourciChemin(const std::string& chemin, const std::function<bool(const std::string&)>& tient) {
  if (tient(chemin)) return chemin;
  // Keep the root, drop folders after it one by one.
  const size_t racine = chemin.find('/', chemin.starts_with('/') ? 1 : 0);
  const size_t nom = chemin.rfind('/');
  // With no folder between the root and the name, as in "/home/b.orb" or "b.orb", only the file
  // name is returned.
  if (racine == std::string::npos || nom == std::string::npos || racine >= nom) return chemin.substr(nom + 1);
  const std::string tete = chemin.substr(0, racine + 1) + "...";
  size_t coupe = racine;
  // For "/home/u/a/b.orb" the attempts are "/home/.../a/b.orb" and then "/home/.../b.orb"; the
  // loop stops once coupe reaches the last slash.
  while (coupe < nom) {
    coupe = chemin.find('/', coupe + 1);
    const std::string essai = tete + chemin.substr(coupe);
    if (tient(essai)) return essai;
  }
  // The file name alone when even the shortest attempt is refused.
  return chemin.substr(nom + 1);
}

// Game "X" and player 3 give "X:3", and the store key "Password/X:3".
std::string CleMotDePasse(const TOrbData& d) { return d.NomPartie() + ":" + std::to_string(d.NoJou()); }

std::string CleCoffreMotDePasse(const TOrbData& d) { return std::string(SectionMotDePasse) + "/" + CleMotDePasse(d); }

TReglagesPartie LitReglagesPartie(const TFichierConfig& ini, TOrbData& d) {
  TReglagesPartie r;
  const int p = d.NoJou();
  // With no player (0) or a number beyond MaxJou, nothing is read and both offsets stay 0.
  if (p <= 0 || p > MaxJou) return r;
  TJoueur& moi = d.jou(p);
  // The larger of the state's level and the stored one, computed in 64 bits: with a state level of
  // 40, a stored 55 gives 55 and a stored 30 gives 40.
  d.EvalDEP = static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(moi.DEP),
                                                      ini.LitEntier(d.NomPartie(), "DEP", 0)));

  const std::string rel = SectionRelations(d);
  d.SetConfianceVaisseaux(ini.LitEntier(rel, "ConfianceMax", 0));
  // Bounded by MaxJou even when NbJou is larger; the open player and players not known to him by
  // name are skipped.
  for (int j = 1; j <= std::min<int>(d.NbJou(), MaxJou); ++j) {
    if (j == p || !d.ConnuDeNom(p, j)) continue;
    TJoueur& lui = d.jou(j);
    // The class is clamped to 0..NbClasses; a missing trust key gives 3.
    lui.Classe = static_cast<uint16_t>(std::clamp(ini.LitEntier(rel, CleJoueur("Classe", j), 0), 0, NbClasses));
    d.Confiance[static_cast<size_t>(j)] = ini.LitEntier(rel, CleJoueur("Confiance", j), 3);
    bool niveaux = false;
    // A level the state already holds, i.e. non-zero, wins over the stored estimate; a negative
    // stored value becomes 0.
    if (lui.ATT == 0) {
      lui.ATT = static_cast<uint64_t>(std::max(0, ini.LitEntier(rel, CleJoueur("ATT", j), 0)));
      niveaux = true;
    }
    if (lui.DEF == 0) {
      lui.DEF = static_cast<uint64_t>(std::max(0, ini.LitEntier(rel, CleJoueur("DEF", j), 0)));
      niveaux = true;
    }
    // The capacities are recomputed only when at least one level came from the file.
    if (niveaux) {
      lui.CA = static_cast<uint16_t>(CapaciteAttaque(static_cast<int64_t>(lui.ATT)));
      lui.CD = static_cast<uint16_t>(CapaciteDefense(static_cast<int64_t>(lui.DEF)));
    }
    // A declaration the player never noted leaves what the file says.
    auto declaration = [&](const char* cle, void (TOrbData::*oui)(uint16_t, uint16_t),
                           void (TOrbData::*non)(uint16_t, uint16_t)) {
      // The stored boolean picks which member to call, always with j first and the open player
      // second, the same order EcritRelations reads through EstAllie(j, p).
      const std::string k = CleJoueur(cle, j);
      if (!ini.Existe(rel, k)) return;
      (d.*(ini.LitBool(rel, k, false) ? oui : non))(static_cast<uint16_t>(j), static_cast<uint16_t>(p));
    };
    declaration("Allie", &TOrbData::DeclareAllie, &TOrbData::DeclareEnnemi);
    declaration("Chargeur", &TOrbData::DeclareChargeur, &TOrbData::DeclareNonChargeur);
    declaration("ChargeurPop", &TOrbData::DeclareChargeurPop, &TOrbData::DeclareNonChargeurPop);
    declaration("DechargeurPop", &TOrbData::DeclareDechargeurPop, &TOrbData::DeclareNonDechargeurPop);
  }

  const std::string plan = SectionPlan(d);
  TORXStringList mds;
  // Mds is a comma-separated list; each item is trimmed, blank items are skipped, and duplicates
  // are removed after the items join what MDepSup already holds.
  mds.SetCommaText(ini.LitTexte(plan, "Mds"));
  for (const std::string& m : mds.Items)
    if (!Trim(m).empty()) d.MDepSup.Add(std::string(Trim(m)));
  d.MDepSup.VireDoublons();
  const int md = moi.Md;
  // Without stored offsets the home world is centred: a map 200 wide with the home world at X 30
  // gives Xoff 100 - 30 = 70; an invalid home world uses 0, giving half the map.
  const int x = TOrbData::MondeValide(md) ? d.M(md).X : 0;
  const int y = TOrbData::MondeValide(md) ? d.M(md).Y : 0;
  r.Xoff = ini.LitEntier(plan, "XOff", d.FMap.LongX / 2 - x);
  r.Yoff = ini.LitEntier(plan, "YOff", d.FMap.LongY / 2 - y);
  return r;
}

// Written as held; on the next opening LitReglagesPartie keeps the larger of this value and the
// state's level.
void EcritDEP(TFichierConfig& ini, const TOrbData& d) { ini.EcritEntier(d.NomPartie(), "DEP", d.EvalDEP); }

void EcritReglagesPartieFermeture(TFichierConfig& ini, const TOrbData& d) {
  const int p = d.NoJou();
  // A state without a game name or without a player writes nothing.
  if (d.NomPartie().empty() || p <= 0) return;
  std::string allie;
  // Holds MaxJou + 1 flags for players 0 to MaxJou, such as "0,1,0,..."; each is EstAllie(p, j),
  // the reverse order from the Relations keys.
  for (int j = 0; j <= MaxJou; ++j) {
    if (j) allie += ',';
    allie += d.EstAllie(p, j) ? '1' : '0';
  }
  ini.EcritTexte(d.NomPartie(), "Allie", allie);
  EcritDEP(ini, d);
}

void EcritRelations(TFichierConfig& ini, const TOrbData& d) {
  const int p = d.NoJou();
  if (p <= 0 || p > MaxJou) return;
  const std::string rel = SectionRelations(d);
  ini.EcritEntier(rel, "ConfianceMax", d.ConfianceVaisseaux());
  // The same players that LitReglagesPartie reads, so every key written here is read back at the
  // next opening.
  for (int j = 1; j <= std::min<int>(d.NbJou(), MaxJou); ++j) {
    if (j == p || !d.ConnuDeNom(p, j)) continue;
    const TJoueur& lui = d.jou(j);
    ini.EcritEntier(rel, CleJoueur("Classe", j), lui.Classe);
    ini.EcritEntier(rel, CleJoueur("Confiance", j), d.Confiance[static_cast<size_t>(j)]);
    // ATT and DEF are written even when they came from the state; on reading, a non-zero level in
    // the state still wins over them.
    ini.EcritEntier(rel, CleJoueur("ATT", j), static_cast<int64_t>(lui.ATT));
    ini.EcritEntier(rel, CleJoueur("DEF", j), static_cast<int64_t>(lui.DEF));
    ini.EcritBool(rel, CleJoueur("Allie", j), d.EstAllie(j, p));
    ini.EcritBool(rel, CleJoueur("Chargeur", j), d.EstChargeur(j, p));
    ini.EcritBool(rel, CleJoueur("ChargeurPop", j), d.EstChargeurDePop(j, p));
    ini.EcritBool(rel, CleJoueur("DechargeurPop", j), d.EstDechargeurDePop(j, p));
  }
}

void EcritReglagesPlan(TFichierConfig& ini, const TOrbData& d, const std::string& mds, const TReglagesPartie& r) {
  const std::string plan = SectionPlan(d);
  // The list is written as the caller gives it; trimming and removal of duplicates happen only
  // when it is read.
  ini.EcritTexte(plan, "Mds", mds);
  ini.EcritEntier(plan, "XOff", r.Xoff);
  ini.EcritEntier(plan, "YOff", r.Yoff);
}

}  // namespace orb
