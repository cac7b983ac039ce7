/*
 * Plays the referee's turn in a game folder. It finds the folder's single game and the latest
 * archive under its standard name, then gathers each player's order file into one "@Begin
 * Player"…"@End" block. The turn is evaluated with a seed derived from the given seed or the
 * archive's own, and refused orders are counted per player. The new archive, the players' files
 * and their reports are first written to a temporary place in the folder, an optional callback
 * runs, and then all of them are published together.
 */
#include "app/arbitre.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/envoiordres.h"
#include "app/lotfichiers.h"
#include "eval/orbeval.h"
#include "orders/orbordres.h"
#include "model/encodage.h"
#include "model/fichiers.h"
#include "model/orberreur.h"
#include "model/orbutils.h"
#include "model/ouvrepartie.h"
#include "report/compterendu.h"

namespace orb {

namespace fs = std::filesystem;

namespace {

// Lowercases byte by byte, for case-blind comparison of section headers, extensions and file
// names.
std::string Minuscules(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The game name and turn of an archive, read from the head of its
// [GENERAL] section; false when the file does not carry them.
bool EnteteArchive(const fs::path& chemin, std::string& nom, int& tour) {
  std::ifstream f(chemin, std::ios::binary);
  std::string ligne;
  bool general = false, aNom = false, aTour = false;
  // Only the first 40 lines are read, so a [GENERAL] section whose keys come later is not
  // recognized. The next section header ends the scan.
  for (int n = 0; n < 40 && std::getline(f, ligne); ++n) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.rfind('[', 0) == 0) {
      if (general) break;
      general = Minuscules(ligne) == "[general]";
    } else if (general && ligne.rfind("NomPartie=", 0) == 0) {
      // Skips the 10 characters of "NomPartie=".
      nom = ligne.substr(10);
      aNom = true;
    } else if (general && ligne.rfind("Tour=", 0) == 0) {
      try {
        // std::stoi reads the leading number, so "12abc" gives 12. Text with no number rejects the
        // whole file, and a negative turn leaves aTour false.
        tour = std::stoi(ligne.substr(5));
        aTour = tour >= 0;
      } catch (const std::exception&) {
        return false;
      }
    }
  }
  return aNom && aTour;
}

}  // namespace

namespace {

// Every game of Dossier with its last turn and that turn's archive.
std::map<std::string, std::pair<int, std::string>> PartiesDuDossier(const std::string& Dossier) {
  std::error_code ec;
  std::map<std::string, std::pair<int, std::string>> parties;  // game -> last turn, path
  for (const auto& e : fs::directory_iterator(Dossier, ec)) {
    const std::string nomFichier = e.path().filename().string();
    if (!e.is_regular_file(ec) || Minuscules(e.path().extension().string()) != ".ork") continue;
    std::string nom;
    int tour = 0;
    if (!EnteteArchive(e.path(), nom, tour)) continue;
    // Copies and temporary files do not carry the standard name.
    if (Minuscules(nomFichier) != Minuscules(NomFichierArchive(nom, tour))) continue;
    // try_emplace keeps the first archive seen for a game, and a later one with a higher turn
    // replaces it. With turns 3 and 5 found in either order, game X ends with 5 and that path. The
    // map is ordered by name.
    auto [it, nouveau] = parties.try_emplace(nom, tour, e.path().string());
    if (!nouveau && tour > it->second.first) it->second = {tour, e.path().string()};
  }
  // A folder that cannot be opened leaves the loop empty with ec set, so it surfaces here as an
  // error rather than as a folder with no games.
  if (ec) throw EOrbErreur("Impossible de lire le dossier " + Dossier + " : " + MessageSysteme(ec));
  return parties;
}

}  // namespace

// A path that is not a folder gives an empty name without throwing. With several games, the name
// that sorts first is returned.
std::string PartieDuDossier(const std::string& Dossier) {
  std::error_code ec;
  if (!fs::is_directory(Dossier, ec)) return {};
  const auto parties = PartiesDuDossier(Dossier);
  return parties.empty() ? std::string() : parties.begin()->first;
}

