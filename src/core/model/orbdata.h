#pragma once
// The whole state of one game at one turn, as one player or the referee sees it.
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/aleatoire.h"
#include "model/inimem.h"
#include "model/orbutils.h"
#include "orders/ordre.h"

namespace orb {

inline constexpr int MaxJou = 32;
inline constexpr int MaxMonde = 1024;
inline constexpr int MaxFlotte = 1024;
inline constexpr int MaxTresor = 200;
inline constexpr int MaxConnect = 8;
// Positions on the map are bytes: each side has 1 to 255 cells.
inline constexpr int MaxTaillePlan = 255;
inline constexpr int MaxChemin = 9;
inline constexpr int NbTechno = 6;
inline constexpr int NbClasses = 7;
inline constexpr int MaxTourHisto = 100;
inline constexpr int NbStats = 11;
inline constexpr int NbCategoriesScore = 32;

// Technology indices 1..6.
enum : int { tDEP = 1, tATT, tDEF, tRAD, tALI, tCAR };
extern const char* const NomsTechno[NbTechno + 1];    // [1..6]
extern const char* const NomsClasses[NbClasses + 1];  // [1..7]
extern const char* const LibellesScores[NbCategoriesScore + 1];  // [1..32]

// Bit (j-1) stands for player j; entry 0 unused.
using TRelationJou = std::array<int32_t, MaxJou + 1>;
// Entry m is the mask of the players for whom the fact holds about world m.
using TAvuTab = std::array<int32_t, MaxMonde + 1>;
// [technology 1..6][class 1..7]
using TTechClasse = std::array<std::array<uint8_t, NbClasses + 1>, NbTechno + 1>;
using TMaxTech = TTechClasse;

inline int32_t BitJou(int j) { return (j >= 1 && j <= 32) ? static_cast<int32_t>(1u << (j - 1)) : 0; }
inline bool TestBitJou(int32_t masque, int j) { return (masque & BitJou(j)) != 0; }

struct TConnexion {
  int32_t md1 = 0;
  int32_t md2 = 0;
};

struct TMonde {
  std::array<uint16_t, MaxConnect + 1> Connect{};  // [1..8]
  uint8_t Duree = 0;
  uint8_t ProprConv = 0;
  uint8_t PlusMP = 0;
  uint8_t Statut = 0;  // bits 0-2 RecupPi, 3-5 NbPi, 6 TN, 7 Bombe
  uint8_t PC = 0;
  uint16_t Proprio = 0;
  uint16_t Ind = 0;
  uint16_t Pop = 0;
  uint16_t Conv = 0;
  uint16_t Robot = 0;
  uint16_t MaxPop = 0;
  uint16_t MP = 0;
  uint16_t VI = 0;
  uint16_t VP = 0;
  uint8_t X = 0;
  uint8_t Y = 0;
  uint8_t NbExplo = 0;
  uint8_t NbExploCM = 0;
  int16_t NomIndex_obsolete = 0;
  uint8_t NbExploLoc = 0;
  uint8_t NbExploPop = 0;
  std::array<int32_t, MaxJou + 1> Possession{};  // [1..32]
  int32_t PremierProprio = 0;
  int32_t PotExplo = 0;

  bool operator==(const TMonde&) const = default;
};

struct TMondeEvt {
  uint16_t AncienProprio = 0;
  uint16_t Statut = 0;  // bit 0 Capture, 1 Pille, 2 Cadeau
  uint16_t ActionVI = 0;
  uint16_t ActionVP = 0;
  uint16_t CibleVI = 0;
  uint16_t CibleVP = 0;
  uint16_t IndLibre = 0;
  uint16_t PopLibre = 0;
  uint16_t PopMoins = 0;
  uint16_t ConvMoins = 0;
  uint16_t RobMoins = 0;
  uint16_t PC = 0;

  bool operator==(const TMondeEvt&) const = default;
};

struct TFlotte {
  uint16_t Localisation = 0;
  uint16_t NbVC = 0;
  uint16_t NbVT = 0;
  uint16_t MP = 0;
  uint16_t N = 0;
  uint16_t C = 0;
  uint16_t R = 0;
  uint8_t Proprio = 0;
  uint8_t Statut = 0;  // bit 0 Paix, bit 7 TransporteBombe

