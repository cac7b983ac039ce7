// What a game server answers to the orders it refuses, shown to the player:
// valid UTF-8 without control characters, bounded whatever the body.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/envoiordres.h"
#include "model/orbutils.h"
#include "verifie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  const std::string_view corps(reinterpret_cast<const char*>(octets), taille);
  const std::string message = orb::MessageRefusEnvoi(corps);
  orbfuzz::VerifieTexte(message);
  // The prefix, at most 2000 characters of the body, each shown as at most
  // one character, and the mark of a cut.
  if (orb::NbCaracteres(message) > orb::NbCaracteres(orb::MsgErreurEnvoi) + 2000 + 1) std::abort();
  if (!message.starts_with(orb::MsgErreurEnvoi)) std::abort();
  return 0;
}
