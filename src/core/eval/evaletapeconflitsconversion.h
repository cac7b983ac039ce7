#pragma once
#include <array>
#include <cstdint>

#include "eval/orbeval.h"

namespace orb {

// A count per player 0..32 on one world.
using TParJoueur = std::array<int32_t, MaxJou + 1>;

// The steps where the converts of several players meet on one world.
class TEvalEtapeConflitsConversion : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;

protected:
  // Conv[1..NbJou]: the converts each player would have on world md. Weak
  // claims are dropped, then a draw weighted towards the strongest gives the
  // converts of md to one player. Nothing changes when nobody has any. Conv
  // keeps only the claims that were not dropped.
  void ResolConflitsConversion(TParJoueur& Conv, int md);
};

}  // namespace orb
