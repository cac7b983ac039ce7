#include "eval/evaltransfert.h"

#include "eval/apipoints.h"

namespace orb {

namespace {

// A kind of ship: on a world (VI, VP) or in a fleet (VC, VT).
enum TVaisseau { vVI, vVP, vVC, vVT };

struct TRegleTransfert {
  bool Marchand;      // only a "Marchand" may give it
  TVaisseau Source;   // VI or VP of world O[1], VC or VT of fleet O[1]
  TVaisseau Dest;     // VI or VP of the source's world, VC or VT of a fleet
  int PlaceFlotte;    // the place of the destination fleet in O, 0 for a world
  bool VersSoiInterdit;
};

// By subtype 1..12.
constexpr TRegleTransfert Regles[13] = {
    {},
    {false, vVI, vVP, 0, false},  // M_m T x VI VP
    {false, vVP, vVI, 0, false},  // M_m T x VP VI
    {false, vVI, vVC, 3, false},  // M_m T x VI F_f
    {false, vVP, vVC, 3, false},  // M_m T x VP F_f
    {false, vVC, vVI, 0, false},  // F_f T x VC VI
    {false, vVC, vVP, 0, false},  // F_f T x VC VP
    {false, vVC, vVC, 3, true},   // F_f T x VC F_f
    {false, vVT, vVT, 3, false},  // F_f T x VT F_f
    {true, vVC, vVT, 1, false},   // F_f T x VC VT
    {true, vVC, vVT, 3, false},   // F_f T x VC VT F_f
    {true, vVI, vVT, 3, false},   // M_m T x VI VT F_f
    {true, vVP, vVT, 3, false},   // M_m T x VP VT F_f
};

}  // namespace

void TEvalTransfert::Init() {
  TabVI = {};
  TabVP = {};
  TabFlotteVC = {};
  TabFlotteVT = {};
}

void TEvalTransfert::EvalueOrdre() {
  if (O.STypeO < 1 || O.STypeO > 12) return;
  const TRegleTransfert& r = Regles[O.STypeO];
  const bool depuisMonde = r.Source == vVI || r.Source == vVP;
  const int source = O.O[1];
  int q = O.O[2];

  if (r.Marchand && Data.jou(O.Auteur).Classe != clMarchand) SignaleErreur(errMauvaiseClasse);
  if (OK && depuisMonde && Data.M(source).Proprio != O.Auteur) SignaleErreur(errMondeNonPossede);
  if (OK && !depuisMonde && Data.F(source).Proprio != O.Auteur) SignaleErreur(errFlotteNonPossedee);
  if (!OK) return;

  uint16_t& stock = r.Source == vVI   ? Data.M(source).VI
                    : r.Source == vVP ? Data.M(source).VP
                    : r.Source == vVC ? Data.F(source).NbVC
                                      : Data.F(source).NbVT;
  if (stock < q) {
    SignaleErreur(r.Source == vVI ? 7 : r.Source == vVP ? 8 : 10);
    OK = true;
    q = stock;
  }
  const int monde = depuisMonde ? source : Data.F(source).Localisation;
  const int flotte = r.PlaceFlotte == 0 ? 0 : O.O[r.PlaceFlotte];
  if (r.VersSoiInterdit && flotte == source) SignaleErreur(errTransfertMemeFlotte);
  if (OK && r.PlaceFlotte == 3 && Data.F(flotte).Localisation != monde) SignaleErreur(errFlottePasSurMonde);
  if (!OK) return;

  stock = static_cast<uint16_t>(stock - q);
  switch (r.Dest) {
    case vVI: TabVI[monde] += q; break;
    case vVP: TabVP[monde] += q; break;
    case vVC: TabFlotteVC[flotte] += q; break;
    case vVT: TabFlotteVT[flotte] += q; break;
  }
}

void TEvalTransfert::Finalise() {
  for (int m = 1; m <= Data.NbMonde(); ++m) {
    TMonde& monde = Data.M(m);
    monde.VI = static_cast<uint16_t>(monde.VI + TabVI[m]);
    monde.VP = static_cast<uint16_t>(monde.VP + TabVP[m]);
  }
  for (int f = 1; f <= Data.NbFlotte(); ++f) {
    TFlotte& flotte = Data.F(f);
    flotte.NbVC = static_cast<uint16_t>(flotte.NbVC + TabFlotteVC[f]);
    flotte.NbVT = static_cast<uint16_t>(flotte.NbVT + TabFlotteVT[f]);
  }
  for (int f = 1; f <= Data.NbFlotte(); ++f) Data.UpdateContenuFlotte(f, Alea);
}

}  // namespace orb
