#include "eval/evalordresspeciaux.h"

namespace orb {

void TEvalOrdresSpeciaux::Init() {}
void TEvalOrdresSpeciaux::Finalise() {}

// "BOT x" would run an automatic player for the author. The automatic players
// are not written yet, so the order changes nothing and is never refused.
void TEvalOrdresSpeciaux::EvalueOrdre() {}

}  // namespace orb
