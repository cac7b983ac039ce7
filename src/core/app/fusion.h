#pragma once
// Merging what team mates know into a copy of the player's own data file.
#include <string>

namespace orb {

class TOrbData;

// Reads the open player's data file again, adds what every partner whose data
// file of the same turn lies beside it knows and the player does not, and
// writes the result under the same name into the sub-folder "Fusion", which
// must exist. The open state is untouched. Returns the path written; throws
// EOrbErreur with the French message otherwise.
std::string FusionORX(const TOrbData& ouvert);

}  // namespace orb
