// The orders stored with a turn, read back after the data file.
#include "model/orbdata.h"

namespace orb {

void TOrbData::ChargeOrdresStockes() {}

}  // namespace orb
