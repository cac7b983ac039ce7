// orbutil-cli: every logic command of the program, without a window.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>

#include "commandes.h"
#include "model/encodage.h"
#include "model/fichiers.h"
#include "model/orbdata.h"
#include "model/orberreur.h"
#include "model/orbutils.h"

namespace orbcli {

// A name counts only when a value follows it: the loop stops before the last argument, so a
// trailing "--dir" stays in args and later fails the count check. Only the first match is taken,
// so callers loop to gather repeats. For example, ["a","--dir","x","b"] becomes ["a","b"] with
// valeur "x".
bool PrendOption(Arguments& args, const std::string& nom, std::string& valeur) {
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == nom) {
      valeur = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      return true;
    }
  return false;
}

// Removes only the first occurrence. A repeated flag leaves a copy behind, which then counts as an
// extra argument.
bool PrendDrapeau(Arguments& args, const std::string& nom) {
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] == nom) {
      args.erase(args.begin() + static_cast<long>(i));
      return true;
    }
  return false;
}

// The result is left untouched when the text is no integer or falls outside min..max, so a
// caller's default survives a refusal.
bool LitEntier(const std::string& texte, int32_t min, int32_t max, int32_t& valeur) {
  int32_t v = 0;
  if (!orb::ConvertitEntier(texte, v) || v < min || v > max) return false;
  valeur = v;
  return true;
}

// Donnee is set even when the value is bad, so callers can tell an absent option (Donnee false,
// Valide true) from a wrong one. For example, "--dep -3" with min 0 gives Donnee true, Valide
// false and Valeur 0.
TOptionEntier PrendEntier(Arguments& args, const std::string& nom, int32_t min, int32_t max) {
  TOptionEntier option;
  std::string texte;
  option.Donnee = PrendOption(args, nom, texte);
  option.Valide = !option.Donnee || LitEntier(texte, min, max, option.Valeur);
  return option;
}

TOptionEntier PrendDep(Arguments& args) { return PrendEntier(args, "--dep", 0, INT32_MAX); }

// A given --dep wins. Otherwise the referee's view, which has no valid player, gets 0. Otherwise
// the player's DEP is compared as an unsigned 64-bit value and capped at INT32_MAX, so the cast
// cannot overflow.
int32_t PorteeDep(const TOptionEntier& dep, const orb::TOrbData& d) {
  if (dep.Donnee) return dep.Valeur;
  if (!orb::TOrbData::JoueurValide(d.NoJou())) return 0;
  return static_cast<int32_t>(std::min<uint64_t>(d.jou(d.NoJou()).DEP, INT32_MAX));
}

// Cuts the text at each carriage return that touches a newline, passes each piece through
// ControlesVisibles and puts the \r back. Tracing "a\r\nb": the piece "a" is handled, then '\r' is
// appended, then "\nb" is handed over whole.
std::string Affichable(std::string_view s) {
  std::string r;
  size_t debut = 0;
  for (size_t p = 0; p < s.size(); ++p)
    if (s[p] == '\r' && ((p > 0 && s[p - 1] == '\n') || (p + 1 < s.size() && s[p + 1] == '\n'))) {
      r.append(orb::ControlesVisibles(s.substr(debut, p - debut))).push_back('\r');
      debut = p + 1;
    }
  return r.append(orb::ControlesVisibles(s.substr(debut)));
}

// Status 2 marks a mistake on the command line, distinct from the status 1 of a command that
// failed.
int ErreurUsage(const std::string& message) {
  std::cerr << Affichable(message) << '\n';
  return 2;
}

// Flushes both the C++ stream and C stdio, so that an error showing only on flushing is caught
// before the process exits.
bool SortieEcrite() {
  std::cout.flush();
  return std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
}

int RemplacementRefuse(const std::exception& e) {
  std::cerr << e.what() << " (--replace pour le remplacer)\n";
  return 1;
}

