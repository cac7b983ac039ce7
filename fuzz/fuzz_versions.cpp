// The version document of the web site, as any server may answer: judged or
// refused with a message, never a fault; every text shown is clean.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/versions.h"
#include "model/orberreur.h"
#include "verifie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  const std::string_view document(reinterpret_cast<const char*>(octets), taille);
  try {
    const orb::TVerifVersion v = orb::VerifieVersion(document);
    if (v.Determinee == v.VerdictFinal.empty() || v.Determinee == v.VerdictBeta.empty()) std::abort();
    orbfuzz::VerifieTexte(v.VerdictFinal);
    orbfuzz::VerifieTexte(v.VerdictBeta);
  } catch (const orb::EConversion& e) {
    // The message quotes the bad field: it must be fit to show.
    orbfuzz::VerifieTexte(e.what());
  }
  return 0;
}
