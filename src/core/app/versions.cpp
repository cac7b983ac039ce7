/*
 * Reads the two-line version document by fixed character columns, ranks versions through a tuple,
 * and writes one verdict for the final release and one for the beta, each against the running
 * program, which counts as a final without patch.
 */
#include "app/versions.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "model/encodage.h"
#include "model/fichiers.h"
#include "model/orberreur.h"
#include "model/orbutils.h"

namespace orb {

namespace {

// A beta ranks by its number and a final by INT_MAX, so 5 beta 3 (5, 3, 0) comes before 5 final
// (5, INT_MAX, 0); a patch of 0 or less ranks as none.
auto Rang(const TVersion& v) {
  return std::make_tuple(v.Numero, v.Beta > 0 ? v.Beta : INT_MAX, std::max(v.Patch, 0));
}

// Characters debut..debut+2 (from 1) of a line, as a number.
int Champ(const std::string& ligne, int noLigne, size_t debut) {
  // A line too short for the column gives an empty text to the conversion.
  const std::string texte = debut - 1 < ligne.size() ? ligne.substr(debut - 1, 3) : std::string();
  int32_t v = 0;
  if (!ConvertitEntier(texte, v))
    throw EConversion("Document des versions, ligne " + std::to_string(noLigne) + ", caractères " +
                     std::to_string(debut) + " à " + std::to_string(debut + 2) + " : « " + Utf8Affichable(texte) +
                     " » n'est pas un nombre entier valide");
  return v;
}

}  // namespace

int CompareVersions(const TVersion& a, const TVersion& b) {
  const auto ra = Rang(a), rb = Rang(b);
  return ra < rb ? -1 : (rb < ra ? 1 : 0);
}

TVerifVersion VerifieVersion(std::string_view Document) {
  TVerifVersion r;
  const auto lignes = DecoupeLignes(Document);
  // Any other layout leaves both verdicts empty, and Message then carries only the program's
  // version.
  r.Determinee = lignes.size() == 2 && lignes[0].starts_with("Orbutil") &&
                 lignes[1].starts_with("Beta");
  if (r.Determinee) {
    const TVersion programme{VersionProgramme, 0, 0};
    // Final release: number at column 11, patch at 15; beta: number, beta and patch at 8, 12 and
    // 16.
    const TVersion finale{Champ(lignes[0], 1, 11), 0, Champ(lignes[0], 1, 15)};
    const TVersion beta{Champ(lignes[1], 2, 8), Champ(lignes[1], 2, 12), Champ(lignes[1], 2, 16)};
    // A release equal to or older than the program gives "à jour".
    r.VerdictFinal = CompareVersions(finale, programme) <= 0
                         ? "Version finale : à jour"
                         : "Version Finale : la version " +
                               TexteVersion(finale.Numero, 0, finale.Patch) + " est disponible";
    r.VerdictBeta = CompareVersions(beta, programme) <= 0
                        ? "Version Beta : à jour"
                        : "Version beta : la version " +
                              TexteVersion(beta.Numero, beta.Beta, beta.Patch) + " est disponible";
  }
  r.Message = "Vous utilisez actuellement Orbutil " + TexteVersion(VersionProgramme) + "\n\r\n\r" +
              r.VerdictFinal + "\n\r" + r.VerdictBeta;
  return r;
}

}  // namespace orb