  bool operator==(const TFlotte&) const = default;
};

struct TFlotteEvt {
  uint16_t AncienProprio = 0;
  uint16_t OrdrExcl = 0;
  uint16_t Cible = 0;
  uint16_t Statut = 0;  // bits 0..5: Capturee, Piratee, Offerte, FlotteEmbuscade, DPC, FlotteExplo
  uint16_t Victime = 0;
  std::array<uint16_t, MaxChemin + 1> Chemin{};  // [1..9]
  uint16_t VaisMoins = 0;
  uint16_t NbRob = 0;

  bool operator==(const TFlotteEvt&) const = default;
};

struct TTresor {
  uint16_t Proprio = 0;
  uint16_t Localisation = 0;
  uint16_t Statut = 0;  // 0 on a world, 1 carried by a fleet

  bool operator==(const TTresor&) const = default;
};

using TStatsJou = std::array<std::array<int32_t, NbStats + 1>, MaxJou + 1>;  // [1..32][1..11]
using TStatsLigne = std::array<int32_t, NbStats + 1>;                         // [1..11]

struct TJoueur {
  std::string Nom;
  std::string Pseudo;
  uint16_t Classe = 0;
  uint16_t TourChgtJihad = 0;
  uint16_t Md = 0;
  uint16_t Jihad = 0;
  uint16_t OldScore = 0;
  uint64_t DEP = 0, ATT = 0, DEF = 0, RAD = 0, ALI = 0, CAR = 0;
  uint64_t DEPreste = 0, ATTreste = 0, DEFreste = 0, RADreste = 0, ALIreste = 0, CARreste = 0;
  std::array<uint64_t, NbStats + 1> Espions{};
  TStatsJou Stats{};
  TStatsJou StatsClassementRang{};
  TStatsLigne StatsPremier{};
  TStatsLigne StatsDernier{};
  TStatsLigne StatsMoyenne{};
  uint16_t CA = 0;
  uint16_t CD = 0;
  uint64_t PopTuees = 0, NbMdesPilles = 0, DifMdesPilles = 0;
  int32_t Score = 0;
  uint8_t Coeq = 0;
  TORXStringList Email;
  TORXStringList Equipe;

  bool operator==(const TJoueur&) const = default;

  // Technology t (1..6) by index, and what is already paid towards its next level.
  uint64_t& Techno(int t);
  uint64_t Techno(int t) const;
  uint64_t& TechnoReste(int t);
  uint64_t TechnoReste(int t) const;
};

struct TPartie {
  std::string Version;
  uint16_t TourFinal = 0;
  uint16_t NbJou = 0;
  uint16_t NbMonde = 0;
  uint16_t NbFlotte = 0;
  std::array<TJoueur, MaxJou + 1> Jou{};
  std::array<TMonde, MaxMonde + 1> M{};
  std::array<TFlotte, MaxFlotte + 1> F{};
  std::array<TTresor, MaxTresor + 1> T{};
  TRelationJou ConNom{}, Allie{}, Chargeur{};
  TTechClasse TechClasse{};
  TMaxTech MaxTech{};
  std::string AdresseServeurMail, PasswordPartie, NomArbitre, EmailArbitre;
  TRelationJou ChargeurPop{}, DechargeurPop{}, Pilleur{};
  int16_t NbRotCode = 0;

  bool operator==(const TPartie&) const = default;
};

struct TPartie2 {
  TAvuTab AVuConnect{};
  TAvuTab AVuCoord{};
  std::array<std::array<int32_t, NbCategoriesScore + 1>, MaxJou + 1> DetailScores{};
  TAvuTab StationMonde{};

  bool operator==(const TPartie2&) const = default;
};

struct TEvt {
  std::array<TMondeEvt, MaxMonde + 1> ME{};
  std::array<TFlotteEvt, MaxFlotte + 1> FE{};
  TAvuTab Connu{};
  TRelationJou Contact{};
  std::array<uint16_t, 320> Stat{};
  std::vector<std::string> ScoresDecroissants;

  bool operator==(const TEvt&) const = default;
};

struct TEntete {
  std::string Version;
  int16_t TourMax = 0;
  int16_t TourLock = 0;
  std::array<uint8_t, 204> Depl{};

