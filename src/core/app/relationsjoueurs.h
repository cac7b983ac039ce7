#pragma once
// What the relations and player details dialogs show and change: the other
// players known by name, the trust the player gives them, the levels he
// credits them with and what they declared him. The dialogs work on a
// private copy; only OK brings the changes back into the open game.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orb {

class TOrbData;

inline constexpr int NbIconesClasses = 22;
// Classes as every class list shows them, 0 "Inconnue" first.
std::string NomClasseListe(int classe);
// The class icon of a player of that class whom the player trusts at that
// level: neutral, enemy or ally image of the class; 0 for an unknown class.
int IconeClasse(int classe, int confiance);
// The trust scale shown to the player.
inline constexpr std::array<const char*, 4> EchelleConfiance = {"0 = comme vous", "1 - 2 = allié", "3 = Neutre",
                                                                "4 - 1000 = ennemi"};

// One player as the details dialog edits him.
struct TDetailsJoueur {
  int32_t Classe = 0;
  int32_t Confiance = 3;
  uint64_t ATT = 0, DEF = 0;
  // What he declared the player.
  bool Allie = false, Chargeur = false, ChargeurPop = false, DechargeurPop = false;
  bool operator==(const TDetailsJoueur&) const = default;
};

inline constexpr int NbColonnesRelations = 8;
// "Pseudo", "Conf.", "ATT", "DEF", "A/E", "C", "CP", "DP".
extern const std::array<const char*, NbColonnesRelations> EnteteRelations;
struct TLigneRelations {
  int Joueur = 0;
  int Icone = 0;
  std::array<std::string, NbColonnesRelations> Cellules;
};

// The relations dialog's private copy of the game.
class TEditionRelations {
public:
  explicit TEditionRelations(const TOrbData& Ouvert);
  ~TEditionRelations();

  // One row per other player known by name, by player number.
  std::vector<TLigneRelations> Lignes() const;
  TDetailsJoueur Details(int j) const;
  // OK of the details dialog: into the copy, the capacities following the
  // levels.
  void AppliqueDetails(int j, const TDetailsJoueur& d);
  int32_t ConfianceMax() const;
  // The field of the dialog, 0 to 3.
  void SetConfianceMax(int32_t c);
  // OK of the relations dialog: the changes go back into the open game, and
  // nothing else of it is touched (its history stays loaded).
  void Valide(TOrbData& Ouvert) const;
  const TOrbData& Copie() const { return *FCopie; }

private:
  std::unique_ptr<TOrbData> FCopie;
};

}  // namespace orb
