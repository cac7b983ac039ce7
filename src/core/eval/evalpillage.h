/*
 * Declares the step that handles pillage (subtype 0) and renaming (subtype 1) of worlds;
 * MaxNomMonde caps a world's name, counted in characters.
 */
#pragma once
#include "eval/orbeval.h"

namespace orb {

inline constexpr int MaxNomMonde = 70;  // characters

// Pillage and naming of worlds.
class TEvalPillage : public TEvalEtape {
public:
  using TEvalEtape::TEvalEtape;
  int TypeOrdre() const override { return toPillage; }
  int EtapeEval() const override { return 18; }

protected:
  void Init() override;
  void Finalise() override;
  void EvalueOrdre() override;

private:
  void Pille(int m);
  void Nomme(int m);
};

}  // namespace orb