namespace {

// One row per command: the name matched exactly against argv[1], its function, and the usage text
// shown by the help.
struct Commande {
  const char* Nom;
  int (*Fonction)(const Arguments&);
  const char* Usage;
};

// The order of this table is the order of the help listing, and lookup takes the first row whose
// name matches.
const Commande Commandes[] = {
    {"dump", CmdDump, "dump FICHIER                 l'état de la partie en JSON"},
    {"order", CmdOrder, "order [--data FICHIER] [--author N] LIGNE...   chaque ligne d'ordre analysée, en JSON"},
    {"orders-check", CmdOrdersCheck, "orders-check [--data FICHIER] FICHIER_ORDRES   les lignes en erreur (statut 1 s'il y en a)"},
    {"report", CmdReport, "report FICHIER [--player N] [--previous FICHIER2] [--world M [--short]] [--encoding utf-8|cp1252]   le compte rendu du tour"},
    {"save", CmdSave, "save FICHIER [--player N] [--dir DOSSIER] [--name NOM] [--replace]  réécrit l'archive ou la vue d'un joueur"},
    {"history", CmdHistory, "history FICHIER              les tours précédents et les tables par monde, en JSON"},
    {"eval", CmdEval, "eval FICHIER [--orders FICHIER_ORDRES] [--stop N] [--simulate] [--seed S] [--out FICHIER_SORTIE] [--replace] [--log]  évalue le tour"},
    {"combat", CmdCombat, "combat [--att A] [--vc N] [--vt N] [--def D] [--car C] [--cargo N] [--vcdef N] [--vtdef N] [--embuscade] [--fuite]   un tir du simulateur de combats, en JSON"},
    {"popsim", CmdPopsim, "popsim POP CONV MAXPOP [--turn T]   la population et les convertis des dix tours suivants"},
    {"fleets", CmdFleets, "fleets FICHIER [--mine] [--neutral] [--alien] [--sort N]   la liste des flottes comme elle est sauvée en texte"},
    {"prepare", CmdPrepare, "prepare FICHIER FICHIER_ORDRES (--server | --clipboard) [--set EnleveComment=0|1] [--set RetourLigne=0|1] [--set TailleLigne=N]   le texte des ordres tel qu'il part"},
    {"send", CmdSend, "send FICHIER FICHIER_ORDRES --server URL [--ca FICHIER_CERTIFICAT] [--set ...]   envoie les ordres au serveur (mot de passe : trousseau ou ORBUTIL_PASSWORD)"},
    {"fetch", CmdFetch, "fetch FICHIER --server URL [--ca FICHIER_CERTIFICAT]   récupère le nouveau tour du serveur (données et compte rendu)"},
    {"verify", CmdVerify, "verify FICHIER FICHIER_ORDRES [--dep N]   vérifie les ordres du joueur du fichier : une ligne par constat, étiquette TAB texte"},
    {"version-check", CmdVersionCheck, "version-check --url URL [--proxy HOTE:PORT]   cherche une version plus récente (statut 2 : document incompris)"},
    {"routes", CmdRoutes, "routes FICHIER DE VERS [--dep N]   les routes de DE à VERS dans la portée, de la plus sûre à la plus risquée, en JSON\n"
                          "  routes FICHIER --danger MONDE   la note de danger du monde (0 à 6), en JSON"},
    {"place", CmdPlace, "place FICHIER [--optimise] [--save]   place les mondes sans coordonnées ; --save écrit le fichier des coordonnées et celui du joueur"},
    {"skeleton", CmdSkeleton, "skeleton FICHIER [--report RAPPORT] [--set CLE=0|1 ...]   le squelette d'ordres du tour à venir"},
    {"complete-move", CmdCompleteMove, "complete-move FICHIER LIGNE [--dep N]   la ligne comme Entrée la laisse (route complétée)"},
    {"highlight", CmdHighlight, "highlight [LIGNE ...]        les jetons de coloration de chaque ligne (entrée standard sans LIGNE), en JSON"},
    {"newgame", CmdNewgame, "newgame --name NOM --players N --worlds W --dir DOSSIER [--size XxY] [--seed S] [--final-turn T]   crée le tour 0 d'une partie"},
    {"referee", CmdReferee, "referee DOSSIER [--seed S]   évalue le tour suivant avec les fichiers d'ordres des joueurs"},
    {"selfplay", CmdSelfplay, "selfplay DOSSIER --turns K [--seed S]   K tours joués par les joueurs automatiques (BOT 1)"},
    {"import-extract", CmdImportExtract, "import-extract FICHIER EXTRAIT [--name PSEUDO=NUM ...] [--save]   importe un extrait de CR collé (Windows-1252 ou UTF-8)"},
    {"export", CmdExport, "export FICHIER (--worlds | --fleets | --players | --scores) [--csv | --json]   un tableau des mondes, des flottes, des joueurs ou des scores de chaque tour, en CSV (par défaut) ou en JSON"},
    {"map", CmdMap, "map FICHIER (--png SORTIE | --pdf SORTIE) [--mode no_monde|militaire|economique|explo|flottes|industries|tresors|mp] [--size T] [--center M] [--width L --height H]   l'image du plan"},
};

void EcritUsage(std::ostream& o) {
  o << "usage : orbutil-cli COMMANDE [ARGUMENTS]\n"
       "        orbutil-cli --version | --help | COMMANDE --help\n";
  for (const auto& c : Commandes) o << "  " << c.Usage << '\n';
}

int Usage() {
  EcritUsage(std::cerr);
  return 2;
}

// --version, --help and "COMMANDE --help" answer on standard output with
// status 0; nullopt for any other command line.
std::optional<int> Renseignement(int argc, char** argv) {
  // The argument counts must match exactly. "--version extra" is not an information request, so it
  // falls through to command lookup, matches no command and gets the usage with status 2.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "orbutil-cli " << orb::TexteVersion(orb::VersionProgramme) << '\n';
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    EcritUsage(std::cout);
    return 0;
  }
  // Recognized only when nothing follows "--help" and only for a known command. An unknown name
  // falls through to the usage.
  if (argc == 3 && std::strcmp(argv[2], "--help") == 0)
    for (const auto& c : Commandes)
      if (std::strcmp(argv[1], c.Nom) == 0) {
        std::cout << "usage : orbutil-cli " << c.Usage << '\n';
        return 0;
      }
  return std::nullopt;
}

}  // namespace

}  // namespace orbcli

