#pragma once
// ORBUTIL.INI: every setting of the program with its default, the per-game
// facts remembered between runs and the recent files. No window here: the
// desktop program and the tests call these.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

class TOrbData;

// $XDG_CONFIG_HOME/orbutil/ORBUTIL.INI, else ~/.config/orbutil/ORBUTIL.INI.
std::string CheminConfigParDefaut();

// The configuration file in memory. Reads go through the INI layer; writes
// change the copy in memory until Sauve writes the file whole. Section and
// key names are matched without regard to case; a missing file is empty.
class TFichierConfig {
public:
  explicit TFichierConfig(std::string chemin);
  // The file's bytes already read (Chemin is where Sauve would write).
  TFichierConfig(std::string chemin, std::string_view octets);

  const std::string& Chemin() const { return FChemin; }
  bool Existe(std::string_view section, std::string_view cle) const;
  std::string LitTexte(std::string_view section, std::string_view cle, std::string_view defaut = {}) const;
  // A value that is not a number gives the default.
  int32_t LitEntier(std::string_view section, std::string_view cle, int32_t defaut) const;
  // "0" is false, any other number true; anything else gives the default.
  bool LitBool(std::string_view section, std::string_view cle, bool defaut) const;

  void EcritTexte(std::string_view section, std::string_view cle, std::string_view valeur);
  void EcritEntier(std::string_view section, std::string_view cle, int64_t valeur);
  void EcritBool(std::string_view section, std::string_view cle, bool valeur);
  void Supprime(std::string_view section, std::string_view cle);

  bool Modifie() const { return FModifie; }
  // Writes the file whole (UTF-8 with its byte-order mark) through a
  // temporary file, creating its folder. Throws EOrbErreur on failure.
  void Sauve();
  // What Sauve writes.
  std::string Texte() const;

private:
  struct TLigne {
    std::string Cle;  // empty for a line without "="
    std::string Valeur;
    std::string Texte;  // the line as read, for lines without key
  };
  struct TSection {
    std::string Nom;
    std::vector<TLigne> Lignes;
  };
  void Charge(std::string_view octets);
  const TLigne* Cherche(std::string_view section, std::string_view cle) const;
  TSection& SectionPourEcrire(std::string_view section);

  std::string FChemin;
  std::vector<TSection> FSections;
  bool FModifie = false;
};

enum TEnvoiMail { te_None, te_SMTP, te_HTTP };

// Section "Preferences".
struct TPreferences {
  bool ConversionCaract = true;
  bool IconesPlan256 = true;
  bool SauvegardeAuto = true;
  bool CursorTrack = false;
  bool DessineChemin = true;
  bool UtiliseTransparence = true;
  bool RetourLigne = true;
  bool EnleveComment = false;
  int32_t TailleLigne = 70;
  // The order skeleton.
  bool OrdresMondes = true;
  bool OrdresFlottes = true;
  bool OrdresTraces = false;
  bool OrdresRapForce = true;
  bool OrdresDeplFlottes = true;
  bool OrdresConstr = true;
  bool OrdresDechCar = true;
  bool OrdresChargeMP = true;
  bool OrdresTransFV = true;

  bool operator==(const TPreferences&) const = default;
};

// A boolean of "Preferences" with its key.
struct TClePreference {
  const char* Cle;
  bool TPreferences::*Champ;
};
// Those of the order skeleton's options.
std::span<const TClePreference> ClesOptionsSquelette();

TPreferences LitPreferences(const TFichierConfig& ini);
void EcritPreferences(TFichierConfig& ini, const TPreferences& p);

struct TGeometrieFenetre {
  int32_t Gauche = 0, Haut = 0, Hauteur = 0, Largeur = 0;
  std::string Etat = "Normale";

  bool operator==(const TGeometrieFenetre&) const = default;
};

// The mail address of the game server when the configuration has none: a
// setting of the build.
extern const char* const AdresseServeurMailParDefaut;