// Exactly one game must be in the folder, and the result is the path of its latest archive.
std::string DerniereArchive(const std::string& Dossier) {
  const auto parties = PartiesDuDossier(Dossier);
  if (parties.empty()) throw EOrbErreur("Aucune archive de partie (.ork) dans le dossier " + Dossier);
  if (parties.size() > 1) {
    std::string noms;
    for (const auto& [nom, p] : parties) noms += (noms.empty() ? "" : ", ") + nom;
    throw EOrbErreur("Le dossier " + Dossier + " contient plusieurs parties (" + noms + ") : une seule attendue");
  }
  return parties.begin()->second.second;
}

// Mixes the seed with the turn in wrapping unsigned arithmetic, so one base seed gives a different
// value each turn. The mask clears the sign bit so the result is never negative. For seed 0 and
// turn 1: g is 40504, g >> 15 is 1, and the result is 40505.
int32_t GraineDuTour(uint32_t Graine, int Tour) {
  const uint32_t g = Graine * 2654435761u + static_cast<uint32_t>(Tour) * 40503u + 1u;
  return static_cast<int32_t>((g ^ (g >> 15)) & 0x7fffffffu);
}

// Ignorees is added to, never reset, so the caller's counter accumulates.
std::vector<std::string> LignesFichierJoueur(std::string_view Octets, int& Ignorees) {
  std::vector<std::string> lignes = LignesFichierOrdres(Octets);
  // The parser trims every blank and control character before it looks for
  // "@", so this test trims the same way.
  std::erase_if(lignes, [&Ignorees](const std::string& l) {
    const std::string_view t = Trim(l);
    const bool section = !t.empty() && t.front() == '@';
    Ignorees += section;
    return section;
  });
  return lignes;
}

// Bilans is reset to one entry per player in player order. Every player gets a block, even with no
// file or a refused one, and in self-play each block holds "BOT 1".
std::vector<std::string> OrdresDuTour(const TOrbData& Partie, const std::string& Dossier, bool AutoJeu,
                                      std::vector<TBilanJoueur>& Bilans) {
  const TOrbOrdres analyseur(&Partie);
  std::vector<std::string> lignes;
  Bilans.assign(static_cast<size_t>(Partie.NbJou()), {});
  for (int j = 1; j <= Partie.NbJou(); ++j) {
    TBilanJoueur& b = Bilans[static_cast<size_t>(j - 1)];
    b.Joueur = j;
    std::vector<std::string> siennes;
    if (AutoJeu) {
      siennes.emplace_back("BOT 1");
    } else {
      // Only the file name of the next turn's order file is kept, so it is looked for inside
      // Dossier.
      const fs::path nom = fs::path(Partie.GetNomFicOrdresJouTr(j, Partie.Tour() + 1)).filename();
      const std::string trouve = TrouveFichier((fs::path(Dossier) / nom).string());
      std::error_code ec;
      // A link or a device would bring in text from outside the game folder.
      if (!trouve.empty() && !fs::is_regular_file(fs::symlink_status(trouve, ec))) {
        b.FichierRefuse = true;
      } else if (!trouve.empty()) {
        std::string octets;
        // A file that is found but cannot be read stops the whole turn.
        if (!LitFichier(trouve, octets))
          throw EOrbErreur("Impossible de lire le fichier d'ordres " + trouve);
        b.FichierOrdres = true;
        siennes = LignesFichierJoueur(octets, b.LignesIgnorees);
      }
    }
    // o is reused for every line. A line whose TypeO is 0 or more counts as a recognized order,
    // and jn is a copy so that j stays fixed for the following lines.
    TOrdre o;
    lignes.push_back("@Begin Player " + DeuxChiffres(j));
    for (std::string& l : siennes) {
      if (l.empty()) continue;
      int32_t jn = j;
      analyseur.Traite(l, o, jn);
      if (o.TypeO >= 0) ++b.Lus;
      lignes.push_back(std::move(l));
    }
    lignes.emplace_back("@End");
  }
  return lignes;
}

