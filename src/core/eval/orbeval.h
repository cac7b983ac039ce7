#pragma once
// The evaluation of one turn: a driver that runs a fixed sequence of steps on
// a working copy of the game state, and the base class of those steps.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "eval/statsespionnage.h"
#include "model/aleatoire.h"
#include "model/orbdata.h"
#include "orders/ordre.h"

namespace orb {

class TAPIPoints;

// MP unloaded this turn: [world 1..1024][player 1..32].
using TLigneMPDech = std::array<int32_t, MaxJou + 1>;
using TTableMPDech = std::array<TLigneMPDech, MaxMonde + 1>;
// Per world (0..1024), the players who gave up fire at passing fleets.
using TTableEmbuscade = std::array<int32_t, MaxMonde + 1>;
using TTableContact = std::array<int32_t, MaxJou + 1>;  // [1..32]

// One step of the turn. A step evaluates the orders of one type (or none), in
// the order in which they were read, between its Init and its Finalise.
class TEvalEtape {
public:
  TEvalEtape(TOrbData& Data, TOrbData& OldData, TListeOrdres& Ordres, TAleatoire& Alea);
  virtual ~TEvalEtape();
  TEvalEtape(const TEvalEtape&) = delete;
  TEvalEtape& operator=(const TEvalEtape&) = delete;

  // The order type evaluated, -1 for none.
  virtual int TypeOrdre() const { return -1; }
  // The phase of the turn; the driver stops before the first step whose
  // phase passes its last phase.
  virtual int EtapeEval() const { return -1; }

  // Hands the tables that all steps of one evaluation share.
  void Partage(bool simul, TTableMPDech& mpDech, TTableEmbuscade& embuscade,
               TTableContact& contact, TTableEspions& espions);

  void EvalueOrdres();
  void EcritLog(const std::string& St);
  // Stores the code in the current order and stops its execution; a step may
  // set OK again to carry the order out partly.
  void SignaleErreur(int code);

protected:
  virtual void Init() = 0;
  virtual void Finalise() = 0;
  virtual void EvalueOrdre() = 0;

  std::unique_ptr<TAPIPoints> Points;
  TOrbData& Data;
  TOrbData& OldData;
  bool OK = true;
  TOrdre O;
  TListeOrdres& ListeOrdres;
  TAleatoire& Alea;
  bool Simul = false;
  TTableMPDech* MPDech = nullptr;
  TTableEmbuscade* Embuscade = nullptr;
  TTableContact* Contact = nullptr;
  TTableEspions* Espions = nullptr;
};

using TCreeEtape = std::unique_ptr<TEvalEtape> (*)(TOrbData&, TOrbData&, TListeOrdres&, TAleatoire&);

// The steps of a turn, in the order in which they run.
inline constexpr int NbEtapesEval = 26;
extern const std::array<TCreeEtape, NbEtapesEval> SequenceEtapes;

class TOrbEval {
public:
  // Evaluates a copy of theData with the given order lines; with no lines the
  // orders come from the state's orders file. The caller keeps theData.
  TOrbEval(const TOrbData& theData, const std::vector<std::string>& Ordres, int EtapeStop,
           bool Simul);
  // Evaluates the game file RepFic/NomPart, read as turn Tour - 1, with the
  // orders of its orders file. Throws when the file does not exist.
  TOrbEval(const std::string& NomPart, int Tour, const std::string& RepFic, bool Simul);
  ~TOrbEval();
  TOrbEval(const TOrbEval&) = delete;
  TOrbEval& operator=(const TOrbEval&) = delete;

  // Runs the turn and hands over the evaluated state: Data and ListeOrdres
  // are empty afterwards.
  std::unique_ptr<TOrbData> EvalueTour();
  void LitOrdres(int NoJou);
  // Returns the number of steps that ran.
  int EvalueEtapes();

  int EtapeStop = 0;
  std::vector<std::string> Ordres;
  std::unique_ptr<TOrbData> Data;
  std::unique_ptr<TOrbData> OldData;
  bool Simul = false;
  // A full evaluation saves the next turn's archive unless this is cleared
  // (the referee publishes it with the rest of the turn).
  bool Sauvegarde = true;
  // That save may replace the next turn's archive already there.
  bool Remplace = false;
  std::unique_ptr<TTableMPDech> MPDech;
  TListeOrdres ListeOrdres;
  std::unique_ptr<TTableEmbuscade> Embuscade;
  TTableContact Contact{};
  TTableEspions Espions{};
  TAleatoire Alea;

private:
  void Initialise(const TOrbData& theData, const std::vector<std::string>& ordres, int etapeStop,
                  bool simul);
  void TermineEvaluation();
};

// Saves an evaluated state as SauveEnORX does, but never over FichierLu, the
// file the evaluation started from, nor, unless Remplace, over any existing
// file: those raise EOrbErreur and write nothing.
std::string SauveEtatEvalue(TOrbData& Evalue, const std::string& FichierLu, int NoJou = 0,
                            const std::string& Rep = {}, const std::string& FileName = {}, bool Remplace = false);
// Raises the refusal the save of the archive of TourEvalue, evaluated from
// Lu, would meet: a player's file, or an archive already there.
void VerifieSauvegarde(const TOrbData& Lu, int TourEvalue, const std::string& FichierLu, bool Remplace);

// Evaluates a copy of theData; the caller owns the returned state.
std::unique_ptr<TOrbData> EvalueDonnees(const TOrbData& theData,
                                        const std::vector<std::string>& Ordres, int EtapeStop,
                                        bool Simul, bool Remplace = false);

}  // namespace orb
