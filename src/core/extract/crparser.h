#pragma once
// Extracts of turn reports that players paste to one another ("photos" of
// worlds), read back into a game state. Nothing is ever refused: problems
// become messages in Erreurs, owner names the state does not know are
// gathered in JoueursInconnus for the user to number.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "extract/regex.h"
#include "model/fichiers.h"  // DecoupeLignes cuts a pasted text into the lines ImportExtrait takes
#include "model/orbdata.h"

namespace orb {

// A fleet seen at Monde, coming from Du and going to Vers; 0 none, -1 a
// world unknown to the reporter.
struct TFragmentChemin {
  int32_t Monde = 0;
  int32_t Du = 0;
  int32_t Vers = 0;

  bool operator==(const TFragmentChemin&) const = default;
};

class TCRParser {
public:
  // The pieces of one fleet's route gathered during an import.
  class TChemin {
  public:
    // A fragment already there for the same Monde and Vers is only replaced
    // to learn an unknown origin.
    void Add(const TFragmentChemin& f);
    bool IsEqual(const TChemin& autre) const { return Fragments == autre.Fragments; }
    int Count() const { return static_cast<int>(Fragments.size()); }
    std::vector<TFragmentChemin> Fragments;
  };

  // Negative when A goes first. Not a total order: it only brings together
  // the fragments that follow one another.
  struct TComparateurChemins {
    int operator()(const TFragmentChemin& A, const TFragmentChemin& B) const;
  };

  using TCheminFlotte = std::array<uint16_t, MaxChemin + 1>;  // [1..9] as the turn events hold it

  TCRParser();
  ~TCRParser();
  TCRParser(const TCRParser&) = delete;
  TCRParser& operator=(const TCRParser&) = delete;

  // Reads extrait into Data. Continuation lines of a world line are joined
  // into it in extrait itself. Erreurs and JoueursInconnus keep what earlier
  // imports put there.
  void ImportExtrait(TOrbData& Data, std::vector<std::string>& extrait);
  // Names player NumJou Pseudo, known by name from now on, and drops the
  // name from JoueursInconnus. False, with a message, when the number is
  // outside the game or already named. Applies to the state of the last import.
  bool UpdateJoueurInconnu(const std::string& Pseudo, int NumJou);
  void Reset();

  // Sorts the fragments and rewrites a fleet's route from them: the old
  // route first gives its own fragments. A world is never written twice in
  // a row, and an unknown origin stays before its world.
  static void FusionneChemin(TChemin& fragments, TCheminFlotte& chemin);

  std::vector<std::string> Erreurs;
  std::vector<std::string> JoueursInconnus;
  // What the user must see at once (a treasure whose holder cannot be told,
  // a refused player number); the dialog shows a message box.
  std::function<void(const std::string&)> Message;

private:
  enum class TEtat { Autre, Nom, Monde, Flotte, TresorMonde, TresorFlotte, Trace, Inconnu };

  TRegex regexNomMonde;
  TRegex regexMonde;
  TRegex regexFlotte;
  TRegex regexTresor;
  TRegex regexTrace;
  TRegex regexJoueur;
  TRegex regexEspacesDebutLigne;

  TOrbData* Data = nullptr;
  size_t idx1 = 0;
  std::string ligne;
  int numLigne = 0;
  int numMonde = 0;
  int numFlotte = 0;
  int numTresor = 0;
  std::string nomMonde;
  std::vector<TChemin> Chemins;  // [fleet - 1]

  // Reading of the line in ligne.
  bool Fini() const { return idx1 >= ligne.size(); }
  char Car(size_t decalage = 0) const {
    return idx1 + decalage < ligne.size() ? ligne[idx1 + decalage] : '\0';
  }
  bool Suit(std::string_view texte) const;
  bool Prend(std::string_view texte);
  void SauteEspaces();
  int64_t Chiffres();
  std::string_view JusquA(std::string_view fins);
  template <typename T>
  void Affecte(T& champ, int64_t valeur);

  int NoJou() const;
  int NumeroJoueur(std::string_view nom);
  void VerifieMonde(int64_t m) const;
  void VerifieFlotte(int64_t f) const;

  void Erreur(const std::string& texte) { Erreurs.push_back(texte); }
  std::string EnTeteMonde() const;

  void LitJoueurs(std::string_view brute);
  // The world line texte, found at position in the extract.
  void LitMonde(const std::string& texte, int position);
  bool LitConnexions();
  void LitProprietaire();
  bool LitIndustrie();
  bool LitPopulation();
  void LitMatieres();
  void LitPillage();
  void LitPC();
  void LitExploration();
  bool LitCoordonnees();
  void VoitConnexions();
  void LitFlotte(const std::string& texte, int position);
  bool LitFlotteDetails(int position);
  void LitTresor(bool surFlotte);
  void LitTrace(std::string_view brute);
  void AjouteFragment(int flotte, const TFragmentChemin& f);
};

}  // namespace orb