// Answers information requests first, then runs the command named by argv[1]. An unknown command
// or a missing one prints the usage to stderr with status 2.
int main(int argc, char** argv) {
  using namespace orbcli;
  if (const auto statut = Renseignement(argc, argv)) return *statut;
  if (argc < 2) return Usage();
  // The command receives only what follows its name.
  Arguments args(argv + 2, argv + argc);
  for (const auto& c : Commandes)
    if (std::strcmp(argv[1], c.Nom) == 0) {
      // Stays 1 when the command throws, so every caught exception ends with status 1 after its
      // message.
      int statut = 1;
      try {
        statut = c.Fonction(args);
      } catch (const orb::EOrbErreur& e) {
        // Paths and values from the command line may hold anything.
        std::cerr << Affichable(e.what()) << '\n';
      } catch (const std::filesystem::filesystem_error& e) {
        // The library's own text is English.
        std::cerr << "Erreur" << (e.path1().empty() ? std::string() : " sur " + Affichable(e.path1().string()))
                  << " : " << orb::MessageSysteme(e.code()) << '\n';
      } catch (const std::bad_alloc&) {
        std::cerr << "Erreur : mémoire insuffisante\n";
      } catch (const std::exception& e) {
        std::cerr << "Erreur : " << Affichable(e.what()) << '\n';
      }
      // Output cut short (a full disk, a closed pipe) is a failure, not a result.
      if (!SortieEcrite()) {
        // A command that reported success still exits 1 when its output was lost, and a failing
        // status is kept as it is.
        std::cerr << "Impossible d'écrire la sortie standard : " << orb::MessageSysteme(errno) << '\n';
        return statut == 0 ? 1 : statut;
      }
      return statut;
    }
  return Usage();
}