  bool operator==(const TEntete&) const = default;
};

struct TInfoMapCase {
  int16_t No = 0;
  bool Md = false;
  bool TN = false;

  bool operator==(const TInfoMapCase&) const = default;
};

struct TInfoMap {
  std::array<std::array<TInfoMapCase, 33>, 33> Mondes{};                 // [1..32][1..32]
  std::array<std::array<std::array<bool, 9>, 33>, 33> Connect{};         // [x][y][1..8]
  int16_t LongX = 0;
  int16_t LongY = 0;

  bool operator==(const TInfoMap&) const = default;
};

enum TTypeFicDonnees { tfd_NONE, tfd_AVD, tfd_ORX, tfd_ORB, tfd_ORK };

// The players by decreasing score and the rank of each player, [1..32].
struct TClassementScores {
  std::array<uint16_t, MaxJou + 1> ScoresTries{};
  std::array<uint16_t, MaxJou + 1> ClassementJouScore{};

  bool operator==(const TClassementScores&) const = default;
};
enum TTypePlan { PlanAvecCR, PlanSansCR };

class TOrbData;

// Loaded states of earlier turns. Copying a state never copies them.
class THistorique {
public:
  THistorique() = default;
  THistorique(const THistorique&) {}
  THistorique& operator=(const THistorique&) { return *this; }
  THistorique(THistorique&&) = default;
  THistorique& operator=(THistorique&&) = default;
  ~THistorique();
  std::unique_ptr<TOrbData>& operator[](int tour) { return FEtats[static_cast<size_t>(tour)]; }
  const std::unique_ptr<TOrbData>& operator[](int tour) const { return FEtats[static_cast<size_t>(tour)]; }
  void Vide();
  // A turn whose file could not be read is not read again on every look-up.
  bool Illisible(int tour) const { return FIllisibles.test(static_cast<size_t>(tour)); }
  void MarqueIllisible(int tour) { FIllisibles.set(static_cast<size_t>(tour)); }

private:
  std::array<std::unique_ptr<TOrbData>, MaxTourHisto + 1> FEtats;
  std::bitset<MaxTourHisto + 1> FIllisibles;
};

class TOrbData {
public:
  // Reads FileName when it exists with extension ".ORX" or ".ORK" (".ork"
  // is appended to a name without extension).
  explicit TOrbData(std::string FileName = {}, int NoTour = 0);
  ~TOrbData();
  TOrbData(const TOrbData&) = delete;
  TOrbData& operator=(const TOrbData&) = delete;

  void AssignTo(TOrbData& Dest) const;

  // Reads a data file or an archive into this (fresh) state. False when the
  // file does not exist; a malformed list item throws EConversion.
  bool LectureFichierORX(const std::string& FileName);
  // Reads from bytes already in memory; the name decides the file type.
  void LectureTexteORX(const std::string& FileName, std::string_view octets);

  // Fields, in the declared order.
  std::string FFileName;
  int32_t FTour = 0;
  std::string FNomPartie;
  TPartie Par;
  TPartie2 Par2;
  TEvt Evt;
  TEntete Entete;
  TInfoMap FMap;
  int32_t FNoJou = 0;
  TTypeFicDonnees FTypeFicDonnees = tfd_NONE;
  int32_t FConfianceVaisseaux = 0;
  std::array<std::string, MaxMonde + 1> FNomMondes;
  std::vector<std::string> FOrdresClear;
  int32_t fLigneOrdres = 0;
  bool FLock = false;
  THistorique FDataHisto;
  int32_t NbOrdres = 0;
  TListeOrdres fOrdres;
  std::array<int32_t, MaxMonde + 1> Tresors{};
  std::array<std::string, MaxFlotte + 1> FlotteCarg;
  std::array<int32_t, MaxMonde + 1> VaisseauxPerso{}, VaisseauxAutres{}, FlottesPerso{},
      FlottesAutres{}, TourSurListing{}, Localise{};
  std::array<int32_t, MaxJou + 1> Confiance{};
  TORXStringList MDepSup;
  int32_t EvalDEP = 0;
  int32_t VersionSM = 0;
  std::string DateDebut;
  bool PiratageMultiClasse = false, AffichageScore = false, BombesInterdites = false,
       MEVAPourTous = false, DiploInterdite = false, PillagesInterdits = false;
  int32_t TirIndustries = 0;
  bool EmigrationSansHasard = false, PartieCRUEL = false;
  std::array<uint16_t, MaxJou + 1> ScoresTries{};
  std::array<uint16_t, MaxJou + 1> ClassementJouScore{};
  int32_t Seed = -1;
  std::vector<std::string> LogEval;
  bool PlacementFait = false;

