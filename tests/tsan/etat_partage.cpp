// Two threads read one open game at once, as the windows will: each writes
// the referee's report, a player's report, world blocks and a player's data
// file, and evaluates the turn as a simulation. Built with ThreadSanitizer,
// any race on the shared state ends the program; the results of the two
// threads must also be the same.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "eval/orbeval.h"
#include "map/chemin.h"
#include "model/encodage.h"
#include "model/fichiers.h"
#include "model/orbdata.h"
#include "model/orberreur.h"
#include "model/ouvrepartie.h"
#include "report/compterendu.h"

namespace {

struct Resultat {
  std::string Arbitre, Joueur, Mondes, Vue, Routes, Evalue1, Evalue2;
  bool operator==(const Resultat&) const = default;
};

Resultat Travail(const orb::TOrbData& d, const std::vector<std::string>& ordres) {
  Resultat r;
  r.Arbitre = orb::TexteCompteRendu(d, nullptr, 0);
  r.Joueur = orb::TexteCompteRendu(d, nullptr, 1);
  for (int m = 1; m <= d.NbMonde(); ++m) r.Mondes += orb::DescriptionMonde(d, m, 2);
  r.Vue = d.TexteORX(1);
  orb::TCheminList routes(d, 3);
  routes.RecenceChemins(1, d.NbMonde());
  routes.Sort();
  r.Routes = std::to_string(routes.Count());
  // Two simulated evaluations: the whole turn, and up to the phase before combat.
  const auto e1 = orb::EvalueDonnees(d, ordres, 0, true);
  const auto e2 = orb::EvalueDonnees(d, ordres, 13, true);
  r.Evalue1 = e1->TexteORX(0) + orb::TexteCompteRendu(*e1, &d, 0);
  r.Evalue2 = e2->TexteORX(0);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage : orb_etat_partage PARTIE.ORK ORDRES.TXT\n");
    return 2;
  }
  try {
    std::unique_ptr<orb::TOrbData> lu = orb::OuvrePartie(argv[1]);
    lu->Seed = 1234;  // both evaluations draw the same numbers
    const orb::TOrbData& d = *lu;
    std::string octets;
    if (!orb::LitFichier(argv[2], octets)) throw orb::EOrbErreur(std::string("Impossible de lire ") + argv[2]);
    const std::vector<std::string> ordres = orb::DecoupeLignes(orb::TexteFichierVersUtf8(octets));

    Resultat a, b;
    std::exception_ptr erreurA, erreurB;
    std::thread t([&] {
      try {
        a = Travail(d, ordres);
      } catch (...) {
        erreurA = std::current_exception();
      }
    });
    try {
      b = Travail(d, ordres);
    } catch (...) {
      erreurB = std::current_exception();
    }
    t.join();
    if (erreurA) std::rethrow_exception(erreurA);
    if (erreurB) std::rethrow_exception(erreurB);
    if (!(a == b)) {
      std::fprintf(stderr, "les deux fils n'ont pas obtenu les mêmes résultats\n");
      return 1;
    }
    if (a.Arbitre.empty() || a.Evalue1.empty() || a.Evalue1 == a.Evalue2) {
      std::fprintf(stderr, "résultats vides ou évaluations identiques\n");
      return 1;
    }
    std::printf("rapports %zu et %zu octets, évaluations %zu et %zu octets, %s routes\n", a.Arbitre.size(),
                a.Joueur.size(), a.Evalue1.size(), a.Evalue2.size(), a.Routes.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
