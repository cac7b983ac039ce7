#pragma once
// The referee's turn: the last archive of a game folder, the players' order
// files, the evaluation, then the archive, the players' data files and their
// turn reports of the next turn, all published at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/orbdata.h"

namespace orb {

// The last archive of the one game of Dossier: the file whose name is the
// game's name and its turn. Throws EOrbErreur when there is none, or when
// the folder holds several games.
std::string DerniereArchive(const std::string& Dossier);
// The name of a game whose archive Dossier holds; "" when none (or no folder).
std::string PartieDuDossier(const std::string& Dossier);

// The seed of the evaluation of turn Tour: Graine mixed with the turn, so
// that no two turns draw the same numbers.
int32_t GraineDuTour(uint32_t Graine, int Tour);

struct TBilanJoueur {
  int Joueur = 0;
  bool FichierOrdres = false;  // an order file was found and read
  bool FichierRefuse = false;  // found, but a link or not a regular file: not read
  int Lus = 0;                 // orders read (lines that are not orders left aside)
  int Refuses = 0;             // orders carried with an evaluation code
  int LignesIgnorees = 0;      // "@" section lines, which would speak for others
};

// The lines of a player's order file as the referee takes them: a player's
// file speaks for him alone, so its "@" lines ("@Begin Player", "@End"),
// which would change the author, are left aside and counted in Ignorees.
std::vector<std::string> LignesFichierJoueur(std::string_view Octets, int& Ignorees);

// The order lines of the turn after Partie, one "@Begin Player" section per
// player: his order file of Dossier, or "BOT 1" in self-play. Fills Bilans
// (Lus, FichierOrdres, LignesIgnorees). Throws EOrbErreur when an order file
// cannot be read.
std::vector<std::string> OrdresDuTour(const TOrbData& Partie, const std::string& Dossier, bool AutoJeu,
                                      std::vector<TBilanJoueur>& Bilans);

// Evaluates the turn after Partie with Lignes and the given seed (none: the
// state's own), as the referee does, without saving anything.
std::unique_ptr<TOrbData> EvalueTourArbitre(const TOrbData& Partie, const std::vector<std::string>& Lignes,
                                            std::optional<int32_t> Graine);

// Every player's data file of the evaluated turn, under the referee's names, into Dossier.
void EcritFichiersJoueurs(TOrbData& Evalue, const std::string& Dossier);
// Every player's turn report (Windows-1252), Avant being the turn before.
void EcritComptesRendus(TOrbData& Evalue, const TOrbData& Avant, const std::string& Dossier);

struct TResultatTour {
  int Tour = 0;             // the turn made
  std::string Archive;      // its archive
  std::vector<TBilanJoueur> Bilans;
  std::vector<std::string> Fichiers;  // every file written
};

// One referee turn on the game of Dossier; refused once the final turn is
// reached. On any failure nothing of the new turn is left and the folder is
// as it was. AvantPublication, when given, is called once every file of the
// turn is written and before any of them is published.
TResultatTour TourArbitre(const std::string& Dossier, std::optional<uint32_t> Graine, bool AutoJeu,
                          const std::function<void()>& AvantPublication = {});

}  // namespace orb
