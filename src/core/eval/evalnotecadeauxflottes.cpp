#include "eval/evalnotecadeauxflottes.h"

namespace orb {

void TEvalNoteCadeauxFlottes::Init() {}
void TEvalNoteCadeauxFlottes::Finalise() {}
void TEvalNoteCadeauxFlottes::EvalueOrdre() {}

}  // namespace orb