std::unique_ptr<TOrbData> EvalueTourArbitre(const TOrbData& Partie, const std::vector<std::string>& Lignes,
                                            std::optional<int32_t> Graine) {
  // Saving is turned off here because TourArbitre writes the files itself. The seed is set only
  // when one is given.
  TOrbEval eval(Partie, Lignes, 0, false);
  eval.Sauvegarde = false;
  if (Graine) eval.Data->Seed = *Graine;
  return eval.EvalueTour();
}

void EcritFichiersJoueurs(TOrbData& Evalue, const std::string& Dossier) {
  for (int j = 1; j <= Evalue.NbJou(); ++j)
    Evalue.SauveEnORX(j, Dossier, fs::path(Evalue.GetORXFileName(j)).filename().string());
}

// Each report compares the new turn with the previous data, is converted to Windows-1252 and is
// written atomically.
void EcritComptesRendus(TOrbData& Evalue, const TOrbData& Avant, const std::string& Dossier) {
  for (int j = 1; j <= Evalue.NbJou(); ++j) {
    const std::string nom = fs::path(Evalue.GetNomListingJouTr(j, Evalue.Tour())).filename().string();
    EcritFichierAtomique((fs::path(Dossier) / nom).string(),
                         Utf8VersCp1252(TexteCompteRendu(Evalue, &Avant, j)));
  }
}

TResultatTour TourArbitre(const std::string& Dossier, std::optional<uint32_t> Graine, bool AutoJeu,
                          const std::function<void()>& AvantPublication) {
  // An empty folder name means the current directory.
  const std::string dossier = Dossier.empty() ? "." : Dossier;
  const auto avant = OuvrePartie(DerniereArchive(dossier));
  if (avant->NbJou() < 1 || avant->NbJou() > MaxJou)
    throw EOrbErreur("L'archive " + avant->FileName() + " ne compte aucun joueur");
  // A TourFinal of 0 means no last turn. With TourFinal 10, an archive at turn 10 is refused,
  // while one at turn 9 gives turn 10.
  if (avant->TourFinal() > 0 && avant->Tour() >= avant->TourFinal())
    throw EOrbErreur("La partie " + avant->NomPartie() + " est terminée : le tour " +
                     std::to_string(avant->Tour()) + " était le dernier");
  TResultatTour r;
  r.Tour = avant->Tour() + 1;
  const std::vector<std::string> lignes = OrdresDuTour(*avant, dossier, AutoJeu, r.Bilans);
  std::optional<int32_t> graine;
  // A given seed wins. Otherwise the archive's seed is used when it is not negative; otherwise no
  // seed is passed.
  if (Graine)
    graine = GraineDuTour(*Graine, r.Tour);
  else if (avant->Seed >= 0)
    graine = GraineDuTour(static_cast<uint32_t>(avant->Seed), r.Tour);
  auto evalue = EvalueTourArbitre(*avant, lignes, graine);

  // Refused orders are counted over every order type, matched to each player by the order's
  // author.
  for (TBilanJoueur& b : r.Bilans)
    for (int t = 0; t < NbTypesOrdres; ++t)
      for (const TOrdre& o : evalue->Ordres().Liste(t))
        if (o.Auteur == b.Joueur && o.Erreur != 0) ++b.Refuses;

  // Everything is written to the batch's temporary place first. The callback runs after all
  // writing and before anything is published, and the last published path is taken as the archive.
  TLotFichiers lot(dossier);
  const std::string archive = fs::path(evalue->GetNomFicORK(r.Tour)).filename().string();
  evalue->SauveEnORX(0, lot.Provisoire(), archive);
  EcritFichiersJoueurs(*evalue, lot.Provisoire());
  EcritComptesRendus(*evalue, *avant, lot.Provisoire());
  if (AvantPublication) AvantPublication();
  r.Fichiers = lot.Publie(archive);
  r.Archive = r.Fichiers.back();
  return r;
}

}  // namespace orb
