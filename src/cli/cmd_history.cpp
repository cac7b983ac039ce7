/*
 * Prints as one JSON object what a game file knows of its history: its turn and player, each kept
 * turn with whether an earlier file was found and its name, and the per-world values filled by
 * RempliInfoSupORX.
 */
#include <algorithm>
#include <iostream>
#include <memory>

#include "commandes.h"
#include "json.h"
#include "model/ouvrepartie.h"

namespace orbcli {

using namespace orb;

int CmdHistory(const Arguments& args) {
  if (args.size() != 1) return ErreurUsage("usage : orbutil-cli history FICHIER");
  const auto d = OuvrePartie(args[0]);
  // Runs before the reads below, which use the history and the per-world arrays.
  d->RempliInfoSupORX();
  JsonWriter w(std::cout);
  w.BeginObject();
  w.Field("Tour", d->Tour()).Field("NoJou", d->NoJou());
  w.Key("Tours").BeginArray();
  auto tour = [&](int t) {
    const TOrbData* h = d->GetHisto(t);
    w.BeginObject().Field("Tour", t).Field("Trouve", h != nullptr);
    if (h) w.Field("Fichier", h->FileName());
    else w.Key("Fichier").Null();
    w.EndObject();
  };
  // The kept turns, then the open one when it lies beyond them.
  for (int t = 0; t <= std::min(d->Tour(), MaxTourHisto); ++t) tour(t);
  if (d->Tour() > MaxTourHisto) tour(d->Tour());
  w.EndArray();
  w.Key("Mondes").BeginObject();
  for (int m = 1; m <= d->NbMonde(); ++m) {
    // World numbers start at 1, so the arrays are indexed by m directly.
    const auto i = static_cast<size_t>(m);
    w.Key(std::to_string(m)).BeginObject();
    w.Field("TourSurListing", d->TourSurListing[i]);
    w.Field("VaisseauxPerso", d->VaisseauxPerso[i]).Field("VaisseauxAutres", d->VaisseauxAutres[i]);
    w.Field("FlottesPerso", d->FlottesPerso[i]).Field("FlottesAutres", d->FlottesAutres[i]);
    w.EndObject();
  }
  w.EndObject();
  w.EndObject();
  std::cout << '\n';
  return 0;
}

}  // namespace orbcli
