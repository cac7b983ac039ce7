#pragma once
// A small hand-made game and the tables of an evaluation, to run one step or
// one scoring rule on it.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "eval/apipoints.h"
#include "eval/orbeval.h"
#include "model/aleatoire.h"
#include "model/orbdata.h"

namespace orb::essai {

struct Banc {
  std::unique_ptr<TOrbData> Data = std::make_unique<TOrbData>();
  std::unique_ptr<TOrbData> OldData = std::make_unique<TOrbData>();
  TListeOrdres Ordres;
  TAleatoire Alea{0};
  std::unique_ptr<TTableMPDech> MPDech = std::make_unique<TTableMPDech>();
  std::unique_ptr<TTableEmbuscade> Embuscade = std::make_unique<TTableEmbuscade>();
  TTableContact Contact{};
  TTableEspions Espions{};

  explicit Banc(int nbJou = 4, int nbMonde = 10, int nbFlotte = 10) {
    TOrbData& d = *Data;
    d.Par.NbJou = static_cast<uint16_t>(nbJou);
    d.Par.NbMonde = static_cast<uint16_t>(nbMonde);
    d.Par.NbFlotte = static_cast<uint16_t>(nbFlotte);
    d.SetNomPartie("ESS");
    for (int j = 1; j <= nbJou; ++j) {
      d.jou(j).Pseudo = "J" + std::to_string(j);
      d.jou(j).Equipe.Add(std::to_string(j));
    }
  }

  TOrbData& D() { return *Data; }
  TAPIPoints Points() { return TAPIPoints(*Data, Alea); }

  void Classe(int j, int cl) { Data->jou(j).Classe = static_cast<uint16_t>(cl); }

  // Fleet f of player proprio on world monde, with vc VC and vt VT.
  TFlotte& Flotte(int f, int proprio, int monde, int vc = 0, int vt = 0) {
    TFlotte& fl = Data->F(f);
    fl.Proprio = static_cast<uint8_t>(proprio);
    fl.Localisation = static_cast<uint16_t>(monde);
    fl.NbVC = static_cast<uint16_t>(vc);
    fl.NbVT = static_cast<uint16_t>(vt);
    return fl;
  }

  // Adds an order of the given code, author and numbers.
  void Ordre(int type, int stype, int auteur, std::initializer_list<int> nombres) {
    TOrdre o;
    o.TypeO = static_cast<int16_t>(type);
    o.STypeO = static_cast<int16_t>(stype);
    o.Auteur = static_cast<uint16_t>(auteur);
    int k = 1;
    for (int n : nombres) o.O[static_cast<size_t>(k++)] = static_cast<uint16_t>(n);
    Ordres.Add(o);
  }
  int Erreur(int type, int index) const { return Ordres.GetOrdre(type, index).Erreur; }

  template <class T>
  void Lance() {
    T etape(*Data, *OldData, Ordres, Alea);
    etape.Partage(false, *MPDech, *Embuscade, Contact, Espions);
    etape.EvalueOrdres();
  }

  // Runs the whole evaluation up to a phase on a copy of the state, as turn
  // 4 seen by player 1 with seed 0.
  std::unique_ptr<TOrbData> Evalue(const std::vector<std::string>& lignes, int etapeStop) {
    Data->SetTour(3);
    Data->SetNoJou(1);
    Data->Seed = 0;
    TOrbData etat;
    Data->AssignTo(etat);
    return EvalueDonnees(etat, lignes, etapeStop, true);
  }
};

}  // namespace orb::essai
