/*
 * Builds the framed header that goes above the orders once their comments are stripped: two text
 * lines padded to one width counted in characters, each closed by "#", between two rules of "#".
 * Example: text widths 40 and 52 give w = 52, so the lines get 13 and 1 blanks, then "#", and
 * every row is 54 characters wide.
 */
#include "app/entetesordres.h"

#include <algorithm>

#include "model/orbdata.h"
#include "model/orbutils.h"

namespace orb {

void AddHeader(const TOrbData& Data, std::vector<std::string>& Liste) {
  std::string a = "# Ordres du joueur \"" + Data.GetPseudo(Data.NoJou()) + "\":" + std::to_string(Data.NoJou()) +
                  " pour le tour " + std::to_string(Data.Tour() + 1);
  std::string b = "# Ordres saisis avec Orbutil version " + TexteVersion(VersionProgramme);
  // Widths in characters: a pseudonym may hold accents.
  const int w = std::max(NbCaracteres(a), NbCaracteres(b));
  a.append(static_cast<size_t>(w + 1 - NbCaracteres(a)), ' ').push_back('#');
  b.append(static_cast<size_t>(w + 1 - NbCaracteres(b)), ' ').push_back('#');
  const std::string regle(static_cast<size_t>(w + 2), '#');
  Liste.insert(Liste.begin(), {regle, a, b, regle, std::string()});
}

}  // namespace orb