// The fixed sections other than "Preferences" and "Fichiers".
struct TConfigGenerale {
  TGeometrieFenetre Orbutil{80, 40, 800, 1280, "Normale"};
  int32_t PlanLargeurRatio = 50;
  int32_t CRHauteurRatio = 50;
  int32_t PlanTailleMonde = 35;
  std::string PlanAffichage = "Economique";
  TGeometrieFenetre Ordres{200, 120, 480, 640, "Normale"};
  std::string FonteNom = "Lucida Console";
  int32_t FonteTaille = 11;
  std::string Email;
  std::string SMTPServer;
  std::string AdresseServeurOrbalis = AdresseServeurMailParDefaut;
  bool AdresseSMDansORX = true;
  bool VerifConnex = true;
  bool CC = false;
  TEnvoiMail EnvoiMail = te_None;
  bool UseProxy = false;
  std::string ProxyName;
  int32_t ProxyPort = 0;
  // No built-in host: the player gives the order server and the address of
  // the version document.
  std::string ServeurOrdres;
  std::string AdresseVersion;

  bool operator==(const TConfigGenerale&) const = default;
};

TConfigGenerale LitConfigGenerale(const TFichierConfig& ini);
// What the main window writes when it closes: the position and size only when
// it is not maximised, the map keys only when a map exists.
void EcritConfigFermeture(TFichierConfig& ini, const TConfigGenerale& c, bool maximisee, bool avecPlan);

// "Max" gives maximised, anything else normal; written "Max" or "Normale".
bool EstEtatMax(std::string_view etat);
std::string EtatFenetre(bool maximisee);

// Recent files, most recent first, at most eight.
class TFichiersRecents {
public:
  static constexpr int Max = 8;

  // "Fic1".."Fic8" of "Fichiers", skipping the files that no longer exist.
  void Charge(const TFichierConfig& ini, const std::function<bool(const std::string&)>& existe);
  // Puts the path first and drops every later entry naming it whatever the case.
  void Ajoute(const std::string& chemin);
  // "Fic1".."Fic8", empty for the missing ones.
  void Ecrit(TFichierConfig& ini) const;
  const std::vector<std::string>& Liste() const { return FListe; }

private:
  std::vector<std::string> FListe;
};

// The path shortened by replacing leading folders with "..." until `tient`
// accepts it; the file name alone at worst.
std::string RaccourciChemin(const std::string& chemin, const std::function<bool(const std::string&)>& tient);

// What the opening of a game takes from the configuration besides the state.
struct TReglagesPartie {
  int32_t Xoff = 0;
  int32_t Yoff = 0;
};

// The section of the password and its key for this game and player.
inline constexpr const char* SectionMotDePasse = "Password";
std::string CleMotDePasse(const TOrbData& d);
// The same password's key in the desktop's secret store, shared by the
// desktop program and the command line.
std::string CleCoffreMotDePasse(const TOrbData& d);

// The per-game settings of the open player (nothing for the referee view):
// the expected displacement level, trust and knowledge of the other players,
// extra home worlds, map offsets. A level already in the file is never lowered
// nor replaced.
TReglagesPartie LitReglagesPartie(const TFichierConfig& ini, TOrbData& d);
// Key "DEP" of the game's section.
void EcritDEP(TFichierConfig& ini, const TOrbData& d);
// At close: keys "Allie" and "DEP" of the game's section (player view only).
void EcritReglagesPartieFermeture(TFichierConfig& ini, const TOrbData& d);
// The keys of "%s-Relations%.2d" after OK of the relations dialog: the trust
// limit, then class, trust, levels and declarations of every other player
// known by name.
void EcritRelations(TFichierConfig& ini, const TOrbData& d);
// Keys "Mds", "XOff", "YOff" of "%s-Plan%.2d".
void EcritReglagesPlan(TFichierConfig& ini, const TOrbData& d, const std::string& mds, const TReglagesPartie& r);

}  // namespace orb