  // Properties.
  const std::string& FileName() const { return FFileName; }
  int32_t Tour() const { return FTour; }
  void SetTour(int32_t t) { FTour = t; }
  int DernierTourStocke() const { return Entete.TourMax; }
  const std::string& Version() const { return Par.Version; }
  void SetVersion(std::string v) { Par.Version = std::move(v); }
  uint16_t TourFinal() const { return Par.TourFinal; }
  uint16_t NbJou() const { return Par.NbJou; }
  uint16_t NbMonde() const { return Par.NbMonde; }
  uint16_t NbFlotte() const { return Par.NbFlotte; }
  TJoueur& jou(int j) { return Par.Jou[static_cast<size_t>(j)]; }
  const TJoueur& jou(int j) const { return Par.Jou[static_cast<size_t>(j)]; }
  TMonde& M(int m) { return Par.M[static_cast<size_t>(m)]; }
  const TMonde& M(int m) const { return Par.M[static_cast<size_t>(m)]; }
  TFlotte& F(int f) { return Par.F[static_cast<size_t>(f)]; }
  const TFlotte& F(int f) const { return Par.F[static_cast<size_t>(f)]; }
  TTresor& T(int t) { return Par.T[static_cast<size_t>(t)]; }
  const TTresor& T(int t) const { return Par.T[static_cast<size_t>(t)]; }
  TMondeEvt& ME(int m) { return Evt.ME[static_cast<size_t>(m)]; }
  const TMondeEvt& ME(int m) const { return Evt.ME[static_cast<size_t>(m)]; }
  TFlotteEvt& FE(int f) { return Evt.FE[static_cast<size_t>(f)]; }
  const TFlotteEvt& FE(int f) const { return Evt.FE[static_cast<size_t>(f)]; }
  TRelationJou ConNom() const { return Par.ConNom; }
  TRelationJou Allie() const { return Par.Allie; }
  TRelationJou Chargeur() const { return Par.Chargeur; }
  TRelationJou Pilleur() const { return Par.Pilleur; }
  TRelationJou ChargeurPop() const { return Par.ChargeurPop; }
  TRelationJou DechargeurPop() const { return Par.DechargeurPop; }
  TRelationJou& Contact() { return Evt.Contact; }
  const TTechClasse& TechClasse() const { return Par.TechClasse; }
  const TMaxTech& MaxTech() const { return Par.MaxTech; }
  const std::string& AdresseServeurMail() const { return Par.AdresseServeurMail; }
  void SetAdresseServeurMail(std::string v) { Par.AdresseServeurMail = std::move(v); }
  const std::string& PasswordPartie() const { return Par.PasswordPartie; }
  void SetPasswordPartie(std::string v) { Par.PasswordPartie = std::move(v); }
  const std::string& NomArbitre() const { return Par.NomArbitre; }
  void SetNomArbitre(std::string v) { Par.NomArbitre = std::move(v); }
  const std::string& EmailArbitre() const { return Par.EmailArbitre; }
  void SetEmailArbitre(std::string v) { Par.EmailArbitre = std::move(v); }
  int16_t NbRotCode() const { return Par.NbRotCode; }
  bool AffichageScoreCRUEL() const { return PartieCRUEL && (FTour == 10 || FTour == 15); }
  auto& DetailScores() { return Par2.DetailScores; }
  const std::vector<std::string>& ScoresDecroissants() const { return Evt.ScoresDecroissants; }
  void SetScoresDecroissants(std::vector<std::string> v) { Evt.ScoresDecroissants = std::move(v); }
  TInfoMap& Map() { return FMap; }
  const std::string& NomPartie() const { return FNomPartie; }
  void SetNomPartie(std::string n) { FNomPartie = std::move(n); }
  int32_t NoJou() const { return FNoJou; }
  void SetNoJou(int32_t j) { FNoJou = j; }
  int MDep() const { return FNoJou > 0 && FNoJou <= MaxJou ? jou(FNoJou).Md : 0; }
  TTypeFicDonnees TypeFicDonnees() const { return FTypeFicDonnees; }
  int32_t ConfianceVaisseaux() const { return FConfianceVaisseaux; }
  void SetConfianceVaisseaux(int32_t c) { FConfianceVaisseaux = c; }
  TListeOrdres& Ordres() { return fOrdres; }
  const TListeOrdres& Ordres() const { return fOrdres; }

