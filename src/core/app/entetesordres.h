#pragma once
// The framed header that opens a player's orders.
#include <string>
#include <vector>

namespace orb {

class TOrbData;

// Inserts at the top of Liste: a rule of "#", the player and coming turn, the
// program's version, a rule, an empty line. Both text lines are padded to the
// same width and closed by "#".
void AddHeader(const TOrbData& Data, std::vector<std::string>& Liste);

}  // namespace orb
