#include "eval/statsespionnage.h"

#include <algorithm>
#include <string>

#include "model/aleatoire.h"
#include "model/lignesorx.h"
#include "model/orbdata.h"
#include "model/orbutils.h"

namespace orb {

namespace {

// A list of n items of which anything that is not a number reads as 0.
template <typename T, size_t N>
void LitListe(const TIniSection& s, const std::string& cle, std::array<T, N>& dest) {
  dest = {};
  const std::string_view v = s.Valeur(cle);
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
void EcritListe(TLignesORX& l, const std::string& cle, const std::array<T, N>& src, bool siNonVide) {
  int64_t v[N];
  for (size_t i = 1; i < N; ++i) v[i - 1] = static_cast<int64_t>(src[i]);
  l.Liste(cle, v, static_cast<int>(N - 1), siNonVide);
}

std::string CleIndicee(const char* nom, int i) { return std::string(nom) + "[" + std::to_string(i) + "]"; }

// Relative error of an estimate by the number of spies of its category.
constexpr double Bruit[8] = {0.0, 0.5, 0.3, 0.2, 0.1, 0.05, 0.02, 0.0};

// Statistic categories.
enum : int {
  stCM = 1,
  stPop,
  stCargaison,
  stMondes,
  stFlottes,
  stInd,
  stVaisseaux,
  stTresors,
  stIndLibres,
  stConv,
  stRobots
};

}  // namespace

int TStatsEspionnage::NbJoueurs() const { return std::min<int>(Data.NbJou(), MaxJou); }

void TStatsEspionnage::InitStats() {
  for (int p = 1; p <= NbJoueurs(); ++p) {
    TJoueur& j = Data.jou(p);
    j.Stats = {};
    j.StatsClassementRang = {};
    j.StatsPremier = {};
    j.StatsDernier = {};
    j.StatsMoyenne = {};
  }
}

void TStatsEspionnage::LitDansORx(int jou, const TIniSection& s) {
  if (jou < 1 || jou > MaxJou) return;
  TJoueur& j = Data.jou(jou);
  std::array<int32_t, NbStats + 1> espions;
  LitListe(s, "Stat", espions);
  for (int q = 1; q <= NbStats; ++q) {
    // Spies are counted on 32 bits and widened as the technology levels are.
    j.Espions[static_cast<size_t>(q)] = static_cast<uint64_t>(static_cast<int64_t>(espions[static_cast<size_t>(q)]));
    if (espions[static_cast<size_t>(q)] != 0) EspionsPresents = true;
  }
  if (!s.Existe(CleIndicee("Stats", jou))) return;
  if (s.Existe("StatsPremier")) ClassementsStatsPresents = true;
  const int n = std::min<int>(Data.NbJou(), MaxJou);
  for (int i = 1; i <= n; ++i) LitListe(s, CleIndicee("Stats", i), j.Stats[static_cast<size_t>(i)]);
  for (int k = 1; k <= n; ++k)
    LitListe(s, CleIndicee("StatsClassementRang", k), j.StatsClassementRang[static_cast<size_t>(k)]);
  LitListe(s, "StatsPremier", j.StatsPremier);
  LitListe(s, "StatsDernier", j.StatsDernier);
  LitListe(s, "StatsMoyenne", j.StatsMoyenne);
}

void TStatsEspionnage::SauveDansORx(int jou, TLignesORX& l) const {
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

void TStatsEspionnage::Accumule() {
  const int n = NbJoueurs();
  auto ligne = [&](int o) -> TStatsLigne* {
    return (o >= 1 && o <= n) ? &Data.jou(o).Stats[static_cast<size_t>(o)] : nullptr;
  };
  for (int m = 1; m <= std::min<int>(Data.NbMonde(), MaxMonde); ++m) {
    const TMonde& w = Data.M(m);
    if (TStatsLigne* l = ligne(w.ProprConv)) (*l)[stConv] += w.Conv;
    TStatsLigne* l = ligne(w.Proprio);
    if (!l) continue;
    (*l)[stCM] += w.PlusMP;
    (*l)[stPop] += w.Pop;
    (*l)[stMondes] += 1;
    (*l)[stInd] += w.Ind;
    (*l)[stVaisseaux] += w.VI + w.VP;
    (*l)[stIndLibres] += Data.ME(m).IndLibre;
    (*l)[stRobots] += w.Robot;
  }
  for (int f = 1; f <= std::min<int>(Data.NbFlotte(), MaxFlotte); ++f) {
    const TFlotte& fl = Data.F(f);
    TStatsLigne* l = ligne(fl.Proprio);
    if (!l) continue;
    (*l)[stPop] += fl.N + fl.C;
    (*l)[stCargaison] += static_cast<int32_t>(Data.ContenuFlotte(f));
    (*l)[stFlottes] += 1;
    (*l)[stVaisseaux] += fl.NbVC + fl.NbVT;
    (*l)[stConv] += fl.C;
    (*l)[stRobots] += fl.R;
  }
  for (int t = 1; t <= MaxTresor; ++t)
    if (TStatsLigne* l = ligne(Data.T(t).Proprio)) (*l)[stTresors] += 1;
}

void TStatsEspionnage::Estime(TAleatoire& alea) {
  const int n = NbJoueurs();
  for (int p = 1; p <= n; ++p) {
    TJoueur& jp = Data.jou(p);
    if (FEspions) {
      jp.Espions = {};
      for (int q = 1; q <= NbStats; ++q)
        jp.Espions[static_cast<size_t>(q)] =
            static_cast<uint64_t>(static_cast<int64_t>((*FEspions)[static_cast<size_t>(p)][static_cast<size_t>(q)]));
    }
    for (int q = 1; q <= NbStats; ++q) {
      const size_t iq = static_cast<size_t>(q);
      // Only the low 32 bits of a spy count mean anything.
      const int32_t b = static_cast<int32_t>(static_cast<uint32_t>(jp.Espions[iq]));
      if (b <= 0) continue;
      const double c = Bruit[std::min(b, 7)];
      for (int s = 1; s <= n; ++s) {
        if (s == p) continue;
        const double r = alea.RandomReel();
        const int32_t vrai = Data.jou(s).Stats[static_cast<size_t>(s)][iq];
        jp.Stats[static_cast<size_t>(s)][iq] = static_cast<int32_t>(ArrondiSup(vrai * (1 - c + 2 * c * r)));
      }
      int32_t valeurs[MaxJou + 1] = {};
      int64_t somme = 0;
      for (int k = 1; k <= n; ++k) {
        valeurs[k] = jp.Stats[static_cast<size_t>(k)][iq];
        somme += valeurs[k];
      }
      uint16_t rang[MaxJou + 1] = {};
      TriIndicesDecroissants(valeurs, rang, n);
      for (int k = 1; k <= n; ++k) jp.StatsClassementRang[static_cast<size_t>(k)][iq] = rang[k];
      jp.StatsPremier[iq] = valeurs[rang[1]];
      jp.StatsDernier[iq] = valeurs[rang[n]];
      jp.StatsMoyenne[iq] = static_cast<int32_t>(ArrondiSup(static_cast<double>(somme) / n));
      // The extremes and the average keep what the spies saw of strangers;
      // their names and values stay hidden.
      for (int s = 1; s <= n; ++s)
        if (s != p && !Data.ConnuDeNom(p, s)) jp.Stats[static_cast<size_t>(s)][iq] = 0;
      for (int k = 1; k <= n; ++k) {
        const int s = rang[k];
        if (s != p && !Data.ConnuDeNom(p, s)) jp.StatsClassementRang[static_cast<size_t>(k)][iq] = 0;
      }
    }
  }
}

void TStatsEspionnage::CalculeStatsEspionnage() {
  InitStats();
  Accumule();
  if (FAlea) {
    Estime(*FAlea);
    return;
  }
  // Outside an evaluation the estimates draw from a generator of their own,
  // seeded as an evaluation of this state would be.
  TAleatoire alea;
  if (Data.Seed < 0)
    alea.InitialiseHorloge();
  else
    alea.Initialise(static_cast<uint32_t>(Data.Seed));
  Estime(alea);
}

void TStatsEspionnage::FinaliseStats() {
  if (EspionsPresents && !ClassementsStatsPresents) CalculeStatsEspionnage();
}

}  // namespace orb