  // World status bits.
  bool IsTN(int m) const { return m >= 1 && (M(m).Statut & 0x40); }
  void SetTN(int m, bool v) { SetBit8(M(m).Statut, 6, v); }
  bool IsBombe(int m) const { return m >= 1 && (M(m).Statut & 0x80); }
  void SetBombe(int m, bool v) { SetBit8(M(m).Statut, 7, v); }
  int GetNbPi(int m) const { return (M(m).Statut >> 3) & 7; }
  void SetNbPi(int m, int v) { M(m).Statut = static_cast<uint8_t>((M(m).Statut & ~0x38) | ((v & 7) << 3)); }
  int GetRecupPi(int m) const { return M(m).Statut & 7; }
  void SetRecupPi(int m, int v) { M(m).Statut = static_cast<uint8_t>((M(m).Statut & ~0x07) | (v & 7)); }

  // World event bits.
  bool IsCapture(int m) const { return m >= 1 && (ME(m).Statut & 1); }
  void SetCapture(int m, bool v) { SetBit16(ME(m).Statut, 0, v); }
  bool IsPille(int m) const { return m >= 1 && (ME(m).Statut & 2); }
  void SetPille(int m, bool v) { SetBit16(ME(m).Statut, 1, v); }
  bool Iscadeau(int m) const { return m >= 1 && (ME(m).Statut & 4); }
  void SetCadeau(int m, bool v) { SetBit16(ME(m).Statut, 2, v); }

  // Fleet bits.
  bool isPaix(int f) const { return F(f).Statut & 1; }
  void SetPaix(int f, bool v) { SetBit8(F(f).Statut, 0, v); }
  bool isTransporteBombe(int f) const { return F(f).Statut & 0x80; }
  void SetTransporteBombe(int f, bool v) { SetBit8(F(f).Statut, 7, v); }
  bool isCapturee(int f) const { return FE(f).Statut & 1; }
  void SetCapturee(int f, bool v) { SetBit16(FE(f).Statut, 0, v); }
  bool isPiratee(int f) const { return FE(f).Statut & 2; }
  void SetPiratee(int f, bool v) { SetBit16(FE(f).Statut, 1, v); }
  bool isOfferte(int f) const { return FE(f).Statut & 4; }
  void SetOfferte(int f, bool v) { SetBit16(FE(f).Statut, 2, v); }
  bool isFlotteEmbuscade(int f) const { return FE(f).Statut & 8; }
  void SetFlotteEmbuscade(int f, bool v) { SetBit16(FE(f).Statut, 3, v); }
  bool isDPC(int f) const { return FE(f).Statut & 16; }
  void SetDPC(int f, bool v) { SetBit16(FE(f).Statut, 4, v); }
  bool isFlotteExplo(int f) const { return FE(f).Statut & 32; }
  void SetFlotteExplo(int f, bool v) { SetBit16(FE(f).Statut, 5, v); }

  // Treasures.
  bool isTresorSurMonde(int t) const { return T(t).Statut == 0; }
  bool isTresorSurFlotte(int t) const { return T(t).Statut == 1; }
  int GetTresorMonde(int t) const;
  int GetTresorFlotte(int t) const;

  // Names.
  const std::string& GetNomMondes(int m) const { return FNomMondes[static_cast<size_t>(m)]; }
  void SetNomMondes(int m, std::string nom) { FNomMondes[static_cast<size_t>(m)] = std::move(nom); }
  std::string GetPseudo(int j) const { return (j >= 1 && j <= MaxJou) ? jou(j).Pseudo : std::string(); }
  void RenameFile(std::string nom) { FFileName = std::move(nom); }
  const std::string& GetFileName() const { return FFileName; }

