/*
 * Files each parsed order into one of 22 lists by its TypeO, keeping insertion order within a
 * list; a type outside 0..21 is dropped on entry. The accessors check the index against Count,
 * which is 0 for an invalid type, so a bad type or a bad index throws EHorsLimites rather than
 * reading outside a list.
 */
#include "orders/ordre.h"

#include <string>

#include "model/orberreur.h"

namespace orb {

namespace {

bool TypeValide(int t) { return t >= 0 && t < NbTypesOrdres; }

}  // namespace

void InitOrdre(TOrdre& o) {
  o.O.fill(0);
  for (auto& c : o.Ch) c.clear();
  o.Auteur = 0;
  o.Erreur = 0;
  // -1 is outside 0..21, so a reset record that is never given a type is dropped by Add.
  o.TypeO = -1;
  o.STypeO = 0;
  o.OrdreCh.clear();
  o.DataCh.clear();
}

void TListeOrdres::Add(const TOrdre& o) {
  if (TypeValide(o.TypeO)) FListes[static_cast<size_t>(o.TypeO)].push_back(o);
}

void TListeOrdres::Add(TOrdre&& o) {
  if (TypeValide(o.TypeO)) FListes[static_cast<size_t>(o.TypeO)].push_back(std::move(o));
}

void TListeOrdres::AjouteTous(std::vector<TOrdre>&& ordres) {
  // Counts the orders of each type first, so that each list reserves once; then the orders are
  // moved in and the source is left empty.
  std::array<size_t, NbTypesOrdres> nb{};
  for (const TOrdre& o : ordres)
    if (TypeValide(o.TypeO)) ++nb[static_cast<size_t>(o.TypeO)];
  for (size_t t = 0; t < nb.size(); ++t)
    if (nb[t] > 0) FListes[t].reserve(FListes[t].size() + nb[t]);
  for (TOrdre& o : ordres) Add(std::move(o));
  ordres.clear();
}

void TListeOrdres::Clear() {
  for (auto& l : FListes) l.clear();
}

int TListeOrdres::Count(int typeOrdre) const {
  return TypeValide(typeOrdre) ? static_cast<int>(FListes[static_cast<size_t>(typeOrdre)].size()) : 0;
}

TOrdre TListeOrdres::GetOrdre(int typeOrdre, int index) const {
  if (index < 0 || index >= Count(typeOrdre))
    throw EHorsLimites("Indice d'ordre hors limites (" + std::to_string(index) + ")");
  return FListes[static_cast<size_t>(typeOrdre)][static_cast<size_t>(index)];
}

void TListeOrdres::SetOrdre(int typeOrdre, int index, const TOrdre& valeur) {
  if (index < 0 || index >= Count(typeOrdre))
    throw EHorsLimites("Indice d'ordre hors limites (" + std::to_string(index) + ")");
  FListes[static_cast<size_t>(typeOrdre)][static_cast<size_t>(index)] = valeur;
}

TOrdre& TListeOrdres::Ordre(int typeOrdre, int index) {
  if (index < 0 || index >= Count(typeOrdre))
    throw EHorsLimites("Indice d'ordre hors limites (" + std::to_string(index) + ")");
  return FListes[static_cast<size_t>(typeOrdre)][static_cast<size_t>(index)];
}

void TListeOrdres::RemoveOrdresJoueur(int numjou) {
  for (int t = 1; t < NbTypesOrdres; ++t) {
    auto& l = FListes[static_cast<size_t>(t)];
    std::erase_if(l, [numjou](const TOrdre& o) { return o.Auteur == numjou; });
  }
}

std::string TListeOrdres::DumpOrdres() const {
  std::string r;
  // Type 0 is left out of the dump. An order by author 3 of type 11.2 reads "3: <text> (11.2)",
  // and each type ends with its marker line.
  for (int t = 1; t < NbTypesOrdres; ++t) {
    for (const auto& o : FListes[static_cast<size_t>(t)])
      r += std::to_string(o.Auteur) + ": " + o.OrdreCh + " (" + std::to_string(o.TypeO) + "." +
           std::to_string(o.STypeO) + ")\n";
    r += "-- fin typeo " + std::to_string(t) + "\n";
  }
  r += "###\n";
  return r;
}

}  // namespace orb
