// The referee's commands: a new game, one turn, turns played by automatic players.
#include <csignal>
#include <cstdio>

#include <signal.h>
#include <iostream>
#include <optional>

#include "app/arbitre.h"
#include "app/nouvellepartie.h"
#include "commandes.h"
#include "model/encodage.h"
#include "model/aleatoire.h"
#include "model/orberreur.h"
#include "model/orbutils.h"

namespace orbcli {

using namespace orb;

namespace {

const char* const UsageNewgame =
    "usage : orbutil-cli newgame --name NOM --players N --worlds W --dir DOSSIER [--size XxY] "
    "[--seed S] [--final-turn T]";
const char* const UsageReferee = "usage : orbutil-cli referee DOSSIER [--seed S]";
const char* const UsageSelfplay = "usage : orbutil-cli selfplay DOSSIER --turns K [--seed S]";

// A bad option value: the command is refused before anything is done.
class EUsage : public EOrbErreur {
public:
  using EOrbErreur::EOrbErreur;
};

// Throws EUsage naming the option. Each command's function try block turns that into a usage
// error.
int Entier(const std::string& texte, const std::string& option) {
  int32_t v = 0;
  if (!ConvertitEntier(texte, v)) throw EUsage(option + " : « " + Extrait(texte) + " » n'est pas un nombre entier");
  return v;
}

// No --seed gives nullopt. Negative values are refused, so the cast to uint32_t keeps the number.
std::optional<uint32_t> Graine(Arguments& args) {
  std::string texte;
  if (!PrendOption(args, "--seed", texte)) return std::nullopt;
  const int v = Entier(texte, "--seed");
  if (v < 0) throw EUsage("--seed : un nombre positif ou nul attendu");
  return static_cast<uint32_t>(v);
}

// Set only by the signal handler and read between turns; a volatile sig_atomic_t is what a handler
// may set.
volatile std::sig_atomic_t SignalRecu = 0;

extern "C" void NoteSignal(int signal) { SignalRecu = signal; }

// A stop asked by a signal is taken between two turns: the turn under way
// ends and its hidden folder goes, instead of staying behind a killed process.
void ArretEntreLesTours() {
  // With SA_RESTART, interrupted system calls resume, so the turn under way goes on after the
  // signal is noted.
  struct sigaction a {};
  a.sa_handler = NoteSignal;
  a.sa_flags = SA_RESTART;
  sigemptyset(&a.sa_mask);
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &a, nullptr);
}

void AfficheTour(const TResultatTour& r) {
  std::cout << "Tour " << r.Tour << " : " << r.Archive << '\n';
  for (const TBilanJoueur& b : r.Bilans) {
    char ligne[200];
    // snprintf truncates a line longer than 200 bytes instead of overflowing it. %.2d pads the
    // player number, so 3 prints as 03.
    std::snprintf(ligne, sizeof ligne, "Joueur %.2d : %d ordres lus, %d refusés%s", b.Joueur, b.Lus, b.Refuses,
                  b.FichierRefuse   ? " (fichier d'ordres refusé : lien ou fichier spécial)"
                  : b.FichierOrdres ? ""
                                    : " (pas de fichier d'ordres)");
    std::cout << ligne;
    if (b.LignesIgnorees > 0) std::cout << ", " << b.LignesIgnorees << " lignes « @ » ignorées";
    std::cout << '\n';
  }
}

}  // namespace

