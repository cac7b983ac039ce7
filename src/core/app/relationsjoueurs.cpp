#include "app/relationsjoueurs.h"

#include <algorithm>

#include "model/orbdata.h"
#include "model/orbutils.h"

namespace orb {

namespace {

constexpr int ConfianceNeutre = 3;

void CopieJoueur(const TOrbData& Source, TOrbData& Cible, int j) {
  const int moi = Source.NoJou();
  const TJoueur& s = Source.jou(j);
  TJoueur& c = Cible.jou(j);
  c.Classe = s.Classe;
  c.ATT = s.ATT;
  c.DEF = s.DEF;
  c.CA = s.CA;
  c.CD = s.CD;
  Cible.Confiance[static_cast<size_t>(j)] = Source.Confiance[static_cast<size_t>(j)];
  const auto j16 = static_cast<uint16_t>(j);
  const auto moi16 = static_cast<uint16_t>(moi);
  Source.EstAllie(j, moi) ? Cible.DeclareAllie(j16, moi16) : Cible.DeclareEnnemi(j16, moi16);
  Source.EstChargeur(j, moi) ? Cible.DeclareChargeur(j16, moi16) : Cible.DeclareNonChargeur(j16, moi16);
  Source.EstChargeurDePop(j, moi) ? Cible.DeclareChargeurPop(j16, moi16) : Cible.DeclareNonChargeurPop(j16, moi16);
  Source.EstDechargeurDePop(j, moi) ? Cible.DeclareDechargeurPop(j16, moi16)
                                    : Cible.DeclareNonDechargeurPop(j16, moi16);
}

// The players the dialogs speak of: the others known by name.
bool Edite(const TOrbData& Data, int j) {
  return TOrbData::JoueurValide(j) && j != Data.NoJou() && Data.ConnuDeNom(Data.NoJou(), j);
}

}  // namespace

const std::array<const char*, NbColonnesRelations> EnteteRelations = {"Pseudo", "Conf.", "ATT", "DEF",
                                                                      "A/E",    "C",     "CP",  "DP"};

std::string NomClasseListe(int classe) {
  if (classe < 1 || classe > NbClasses) return "Inconnue";
  return NomsClasses[classe];
}

int IconeClasse(int classe, int confiance) {
  if (classe < 1 || classe > NbClasses) return 0;
  if (confiance == ConfianceNeutre) return classe;
  return confiance > ConfianceNeutre ? classe + NbClasses : classe + 2 * NbClasses;
}

TEditionRelations::TEditionRelations(const TOrbData& Ouvert) : FCopie(std::make_unique<TOrbData>()) {
  Ouvert.AssignTo(*FCopie);
}

TEditionRelations::~TEditionRelations() = default;

std::vector<TLigneRelations> TEditionRelations::Lignes() const {
  const TOrbData& d = *FCopie;
  const int moi = d.NoJou();
  std::vector<TLigneRelations> lignes;
  const auto ouiNon = [](bool b) { return std::string(b ? "Oui" : "Non"); };
  for (int j = 1; j <= std::min<int>(d.NbJou(), MaxJou); ++j) {
    if (!Edite(d, j)) continue;
    const TJoueur& p = d.jou(j);
    const int32_t confiance = d.Confiance[static_cast<size_t>(j)];
    lignes.push_back({j,
                      IconeClasse(p.Classe, confiance),
                      {p.Pseudo + ":" + std::to_string(j), std::to_string(confiance), std::to_string(p.ATT),
                       std::to_string(p.DEF), d.EstAllie(j, moi) ? "Allié" : "Ennemi", ouiNon(d.EstChargeur(j, moi)),
                       ouiNon(d.EstChargeurDePop(j, moi)), ouiNon(d.EstDechargeurDePop(j, moi))}});
  }
  return lignes;
}

TDetailsJoueur TEditionRelations::Details(int j) const {
  const TOrbData& d = *FCopie;
  TDetailsJoueur r;
  if (!TOrbData::JoueurValide(j)) return r;
  const int moi = d.NoJou();
  r.Classe = d.jou(j).Classe;
  r.Confiance = d.Confiance[static_cast<size_t>(j)];
  r.ATT = d.jou(j).ATT;
  r.DEF = d.jou(j).DEF;
  r.Allie = d.EstAllie(j, moi);
  r.Chargeur = d.EstChargeur(j, moi);
  r.ChargeurPop = d.EstChargeurDePop(j, moi);
  r.DechargeurPop = d.EstDechargeurDePop(j, moi);
  return r;
}

void TEditionRelations::AppliqueDetails(int j, const TDetailsJoueur& n) {
  if (!Edite(*FCopie, j)) return;
  TOrbData& d = *FCopie;
  TJoueur& p = d.jou(j);
  p.Classe = static_cast<uint16_t>(std::clamp(n.Classe, 0, NbClasses));
  d.Confiance[static_cast<size_t>(j)] = n.Confiance;
  p.ATT = n.ATT;
  p.DEF = n.DEF;
  p.CA = static_cast<uint16_t>(CapaciteAttaque(static_cast<int64_t>(std::min<uint64_t>(n.ATT, 100))));
  p.CD = static_cast<uint16_t>(CapaciteDefense(static_cast<int64_t>(std::min<uint64_t>(n.DEF, 100))));
  const auto j16 = static_cast<uint16_t>(j);
  const auto moi = static_cast<uint16_t>(d.NoJou());
  n.Allie ? d.DeclareAllie(j16, moi) : d.DeclareEnnemi(j16, moi);
  n.Chargeur ? d.DeclareChargeur(j16, moi) : d.DeclareNonChargeur(j16, moi);
  n.ChargeurPop ? d.DeclareChargeurPop(j16, moi) : d.DeclareNonChargeurPop(j16, moi);
  n.DechargeurPop ? d.DeclareDechargeurPop(j16, moi) : d.DeclareNonDechargeurPop(j16, moi);
}

int32_t TEditionRelations::ConfianceMax() const { return FCopie->ConfianceVaisseaux(); }

void TEditionRelations::SetConfianceMax(int32_t c) { FCopie->SetConfianceVaisseaux(std::clamp(c, 0, 3)); }

void TEditionRelations::Valide(TOrbData& Ouvert) const {
  Ouvert.SetConfianceVaisseaux(FCopie->ConfianceVaisseaux());
  for (int j = 1; j <= std::min<int>(FCopie->NbJou(), MaxJou); ++j)
    if (Edite(*FCopie, j)) CopieJoueur(*FCopie, Ouvert, j);
}

}  // namespace orb
