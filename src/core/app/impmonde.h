#pragma once
// The world pop-up of the map: the world's report lines and its orders, each
// in its colour, and where the pop-up stands.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

class TOrbData;

enum TCouleurImp { ciNoir, ciRouge, ciGris, ciVert, ciMarron };

struct TLigneImp {
  std::string Texte;
  TCouleurImp Couleur = ciNoir;
};

struct TContenuImpMonde {
  std::vector<TLigneImp> Compte;  // the world's report lines
  std::vector<TLigneImp> Ordres;  // below a rule row holding the button, when any
  // Rows of text height: the report, the rule row when there are orders, the orders.
  int NbRangs() const;
  // The row of the rule and of "Aller modifier les ordres"; -1 without orders.
  int RangRegle() const;
};

// A quoted report line shows in red without its quotes, a "###" line in
// gray; an order in green when its syntax holds, else in maroon. The state
// only serves the orders' range checks and may be null.
TContenuImpMonde ContenuImpMonde(const std::vector<std::string>& CR, const std::vector<std::string>& Ordres,
                                 const TOrbData* Data = nullptr);

struct TRectImp {
  int X = 0, Y = 0, L = 0, H = 0;
};
// The widest line + 3 by the rows, plus a third of a row; Largeur measures a
// text in the pop-up's font.
TRectImp TailleImpMonde(const TContenuImpMonde& Contenu, const std::function<int(std::string_view)>& Largeur,
                        int HauteurLigne);
// Centred on the pointer, kept inside the monitor that holds it (its top
// left corner first when it is larger).
TRectImp PlaceImpMonde(const TRectImp& Taille, int PointeurX, int PointeurY, const TRectImp& Ecran);

}  // namespace orb
