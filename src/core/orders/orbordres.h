#pragma once
// One parsed order and the orders of a turn filed by type.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orb {

inline constexpr int NbTypesOrdres = 22;  // types 0..21
inline constexpr int TypeOrdreInvalide = 21;

struct TOrdre {
  std::array<uint16_t, 9> O{};        // O[1..8]
  std::array<std::string, 17> Ch{};   // Ch[1..16]
  uint16_t Auteur = 0;
  int16_t Erreur = 0;
  int16_t TypeO = -1;
  int16_t STypeO = 0;
  std::string OrdreCh;
  std::string DataCh;
};

void InitOrdre(TOrdre& o);

class TListeOrdres {
public:
  void Add(const TOrdre& o);
  void Clear();
  int Count(int typeOrdre) const;
  // Throws EHorsLimites past the end of the list.
  TOrdre GetOrdre(int typeOrdre, int index) const;
  void SetOrdre(int typeOrdre, int index, const TOrdre& valeur);
  void RemoveOrdresJoueur(int numjou);
  void AssignTo(TListeOrdres& dest) const { dest = *this; }
  std::string DumpOrdres() const;

  const std::vector<TOrdre>& Liste(int typeOrdre) const { return FListes[static_cast<size_t>(typeOrdre)]; }

private:
  std::array<std::vector<TOrdre>, NbTypesOrdres> FListes;
};

}  // namespace orb
