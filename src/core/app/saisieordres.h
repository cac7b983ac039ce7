#pragma once
// What the order editor does with the text besides showing it: the order
// file of the coming turn, the completion of fleet moves, the insertion of a
// player from the menu, the world blocks under the caret, the French keyboard.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/chemin.h"

namespace orb {

class TOrbData;

// The folder of the state's file, the first three characters of the game
// name, "O", the player and the coming turn on two digits, ".TXT".
std::string NomFichierOrdresTour(const TOrbData& Data);

// The lines of an order file (Windows-1252, or UTF-8 with its mark), every
// character 30 or 31 turned into a blank. Throws EOrbErreur when it cannot be read.
std::vector<std::string> LitFichierOrdres(const std::string& chemin);
// Writes the lines whole in Windows-1252 through a temporary file; the old
// file is untouched when anything fails (EOrbErreur).
void SauveFichierOrdres(const std::string& chemin, const std::vector<std::string>& lignes);

// The character a French keyboard user meant: "." ";", "/" ":", "<" ">",
// "µ" "*"; any other character unchanged.
char32_t ConvertitAzerty(char32_t c);

// A move request "F n -> m" or "F n -> MD" (any case, nothing after).
struct TDemandeDeplacement {
  int Flotte = 0;
  int Destination = 0;  // 0 for the home world
  bool VersMd = false;
};
std::optional<TDemandeDeplacement> LitDemandeDeplacement(std::string_view ligne);

struct TCompletion {
  enum { Aucune, Complete, FlotteInconnue } Resultat = Aucune;
  std::string Ligne;   // the line as Enter leaves it
  std::string Message; // for FlotteInconnue, and for Aucune why a request stays as it is
  TChemin Chemin;      // for Complete: the route to draw
};
// What Enter does on the line: the request replaced by the safest route of at
// most Portee moves; the line unchanged when it is no request or no route
// exists; a message when the state places the fleet on no world.
TCompletion CompleteDeplacement(const TOrbData& Data, std::string_view ligne, int Portee);

// The caret line after choosing player n in the players' menu, the caret
// being at column `colonne` (in characters): one line, or the three
// declaration lines of "@C" joined by "\n".
std::string InsereJoueur(const TOrbData& Data, std::string_view ligne, int colonne, int n);

// The number of the first world marker "@M_n@" of a line; -1 without marker,
// 0 when the number does not convert.
int MondeMarqueur(std::string_view ligne);
// The world of the block holding line `ligne`: from it upward, the first line
// with a marker; 0 when there is none or its number is below 1.
int ChercheMondeCourant(int ligne, const std::function<std::string(int)>& texteLigne);
// The first line holding "@M_m@", -1 when none does.
int TrouveMonde(int m, int nbLignes, const std::function<std::string(int)>& texteLigne);
// The world of the marker "@M_n@" a click at `colonne` (in characters) falls
// into; 0 when it falls into none, at the start or at the end of the line.
int MondeSousClic(std::string_view ligne, int colonne);

}  // namespace orb
