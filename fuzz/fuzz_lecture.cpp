// The data-file reader on arbitrary bytes: an error or a state, never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "model/orbdata.h"
#include "model/orberreur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  if (taille == 0) return 0;
  // The first byte picks the kind of file: a player's view or an archive.
  const char* nom = (octets[0] & 1) ? "FUZZ0101.ORX" : "FUZZ01.ork";
  auto d = std::make_unique<orb::TOrbData>();
  try {
    d->LectureTexteORX(nom, std::string_view(reinterpret_cast<const char*>(octets) + 1, taille - 1));
  } catch (const orb::EOrbErreur&) {
  }
  return 0;
}
