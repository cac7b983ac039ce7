/*
 * Prepares the world pop-up's lines and geometry without drawing anything. ContenuImpMonde colours
 * the report and order lines, TailleImpMonde sizes them with the caller's width function, and
 * PlaceImpMonde places that size on the screen.
 */
#include "app/impmonde.h"

#include <algorithm>

#include "orders/orbordres.h"

namespace orb {

int TContenuImpMonde::NbRangs() const {
  // Example: 5 report lines and 2 orders give 8 rows, the rule taking one; without orders only the
  // report's rows count.
  return static_cast<int>(Compte.size() + Ordres.size()) + (Ordres.empty() ? 0 : 1);
}

int TContenuImpMonde::RangRegle() const { return Ordres.empty() ? -1 : static_cast<int>(Compte.size()); }

TContenuImpMonde ContenuImpMonde(const std::vector<std::string>& CR, const std::vector<std::string>& Ordres,
                                 const TOrbData* Data) {
  TContenuImpMonde c;
  for (const std::string& l : CR) {
    if (!l.empty() && l.front() == '"')
      c.Compte.push_back({l.size() >= 2 ? l.substr(1, l.size() - 2) : std::string(), ciRouge});
    else if (l.starts_with("###"))
      c.Compte.push_back({l, ciGris});
    else
      c.Compte.push_back({l, ciNoir});
  }
  const TOrbOrdres analyse(Data);
  for (const std::string& o : Ordres) c.Ordres.push_back({o, analyse.CheckSyntax(o) ? ciVert : ciMarron});
  return c;
}

TRectImp TailleImpMonde(const TContenuImpMonde& Contenu, const std::function<int(std::string_view)>& Largeur,
                        int HauteurLigne) {
  int large = 0;
  for (const auto* lignes : {&Contenu.Compte, &Contenu.Ordres})
    for (const TLigneImp& l : *lignes) large = std::max(large, Largeur(l.Texte));
  return {0, 0, large + 3, Contenu.NbRangs() * HauteurLigne + HauteurLigne / 3};
}

TRectImp PlaceImpMonde(const TRectImp& Taille, int PointeurX, int PointeurY, const TRectImp& Ecran) {
  const auto borne = [](int centre, int taille, int debut, int etendue) {
    // Example: pointer at 100 and width 300 on a screen from 0 to 1920 give 100 - 150 = -50,
    // raised to 0. When the pop-up is wider than the screen, max puts it at the screen's start.
    return std::max(debut, std::min(centre - taille / 2, debut + etendue - taille));
  };
  return {borne(PointeurX, Taille.L, Ecran.X, Ecran.L), borne(PointeurY, Taille.H, Ecran.Y, Ecran.H), Taille.L,
          Taille.H};
}

}  // namespace orb
