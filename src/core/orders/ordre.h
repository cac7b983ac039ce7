#pragma once
// One parsed order, and the orders of a turn filed by type. The parser and
// the renderer are in orders/orbordres.h.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orb {

inline constexpr int NbTypesOrdres = 22;  // types 0..21
inline constexpr int TypeOrdreInvalide = 21;
inline constexpr int NbValeursOrdre = 8;   // O[1..8]
inline constexpr int NbMotsOrdre = 16;     // Ch[1..16]
inline constexpr int NbMessagesEval = 52;

// Order types 0..20: the evaluation step that carries the order out.
enum : int16_t {
  toSpeciaux = 0,
  toDeclaration = 1,
  toSondage = 2,
  toConstruction = 3,
  toLimitePopulation = 4,
  toEmigration = 5,
  toConstructionIndustrie = 6,
  toTransfoVIInd = 7,
  toDechargeMP = 8,
  toDechargePC = 9,
  toDechargeTresor = 10,
  toTransfert = 11,
  toChargeMP = 12,
  toChargTresEtExplo = 13,
  toCombat = 14,
  toConstructionBombe = 15,
  toPillage = 18,
  toCadeau = 20,
};

// Evaluation message codes stored in TOrdre::Erreur (0: none); the texts are
// MessageErreurEval's. 21 and 42..45 come from the parser, the others from
// the evaluation steps.
enum : int16_t {
  errJoueurInconnu = 1,
  errMauvaiseClasse = 2,
  errJihadRecent = 3,
  errMondeNonPossede = 4,
  errFlotteNonPossedee = 5,
  errMondesNonConnectes = 6,
  errPasAssezVI = 7,
  errPasAssezVP = 8,
  errJihadContreSoi = 9,
  errPasAssezVaisseaux = 10,
  errFlottePasSurMonde = 11,
  errPasAssezIndustries = 12,
  errPasAssezPopMonde = 13,
  errPasAssezMPFlotte = 14,
  errTresorNonPossede = 15,
  errTresorPasSurFlotte = 16,
  errPasChargeur = 17,
  errPasAssezMPMonde = 18,
  errVaisseauxOrdreExclusif = 19,
  errFlotteOrdreExclusif = 20,
  errSyntaxe = 21,
  errPasDeBombe = 22,
  errDejaPille = 23,
  errPillageRecent = 24,
  errDestinataireClasse = 25,
  errPasAssezPopFlotte = 26,
  errConvertisNonPossedes = 27,
  errPasAssezPopulationsMonde = 28,  // the text of 13, a code of its own
  errPasAssezConvMonde = 29,
  errPasAssezRobotsMonde = 30,
  errPasAssezConvFlotte = 31,
  errPasAssezRobotsFlotte = 32,
  errTechnoMaximale = 33,
  errSeuilTechno = 34,
  errRobotsImpair = 35,
  errRobotsPasMultiple12 = 36,
  errPasAssezVC = 37,
  errDEPInsuffisant = 38,
  errPasPirate = 39,
  errCategorieEspion = 40,
  errSurpeuple = 41,
  errMondeInexistant = 42,
  errFlotteInexistante = 43,
  errTresorInexistant = 44,
  errJoueurInexistant = 45,
  errMaxExploration = 46,
  errPasChargeurPop = 47,
  errPasDechargeurPop = 48,
  errNomTropLong = 49,
  errTransfertMemeFlotte = 50,
  errConnexionInconnue = 51,
  errOrdreInterdit = 52,
};

struct TOrdre {
  std::array<uint16_t, NbValeursOrdre + 1> O{};      // O[1..8]
  std::array<std::string, NbMotsOrdre + 1> Ch{};     // Ch[1..16]
  uint16_t Auteur = 0;
  int16_t Erreur = 0;
  int16_t TypeO = -1;
  int16_t STypeO = 0;
  std::string OrdreCh;
  std::string DataCh;

  bool operator==(const TOrdre&) const = default;
};

// Resets every field; the strings keep their storage, so that a record
// reused from line to line costs no allocation.
void InitOrdre(TOrdre& o);

class TListeOrdres {
public:
  // Orders of a type outside 0..21 (lines without an order) are not kept.
  void Add(const TOrdre& o);
  void Add(TOrdre&& o);
  // Adds the orders of a whole read, in their order: each list grows once, so
  // that no order is moved again while the lists grow.
  void AjouteTous(std::vector<TOrdre>&& ordres);
  void Clear();
  int Count(int typeOrdre) const;
  // Throws EHorsLimites past the end of the list.
  TOrdre GetOrdre(int typeOrdre, int index) const;
  void SetOrdre(int typeOrdre, int index, const TOrdre& valeur);
  // The order in place, for a step that moves it out and back rather than
  // copying its sixteen words twice. Throws EHorsLimites past the end.
  TOrdre& Ordre(int typeOrdre, int index);
  // Types 1..21 only: the automatic-player orders of type 0 stay.
  void RemoveOrdresJoueur(int numjou);
  void AssignTo(TListeOrdres& dest) const { dest = *this; }
  std::string DumpOrdres() const;

  const std::vector<TOrdre>& Liste(int typeOrdre) const { return FListes[static_cast<size_t>(typeOrdre)]; }

  bool operator==(const TListeOrdres&) const = default;

private:
  std::array<std::vector<TOrdre>, NbTypesOrdres> FListes;
};

}  // namespace orb