  void VideContenu();
  void AssignOrdres(const TListeOrdres& liste) { fOrdres = liste; }
  void AssignOrdres(TListeOrdres&& liste) { fOrdres = std::move(liste); }
  void FreeOrdres() { fOrdres.Clear(); }

  // Diplomatic relations: j1 acts, j2 is the other player. One-way, except contact.
  void DeclareAllie(uint16_t j1, uint16_t j2) { ChangeRelation(Par.Allie, j1, j2, true); }
  void DeclareEnnemi(uint16_t j1, uint16_t j2) { ChangeRelation(Par.Allie, j1, j2, false); }
  void DeclareChargeur(uint16_t j1, uint16_t j2) { ChangeRelation(Par.Chargeur, j1, j2, true); }
  void DeclareNonChargeur(uint16_t j1, uint16_t j2) { ChangeRelation(Par.Chargeur, j1, j2, false); }
  void DeclarePilleur(uint16_t j1, uint16_t j2) { ChangeRelation(Par.Pilleur, j1, j2, true); }
  void DeclareNonPilleur(uint16_t j1, uint16_t j2) { ChangeRelation(Par.Pilleur, j1, j2, false); }
  void DeclareChargeurPop(uint16_t j1, uint16_t j2) { ChangeRelation(Par.ChargeurPop, j1, j2, true); }
  void DeclareNonChargeurPop(uint16_t j1, uint16_t j2) { ChangeRelation(Par.ChargeurPop, j1, j2, false); }
  void DeclareDechargeurPop(uint16_t j1, uint16_t j2) { ChangeRelation(Par.DechargeurPop, j1, j2, true); }
  void DeclareNonDechargeurPop(uint16_t j1, uint16_t j2) { ChangeRelation(Par.DechargeurPop, j1, j2, false); }
  void DeclareJihad(uint16_t j1, uint16_t j2);
  bool EstAllie(int j1, int j2) const { return TesteRelation(Par.Allie, j1, j2); }
  bool EstChargeur(int j1, int j2) const { return TesteRelation(Par.Chargeur, j1, j2); }
  bool EstPilleur(int j1, int j2) const { return TesteRelation(Par.Pilleur, j1, j2); }
  bool EstChargeurDePop(int j1, int j2) const { return TesteRelation(Par.ChargeurPop, j1, j2); }
  bool EstDechargeurDePop(int j1, int j2) const { return TesteRelation(Par.DechargeurPop, j1, j2); }
  bool EstEnJihad(int j1, int j2) const;
  void MetEnContact(int j1, int j2);
  bool EstEnContact(int j1, int j2) const;
  bool ConnuDeNom(int j1, int j2) const;
  void ConnuDeNom(int j1, int j2, bool valeur);
  bool EstCoequipier(int j1, int j2) const;
  // The players of j's team (j's own bit only when j lists himself).
  int32_t MasqueEquipe(int j) const;

  // Knowledge of worlds.
  // Asked for every world and player in the evaluation and the reports.
  bool EstConnu(int m, int j) const { return j > 0 && j != 255 && TesteAvu(Evt.Connu, m, j); }
  bool GetConnu(int m, int j) const { return j == 0 ? true : EstConnu(m, j); }
  void SetConnu(int m, int j, bool valeur);
  void DevientConnu(int m, int j);
  // Shared by the whole team.
  bool GetAVuConnect(int m, int j) const;
  void SetAVuConnect(int m, int j, bool valeur) { ChangeAvu(Par2.AVuConnect, m, j, valeur); }
  bool GetAVuCoord(int m, int j) const { return TesteAvu(Par2.AVuCoord, m, j); }
  void SetAVuCoord(int m, int j, bool valeur) { ChangeAvu(Par2.AVuCoord, m, j, valeur); }
  bool GetStationMonde(int m, int j) const { return TesteAvu(Par2.StationMonde, m, j); }
  void SetStationMonde(int m, int j, bool valeur) { ChangeAvu(Par2.StationMonde, m, j, valeur); }
  bool QqunADejaStationne(int m) const { return MondeValide(m) && Par2.StationMonde[static_cast<size_t>(m)] != 0; }
  int GetNbConnu(int m) const;
  int GetNbStationMonde(int m) const;
  int GetNbAVuConnect(int m) const;

