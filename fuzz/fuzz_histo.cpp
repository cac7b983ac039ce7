// The history folder: an opened turn and the files of the turns before it,
// all arbitrary, read from disk as the program finds them.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/orbdata.h"
#include "model/orberreur.h"
#include "model/ouvrepartie.h"

namespace fs = std::filesystem;

namespace {

const std::string& Dossier() {
  static const std::string d = [] {
    std::string modele = (fs::temp_directory_path() / "orbfuzz-histo-XXXXXX").string();
    if (!::mkdtemp(modele.data())) std::abort();
    return modele;
  }();
  return d;
}

void Ecrit(const std::string& chemin, std::string_view texte) {
  std::ofstream f(chemin, std::ios::binary);
  f.write(texte.data(), static_cast<std::streamsize>(texte.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  if (taille == 0) return 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(Dossier(), ec)) fs::remove_all(e.path(), ec);
  // The first byte picks a player's view or an archive; then the opened
  // turn and up to eight earlier turns (0, 1, ...), separated by lines "@@".
  const std::string ouvert = Dossier() + ((octets[0] & 1) ? "/FUZ0109.orx" : "/FUZ09.ork");
  std::string_view reste(reinterpret_cast<const char*>(octets) + 1, taille - 1);
  std::vector<std::string_view> parts;
  while (parts.size() < 9) {
    const size_t coupe = reste.find("\n@@\n");
    parts.push_back(reste.substr(0, coupe));
    if (coupe == std::string_view::npos) break;
    reste.remove_prefix(coupe + 4);
  }
  {
    // The names of the earlier turns follow from the opened file's game name.
    orb::TOrbData tete;
    try {
      tete.LectureTexteORX(ouvert, parts[0]);
    } catch (const orb::EOrbErreur&) {
      return 0;
    }
    for (size_t i = 1; i < parts.size(); ++i) {
      const int t = static_cast<int>(i) - 1;
      const std::string nom = tete.FTypeFicDonnees == orb::tfd_ORX ? tete.GetNomFicORXTr(t) : tete.GetNomFicORK(t);
      // Names that leave the folder cannot come from a file: NomFichierSur sees to it.
      if (fs::path(nom).parent_path() != fs::path(Dossier())) std::abort();
      Ecrit(nom, parts[i]);
    }
  }
  Ecrit(ouvert, parts[0]);
  try {
    auto d = orb::OuvrePartie(ouvert);
    d->RempliInfoSupORX();
    for (int t = 0; t <= orb::MaxTourHisto + 1; ++t)
      if (const orb::TOrbData* h = d->GetHisto(t); h && h != d.get() && t > d->Tour()) std::abort();
  } catch (const orb::EOrbErreur&) {
  }
  return 0;
}
