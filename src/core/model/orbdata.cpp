/*
 * Holds the game data's name tables, per-player technology accessors, the construction, clearing
 * and copying of TOrbData, treasure position helpers, and file reading helpers. The constructor
 * gives a name without extension ".ork". It loads the file only when the extension is .orx or .ork
 * in any case and a file of that name exists without regard to case.
 */
#include "model/orbdata.h"

#include <filesystem>
#include <fstream>

#include "model/fichiers.h"

namespace orb {

// Entry 0 is empty so that each index equals its technology, class or category number.
const char* const NomsTechno[NbTechno + 1] = {"", "DEP", "ATT", "DEF", "RAD", "ALI", "CAR"};
const char* const NomsClasses[NbClasses + 1] = {"",           "Empereur",  "Marchand",
                                                "Pirate",     "Antiquaire", "Robotron",
                                                "Missionnaire", "Explorateur"};
const char* const LibellesScores[NbCategoriesScore + 1] = {
    "",
    "Populations",
    "Industries",
    "Capacités minières",
    "Flottes",
    "Mondes",
    "Mondes convertis",
    "Convertis",
    "Mondes robotisés",
    "Trésors",
    "Trésors maudits",
    "Pillages",
    "Martyrs",
    "Populations tuées",
    "Vaisseaux détruits",
    "Largage de bombe",
    "La Chose",
    "MP Déchargées",
    "PC Déchargés",
    "Malus Vaisseaux détruits",
    "Malus Populations tuées",
    "Nouvelles rencontres",
    "Mondes localisés",
    "Bonus 1er à localiser un monde",
    "Mondes observés",
    "Bonus 1er à observer un monde",
    "Exploration",
    "Observation de mondes de départ",
    "Musées",
    "Familles de trésors",
    "(Bonus potentiel de fin de partie)",
    "Déconversion",
    "Industries détruites"};

namespace {

// One switch serves the const and the mutable forms.
template <typename J>
auto& ChampTechno(J& j, int t) {
  // Any number other than the five listed, tDEP or not, reaches DEP.
  switch (t) {
    case tATT: return j.ATT;
    case tDEF: return j.DEF;
    case tRAD: return j.RAD;
    case tALI: return j.ALI;
    case tCAR: return j.CAR;
    default: return j.DEP;
  }
}

template <typename J>
auto& ChampTechnoReste(J& j, int t) {
  switch (t) {
    case tATT: return j.ATTreste;
    case tDEF: return j.DEFreste;
    case tRAD: return j.RADreste;
    case tALI: return j.ALIreste;
    case tCAR: return j.CARreste;
    default: return j.DEPreste;
  }
}

}  // namespace

// The mutable forms return a reference into the player, so a caller can change the level; the
// const forms return its value.
uint64_t& TJoueur::Techno(int t) { return ChampTechno(*this, t); }
uint64_t TJoueur::Techno(int t) const { return ChampTechno(*this, t); }
uint64_t& TJoueur::TechnoReste(int t) { return ChampTechnoReste(*this, t); }
uint64_t TJoueur::TechnoReste(int t) const { return ChampTechnoReste(*this, t); }

THistorique::~THistorique() = default;

void THistorique::Vide() {
  // Releases every held state, from MaxTourHisto down to 0, then FIllisibles.
  for (int t = MaxTourHisto; t >= 0; --t) FEtats[static_cast<size_t>(t)].reset();
  FIllisibles.reset();
}

TOrbData::TOrbData(std::string FileName, int NoTour) {
  // Every Confiance entry starts at 3 and every TourSurListing entry at -1 before any file is
  // read.
  Confiance.fill(3);
  FFileName = std::move(FileName);
  FTour = NoTour;
  TourSurListing.fill(-1);
  if (!FFileName.empty()) {
    std::filesystem::path p(FFileName);
    // Example: "partie3" becomes "partie3.ork". "notes.txt" keeps its name and is not read.
    if (!p.has_extension()) {
      FFileName += ".ork";
      p = FFileName;
    }
    const std::string ext = Majuscules(p.extension().string());
    if ((ext == ".ORX" || ext == ".ORK") && FichierExiste(FFileName)) LectureFichierORX(FFileName);
  }
}

TOrbData::~TOrbData() {
  VideContenu();
  FDataHisto.Vide();
}

void TOrbData::VideContenu() {
  // Players 1 to the smaller of NbJou and MaxJou lose their Email and Equipe lists.
  for (int j = 1; j <= NbJou() && j <= MaxJou; ++j) {
    jou(j).Email.Clear();
    jou(j).Equipe.Clear();
  }
  MDepSup.Clear();
  FOrdresClear.clear();
  fOrdres.Clear();
}

// Copying onto itself does nothing, because Dest would be cleared before being read. Dest is
// cleared first, then only the members named here are copied; any other member of Dest keeps its
// value.
void TOrbData::AssignTo(TOrbData& Dest) const {
  if (&Dest == this) return;
  Dest.VideContenu();
  Dest.FLock = FLock;
  Dest.FFileName = FFileName;
  Dest.FTour = FTour;
  Dest.FNomPartie = FNomPartie;
  Dest.Par = Par;
  Dest.Par2 = Par2;
  Dest.Evt = Evt;
  Dest.Entete = Entete;
  Dest.FMap = FMap;
  Dest.FNoJou = FNoJou;
  Dest.FTypeFicDonnees = FTypeFicDonnees;
  Dest.FConfianceVaisseaux = FConfianceVaisseaux;
  Dest.NbOrdres = NbOrdres;
  Dest.FNomMondes = FNomMondes;
  Dest.MDepSup = MDepSup;
  Dest.FOrdresClear = FOrdresClear;
  Dest.fLigneOrdres = fLigneOrdres;
  Dest.Tresors = Tresors;
  Dest.FlotteCarg = FlotteCarg;
  Dest.VaisseauxPerso = VaisseauxPerso;
  Dest.VaisseauxAutres = VaisseauxAutres;
  Dest.FlottesPerso = FlottesPerso;
  Dest.FlottesAutres = FlottesAutres;
  Dest.TourSurListing = TourSurListing;
  Dest.Localise = Localise;
  Dest.Confiance = Confiance;
  Dest.EvalDEP = EvalDEP;
  Dest.VersionSM = VersionSM;
  Dest.DateDebut = DateDebut;
  Dest.PiratageMultiClasse = PiratageMultiClasse;
  Dest.AffichageScore = AffichageScore;
  Dest.BombesInterdites = BombesInterdites;
  Dest.MEVAPourTous = MEVAPourTous;
  Dest.DiploInterdite = DiploInterdite;
  Dest.PillagesInterdits = PillagesInterdits;
  Dest.TirIndustries = TirIndustries;
  Dest.EmigrationSansHasard = EmigrationSansHasard;
  Dest.PartieCRUEL = PartieCRUEL;
  Dest.Seed = Seed;
  Dest.ScoresTries = ScoresTries;
  Dest.ClassementJouScore = ClassementJouScore;
  Dest.fOrdres = fOrdres;
  Dest.LogEval = LogEval;
  Dest.PlacementFait = PlacementFait;
}

int TOrbData::GetTresorMonde(int t) const {
  if (t < 1 || t > MaxTresor) return 0;
  const TTresor& tr = T(t);
  // A treasure with Statut 1 holds a fleet number in Localisation, and its world is that fleet's.
  // Example: aboard fleet 12 standing on world 40, it gives 40. A fleet number outside
  // 1..MaxFlotte gives 0.
  if (tr.Statut == 1) return (tr.Localisation >= 1 && tr.Localisation <= MaxFlotte) ? F(tr.Localisation).Localisation : 0;
  return tr.Localisation;
}

int TOrbData::GetTresorFlotte(int t) const {
  if (t < 1 || t > MaxTresor) return 0;
  // 0 for a treasure out of range or not aboard a fleet.
  return T(t).Statut == 1 ? T(t).Localisation : 0;
}

bool LitFichier(const std::string& chemin, std::string& contenu) {
  // Binary mode: bytes come through unchanged, line ends included.
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return false;
  try {
    contenu.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    // The stream buffer throws on a read error (a failing disk), past the stream's own flags.
    contenu.clear();
    return false;
  }
  // false also after a read error that set badbit without throwing. contenu then keeps whatever
  // was read.
  return !f.bad();
}

// True whatever the case of the file name's last component.
bool FichierExiste(const std::string& chemin) { return !TrouveFichier(chemin).empty(); }

}  // namespace orb
