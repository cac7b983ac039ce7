/*
 * Evaluates a turn. TOrbEval keeps the read state in OldData, evaluates a copy in Data and reads
 * and parses the orders. It then builds each step of SequenceEtapes in turn, shares the turn's
 * tables with it and lets it evaluate its orders before its Finalise, stopping at the first step
 * past the stop value. TEvalEtape carries the order loop, error signalling and the log. Writing
 * the evaluated state is checked before the turn and done after it.
 */
#include "eval/orbeval.h"

#include <cstdio>
#include <filesystem>

#include "eval/apipoints.h"
#include "eval/evalactionchose.h"
#include "eval/evalcadeau.h"
#include "eval/evalcapture.h"
#include "eval/evalchargemp.h"
#include "eval/evalchargtresetexplo.h"
#include "eval/evalcombat.h"
#include "eval/evalconstruction.h"
#include "eval/evalconstructionbombe.h"
#include "eval/evalcontructionindustrie.h"
#include "eval/evalconversion.h"
#include "eval/evaldechargemp.h"
#include "eval/evaldechargepc.h"
#include "eval/evaldechargetresor.h"
#include "eval/evaldeclaration.h"
#include "eval/evalemigration.h"
#include "eval/evalinit.h"
#include "eval/evallimitepopulation.h"
#include "eval/evalmiseaupoint.h"
#include "eval/evalnotecadeauxflottes.h"
#include "eval/evalordresspeciaux.h"
#include "eval/evalpiratage.h"
#include "eval/evalpillage.h"
#include "eval/evalpoints.h"
#include "eval/evalsondage.h"
#include "eval/evaltransfert.h"
#include "eval/evaltransfoviind.h"
#include "model/encodage.h"
#include "model/fichiers.h"
#include "model/orberreur.h"
#include "orders/orbordres.h"

