#pragma once
// The player number the extract import dialog proposes for an owner name
// the file does not know: only a free number will do, one that is neither
// the file's own player nor a player it already knows by name.
#include <string>
#include <string_view>

namespace orb {

class TOrbData;

inline constexpr const char* MessageNumeroJoueurIncorrect = "Erreur : numéro de joueur incorrect";

bool NumeroJoueurLibre(const TOrbData& Data, int n);
// Searching up from 1 and down from NbJou; -1 when none is free.
int PremierNumeroLibre(const TOrbData& Data);
int DernierNumeroLibre(const TOrbData& Data);

// The up-down control about to move to Nouveau: Nouveau itself when free,
// else the first free number from it in the direction of the click
// (Monte: upwards), -1 when there is none and the control stays put.
int NumeroLibreVers(const TOrbData& Data, int Nouveau, bool Monte);

// The number edit changed to Texte (no number counts as 0). A number outside
// 1..NbJou is refused with the message and replaced: by the last free
// number when above, else by the first.
struct TSaisieNumero {
  int Valeur = 0;
  bool Refuse = false;  // show MessageNumeroJoueurIncorrect, write Valeur back
};
TSaisieNumero SaisieNumeroJoueur(const TOrbData& Data, std::string_view Texte);

}  // namespace orb
