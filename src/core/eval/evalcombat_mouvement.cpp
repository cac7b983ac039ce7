#include <algorithm>
#include <cmath>

#include "eval/apipoints.h"
#include "eval/evalcombat.h"
#include "eval/feu.h"
#include "model/orbutils.h"

namespace orb {

namespace {

constexpr int SousTypeMouvement = 11;
constexpr int MaxSauts = 7;

}  // namespace

void TEvalCombat::ResoutMouvements() {
  // Only fleets without an exclusive order fire at passing fleets, and none
  // of them moves: they are indexed once for the whole phase.
  FlottesSur.Construit(Data, [this](int g) { return Data.FE(g).OrdrExcl == xAucun; });
  const int n = ListeOrdres.Count(toCombat);
  for (int i = 0; i < n; ++i) {
    TOrdre& o = ListeOrdres.Ordre(toCombat, i);
    if (o.STypeO != SousTypeMouvement || o.Erreur != 0) continue;
    O = std::move(o);
    OK = true;
    Deplace();
    ListeOrdres.Ordre(toCombat, i) = std::move(O);
  }
}

void TEvalCombat::Deplace() {
  const int f = O.O[1];
  if (!TOrbData::FlotteValide(f)) return;
  TFlotteEvt& fe = Data.FE(f);
  // The losses of the fire phase are taken before leaving.
  PerteVaisseaux(f, fe.VaisMoins);
  fe.VaisMoins = 0;
  const uint64_t dep = TOrbData::JoueurValide(O.Auteur) ? Data.jou(O.Auteur).DEP : 0;
  for (int j = 1; j <= MaxSauts; ++j) {
    const int w = O.O[static_cast<size_t>(j) + 1];
    if (w == 0) break;
    if (dep < static_cast<uint64_t>(j)) {
      SignaleErreur(errDEPInsuffisant);
      break;
    }
    if (O.Erreur != 0) continue;
    if (!Saut(f, j, w)) break;
  }
}

// False when the fleet fell on a TN world and its route ends there.
bool TEvalCombat::Saut(int f, int j, int w) {
  TFlotte& fl = Data.F(f);
  const int m1 = fl.Localisation;
  if (Vaisseaux(f) == 0) {
    SignaleErreur(errPasAssezVaisseaux);
    return true;
  }
  if (!Data.Connect(m1, w) || !TOrbData::MondeValide(w)) {
    SignaleErreur(errMondesNonConnectes);
    return true;
  }
  // A real turn only lets fleets through connections someone has seen.
  if (!Simul && OldData.GetNbAVuConnect(m1) == 0 && OldData.GetNbAVuConnect(w) == 0) {
    SignaleErreur(errConnexionInconnue);
    return true;
  }
  if (j >= 2) TirsDePassage(f, m1);
  if (Vaisseaux(f) == 0) {
    SignaleErreur(errPasAssezVaisseaux);
    return true;
  }
  Data.DevientConnu(w, fl.Proprio);
  TFlotteEvt& fe = Data.FE(f);
  fe.Chemin[static_cast<size_t>(j)] = static_cast<uint16_t>(m1);
  fe.Chemin[static_cast<size_t>(j) + 1] = static_cast<uint16_t>(w);
  fl.Localisation = static_cast<uint16_t>(w);
  if (Data.IsTN(w)) {
    Ejecte(f);
    return false;
  }
  return true;
}

void TEvalCombat::TirsDePassage(int f, int m) {
  const int proprio = Data.F(f).Proprio;
  const int32_t renonce = (*Embuscade)[static_cast<size_t>(m)];
  TMonde& monde = Data.M(m);
  TMondeEvt& e = Data.ME(m);
  const int a = monde.Proprio;
  const auto feu = [&](int tireur, double puissance) {
    // An ambush fires twice over at a moving fleet, whose own halved factor
    // is doubled back.
    const int64_t n = std::min<int64_t>(Destruction(2 * puissance, CoefDefenseFlotte(f) * 2), Vaisseaux(f));
    PerteVaisseaux(f, static_cast<int>(n));
    Points->PtsVaissDetr(tireur, proprio, static_cast<int32_t>(n), 0);
  };
  if (a != proprio && !Data.EstAllie(a, proprio) && !TestBitJou(renonce, a)) {
    const auto defense = [&](uint16_t& action, int nb) {
      if ((action != aAucune && action != aPassage) || nb == 0) return;
      feu(a, CoefAttaqueMonde(m, proprio) * nb);
      action = aPassage;
    };
    defense(e.ActionVP, monde.VP);
    defense(e.ActionVI, monde.VI);
  }
  for (int g : FlottesSur.Sur(m)) {
    const int pg = Data.F(g).Proprio;
    if (pg == proprio || Data.FE(g).OrdrExcl != xAucun || Data.EstEnPaix(g) || Data.EstAllie(pg, proprio) ||
        TestBitJou(renonce, pg) || Vaisseaux(g) == 0)
      continue;
    feu(pg, PuissanceFeu(g, proprio));
    Data.SetFlotteEmbuscade(g, true);
  }
}

// A TN world throws the fleet out to a world drawn at random, at the cost of
// part of its ships.
void TEvalCombat::Ejecte(int f) {
  const int nbMonde = Data.NbMonde();
  bool sortie = false;
  for (int m = 1; m <= nbMonde && !sortie; ++m) sortie = !Data.IsTN(m);
  if (!sortie) return;  // nowhere to go: drawing would never end
  int m;
  do {
    m = Alea.Random(nbMonde) + 1;
  } while (Data.IsTN(m));
  TFlotte& fl = Data.F(f);
  fl.Localisation = static_cast<uint16_t>(m);
  Data.DevientConnu(m, fl.Proprio);
  const int e = Alea.Random(100);
  const int perte = static_cast<int>(ArrondiSup(Vaisseaux(f) * (e + 1) / 100.0));
  const int vc = std::min<int>(perte, fl.NbVC);
  fl.NbVC = static_cast<uint16_t>(fl.NbVC - vc);
  fl.NbVT = static_cast<uint16_t>(fl.NbVT - std::min<int>(perte - vc, fl.NbVT));
}

}  // namespace orb
