#pragma once
// The skeleton of orders offered when the coming turn has no order file yet:
// one block per world of the report, led by its marker line, with the report
// lines the preferences keep and the orders the situation suggests.
#include <string>
#include <string_view>
#include <vector>

#include "app/config.h"

namespace orb {

class TOrbData;

// The marker line that ties a block of orders to world m; characters 30 and
// 31 frame the marker while the file is edited.
std::string LigneMarqueurMonde(int m);

// The skeleton built from the report lines CR for the state's player: the
// header, the world blocks, and the closing "Autres ordres" block.
std::vector<std::string> SqueletteOrdres(const TOrbData& Data, const std::vector<std::string>& CR,
                                         const TPreferences& Prefs);

// The orders suggested for world m, in the skeleton's order, appended to Sortie.
void OrdresMonde(const TOrbData& Data, int m, const TPreferences& Prefs, std::vector<std::string>& Sortie);

// Sets the skeleton option of configuration key `cle` ("CRDansOrdres",
// "Ordres_Flottes", ...; case ignored); false for any other key.
bool ChangeOptionSquelette(TPreferences& Prefs, std::string_view cle, bool valeur);

// The world a report line names: "M_n"/"M#n" or "Md_n"/"Md#n"; -1 for any
// other line, 0 when the number does not convert.
int MondeLigneCR(std::string_view ligne);

}  // namespace orb
