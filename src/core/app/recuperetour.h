#pragma once
// A new turn fetched from the game server: the player's data file and turn
// report, checked and put into the folder of the open game.
#include <optional>
#include <string>
#include <string_view>

#include "model/orbdata.h"

namespace orb {

inline constexpr const char* MsgRecuperationEnCours = "Récupération du nouveau tour...";
inline constexpr const char* MsgErreurRecuperation = "Erreur dans la récupération du tour : ";

// The message when the server has no turn after the open one.
std::string MessagePasDeNouveauTour(int TourServeur);

struct TTourRecupere {
  bool Nouveau = false;  // a turn after the open one
  int Tour = 0;          // the server's turn
  std::string Donnees;   // path of the data file (when Nouveau)
  std::string Rapport;   // path of the report, empty when the server has none
};

// Checks that Donnees is a data file of the same game and player as Ouvert,
// of its turn or a later one; a later one is written with Rapport (when
// given) into Ouvert's folder under the referee's names. A file already
// there is never replaced by other bytes. Throws EOrbErreur with the
// French message.
TTourRecupere RangeTourRecupere(const TOrbData& Ouvert, std::string_view Donnees,
                                const std::optional<std::string>& Rapport);

}  // namespace orb
