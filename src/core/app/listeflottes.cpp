/*
 * Lists the fleets of the game state for the fleet window and its text export. FlottesListees
 * keeps the placed fleets the filter allows and orders them by the chosen key. CellulesFlotte
 * turns one fleet into five display cells, GrilleFlottes puts them under the header, and
 * TexteListeFlottes lays the grid out in columns of fixed width. StatsFlottes counts placed fleets
 * by owner for the statistics text.
 */
#include "app/listeflottes.h"

#include <algorithm>

#include "model/orbdata.h"
#include "model/orbutils.h"

namespace orb {

namespace {

// One width per column, in characters; a longer cell is cut to it.
constexpr std::array<int, NbColonnesFlottes> LargeursTexte = {6, 7, 10, 10, 9};

bool Situee(const TOrbData& Data, int f) { return TOrbData::MondeValide(Data.F(f).Localisation); }

// Right-aligned in w characters, cut to w when longer.
void AjouteCellule(std::string& ligne, const std::string& cellule, int w) {
  const std::string_view debut = DebutUtf8(cellule, w);
  // The cut comes first, so the padding is never negative: a 12-character cell in 10 keeps 10
  // characters, while a 3-character one gets 7 blanks before it.
  ligne.append(static_cast<size_t>(w - NbCaracteres(debut)), ' ');
  ligne += debut;
}

}  // namespace

std::vector<int> FlottesListees(const TOrbData& Data, const TFiltreFlottes& Filtre, int Cle) {
  const bool archive = Data.TypeFicDonnees() == tfd_ORK;
  const int moi = Data.NoJou();
  std::vector<int> flottes;
  for (int f = 1; f <= MaxFlotte; ++f) {
    if (!Situee(Data, f)) continue;
    const int proprio = Data.F(f).Proprio;
    // An ORK archive shows every placed fleet whatever the filter. Otherwise owner 0 follows
    // Neutres, the player's own fleets follow Tiennes, and any other owner follows Alien.
    const bool montre = archive || (proprio == 0 ? Filtre.Neutres : proprio == moi ? Filtre.Tiennes : Filtre.Alien);
    if (montre) flottes.push_back(f);
  }
  const auto cle = [&](int f) -> int {
    const TFlotte& fl = Data.F(f);
    switch (Cle) {
      case cleFlotte: return f;
      case cleMonde: return fl.Localisation;
      case cleVaisseaux: return fl.NbVC + fl.NbVT;
      default: return 0;
    }
  };
  // The stable sort keeps number order among equal keys, so two fleets on world 12 stay in
  // increasing number; an unknown key gives 0 to all and keeps number order.
  std::stable_sort(flottes.begin(), flottes.end(), [&](int a, int b) { return cle(a) < cle(b); });
  return flottes;
}

std::string TexteVaisseaux(int NbVC, int NbVT) {
  std::string s;
  if (NbVC > 0) s += std::to_string(NbVC);
  if (NbVC > 0 && NbVT > 0) s += '+';
  if (NbVT > 0) s += std::to_string(NbVT) + 'T';
  // Example: NbVC 3 and NbVT 2 give "3+2T", NbVT 2 alone gives "2T", and neither gives "-".
  return s.empty() ? "-" : s;
}

std::string TexteCargaison(const TOrbData& Data, int f) {
  const TFlotte& fl = Data.F(f);
  const int moi = Data.NoJou();
  // A fleet with ships that is neither the player's nor a team mate's shows "?". An empty fleet,
  // or a viewer who is not a valid player, shows what the file holds.
  if (TOrbData::JoueurValide(moi) && fl.Proprio != moi && !Data.EstCoequipier(moi, fl.Proprio) &&
      fl.NbVC + fl.NbVT != 0)
    return "?";
  std::string s;
  const auto ajoute = [&](int n, const char* suffixe) {
    if (n == 0) return;
    if (!s.empty()) s += ',';
    s += std::to_string(n);
    s += suffixe;
  };
  // Only non-zero amounts, separated by commas: MP 5 and R 2 give "5,2R", and an empty cargo gives
  // an empty cell.
  ajoute(fl.MP, "");
  ajoute(fl.N, "N");
  ajoute(fl.C, "C");
  ajoute(fl.R, "R");
  return s;
}

TLigneFlottes CellulesFlotte(const TOrbData& Data, int f) {
  const TFlotte& fl = Data.F(f);
  std::string tresors;
  for (int t = 1; t <= MaxTresor; ++t) {
    const TTresor& tr = Data.T(t);
    // Only treasures with Statut 1 whose Localisation is this fleet's number are listed, in
    // increasing number.
    if (tr.Statut != 1 || tr.Localisation != f) continue;
    if (!tresors.empty()) tresors += ", ";
    tresors += std::to_string(t);
  }
  return {std::to_string(f), std::to_string(fl.Localisation), TexteVaisseaux(fl.NbVC, fl.NbVT),
          TexteCargaison(Data, f), tresors};
}

std::vector<TLigneFlottes> GrilleFlottes(const TOrbData& Data, const TFiltreFlottes& Filtre, int Cle) {
  std::vector<TLigneFlottes> grille{EnteteFlottes};
  for (int f : FlottesListees(Data, Filtre, Cle)) grille.push_back(CellulesFlotte(Data, f));
  // A grid keeps one row under its header.
  if (grille.size() < 2) grille.emplace_back();
  return grille;
}

std::vector<std::string> TexteListeFlottes(const std::vector<TLigneFlottes>& Grille) {
  std::vector<std::string> lignes{"Liste des flottes", "-----------------", ""};
  for (const TLigneFlottes& rang : Grille) {
    std::string l;
    for (int c = 0; c < NbColonnesFlottes; ++c)
      AjouteCellule(l, rang[static_cast<size_t>(c)], LargeursTexte[static_cast<size_t>(c)]);
    lignes.push_back(std::move(l));
  }
  return lignes;
}

TStatsFlottes StatsFlottes(const TOrbData& Data) {
  TStatsFlottes s;
  s.Partie = Data.NbFlotte();
  // Partie is NbFlotte as given, while the loop counts only placed fleets up to MaxFlotte, so
  // Visibles can be lower. Each counted fleet adds to exactly one owner count and to Visibles.
  for (int f = 1; f <= std::min<int>(Data.NbFlotte(), MaxFlotte); ++f) {
    if (!Situee(Data, f)) continue;
    const int proprio = Data.F(f).Proprio;
    if (proprio == 0)
      ++s.Neutres;
    else if (proprio == Data.NoJou())
      ++s.Possedees;
    else
      ++s.Aliens;
    ++s.Visibles;
  }
  return s;
}

std::string TexteStatsFlottes(const TStatsFlottes& Stats) {
  return "Statistiques des flottes :\n\nFlottes possédées : " + std::to_string(Stats.Possedees) +
         "\nFlottes neutres : " + std::to_string(Stats.Neutres) + "\nFlottes aliens : " +
         std::to_string(Stats.Aliens) + "\nTotal flottes visibles : " + std::to_string(Stats.Visibles) +
         "\nTotal flottes partie: " + std::to_string(Stats.Partie);
}

}  // namespace orb
