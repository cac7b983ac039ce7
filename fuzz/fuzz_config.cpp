// ORBUTIL.INI as anyone may have edited it: every reader of the settings
// runs without fault, and the preferences and the general settings read
// back the same from the text the program writes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/config.h"
#include "model/orbdata.h"

namespace {

using namespace orb;

void Verifie(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
  const std::string_view texte(reinterpret_cast<const char*>(octets), taille);
  TFichierConfig ini("/nonexistent/ORBUTIL.INI", texte);
  const TPreferences p = LitPreferences(ini);
  const TConfigGenerale g = LitConfigGenerale(ini);
  TFichiersRecents recents;
  recents.Charge(ini, [](const std::string&) { return true; });
  Verifie(recents.Liste().size() <= TFichiersRecents::Max);
  // The game sections of player 2 of a game named as the file may name it.
  // One state serves every run, put back as it was: a state is large.
  static const auto vierge = [] {
    auto e = std::make_unique<TOrbData>();
    e->SetNoJou(2);
    e->Par.NbJou = 5;
    for (int j = 1; j <= 5; ++j) e->ConnuDeNom(2, j, true);
    return e;
  }();
  // Only when the text may hold them: a state is long to copy.
  if (texte.find("Relations") != std::string_view::npos || texte.find("Plan") != std::string_view::npos ||
      texte.find("DEP") != std::string_view::npos) {
    static auto d = std::make_unique<TOrbData>();
    vierge->AssignTo(*d);
    d->SetNomPartie(ini.LitTexte("GENERAL", "NomPartie", "Fuzz"));
    (void)LitReglagesPartie(ini, *d);
  }

  // Written back, then read again: the same settings.
  EcritPreferences(ini, p);
  recents.Ecrit(ini);
  const TFichierConfig relu("/nonexistent/ORBUTIL.INI", ini.Texte());
  Verifie(LitPreferences(relu) == p);
  Verifie(LitConfigGenerale(relu).Orbutil == g.Orbutil);
  Verifie(LitConfigGenerale(relu).ProxyPort == g.ProxyPort);
  return 0;
}
