#pragma once
#include "json.h"

namespace orb {
class TOrbData;
}

namespace orbcli {

// The whole state as one JSON object.
void EcritEtat(JsonWriter& w, const orb::TOrbData& d);

}  // namespace orbcli