namespace orb {

// ---- TEvalEtape ----

TEvalEtape::TEvalEtape(TOrbData& data, TOrbData& oldData, TListeOrdres& ordres, TAleatoire& alea)
    : Points(std::make_unique<TAPIPoints>(data, alea)),
      Data(data),
      OldData(oldData),
      ListeOrdres(ordres),
      Alea(alea) {}

// Defined here, where TAPIPoints is complete, so that the unique_ptr member can delete it.
TEvalEtape::~TEvalEtape() = default;

// Pointers to tables owned by TOrbEval, valid while it lives and shared by all the steps of a
// turn; set before EvalueOrdres, since steps such as TEvalMiseAuPoint read them.
void TEvalEtape::Partage(bool simul, TTableMPDech& mpDech, TTableEmbuscade& embuscade,
                         TTableContact& contact, TTableEspions& espions) {
  Simul = simul;
  MPDech = &mpDech;
  Embuscade = &embuscade;
  Contact = &contact;
  Espions = &espions;
}

// Init, then each order of the step's type, then Finalise; a negative type runs only Init and
// Finalise.
void TEvalEtape::EvalueOrdres() {
  Init();
  const int type = TypeOrdre();
  if (type >= 0) {
    // Orders added while the step runs wait for a later step.
    const int n = ListeOrdres.Count(type);
    // Moved out and back: no step reads the list of its own type while it
    // evaluates one of its orders.
    for (int i = 0; i < n; ++i) {
      O = std::move(ListeOrdres.Ordre(type, i));
      // Each order starts valid; SignaleErreur clears the flag, and the later checks test it.
      OK = true;
      EvalueOrdre();
      // Putting the order back keeps any error code the step wrote into it.
      ListeOrdres.Ordre(type, i) = std::move(O);
    }
  }
  Finalise();
}

// Every log line goes through ControlesVisibles.
void TEvalEtape::EcritLog(const std::string& St) { Data.LogEval.push_back(ControlesVisibles(St)); }

// Records the code in the current order. Checks guarded by OK leave the first code in place unless
// a step sets OK back.
void TEvalEtape::SignaleErreur(int code) {
  O.Erreur = static_cast<int16_t>(code);
  OK = false;
}

// ---- The sequence ----

namespace {

template <class T>
std::unique_ptr<TEvalEtape> Cree(TOrbData& d, TOrbData& od, TListeOrdres& l, TAleatoire& a) {
  return std::make_unique<T>(d, od, l, a);
}

}  // namespace

// Steps run in the order of this array. EtapeEval serves only as the stop test, and equal values
// may follow each other (TEvalMiseAuPoint and TEvalPoints both give 100).
const std::array<TCreeEtape, NbEtapesEval> SequenceEtapes = {
    &Cree<TEvalInit>,
    &Cree<TEvalOrdresSpeciaux>,
    &Cree<TEvalDeclaration>,
    &Cree<TEvalSondage>,
    &Cree<TEvalConstruction>,
    &Cree<TEvalLimitePopulation>,
    &Cree<TEvalEmigration>,
    &Cree<TEvalContructionIndustrie>,
    &Cree<TEvalTransfoVIInd>,
    &Cree<TEvalDechargeMP>,
    &Cree<TEvalDechargePC>,
    &Cree<TEvalDechargeTresor>,
    &Cree<TEvalTransfert>,
    &Cree<TEvalChargTresEtExplo>,
    &Cree<TEvalChargeMP>,
    &Cree<TEvalNoteCadeauxFlottes>,
    &Cree<TEvalCombat>,
    &Cree<TEvalConstructionBombe>,
    &Cree<TEvalActionChose>,
    &Cree<TEvalConversion>,
    &Cree<TEvalCapture>,
    &Cree<TEvalPillage>,
    &Cree<TEvalPiratage>,
    &Cree<TEvalCadeau>,
    &Cree<TEvalMiseAuPoint>,
    &Cree<TEvalPoints>,
};

// ---- TOrbEval ----

TOrbEval::TOrbEval(const TOrbData& theData, const std::vector<std::string>& ordres, int etapeStop,
                   bool simul) {
  Initialise(theData, ordres, etapeStop, simul);
}

TOrbEval::TOrbEval(const std::string& NomPart, int Tour, const std::string& RepFic, bool simul) {
  // An empty directory means NomPart is used as given; the state read is the previous turn's.
  const std::string nom =
      RepFic.empty() ? NomPart : (std::filesystem::path(RepFic) / NomPart).string();
  TOrbData lu(nom, Tour - 1);
  // An unread file would be evaluated as an empty game and saved as a turn.
  if (!FichierExiste(lu.FileName())) throw EOrbErreur(MessageFichierAbsent(lu.FileName()));
  Initialise(lu, {}, 0, simul);
}

TOrbEval::~TOrbEval() = default;

void TOrbEval::Initialise(const TOrbData& theData, const std::vector<std::string>& ordres,
                          int etapeStop, bool simul) {
  // OldData keeps the full read state, orders included. Data gets the same state without orders:
  // they are moved out of OldData for the copy, then restored.
  OldData = std::make_unique<TOrbData>();
  theData.AssignTo(*OldData);
  Data = std::make_unique<TOrbData>();
  // The orders of the state are replaced by the turn's as soon as they are
  // read (LitOrdres): the working copy goes without them.
  TListeOrdres anciens = std::move(OldData->fOrdres);
  OldData->fOrdres.Clear();
  OldData->AssignTo(*Data);
  OldData->fOrdres = std::move(anciens);
  // An empty order list makes LitOrdres read the orders file.
  Ordres = ordres;
  EtapeStop = etapeStop;
  Simul = simul;
  // Fresh tables for each evaluation.
  MPDech = std::make_unique<TTableMPDech>();
  Embuscade = std::make_unique<TTableEmbuscade>();
}

// Hands Data over at the end, leaving it null, so it may be called only once per TOrbEval.
std::unique_ptr<TOrbData> TOrbEval::EvalueTour() {
  // The line keeps its historical bound of 511 bytes, cut between two characters.
  constexpr size_t LongueurPremiereLigne = 511;
  // The turn named is the one being evaluated, one past the state read.
  const std::string ligne = "Évaluation Orbalis, partie " + Data->NomPartie() + ", tour " + std::to_string(Data->Tour() + 1);
  Data->LogEval.push_back(ControlesVisibles(CoupeUtf8(ligne, LongueurPremiereLigne)));
  Data->LogEval.emplace_back();
  // A negative seed draws from the clock, so the turn cannot be replayed; any other seed replays
  // it.
  if (Data->Seed < 0)
    Alea.InitialiseHorloge();
  else
    Alea.Initialise(static_cast<uint32_t>(Data->Seed));
  // Refused before the turn is played rather than after.
  if (!Simul && Sauvegarde) VerifieSauvegarde(*Data, Data->Tour() + 1, OldData->FileName(), Remplace);
  LitOrdres(Data->NoJou());
  EvalueEtapes();
  TermineEvaluation();
  // The working state is not used after the turn: handed over, not copied.
  return std::move(Data);
}

// Clears the list and the state's orders before parsing. When no orders were given, the orders
// file is read and converted to UTF-8; if it is absent or unreadable, the turn runs without
// orders.
void TOrbEval::LitOrdres(int NoJou) {
  TOrbOrdres analyseur(Data.get());
  ListeOrdres.Clear();
  Data->FreeOrdres();
  if (Ordres.empty()) {
    const std::string nom = TrouveFichier(Data->GetNomFicOrdres());
    std::string octets;
    if (!nom.empty() && LitFichier(nom, octets)) Ordres = DecoupeLignes(TexteFichierVersUtf8(octets));
  }
  // Parsing starts with the state's player number.
  int jn = NoJou;
  std::vector<TOrdre> lus;
  lus.reserve(Ordres.size());
  for (const std::string& ligne : Ordres) {
    // Empty lines are skipped and lines parsed to a negative type are dropped.
    if (ligne.empty()) continue;
    TOrdre& o = lus.emplace_back();
    analyseur.Traite(ligne, o, jn);
    if (o.TypeO < 0) lus.pop_back();
  }
  ListeOrdres.AjouteTous(std::move(lus));
}

int TOrbEval::EvalueEtapes() {
  // A stop of 0 means 100, so the steps at 100 still run. The loop ends at the first step past the
  // stop, even if later ones have lower values.
  const int derniere = EtapeStop == 0 ? 100 : EtapeStop;
  int faites = 0;
  for (TCreeEtape cree : SequenceEtapes) {
    // Each step is built afresh, so its members start empty every turn.
    auto etape = cree(*Data, *OldData, ListeOrdres, Alea);
    if (etape->EtapeEval() > derniere) break;
    etape->Partage(Simul, *MPDech, *Embuscade, Contact, Espions);
    etape->EvalueOrdres();
    ++faites;
  }
  return faites;
}

void TOrbEval::TermineEvaluation() {
  // The evaluated state keeps the turn's orders, which the saved file therefore holds; nothing is
  // written in simulation or when saving is off.
  Data->AssignOrdres(std::move(ListeOrdres));
  if (!Simul && Sauvegarde) SauveEtatEvalue(*Data, OldData->FileName(), 0, {}, {}, Remplace);
}

namespace {

// The file an evaluated state would be saved to; raises EOrbErreur when
// writing it is refused.
std::string CibleEvaluee(int TourEvalue, const std::string& cible, const std::string& FichierLu, bool Remplace) {
  // With an error code, a failing comparison (such as a target not yet written) gives false rather
  // than throwing.
  std::error_code ec;
  if (!FichierLu.empty() && std::filesystem::equivalent(cible, FichierLu, ec))
    throw EOrbErreur("L'évaluation remplacerait le fichier lu " + FichierLu);
  // The file of the next turn, already there, is another evaluation's or the referee's.
  if (!Remplace && FichierExiste(cible))
    throw ERemplacementRefuse(cible + " existe déjà : l'évaluation du tour " + std::to_string(TourEvalue) +
                              " ne le remplace que sur demande");
  return cible;
}

}  // namespace

// The target is the archive name of the evaluated turn in the state's directory; a file
// TrouveFichier finds under that name takes its place.
void VerifieSauvegarde(const TOrbData& Lu, int TourEvalue, const std::string& FichierLu, bool Remplace) {
  Lu.RefuseVue(0);
  std::string rep = Lu.FilesDir();
  if (rep.empty() || rep.back() != '/') rep += '/';
  std::string cible = rep + NomFichierArchive(Lu.NomPartie(), TourEvalue);
  if (const std::string existant = TrouveFichier(cible); !existant.empty()) cible = existant;
  CibleEvaluee(TourEvalue, cible, FichierLu, Remplace);
}

std::string SauveEtatEvalue(TOrbData& Evalue, const std::string& FichierLu, int NoJou, const std::string& Rep,
                            const std::string& FileName, bool Remplace) {
  // Rechecked against the evaluated state's own save path before writing.
  CibleEvaluee(Evalue.Tour(), Evalue.CheminSauvegarde(NoJou, Rep, FileName), FichierLu, Remplace);
  return Evalue.SauveEnORX(NoJou, Rep, FileName, Remplace);
}

// Evaluates one turn from a state held in memory, with Remplace set before the turn runs.
std::unique_ptr<TOrbData> EvalueDonnees(const TOrbData& theData, const std::vector<std::string>& Ordres,
                                        int EtapeStop, bool Simul, bool Remplace) {
  TOrbEval eval(theData, Ordres, EtapeStop, Simul);
  eval.Remplace = Remplace;
  return eval.EvalueTour();
}

}  // namespace orb
