// The turn report of an arbitrary state, against an arbitrary previous
// state: bounded work, valid UTF-8 and no control character in the text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/orbdata.h"
#include "model/orberreur.h"
#include "report/compterendu.h"
#include "verifie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  if (taille < 2) return 0;
  // First byte: the kind of file; second: the viewer (0 every player, 255
  // every world, else a player number); then the state and, after a line
  // "@@", the previous one.
  const char* nom = (octets[0] & 1) ? "FUZZ0101.ORX" : "FUZZ01.ork";
  const int vue = octets[1] == 255 ? orb::VueTousMondes : octets[1] % (orb::MaxJou + 1);
  const std::string_view tout(reinterpret_cast<const char*>(octets) + 2, taille - 2);
  const size_t coupe = tout.find("\n@@\n");
  auto d = std::make_unique<orb::TOrbData>();
  std::unique_ptr<orb::TOrbData> avant;
  try {
    d->LectureTexteORX(nom, tout.substr(0, coupe));
    if (coupe != std::string_view::npos) {
      avant = std::make_unique<orb::TOrbData>();
      avant->LectureTexteORX(nom, tout.substr(coupe + 4));
    }
  } catch (const orb::EOrbErreur&) {
    return 0;
  }
  if (vue != 0 && vue != orb::VueTousMondes && vue > d->NbJou()) return 0;
  orbfuzz::VerifieTexte(orb::TexteCompteRendu(*d, avant.get(), vue));
  for (int m = 1; m <= d->NbMonde() && m <= 4; ++m) orbfuzz::VerifieTexte(orb::DescriptionMonde(*d, m));
  return 0;
}
