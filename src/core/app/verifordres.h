#pragma once
// The check of the player's orders against his view of the game before he
// sends them, the list of its findings with what each row leads to, and the
// simulation of the turn on a copy of the open game.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/orbdata.h"
#include "orders/orbordres.h"

namespace orb {

// Tags of the result lines that are no order line of the editor.
inline constexpr int TagResume = -1;
inline constexpr int TagFlotteSansOrdre = -2;
inline constexpr int TagProduction = -3;

struct TLigneResultat {
  int Tag = 0;  // the order line's index in the editor, or one of the tags above
  std::string Texte;

  bool operator==(const TLigneResultat&) const = default;
};
using TResultatsVerif = std::vector<TLigneResultat>;

inline constexpr const char* PrefixeErreur = "!!! ";
inline constexpr const char* PrefixeAvertissement = "??? ";

// Markers written by the results list into the order text.
inline constexpr const char* MarqueurOK = ";@OK@";
inline constexpr const char* MarqueurRien = "@RIEN@";
inline constexpr const char* MarqueurProdOK = "@PRODOK@";

inline constexpr int NbEspionnage = 9;
// Espionage kinds 1..9 as the summary names them (entry 0 unused).
extern const char* const NomsEspionnage[NbEspionnage + 1];
// The error of the estimates bought with that many UP in one kind.
int PourcentageErreurEspionnage(int up);

// The working tables of one pass, indexed by game numbers from 1.
struct TTablesVerif {
  std::array<bool, MaxFlotte + 1> FOrdreExcl{};
  std::array<bool, MaxMonde + 1> MProdOK{};
  std::array<int32_t, MaxMonde + 1> VI{}, VP{};
  std::array<int32_t, MaxFlotte + 1> VCFl{}, VTFl{};
  std::array<int32_t, MaxMonde + 1> UPProduites{};
  std::array<int32_t, NbTechno + 1> TechInvestie{};
  std::array<int32_t, NbEspionnage + 1> Espionnage{};
};

// The check works on the state's own player, NoJou, and on its EvalDEP. The
// state must outlive the object and is never changed.
class TVerifOrdres {
public:
  explicit TVerifOrdres(const TOrbData& Data);

  // Checks the editor's lines in order and returns the findings: the lines
  // that need a look (tagged with their index), the fleets without an
  // exclusive order, the production remarks, then the summary. Nothing but
  // the clearing of the tables for a state without a player.
  TResultatsVerif Verifie(const std::vector<std::string>& Lignes);

  // The semantic check of order O of player jn, whose words come from the
  // word splitter: appends the findings to st, marks it "!!! " or "??? ",
  // and sets O.Erreur to 1 when the order would fail.
  void Traite2(std::string& st, TOrdre& O, int jn);

  TTablesVerif Tables;
  int OrdresEcrits = 0;

private:
  enum class TGravite { Aucune, Avertissement, Erreur };
  // The rules of Traite2: appends the findings alone to Constats and tells
  // how the line is marked.
  // Mots(k) gives word k of the order.
  template <class TMots>
  TGravite Controle(std::string& Constats, TOrdre& O, int jn, const TMots& Mots);
  void Efface();
  void LitMarqueur(const std::string& ligne);

  const TOrbData& Data;
  const TOrbOrdres Analyseur;
  TMotsLigne FMots;    // the words of the line being checked
  TOrdre FMarqueur;    // reused for the marker lines
  std::string FConstats;
};

// One shot: a fresh pass over Lignes.
TResultatsVerif VerifieOrdres(const TOrbData& Data, const std::vector<std::string>& Lignes);

// ---- The results list -------------------------------------------------

enum class TIconeResultat { Information, Erreur, Avertissement };

// A row as the list shows it: column "Ordre", column "Erreur".
struct TLigneAffichee {
  int Tag = 0;
  TIconeResultat Icone = TIconeResultat::Information;
  std::string Ordre;
  std::string Erreur;

  bool operator==(const TLigneAffichee&) const = default;
};

TLigneAffichee LigneAffichee(const TLigneResultat& Ligne);
std::vector<TLigneAffichee> LignesAffichees(const TResultatsVerif& Resultats);

// Entries of the context menu, as bits.
enum : unsigned {
  emModifierOrdre = 1,      // "Modifier l'ordre"
  emMarquerBon = 2,         // "Marquer l'ordre comme bon"
  emMarquerRien = 4,        // "Marquer la flotte comme ne faisant rien"
  emMarquerProdOK = 8,      // "Marquer la production du monde comme correcte"
};
extern const char* const TexteModifierOrdre;
extern const char* const TexteMarquerBon;
extern const char* const TexteMarquerRien;
extern const char* const TexteMarquerProdOK;

// Where a selected row leads.
struct TSelectionResultat {
  int Monde = 0;           // shown on the map and in the report (TrouveMondeSurCR); 0: none
  int LigneEditeur = -1;   // the order line selected whole in the editor; -1: none
  int BlocEditeur = 0;     // the world whose order block the editor jumps to
  unsigned Entrees = 0;    // the context menu entries offered
};
TSelectionResultat SelectionResultat(const TOrbData& Data, const TLigneAffichee& Ligne,
                                     const std::vector<std::string>& LignesEditeur);

// The world of the nearest marker "@M_<n>@" at or above line Index; 0 when
// there is none or its number does not read.
int MondeMarqueurAuDessus(const std::vector<std::string>& Lignes, int Index);
// The number written after Prefixe in a caption, up to the first blank; 0
// when absent or not a number.
int NumeroApres(std::string_view Texte, std::string_view Prefixe);

// What the menu entries make of the editor's text: the order line
// acknowledged (unchanged when it already is), and the marker lines added at
// the end of the text for a fleet doing nothing or a world's production.
std::string LigneMarqueeBonne(const std::string& LigneEditeur);
std::string LigneMarqueurRien(std::string_view Legende);
std::string LigneMarqueurProdOK(std::string_view Legende);

// ---- TrouveMondeSurCR --------------------------------------------------

// The first report line of world NoMonde ("M_n", "M#n", "Md_n" or "Md#n"
// at its start, then no digit), -1 when none or NoMonde < 1.
int LigneMondeCR(const std::vector<std::string>& CompteRendu, int NoMonde);
// Whether the map may centre on the world: the player has some radar and the
// world has a known place.
bool PeutCentrerSurMonde(const TOrbData& Data, int NoMonde);

// ---- Simulation --------------------------------------------------------

inline constexpr int EtapeStopSimulation = 0;      // "Simulation d'eval"
inline constexpr int EtapeStopIntermediaire = 13;  // "Simulation d'eval intermédiaire"
inline constexpr const char* MsgSimulationSansORX =
    "Désolé mais vous devez ouvrir le fichier .ORX\r\npour pouvoir faire une simulation d'éval";
inline constexpr const char* TitreCRSimulation = "CR de la simulation d'Eval";

struct TResultatSimulation {
  std::unique_ptr<TOrbData> Etat;  // the evaluated copy, with its per-world tables
  std::vector<std::string> CompteRendu;
};

// Evaluates a copy of Data with the editor's lines up to EtapeStop without
// saving anything, and makes the player's report of the result, Data being
// the turn before. Data is never changed. Any failure raises EOrbErreur
// with a French message.
TResultatSimulation SimuleEvaluation(const TOrbData& Data, const std::vector<std::string>& Lignes,
                                     int EtapeStop);

}  // namespace orb