  // Players and worlds.
  bool EstMd(int m) const;
  int GetMDep() const { return MDep(); }
  uint64_t GetRadar() const { return FNoJou > 0 && FNoJou <= MaxJou ? jou(FNoJou).RAD : 2; }
  void SetRadar(uint64_t v) {
    if (FNoJou > 0 && FNoJou <= MaxJou) jou(FNoJou).RAD = v;
  }
  uint64_t Radar() const { return GetRadar(); }
  bool EstConfianceVaisseaux(int j) const;
  bool EstCorrompu(int m, int j) const;

  // Fleets.
  bool EstEnPaix(int f) const { return FlotteValide(f) && isPaix(f) && F(f).Proprio != 0; }
  int64_t CapaciteFlotte(int f) const;
  int64_t ContenuFlotte(int f) const;
  // Throws away at random the cargo beyond the capacity.
  void UpdateContenuFlotte(int f, TAleatoire& alea);

  // Connections.
  bool Connect(int md1, int md2) const;
  void AjouteConnexion(const TConnexion& Cnx, bool DoubleSens);
  void SupprimeConnexion(const TConnexion& Cnx) { SupprimeConnexion(Cnx.md1, Cnx.md2); }
  void SupprimeConnexion(int md1, int md2);
  // Deletes a world and renumbers the worlds after it.
  void SupprimeMonde(int md);

  // Writes the archive (NoJou 0) or the view of player NoJou into Rep (the
  // state's folder when empty) under FileName (the standard name when
  // empty), through a temporary file. Returns the path written.
  // Ranks the scores when an archive is written for a player that sees them.
  // A player's file writes only his own view, never an archive. An existing
  // file is replaced only when it is the same view of the same game and turn,
  // or when Remplace says so. FileName gets the kind's extension when it has
  // none, and is refused with another.
  std::string SauveEnORX(int NoJou, std::string Rep = {}, std::string FileName = {}, bool Remplace = false);
  std::string SaveToFile() { return SauveEnORX(0); }
  // The path SauveEnORX would write, with the same arguments.
  std::string CheminSauvegarde(int NoJou, std::string Rep = {}, std::string FileName = {}) const;
  // Raises EOrbErreur when the view of NoJou (0: the archive) cannot be
  // written from this state: a player's file writes his own view only.
  void RefuseVue(int NoJou) const;
  // Raises EOrbErreur when cible exists and is not this game's file of this
  // turn for NoJou (0: the archive).
  void RefuseRemplacement(const std::string& cible, int NoJou) const;
  // The text of that file (UTF-8), [ORDRES] section included; the order lines
  // are also handed back.
  std::string TexteORX(int NoJou, std::vector<std::string>* lignesOrdres = nullptr) const;

  // File names of the game folder, all built from the folder of FFileName and
  // the game's name.
  std::string FilesDir() const;
  std::string GetNomListing() const { return GetNomListingJouTr(FNoJou, FTour); }
  std::string GetNomListingTr(int NoTour) const { return GetNomListingJouTr(FNoJou, NoTour); }
  std::string GetNomListingJouTr(int NoJou, int NoTour) const;
  std::string GetNomFicOrdres() const;
  // The orders a player writes for turn NoTour, where the referee looks for them.
  std::string GetNomFicOrdresJouTr(int NoJou, int NoTour) const;
  std::string GetNomFicORK(int NoTour) const;
  // The player's own copy ("_1") when it exists, else the referee's file.
  std::string GetNomFicORXTr(int NoTour) const;
  std::string GetORXFileName(int jou) const;
  std::string GetMapCoordFileName() const;
  // The side file of the orders stored with a turn.
  std::string GetNomFicORC(int NoTour) const;
  // The file of earlier turn NoTour as found in the folder (ORX or archive,
  // after the type of this state); empty when there is none.
  std::string GetNomFicHisto(int NoTour) const;

