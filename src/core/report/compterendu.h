#pragma once
// The turn report ("CR"): the text a player receives after a turn, rebuilt
// from a game state.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/orbdata.h"
#include "report/ligneur.h"

namespace orb {

// Viewer of a report listing every world, without player sections.
inline constexpr int VueTousMondes = 255;
// Named in the title line of every report.
inline constexpr const char* NomProgrammeCompteRendu = "orbutil";

// The quoted pseudo of player j; "\"\"" for no player.
std::string PseudoCite(const TOrbData& Data, int j);

// The report of Data for NoJou (0: every player in turn, 255: every world
// alone), Autre being the state before the turn when Data is an evaluated
// one. Data is only read: two reports of one state may run side by side.
void GenereCompteRendu(const TOrbData& Data, const TOrbData* Autre, int NoJou,
                       std::vector<std::string>& Sortie);
// The same report as one text, each line followed by "\n".
std::string TexteCompteRendu(const TOrbData& Data, const TOrbData* Autre, int NoJou);

// The block of world m as player Vue sees it (0 the referee, 255 every
// world), each line followed by "\n"; empty for a number outside the worlds.
std::string DescriptionMonde(const TOrbData& Data, int m, int Vue);
// Seen by the state's own player.
inline std::string DescriptionMonde(const TOrbData& Data, int m) { return DescriptionMonde(Data, m, Data.NoJou()); }
// The same block without its treasures, fleets and movements.
std::string DescriptionMondeCourte(const TOrbData& Data, int m, int Vue);
inline std::string DescriptionMondeCourte(const TOrbData& Data, int m) {
  return DescriptionMondeCourte(Data, m, Data.NoJou());
}

// One report being written: the state, the previous state and the output.
// The state must not change while the object is in use: what stands at each
// world is indexed once, on the first world block.
class TCompteRendu {
public:
  TCompteRendu(const TOrbData& Data, const TOrbData* Autre, std::string& Sortie)
      : Data(Data), Autre(Autre), L(Sortie) {}

  // Every section for NoJou, as GenereCompteRendu describes it.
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
    // By author 0..32, the orders with the type of their list, in list order.
    std::array<std::vector<std::pair<int, const TOrdre*>>, MaxJou + 1> OrdresAuteur;
  };

  const TOrbData& Data;
  const TOrbData* Autre;
  TLigneur L;
  std::unique_ptr<TIndex> FIndex;
  std::optional<TClassementScores> FClassement;
  int FVueEquipe = -1;
  int32_t FMasqueEquipe = 0;

  const TIndex& Index();
  // Worked out once, on the first player header.
  const TClassementScores& Classement();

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