// The whole body is a function try block, so an EUsage thrown by Entier or Graine anywhere in it
// becomes a usage error.
int CmdNewgame(const Arguments& argsRecus) try {
  Arguments args = argsRecus;
  std::string nom, joueurs, mondes, dossier, taille, tourFinal;
  const bool aNom = PrendOption(args, "--name", nom);
  const bool aJoueurs = PrendOption(args, "--players", joueurs);
  const bool aMondes = PrendOption(args, "--worlds", mondes);
  const bool aDossier = PrendOption(args, "--dir", dossier);
  const bool aTaille = PrendOption(args, "--size", taille);
  const bool aTourFinal = PrendOption(args, "--final-turn", tourFinal);
  const std::optional<uint32_t> graine = Graine(args);
  // --name, --players, --worlds and --dir are all required, and no bare argument may remain.
  if (!args.empty() || !aNom || !aJoueurs || !aMondes || !aDossier) return ErreurUsage(UsageNewgame);

  TOptionsNouvellePartie o;
  o.Nom = nom;
  o.NbJou = Entier(joueurs, "--players");
  o.NbMonde = Entier(mondes, "--worlds");
  if (aTaille) {
    // Either x or X separates the two numbers, so 40x30 gives TailleX 40 and TailleY 30.
    const size_t x = taille.find_first_of("xX");
    if (x == std::string::npos) throw EUsage("--size : « " + Extrait(taille) + " » n'est pas de la forme XxY");
    o.TailleX = Entier(taille.substr(0, x), "--size");
    o.TailleY = Entier(taille.substr(x + 1), "--size");
    if (o.TailleX == 0 && o.TailleY == 0) o.TailleX = -1;  // 0x0 is no size, not the default
  }
  if (aTourFinal) o.TourFinal = Entier(tourFinal, "--final-turn");
  if (graine) {
    o.Graine = *graine;
  } else {
    TAleatoire a;
    a.InitialiseHorloge();
    o.Graine = a.Etat() & 0x7fffffffu;
  }
  try {
    // Refusals of the options are rethrown as EUsage so they report as usage errors. Errors from
    // creating or writing the game propagate as they are.
    VerifieOptions(o);
  } catch (const EOrbErreur& e) {
    throw EUsage(e.what());
  }
  auto partie = CreePartie(o);
  const auto fichiers = EcritNouvellePartie(*partie, dossier);
  std::cout << "Partie " << o.Nom << " : " << o.NbJou << " joueurs, " << o.NbMonde << " mondes, carte "
            << o.TailleX << "x" << o.TailleY << ", graine " << o.Graine << '\n';
  for (const auto& f : fichiers) std::cout << f << '\n';
  return 0;
} catch (const EUsage& e) {
  return ErreurUsage(e.what());
}

int CmdReferee(const Arguments& argsRecus) try {
  Arguments args = argsRecus;
  const std::optional<uint32_t> graine = Graine(args);
  if (args.size() != 1) return ErreurUsage(UsageReferee);
  AfficheTour(TourArbitre(args[0], graine, false));
  return 0;
} catch (const EUsage& e) {
  return ErreurUsage(e.what());
}

int CmdSelfplay(const Arguments& argsRecus) try {
  Arguments args = argsRecus;
  std::string tours;
  const bool aTours = PrendOption(args, "--turns", tours);
  const std::optional<uint32_t> graine = Graine(args);
  if (args.size() != 1 || !aTours) return ErreurUsage(UsageSelfplay);
  const int k = Entier(tours, "--turns");
  // k is checked before the handlers are installed or any turn is played.
  if (k < 1 || k > 99) throw EUsage("--turns : de 1 à 99 tours attendus");
  ArretEntreLesTours();
  for (int i = 0; i < k; ++i) {
    const TResultatTour r = TourArbitre(args[0], graine, true);
    // endl flushes each turn's line as soon as it ends, so progress shows even if the run is
    // stopped later.
    std::cout << "Tour " << r.Tour << " : " << r.Archive << std::endl;
    // A signal during the last turn changes nothing: the loop ends and the status stays 0.
    if (SignalRecu != 0 && i + 1 < k) {
      std::cerr << "Arrêt demandé (signal " << SignalRecu << ") : " << i + 1 << " tours joués sur " << k << '\n';
      return 1;
    }
  }
  return 0;
} catch (const EUsage& e) {
  return ErreurUsage(e.what());
}

}  // namespace orbcli