  // History of earlier turns.
  void RempliHisto();
  // Loads the history entry of turn t (0..100) when it is empty and its file readable.
  void ChargeHisto(int t);
  // None above the current turn, the state itself at the current turn.
  TOrbData* GetHisto(int NoTour);
  // The state of turn t as far as it is in memory: this one at the current
  // turn, a loaded earlier turn, or none. Reads no file.
  const TOrbData* EtatCharge(int t) const {
    if (t == FTour) return this;
    return t >= 0 && t < FTour && t <= MaxTourHisto ? FDataHisto[t].get() : nullptr;
  }
  // Copies of the earlier turns Source has loaded (copying a state leaves them).
  void CopieHisto(const TOrbData& Source);
  // Loads the missing earlier turns, then fills the per-world tables.
  void RempliInfoSupORX();
  // The per-world tables from the turns already loaded; reads no file, so a
  // window may call it while the history is still being read elsewhere.
  void RempliTablesSup();
  void RempliInfoSup() { RempliInfoSupORX(); }
  void RempliInfoSupLight(TTypePlan) { RempliInfoSupORX(); }
  void NouveauTour();
  void UpdateTresors();
  // Stores ClassementScores() (archives only).
  void TriScores();
  // The ranking shown: worked out from the scores for an archive, the one
  // stored in the state otherwise.
  TClassementScores ClassementScores() const;
  // Also rewrites the "Lock" key of the data file at once.
  void SetLock(bool valeur, int ATour);
  bool GetLock(int ATour) const { return ATour == FTour && FLock; }

  // Orders stored with the turn, read back one by one.
  int OpenROrdres();
  TOrdre ReadOrdre();
  void CloseROrdres() {}

  static bool MondeValide(int m) { return m >= 1 && m <= MaxMonde; }
  static bool FlotteValide(int f) { return f >= 1 && f <= MaxFlotte; }
  static bool JoueurValide(int j) { return j >= 1 && j <= MaxJou; }

private:
  static void SetBit8(uint8_t& v, int bit, bool on) {
    v = static_cast<uint8_t>(on ? (v | (1u << bit)) : (v & ~(1u << bit)));
  }
  static void SetBit16(uint16_t& v, int bit, bool on) {
    v = static_cast<uint16_t>(on ? (v | (1u << bit)) : (v & ~(1u << bit)));
  }
  // The ini is the data file just read, so that it is not read twice.
  void ChargeOrdresStockes(const TIniMemoire* ini);
  int OuvreOrdres(const TIniMemoire* ini);
  std::string NomPartieFichier() const;
  static void ChangeRelation(TRelationJou& r, int j1, int j2, bool valeur) {
    if (JoueurValide(j1)) ChangeMasque(r[static_cast<size_t>(j1)], j2, valeur);
  }
  static bool TesteRelation(const TRelationJou& r, int j1, int j2) {
    return JoueurValide(j1) && TestBitJou(r[static_cast<size_t>(j1)], j2);
  }
  static void ChangeAvu(TAvuTab& t, int m, int j, bool valeur) {
    if (MondeValide(m)) ChangeMasque(t[static_cast<size_t>(m)], j, valeur);
  }
  static bool TesteAvu(const TAvuTab& t, int m, int j) {
    return MondeValide(m) && TestBitJou(t[static_cast<size_t>(m)], j);
  }
  static void ChangeMasque(int32_t& masque, int j, bool valeur) {
    masque = valeur ? (masque | BitJou(j)) : (masque & ~BitJou(j));
  }
  void InsereConnexion(int a, int b);
  void RetireConnexion(int a, int b);
};

// The text shown when a data file to read does not exist.
std::string MessageFichierAbsent(const std::string& FileName);
// Raises EOrbErreur for a folder, a device or a pipe; a missing file passes.
// Nature names what was expected, in the refusal of a folder.
void RefuseSiPasFichierOrdinaire(const std::string& FileName, std::string_view Nature = "fichier de données");
// The bytes of the file Chemin, refused as RefuseSiPasFichierOrdinaire does
// (a pipe would hang, a device never end); Echec is the message when it
// cannot be read.
std::string LitFichierOrdinaire(const std::string& Chemin, std::string_view Nature, const std::string& Echec);

// Reads a file whole; "" and false when it cannot be opened.
bool LitFichier(const std::string& chemin, std::string& contenu);
// Whatever the case of the file's name.
bool FichierExiste(const std::string& chemin);

}  // namespace orb
