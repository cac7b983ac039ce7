#pragma once
// The turn report ("CR"): the text a player receives after a turn, rebuilt
// from a game state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "report/ligneur.h"

namespace orb {

class TOrbData;
struct TJoueur;

// Viewer of a report listing every world, without player sections.
inline constexpr int VueTousMondes = 255;
// Named in the title line of every report.
inline constexpr const char* NomProgrammeCompteRendu = "orbutil";

// The quoted pseudo of player j; "\"\"" for no player.
std::string PseudoCite(const TOrbData& Data, int j);

// The report of Data for NoJou (0: every player in turn, 255: every world
// alone), Autre being the state before the turn when Data is an evaluated
// one. Ranks the scores of Data first, as the report shows them.
void GenereCompteRendu(TOrbData& Data, const TOrbData* Autre, int NoJou,
                       std::vector<std::string>& Sortie);
// The same report as one text, each line followed by "\n".
std::string TexteCompteRendu(TOrbData& Data, const TOrbData* Autre, int NoJou);

// The block of world m as the state's own player sees it, each line
// followed by "\n"; empty for a number outside the worlds.
std::string DescriptionMonde(const TOrbData& Data, int m);
// The same block without its treasures, fleets and movements.
std::string DescriptionMondeCourte(const TOrbData& Data, int m);

// One report being written: the state, the previous state and the output.
// The state must not change while the object is in use: what stands at each
// world is indexed once, on the first world block.
class TCompteRendu {
public:
  TCompteRendu(const TOrbData& Data, const TOrbData* Autre, std::string& Sortie)
      : Data(Data), Autre(Autre), L(Sortie) {}

  // Every section for NoJou, as GenereCompteRendu describes it. The scores
  // of an archive must be ranked already (TriScores).
  void Genere(int NoJou);
  void EnteteJoueur(int p);
  // The worlds listed for viewer p (0: known to someone, 255: all), each
  // followed by an empty line; then, but for 255, p's orders and a rule.
  void ListeMondes(int p);
  void SectionOrdres(int p);
  void BlocMonde(int p, int m);

private:
  // Numbers grouped by a key (a world or a fleet), each group in the order
  // of the numbers.
  struct TGroupes {
    std::vector<uint32_t> Debut;  // group k is Valeurs[Debut[k]..Debut[k+1])
    std::vector<uint16_t> Valeurs;
    template <typename F>
    void PourGroupe(int k, F&& f) const {
      for (uint32_t i = Debut[static_cast<size_t>(k)]; i < Debut[static_cast<size_t>(k) + 1]; ++i) f(Valeurs[i]);
    }
  };
  struct TIndex {
    TGroupes TresorsMonde, TresorsFlotte, FlottesMonde;
    TGroupes Passages;  // by world: fleet * 16 + step of the trace
  };

  const TOrbData& Data;
  const TOrbData* Autre;
  TLigneur L;
  std::unique_ptr<TIndex> FIndex;
  int FVueEquipe = -1;
  int32_t FMasqueEquipe = 0;

  const TIndex& Index();

  void LigneStatistique(int p, int w);
  void LigneTechno(int p, int t);
  void ConnaissanceAliens(int p);
  void ListeRelation(const char* titre, int32_t masque);
  void ContenuMonde(int m);
  void LigneFlotte(int p, int f, int m);
  void Tresor(int t);
  void MondeVu(int p, int m);
  bool Coequipier(int p, int q);
};

}  // namespace orb
