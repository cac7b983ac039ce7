/*
 * Answers route queries on a game file as JSON. It gives either the danger rating of one world, or
 * every route found between two worlds within the DEP reach, sorted, each with its worlds and
 * criteria values.
 */
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "commandes.h"
#include "json.h"
#include "map/chemin.h"
#include "model/ouvrepartie.h"

namespace orbcli {

using namespace orb;

namespace {

const char* const UsageRoutes = "usage : orbutil-cli routes FICHIER DE VERS [--dep N] | routes FICHIER --danger MONDE";

// Accepts 1 to NbMonde; m is left unchanged on failure.
bool LitMonde(const std::string& texte, const TOrbData& d, int& m) {
  int32_t n;
  if (!ConvertitEntier(texte, n) || n < 1 || n > d.NbMonde()) return false;
  m = n;
  return true;
}

}  // namespace

// Without --dep the reach is the DEP level of the file's player (none for the referee's view).
// With --danger, the risk rating of one world instead.
int CmdRoutes(const Arguments& argsRecus) {
  Arguments args = argsRecus;
  std::string danger;
  const TOptionEntier dep = PrendDep(args);
  const bool aDanger = PrendOption(args, "--danger", danger);
  // --danger takes only the file and refuses --dep; otherwise FILE, DE and VERS are required.
  if (aDanger ? (dep.Donnee || args.size() != 1) : args.size() != 3) return ErreurUsage(UsageRoutes);
  if (!dep.Valide) return ErreurUsage("--dep : un entier positif attendu");

  const std::unique_ptr<const TOrbData> d = OuvrePartie(args[0]);
  if (aDanger) {
    int m = 0;
    if (!LitMonde(danger, *d, m))
      return ErreurUsage("--danger : un monde de 1 à " + std::to_string(d->NbMonde()) + " attendu");
    JsonWriter w(std::cout);
    // The danger rating is computed on a list built with reach 0.
    w.BeginObject().Field("Monde", m).Field("NoteDanger", TCheminList(*d, 0).NoteDangerMonde(m)).EndObject();
    std::cout << '\n';
    return 0;
  }
  int de = 0, vers = 0;
  if (!LitMonde(args[1], *d, de) || !LitMonde(args[2], *d, vers))
    return ErreurUsage("DE et VERS : des mondes de 1 à " + std::to_string(d->NbMonde()) + " attendus");
  // PorteeDep resolves the reach from --dep or, without it, from the file.
  const int32_t portee = PorteeDep(dep, *d);

  TCheminList liste(*d, portee);
  // Routes are collected first, then sorted before output.
  liste.RecenceChemins(de, vers);
  liste.Sort();

  JsonWriter w(std::cout);
  w.BeginObject().Field("De", de).Field("Vers", vers).Field("DEP", portee);
  w.Key("Chemins").BeginArray();
  for (int i = 0; i < liste.Count(); ++i) {
    const TChemin& c = liste.Chemin(i);
    w.BeginObject().Key("Mondes").BeginArray();
    for (int k = 0; k < c.Count(); ++k) w.Value(c[k]);
    w.EndArray().Key("Criteres").BeginArray();
    for (int64_t v : liste.CriteresChemin(c)) w.Value(v);
    w.EndArray().EndObject();
  }
  w.EndArray().EndObject();
  std::cout << '\n';
  return 0;
}

}  // namespace orbcli
