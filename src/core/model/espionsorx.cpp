#include "model/espionsorx.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/lignesorx.h"
#include "model/orbdata.h"
#include "model/orbutils.h"

namespace orb {

namespace {

// A list of n items of which anything that is not a number reads as 0.
template <typename T, size_t N>
void LitValeurs(std::string_view v, std::array<T, N>& dest) {
  dest = {};
  size_t i = 1, pos = 0;
  while (i < N && pos <= v.size()) {
    size_t virgule = v.find(',', pos);
    if (virgule == std::string_view::npos) virgule = v.size();
    std::string_view item = v.substr(pos, virgule - pos);
    std::string sansGuillemets;
    if (item.find('"') != std::string_view::npos) {
      for (char c : item)
        if (c != '"') sansGuillemets += c;
      item = sansGuillemets;
    }
    dest[i++] = static_cast<T>(EntierOuDefaut(item, 0));
    pos = virgule + 1;
  }
}

template <typename T, size_t N>
void LitListe(const TIniSection& s, const std::string& cle, std::array<T, N>& dest) {
  LitValeurs(s.Valeur(cle), dest);
}

// The player number of a key written as CleIndicee(nom, i) writes it, the
// name without regard to case; 0 for any other key.
int IndiceDeCle(std::string_view cle, std::string_view nom) {
  if (cle.size() < nom.size() + 3 || cle.back() != ']' || cle[nom.size()] != '[' ||
      !EgalSansCasse(cle.substr(0, nom.size()), nom))
    return 0;
  const std::string_view chiffres = cle.substr(nom.size() + 1, cle.size() - nom.size() - 2);
  if (chiffres.size() > 2 || chiffres.front() == '0') return 0;
  int i = 0;
  for (char c : chiffres) {
    if (c < '0' || c > '9') return 0;
    i = i * 10 + (c - '0');
  }
  return i <= MaxJou ? i : 0;
}

template <typename T, size_t N>
void EcritListe(TLignesORX& l, const std::string& cle, const std::array<T, N>& src, bool siNonVide) {
  int64_t v[N];
  for (size_t i = 1; i < N; ++i) v[i - 1] = static_cast<int64_t>(src[i]);
  l.Liste(cle, v, static_cast<int>(N - 1), siNonVide);
}

std::string CleIndicee(const char* nom, int i) { return std::string(nom) + "[" + std::to_string(i) + "]"; }

}  // namespace

void VideStatsJoueurs(TOrbData& Data) {
  for (int p = 1; p <= std::min<int>(Data.NbJou(), MaxJou); ++p) {
    TJoueur& j = Data.jou(p);
    j.Stats = {};
    j.StatsClassementRang = {};
    j.StatsPremier = {};
    j.StatsDernier = {};
    j.StatsMoyenne = {};
  }
}

void LitEspionsORx(TOrbData& Data, int jou, const TIniSection& s, TEspionsLus& lus) {
  if (jou < 1 || jou > MaxJou) return;
  TJoueur& j = Data.jou(jou);
  std::array<int32_t, NbStats + 1> espions;
  LitListe(s, "Stat", espions);
  for (int q = 1; q <= NbStats; ++q) {
    // Spies are counted on 32 bits and widened as the technology levels are.
    j.Espions[static_cast<size_t>(q)] = static_cast<uint64_t>(static_cast<int64_t>(espions[static_cast<size_t>(q)]));
    if (espions[static_cast<size_t>(q)] != 0) lus.EspionsPresents = true;
  }
  // The indexed rows found in one pass over the section, the first of each
  // key as a look-up finds it: a look-up per row cost a scan per row.
  std::array<std::string_view, MaxJou + 1> stats{}, rangs{};
  std::array<bool, MaxJou + 1> aStats{}, aRangs{};
  for (const TIniLigne& l : s.Lignes) {
    if (const int i = IndiceDeCle(l.Cle, "Stats"); i > 0 && !aStats[static_cast<size_t>(i)]) {
      aStats[static_cast<size_t>(i)] = true;
      stats[static_cast<size_t>(i)] = l.Valeur;
    } else if (const int k = IndiceDeCle(l.Cle, "StatsClassementRang"); k > 0 && !aRangs[static_cast<size_t>(k)]) {
      aRangs[static_cast<size_t>(k)] = true;
      rangs[static_cast<size_t>(k)] = l.Valeur;
    }
  }
  if (!aStats[static_cast<size_t>(jou)]) return;
  if (s.Existe("StatsPremier")) lus.ClassementsStatsPresents = true;
  const int n = std::min<int>(Data.NbJou(), MaxJou);
  for (int i = 1; i <= n; ++i) LitValeurs(stats[static_cast<size_t>(i)], j.Stats[static_cast<size_t>(i)]);
  for (int k = 1; k <= n; ++k) LitValeurs(rangs[static_cast<size_t>(k)], j.StatsClassementRang[static_cast<size_t>(k)]);
  LitListe(s, "StatsPremier", j.StatsPremier);
  LitListe(s, "StatsDernier", j.StatsDernier);
  LitListe(s, "StatsMoyenne", j.StatsMoyenne);
}

void SauveEspionsORx(const TOrbData& Data, int jou, TLignesORX& l) {
  if (jou < 1 || jou > MaxJou) return;
  const TJoueur& j = Data.jou(jou);
  EcritListe(l, "Stat", j.Espions, false);
  const int n = std::min<int>(Data.NbJou(), MaxJou);
  // The player's own row is written even when he is not in his own list of
  // players known by name: the reader takes the rankings only after it.
  for (int i = 1; i <= n; ++i)
    if (i == jou || Data.ConnuDeNom(jou, i))
      EcritListe(l, CleIndicee("Stats", i), j.Stats[static_cast<size_t>(i)], true);
  for (int k = 1; k <= n; ++k)
    EcritListe(l, CleIndicee("StatsClassementRang", k), j.StatsClassementRang[static_cast<size_t>(k)], true);
  EcritListe(l, "StatsPremier", j.StatsPremier, true);
  EcritListe(l, "StatsDernier", j.StatsDernier, true);
  EcritListe(l, "StatsMoyenne", j.StatsMoyenne, true);
}

}  // namespace orb
