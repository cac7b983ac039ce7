// The report extract import on arbitrary text: messages and a state, never a
// crash, and the state it leaves can still be reported and saved as text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "extract/crparser.h"
#include "model/encodage.h"
#include "model/orbdata.h"
#include "report/compterendu.h"

namespace {

// Player 1's view of a small game: player 3 has no name yet, fleets have
// routes for the merge to work on.
const orb::TOrbData& Base() {
  static const std::unique_ptr<orb::TOrbData> d = [] {
    auto e = std::make_unique<orb::TOrbData>();
    e->Par.NbJou = 4;
    e->Par.NbMonde = 12;
    e->Par.NbFlotte = 12;
    e->SetNoJou(1);
    e->jou(1).Pseudo = "Alpha";
    e->jou(2).Pseudo = "Beta";
    e->jou(4).Pseudo = "Delta";
    for (int j = 1; j <= 4; ++j) e->jou(j).Equipe.Add(std::to_string(j));
    for (int m = 1; m < 12; ++m) e->AjouteConnexion({m, m + 1}, true);
    for (int f = 1; f <= 12; ++f) {
      e->F(f).Localisation = static_cast<uint16_t>(f);
      e->F(f).Proprio = static_cast<uint8_t>(1 + f % 4);
      e->FE(f).Chemin = {0, static_cast<uint16_t>(f), static_cast<uint16_t>(f % 12 + 1)};
    }
    e->FE(5).Chemin = {0, 4, 0xFFFF, 6};
    return e;
  }();
  return *d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  // One working state, copied over from the base for every input.
  static const auto d = std::make_unique<orb::TOrbData>();
  Base().AssignTo(*d);
  std::vector<std::string> extrait =
      orb::DecoupeLignes(orb::TexteFichierVersUtf8(std::string_view(reinterpret_cast<const char*>(octets), taille)));
  orb::TCRParser parser;
  size_t messages = 0;
  parser.Message = [&](const std::string&) { ++messages; };
  parser.ImportExtrait(*d, extrait);
  // As the dialog does: the first unknown name gets the first number tried, then again.
  if (!parser.JoueursInconnus.empty()) {
    const std::string nom = parser.JoueursInconnus.front();
    if (parser.UpdateJoueurInconnu(nom, 3)) parser.ImportExtrait(*d, extrait);
  }
  const std::string cr = orb::TexteCompteRendu(*d, nullptr, 1);
  const std::string orx = d->TexteORX(1);
  return static_cast<int>(cr.size() + orx.size() + messages) < 0;
}
