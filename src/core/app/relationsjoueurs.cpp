/*
 * Builds the relations table and the player details from a full copy of the open game, made by
 * AssignTo in the constructor, and writes the edits back. LitDetails and EcritDetails are the read
 * and write halves for one player: class, trust, levels and the four declarations between him and
 * the state's player. AppliqueDetails and SetConfianceMax change only FCopie. Valide then copies
 * the ship trust into the open game, along with the details and capacities of each editable
 * player. Edite limits both the rows and the writes to valid players other than the state's player
 * whom he knows by name.
 */
#include "app/relationsjoueurs.h"

#include <algorithm>

#include "model/orbdata.h"
#include "model/orbutils.h"

namespace orb {

namespace {

// Trust 3 is the neutral point of EchelleConfiance; lower values mean allies, higher ones enemies.
constexpr int ConfianceNeutre = 3;

TDetailsJoueur LitDetails(const TOrbData& d, int j) {
  const int moi = d.NoJou();
  TDetailsJoueur r;
  r.Classe = d.jou(j).Classe;
  // Confiance is indexed directly by player number.
  r.Confiance = d.Confiance[static_cast<size_t>(j)];
  r.ATT = d.jou(j).ATT;
  r.DEF = d.jou(j).DEF;
  // Each flag is asked with j first and the state's player second, so it reads what j declared
  // him.
  r.Allie = d.EstAllie(j, moi);
  r.Chargeur = d.EstChargeur(j, moi);
  r.ChargeurPop = d.EstChargeurDePop(j, moi);
  r.DechargeurPop = d.EstDechargeurDePop(j, moi);
  return r;
}

// Everything but the capacities, which the caller sets.
void EcritDetails(TOrbData& d, int j, const TDetailsJoueur& n) {
  TJoueur& p = d.jou(j);
  // The class is forced into 0 to NbClasses, where 0 stands for an unknown class.
  p.Classe = static_cast<uint16_t>(std::clamp(n.Classe, 0, NbClasses));
  d.Confiance[static_cast<size_t>(j)] = n.Confiance;
  p.ATT = n.ATT;
  p.DEF = n.DEF;
  const auto j16 = static_cast<uint16_t>(j);
  const auto moi = static_cast<uint16_t>(d.NoJou());
  // Each flag calls either the declaration or its opposite, so the stored relation matches the
  // edited flag in both directions.
  n.Allie ? d.DeclareAllie(j16, moi) : d.DeclareEnnemi(j16, moi);
  n.Chargeur ? d.DeclareChargeur(j16, moi) : d.DeclareNonChargeur(j16, moi);
  n.ChargeurPop ? d.DeclareChargeurPop(j16, moi) : d.DeclareNonChargeurPop(j16, moi);
  n.DechargeurPop ? d.DeclareDechargeurPop(j16, moi) : d.DeclareNonDechargeurPop(j16, moi);
}

// The players the dialogs speak of: the others known by name.
bool Edite(const TOrbData& Data, int j) {
  return TOrbData::JoueurValide(j) && j != Data.NoJou() && Data.ConnuDeNom(Data.NoJou(), j);
}

}  // namespace

const std::array<const char*, NbColonnesRelations> EnteteRelations = {"Pseudo", "Conf.", "ATT", "DEF",
                                                                      "A/E",    "C",     "CP",  "DP"};

std::string NomClasseListe(int classe) {
  // NomsClasses is indexed by the class itself; anything outside 1 to NbClasses shows as
  // "Inconnue".
  if (classe < 1 || classe > NbClasses) return "Inconnue";
  return NomsClasses[classe];
}

int IconeClasse(int classe, int confiance) {
  if (classe < 1 || classe > NbClasses) return 0;
  if (confiance == ConfianceNeutre) return classe;
  // Icons come in three runs of NbClasses: neutral, then trust above 3, then trust below 3. For
  // example, class 2 at trust 5 gives 2 + NbClasses, and at trust 1 it gives 2 + 2 * NbClasses.
  return confiance > ConfianceNeutre ? classe + NbClasses : classe + 2 * NbClasses;
}

// The copy is a separate TOrbData, so the open game is untouched until Valide.
TEditionRelations::TEditionRelations(const TOrbData& Ouvert) : FCopie(std::make_unique<TOrbData>()) {
  Ouvert.AssignTo(*FCopie);
}

TEditionRelations::~TEditionRelations() = default;

std::vector<TLigneRelations> TEditionRelations::Lignes() const {
  const TOrbData& d = *FCopie;
  std::vector<TLigneRelations> lignes;
  const auto ouiNon = [](bool b) { return std::string(b ? "Oui" : "Non"); };
  // The loop is capped at MaxJou even when the state counts more players.
  for (int j = 1; j <= std::min<int>(d.NbJou(), MaxJou); ++j) {
    if (!Edite(d, j)) continue;
    const TDetailsJoueur p = LitDetails(d, j);
    // The cells follow the order of EnteteRelations, and the first cell shows the pseudo followed
    // by ":" and the player number.
    lignes.push_back({j,
                      IconeClasse(p.Classe, p.Confiance),
                      {d.jou(j).Pseudo + ":" + std::to_string(j), std::to_string(p.Confiance), std::to_string(p.ATT),
                       std::to_string(p.DEF), p.Allie ? "Allié" : "Ennemi", ouiNon(p.Chargeur), ouiNon(p.ChargeurPop),
                       ouiNon(p.DechargeurPop)}});
  }
  return lignes;
}

TDetailsJoueur TEditionRelations::Details(int j) const {
  // Details reads any valid player, editable or not; an invalid number gives the defaults, class 0
  // and trust 3.
  return TOrbData::JoueurValide(j) ? LitDetails(*FCopie, j) : TDetailsJoueur{};
}

void TEditionRelations::AppliqueDetails(int j, const TDetailsJoueur& n) {
  if (!Edite(*FCopie, j)) return;
  EcritDetails(*FCopie, j, n);
  TJoueur& p = FCopie->jou(j);
  // Only the capacities use levels capped at 100; EcritDetails stores the levels themselves
  // uncapped, so an ATT of 250 stays 250 while CA comes from 100.
  p.CA = static_cast<uint16_t>(CapaciteAttaque(static_cast<int64_t>(std::min<uint64_t>(n.ATT, 100))));
  p.CD = static_cast<uint16_t>(CapaciteDefense(static_cast<int64_t>(std::min<uint64_t>(n.DEF, 100))));
}

int32_t TEditionRelations::ConfianceMax() const { return FCopie->ConfianceVaisseaux(); }

// Out-of-range values are clamped, so typing 7 stores 3.
void TEditionRelations::SetConfianceMax(int32_t c) { FCopie->SetConfianceVaisseaux(std::clamp(c, 0, 3)); }

// Only the ship trust, the details and CA and CD of editable players are copied back.
void TEditionRelations::Valide(TOrbData& Ouvert) const {
  Ouvert.SetConfianceVaisseaux(FCopie->ConfianceVaisseaux());
  for (int j = 1; j <= std::min<int>(FCopie->NbJou(), MaxJou); ++j)
    if (Edite(*FCopie, j)) {
      EcritDetails(Ouvert, j, LitDetails(*FCopie, j));
      Ouvert.jou(j).CA = FCopie->jou(j).CA;
      Ouvert.jou(j).CD = FCopie->jou(j).CD;
    }
}

}  // namespace orb
