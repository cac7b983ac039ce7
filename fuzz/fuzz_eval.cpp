// A whole simulated turn on an arbitrary state and arbitrary orders: every
// step must stay inside its tables, and its numbers in their range, whatever
// the file and the orders hold (seeds and eval.dict bring extreme numbers);
// the evaluation log stays valid text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eval/orbeval.h"
#include "model/orbdata.h"
#include "model/orberreur.h"
#include "verifie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  const std::string_view tout(reinterpret_cast<const char*>(octets), taille);
  // The state's text, then the order lines after a line "@@".
  const size_t coupe = tout.find("\n@@\n");
  const std::string_view etat = tout.substr(0, coupe);
  std::vector<std::string> lignes;
  if (coupe != std::string_view::npos) {
    std::string_view reste = tout.substr(coupe + 4);
    while (!reste.empty() && lignes.size() < 200) {
      const size_t fin = reste.find('\n');
      lignes.emplace_back(reste.substr(0, fin));
      if (fin == std::string_view::npos) break;
      reste.remove_prefix(fin + 1);
    }
  }
  auto d = std::make_unique<orb::TOrbData>();
  try {
    d->LectureTexteORX("FUZZ03.ork", etat);
  } catch (const orb::EOrbErreur&) {
    return 0;
  }
  d->Seed = 1;
  if (lignes.empty()) lignes.emplace_back(";");
  auto resultat = orb::EvalueDonnees(*d, lignes, 0, true);
  for (const auto& l : resultat->LogEval) orbfuzz::VerifieTexte(l);
  return 0;
}
