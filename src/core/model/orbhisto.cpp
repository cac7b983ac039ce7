// The game folder: names of its files, the states of earlier turns, the
// per-world tables derived from them, the next turn, score ranking and lock.
#include <algorithm>
#include <limits>

#include "model/fichiers.h"
#include "model/inimem.h"
#include "model/orbdata.h"
#include "model/orberreur.h"

namespace orb {

std::string TOrbData::NomPartieFichier() const { return NomFichierSur(FNomPartie); }

// Every per-turn file name below starts from this form of the game name. The archive name is the
// exception: it passes FNomPartie itself to NomFichierArchive.
std::string TOrbData::FilesDir() const {
  // Keeps the trailing slash so that names can be appended directly. With no slash, including an
  // empty FFileName, the folder is "./". For example, "parties/alpha.orx" gives "parties/".
  const size_t barre = FFileName.rfind('/');
  if (barre == std::string::npos) return "./";
  return FFileName.substr(0, barre + 1);
}

std::string TOrbData::GetNomListingJouTr(int NoJou, int NoTour) const {
  // The first three characters of the game name, cut by DebutUtf8, then R, the player and the
  // turn. If the game name is "Alpha" and DeuxChiffres gives "04" and "12", player 4 at turn 12
  // reads "AlpR0412.txt".
  return FilesDir() + std::string(DebutUtf8(NomPartieFichier(), 3)) + "R" + DeuxChiffres(NoJou) +
         DeuxChiffres(NoTour) + ".txt";
}

std::string TOrbData::GetNomFicOrdres() const {
  // The orders being written are those for the turn after the loaded one, so FTour + 1.
  return FilesDir() + NomPartieFichier() + "OrdresTour" + DeuxChiffres(FTour + 1) + ".txt";
}

std::string TOrbData::GetNomFicORK(int NoTour) const { return FilesDir() + NomFichierArchive(FNomPartie, NoTour); }

std::string TOrbData::GetNomFicOrdresJouTr(int NoJou, int NoTour) const {
  return FilesDir() + std::string(DebutUtf8(NomPartieFichier(), 3)) + "O" + DeuxChiffres(NoJou) +
         DeuxChiffres(NoTour) + ".TXT";
}

std::string TOrbData::GetNomFicORXTr(int NoTour) const {
  // Always the loaded player FNoJou, whatever turn is asked. The "_1" variant is tried before the
  // plain name. When neither exists, the plain name comes back unresolved, so callers still get a
  // path.
  const std::string base = FilesDir() + NomPartieFichier() + DeuxChiffres(FNoJou) + DeuxChiffres(NoTour);
  std::string trouve = TrouveFichier(base + "_1.orx");
  if (trouve.empty()) trouve = TrouveFichier(base + ".orx");
  return trouve.empty() ? base + ".orx" : trouve;
}

std::string TOrbData::GetORXFileName(int j) const {
  return FilesDir() + NomPartieFichier() + DeuxChiffres(j) + DeuxChiffres(FTour) + ".ORX";
}

std::string TOrbData::GetMapCoordFileName() const { return FilesDir() + NomPartieFichier() + "MAP.TXT"; }

std::string TOrbData::GetNomFicORC(int NoTour) const {
  return FilesDir() + NomPartieFichier() + DeuxChiffres(NoTour) + ".orc";
}

std::string TOrbData::GetNomFicHisto(int NoTour) const {
  // An empty result means no file was found. ChargeHisto relies on this to skip the turn.
  return TrouveFichier(FTypeFicDonnees == tfd_ORX ? GetNomFicORXTr(NoTour) : GetNomFicORK(NoTour));
}

void TOrbData::ChargeHisto(int t) {
  // A loaded turn and one already marked unreadable both return at once, so a damaged file is
  // opened at most once.
  if (FDataHisto[t] || FDataHisto.Illisible(t)) return;
  const std::string nom = GetNomFicHisto(t);
  if (nom.empty()) return;
  // A damaged file of an earlier turn counts as a missing one: it must not
  // keep the player from the turn he opened.
  try {
    FDataHisto[t] = std::make_unique<TOrbData>(nom, t);
  } catch (const EOrbErreur&) {
    FDataHisto.MarqueIllisible(t);
  }
}

void TOrbData::RempliHisto() {
  // Goes from the newest earlier turn down to turn 0, with turns past MaxTourHisto never kept.
  // With FTour 0 the start is -1, so nothing is loaded.
  for (int t = std::min(FTour - 1, MaxTourHisto); t >= 0; --t) ChargeHisto(t);
}

TOrbData* TOrbData::GetHisto(int NoTour) {
  if (NoTour > FTour || NoTour < 0) return nullptr;
  if (NoTour == FTour) return this;
  if (NoTour > MaxTourHisto) return nullptr;
  // Only the turn asked for: looking all the missing ones up again on every
  // call made a walk over the turns search the folder a hundred times a turn.
  ChargeHisto(NoTour);
  // Null when that turn's file is missing or unreadable.
  return FDataHisto[NoTour].get();
}

void TOrbData::CopieHisto(const TOrbData& Source) {
  // Each kept state is rebuilt through AssignTo into a new object. Turns absent from Source leave
  // this object's entries as they were.
  for (int t = 0; t <= std::min(Source.Tour() - 1, MaxTourHisto); ++t) {
    if (!Source.FDataHisto[t]) continue;
    auto e = std::make_unique<TOrbData>();
    Source.FDataHisto[t]->AssignTo(*e);
    FDataHisto[t] = std::move(e);
  }
}

void TOrbData::RempliInfoSupORX() {
  // The history must come first: the tables read earlier states through EtatCharge.
  RempliHisto();
  RempliTablesSup();
}

void TOrbData::RempliTablesSup() {
  VaisseauxPerso.fill(0);
  VaisseauxAutres.fill(0);
  FlottesPerso.fill(0);
  FlottesAutres.fill(0);

  if (FNoJou != 0) {
    auto vus = [&](int t) {
      if (const TOrbData* h = EtatCharge(t))
        for (int m = 1; m <= MaxMonde; ++m)
          if (h->EstConnu(m, FNoJou)) TourSurListing[static_cast<size_t>(m)] = t;
    };
    // Only the kept turns and this one: the turn number comes from the file.
    for (int t = 0; t <= std::min(FTour - 1, MaxTourHisto); ++t) vus(t);
    // The loop above runs upward, so each world ends with the latest turn in which it was known to
    // the player, and this turn counts last.
    vus(FTour);
  } else {
    // A referee file knows every world at the current turn.
    for (int m = 1; m <= MaxMonde; ++m) TourSurListing[static_cast<size_t>(m)] = FTour;
  }

  // For the referee, ships count as "own" when the fleet owner is the world owner. A world's own
  // VI and VP always count as its owner's.
  if (FNoJou <= 0) {
    for (int m = 1; m <= NbMonde(); ++m)
      VaisseauxPerso[static_cast<size_t>(m)] += M(m).VI + M(m).VP;
    for (int f = 1; f <= MaxFlotte; ++f) {
      const TFlotte& fl = F(f);
      if (fl.Localisation == 0 || fl.Localisation > MaxMonde) continue;
      const auto m = static_cast<size_t>(fl.Localisation);
      const bool perso = fl.Proprio == M(fl.Localisation).Proprio;
      (perso ? VaisseauxPerso : VaisseauxAutres)[m] += fl.NbVC + fl.NbVT;
      ++(perso ? FlottesPerso : FlottesAutres)[m];
    }
    // Returns so that the player branch below does not count the same ships twice.
    return;
  }

  for (int m = 1; m <= NbMonde(); ++m) {
    const auto i = static_cast<size_t>(m);
    (EstConfianceVaisseaux(M(m).Proprio) ? VaisseauxPerso : VaisseauxAutres)[i] += M(m).VI + M(m).VP;
    const int vu = TourSurListing[i];
    // A value of -1 means the world was never seen. Links are taken from the latest earlier state
    // only when this turn does not already show them to the player.
    if (!GetAVuConnect(m, FNoJou) && vu != -1 && vu < FTour)
      if (const TOrbData* h = EtatCharge(vu)) {
        // What the player saw of the links at that turn still holds.
        SetAVuConnect(m, FNoJou, true);
        M(m).Connect = h->M(m).Connect;
      }
  }
  for (int f = 1; f <= NbFlotte(); ++f) {
    const TFlotte& fl = F(f);
    if (fl.Localisation == 0 || fl.Localisation > MaxMonde) continue;
    const auto m = static_cast<size_t>(fl.Localisation);
    const bool perso = EstConfianceVaisseaux(fl.Proprio);
    (perso ? VaisseauxPerso : VaisseauxAutres)[m] += fl.NbVC + fl.NbVT;
    ++(perso ? FlottesPerso : FlottesAutres)[m];
  }
}

void TOrbData::NouveauTour() {
  if (FTour < std::numeric_limits<int32_t>::max()) ++FTour;
  FLock = false;
  // A copy of the old world events, so that each world's IndLibre survives the reset below.
  const auto anciens = std::make_unique<std::array<TMondeEvt, MaxMonde + 1>>(Evt.ME);
  Evt.ME = {};
  Evt.FE = {};
  Evt.Connu = {};
  Evt.Contact = {};
  Evt.Stat = {};
  Evt.ScoresDecroissants.clear();
  for (int m = 1; m <= NbMonde(); ++m) {
    TMonde& w = M(m);
    TMondeEvt& e = ME(m);
    e.IndLibre = (*anciens)[static_cast<size_t>(m)].IndLibre;
    // Robots, when there are any, stand for the free population instead of the inhabitants.
    e.PopLibre = w.Robot > 0 ? w.Robot : w.Pop;
    e.AncienProprio = w.Proprio;
    DevientConnu(m, w.Proprio);
    if (w.Conv > 0) DevientConnu(m, w.ProprConv);
  }
  for (int f = 1; f <= NbFlotte(); ++f) {
    // A fleet makes its location known to its owner for the new turn, just as owners and
    // converters do for their worlds.
    DevientConnu(F(f).Localisation, F(f).Proprio);
    FE(f).AncienProprio = F(f).Proprio;
  }
}

void TOrbData::UpdateTresors() {
  Tresors.fill(0);
  for (int t = 1; t <= MaxTresor; ++t) {
    const int m = GetTresorMonde(t);
    // A treasure whose world number falls outside the table is not counted.
    if (m > 0 && m <= MaxMonde) ++Tresors[static_cast<size_t>(m)];
  }
}

void TOrbData::TriScores() {
  // Only archives are ranked here. Player files take their ranks from the file's Classement keys.
  if (FTypeFicDonnees != tfd_ORK) return;
  const TClassementScores c = ClassementScores();
  ScoresTries = c.ScoresTries;
  ClassementJouScore = c.ClassementJouScore;
}

TClassementScores TOrbData::ClassementScores() const {
  // Starts from the stored ranking, so a non-archive gets it back unchanged. ScoresTries and
  // ClassementJouScore are indexed from 1.
  TClassementScores c{ScoresTries, ClassementJouScore};
  if (FTypeFicDonnees != tfd_ORK) return c;
  const int n = std::min<int>(NbJou(), MaxJou);
  int32_t scores[MaxJou + 1] = {};
  for (int k = 1; k <= n; ++k) scores[k] = jou(k).Score;
  TriIndicesDecroissants(scores, c.ScoresTries.data(), n);
  // Turns order into rank. With scores 10, 30 and 20 for players 1, 2 and 3, a descending order of
  // 2, 3, 1 gives ranks of 3, 1 and 2.
  for (int k = 1; k <= n; ++k) c.ClassementJouScore[c.ScoresTries[static_cast<size_t>(k)]] = static_cast<uint16_t>(k);
  return c;
}

void TOrbData::SetLock(bool valeur, int ATour) {
  // Locking only applies to the loaded turn. The flag is written to the GENERAL Lock key, which
  // LitGeneral reads back.
  if (ATour != FTour) return;
  FLock = valeur;
  if (!FFileName.empty()) EcritCleIni(FFileName, "GENERAL", "Lock", valeur ? "1" : "0");
}

}  // namespace orb
