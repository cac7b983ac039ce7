// Replays the hostile files of tests/data/hostile through one command of
// orbutil-cli, in every form that reads a file. A run fails on a crash, a
// sanitizer report, an exit status other than 0, 1 or 2, a command that
// outlives its time limit or writes without end, and any output that is not
// valid UTF-8 or holds a control character.
//
//   corpus_hostile CLI CORPUS WORK COMMAND
//
// Each corpus entry is copied to a fresh folder under WORK first: a file is
// opened as it is; a folder is a game folder whose last data file is opened.
// The commands that read an order file, a report or an extract also get a
// device, a pipe, a folder and lines of hundreds of kilobytes; the referee
// gets each entry as a player's order file, once as a link out of the game
// folder. Every run has a time limit and a memory cap.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "model/encodage.h"

namespace fs = std::filesystem;

namespace {

// The limit is processor time, so a loaded machine does not make a child
// late; the wall clock only backs it up for a child that waits on nothing,
// ORB_FACTEUR_DELAI times longer (4 by default).
constexpr int DelaiSecondes = 10;

int DelaiMurSecondes() {
  const char* f = std::getenv("ORB_FACTEUR_DELAI");
  const int facteur = f ? std::atoi(f) : 0;
  return DelaiSecondes * (facteur > 0 ? facteur : 4);
}
constexpr size_t SortieMax = 8u << 20;
// Memory a run may take: far above any sound input, far below what a size
// read from a file could make a command ask for.
constexpr int MemoireMaxMio = 1024;

struct Resultat {
  std::string Sortie, Erreurs;
  int Statut = -1;      // exit status, or -1
  int Signal = 0;       // the signal that ended it, or 0
  bool Delai = false;   // killed at the time limit (processor or wall clock)
  bool SansFin = false; // killed for writing too much
};

Resultat Lance(const std::vector<std::string>& args) {
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) std::abort();
  const pid_t pid = ::fork();
  if (pid < 0) std::abort();
  if (pid == 0) {
    ::setpgid(0, 0);
    const rlimit processeur{DelaiSecondes, DelaiSecondes + 1};
    ::setrlimit(RLIMIT_CPU, &processeur);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // Sanitizer exits get statuses of their own, apart from the refusals (1 and 2).
    const std::string limite = ":malloc_limit_mb=" + std::to_string(MemoireMaxMio) +
                               ":hard_rss_limit_mb=" + std::to_string(2 * MemoireMaxMio);
    ::setenv("ASAN_OPTIONS", ("exitcode=86:detect_leaks=1" + limite).c_str(), 1);
#ifndef ORB_CORPUS_ASAN
    // Without the sanitizer's own limits, the address space is capped.
    const rlimit plafond{rlim_t{4} * MemoireMaxMio << 20, rlim_t{4} * MemoireMaxMio << 20};
    ::setrlimit(RLIMIT_AS, &plafond);
#endif
    ::setenv("UBSAN_OPTIONS", "exitcode=87:halt_on_error=1:print_stacktrace=1", 1);
    ::setenv("LSAN_OPTIONS", "exitcode=88", 1);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  Resultat r;
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(DelaiMurSecondes());
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int ouverts = 2;
  char tampon[65536];
  while (ouverts > 0) {
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
    if (reste.count() <= 0) {
      r.Delai = true;
      break;
    }
    if (::poll(fds, 2, static_cast<int>(reste.count())) < 0) {
      if (errno == EINTR) continue;
      std::abort();
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(fds[i].fd, tampon, sizeof tampon);
      if (n <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --ouverts;
      } else {
        (i == 0 ? r.Sortie : r.Erreurs).append(tampon, static_cast<size_t>(n));
      }
    }
    if (r.Sortie.size() + r.Erreurs.size() > SortieMax) {
      r.SansFin = true;
      break;
    }
  }
  if (r.Delai || r.SansFin) ::kill(-pid, SIGKILL);
  for (auto& f : fds)
    if (f.fd >= 0) ::close(f.fd);
  int statut = 0;
  while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(statut)) r.Statut = WEXITSTATUS(statut);
  if (WIFSIGNALED(statut)) r.Signal = WTERMSIG(statut);
  if (r.Signal == SIGXCPU) r.Delai = true;
  return r;
}

// "" when the text is valid UTF-8 without control characters (line ends and
// tabs allowed), else what is wrong and where.
std::string DefautTexte(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = orb::LongueurUtf8(s, i);
    if (n == 0) return "UTF-8 invalide à l'octet " + std::to_string(i);
    if (s[i] != '\r' && orb::ContientControle(s.substr(i, n)))
      return "caractère de contrôle à l'octet " + std::to_string(i);
    i += n;
  }
  return "";
}

// The skeleton frames its world markers with characters 30 and 31 for the
// editor: those frames are the program's own, anything else is not.
std::string SansCadresDeMarqueurs(std::string s) {
  for (size_t p = s.find("\x1E(@M_"); p != std::string::npos; p = s.find("\x1E(@M_", p)) {
    size_t q = p + 5;
    while (q < s.size() && std::isdigit(static_cast<unsigned char>(s[q]))) ++q;
    if (q > p + 5 && s.compare(q, 3, "@)\x1F") == 0) {
      s.erase(q + 2, 1);
      s.erase(p, 1);
    } else {
      ++p;
    }
  }
  return s;
}

std::string Joint(const std::vector<std::string>& args) {
  std::string r;
  for (size_t i = 1; i < args.size(); ++i) r += (i > 1 ? " " : "") + args[i];
  return r;
}

bool EstDonnees(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".ork" || ext == ".orx";
}

// The forms of the command that read `fichier`; `dossier` takes what they write.
std::vector<std::vector<std::string>> Formes(const std::string& cli, const std::string& commande,
                                             const std::string& fichier, const std::string& dossier,
                                             const std::string& partieSaine) {
  using V = std::vector<std::string>;
  if (commande == "dump") return {V{cli, "dump", fichier}};
  if (commande == "report")
    return {V{cli, "report", fichier}, V{cli, "report", fichier, "--player", "1"},
            V{cli, "report", partieSaine, "--previous", fichier}};
  if (commande == "history") return {V{cli, "history", fichier}};
  if (commande == "eval")
    return {V{cli, "eval", fichier, "--simulate", "--log"},
            V{cli, "eval", fichier, "--seed", "1", "--log", "--out", dossier + "/sortie/EVAL.ork", "--replace"},
            V{cli, "eval", partieSaine, "--simulate", "--orders", fichier}};
  if (commande == "save")
    return {V{cli, "save", fichier, "--dir", dossier + "/sortie"},
            V{cli, "save", fichier, "--player", "1", "--dir", dossier + "/sortie"}};
  if (commande == "routes") return {V{cli, "routes", fichier, "1", "2", "--dep", "3"}};
  if (commande == "order") return {V{cli, "order", "--data", fichier, "A : 3", "F_1 D 0 MP", "M_1 C 1 VI"}};
  if (commande == "orders-check")
    return {V{cli, "orders-check", "--data", fichier, fichier}, V{cli, "orders-check", "--data", partieSaine, fichier}};
  // The hostile file as the game, and as the orders, report or extract read beside a sound game.
  if (commande == "map")
    return {V{cli, "map", fichier, "--png", dossier + "/sortie/plan.png", "--size", "5"},
            V{cli, "map", fichier, "--pdf", dossier + "/sortie/plan.pdf", "--mode", "economique", "--center", "1"}};
  if (commande == "verify") return {V{cli, "verify", fichier, fichier}, V{cli, "verify", partieSaine, fichier}};
  if (commande == "import-extract")
    return {V{cli, "import-extract", partieSaine, fichier, "--save"}, V{cli, "import-extract", fichier, partieSaine}};
  if (commande == "skeleton")
    return {V{cli, "skeleton", fichier}, V{cli, "skeleton", partieSaine, "--report", fichier}};
  if (commande == "fleets") return {V{cli, "fleets", fichier, "--mine", "--neutral", "--alien", "--sort", "2"}};
  if (commande == "place") return {V{cli, "place", fichier, "--optimise", "--save"}};
  if (commande == "prepare")
    return {V{cli, "prepare", fichier, fichier, "--server"}, V{cli, "prepare", partieSaine, fichier, "--clipboard"}};
  if (commande == "complete-move") return {V{cli, "complete-move", fichier, "F_1 M_1 M_5", "--dep", "3"}};
  if (commande == "referee") return {V{cli, "referee", dossier + "/partie", "--seed", "1"}};
  if (commande == "export")
    return {V{cli, "export", fichier, "--scores", "--json"}, V{cli, "export", fichier, "--worlds"},
            V{cli, "export", fichier, "--players", "--csv"}};
  return {};
}

// The forms that take what is not a file of the corpus (a device, a pipe, a
// folder, lines of hundreds of kilobytes) as the orders, report or extract.
std::vector<std::vector<std::string>> FormesAutres(const std::string& cli, const std::string& commande,
                                                  const std::string& autre, const std::string& partieSaine) {
  using V = std::vector<std::string>;
  if (commande == "verify") return {V{cli, "verify", partieSaine, autre}};
  if (commande == "prepare")
    return {V{cli, "prepare", partieSaine, autre, "--server"},
            V{cli, "prepare", partieSaine, autre, "--clipboard", "--set", "TailleLigne=5"}};
  if (commande == "orders-check") return {V{cli, "orders-check", "--data", partieSaine, autre}};
  if (commande == "eval") return {V{cli, "eval", partieSaine, "--simulate", "--orders", autre}};
  if (commande == "import-extract") return {V{cli, "import-extract", partieSaine, autre}};
  if (commande == "skeleton") return {V{cli, "skeleton", partieSaine, "--report", autre}};
  return {};
}

// A game of three players for the referee, made once by the command itself.
void PrepareArbitre(const std::string& cli, const fs::path& modele) {
  if (fs::exists(modele / "Hostile00.ork")) return;
  const std::string commande = cli + " newgame --name Hostile --players 3 --worlds 12 --seed 5 --dir " +
                               modele.string() + " > /dev/null";
  if (std::system(commande.c_str()) != 0) std::abort();
}

// Player 1 writes the entry, player 2's file is a link to it out of the
// game folder, player 3 hides section lines behind control characters.
void OrdresArbitre(const fs::path& entree, const fs::path& modele, const fs::path& partie) {
  fs::copy(modele, partie, fs::copy_options::recursive);
  if (fs::is_directory(entree))
    fs::create_directory_symlink(fs::absolute(entree), partie / "HosO0101.TXT");
  else
    fs::copy_file(entree, partie / "HosO0101.TXT");
  fs::create_symlink(fs::absolute(entree), partie / "hoso0201.txt");
  std::string piege;
  for (int c = 0; c < 0x20; ++c) piege += std::string(1, static_cast<char>(c)) + "@Begin Player 01\r\nF_1 M_1\r\n";
  piege += "\x7f@End\r\n";
  if (FILE* f = std::fopen((partie / "HOSO0301.TXT").c_str(), "wb")) {
    std::fwrite(piege.data(), 1, piege.size(), f);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage : corpus_hostile CLI CORPUS TRAVAIL COMMANDE\n";
    return 2;
  }
  const std::string cli = argv[1], commande = argv[4];
  const fs::path corpus = argv[2], travail = argv[3];
  fs::remove_all(travail);
  fs::create_directories(travail);
  // A sound game beside the hostile files, for the forms that take one of each.
  const fs::path saine = corpus / ".." / "eval" / "EVA03.ork";

  std::vector<fs::path> entrees;
  for (const auto& e : fs::directory_iterator(corpus)) entrees.push_back(e.path());
  std::sort(entrees.begin(), entrees.end());
  const bool arbitre = commande == "referee";
  if (arbitre) PrepareArbitre(cli, travail / ".modele");
  if (Formes(cli, commande, "x", "x", "x").empty()) {
    std::cerr << "commande inconnue : " << commande << '\n';
    return 2;
  }

  int defauts = 0, lances = 0;
  for (const auto& entree : entrees) {
    const fs::path dossier = travail / entree.filename();
    fs::create_directories(dossier);
    fs::path fichier;
    if (fs::is_directory(entree)) {
      fs::copy(entree, dossier, fs::copy_options::recursive);
      for (const auto& e : fs::directory_iterator(dossier))
        if (EstDonnees(e.path()) && e.path() > fichier) fichier = e.path();
      if (fichier.empty()) fichier = dossier;  // a folder given as the data file
    } else {
      fichier = dossier / entree.filename();
      fs::copy_file(entree, fichier);
    }
    fs::copy_file(saine, dossier / "EVA03.ork", fs::copy_options::overwrite_existing);
    if (arbitre) OrdresArbitre(entree, travail / ".modele", dossier / "partie");
    std::vector<std::vector<std::string>> formes =
        Formes(cli, commande, fichier.string(), dossier.string(), (dossier / "EVA03.ork").string());
    if (entree == entrees.front()) {
      // Once: what is not a file, and the longest lines.
      const fs::path tube = dossier / "tube", longues = dossier / "longues.txt";
      if (::mkfifo(tube.c_str(), 0600) != 0) std::abort();
      if (FILE* f = std::fopen(longues.c_str(), "wb")) {
        const std::string l1 = "M_1 C 1 VI ; " + std::string(500000, 'x'), l2(200000, 'y');
        std::fprintf(f, "%s\r\n%s\r\nF_1 M_2 %s\r\n", l1.c_str(), l2.c_str(), std::string(100000, ' ').c_str());
        std::fclose(f);
      }
      for (const std::string& autre : {std::string("/dev/zero"), tube.string(), dossier.string(), longues.string()})
        for (auto& forme : FormesAutres(cli, commande, autre, (dossier / "EVA03.ork").string()))
          formes.push_back(std::move(forme));
    }
    for (const auto& args : formes) {
      ++lances;
      Resultat r = Lance(args);
      if (commande == "skeleton") r.Sortie = SansCadresDeMarqueurs(std::move(r.Sortie));
      std::string defaut;
      if (r.Delai)
        defaut = "toujours en cours après " + std::to_string(DelaiSecondes) + " s de processeur ou " +
                 std::to_string(DelaiMurSecondes()) + " s";
      else if (r.SansFin) defaut = "sortie sans fin (plus de " + std::to_string(SortieMax >> 20) + " Mio)";
      else if (r.Signal) defaut = "tué par le signal " + std::to_string(r.Signal);
      else if (r.Statut < 0 || r.Statut > 2) defaut = "statut " + std::to_string(r.Statut);
      else if (r.Erreurs.find("Sanitizer") != std::string::npos || r.Erreurs.find("runtime error") != std::string::npos)
        defaut = "rapport du sanitizer";
      else if (const std::string d = DefautTexte(r.Sortie); !d.empty()) defaut = "sortie : " + d;
      else if (const std::string d = DefautTexte(r.Erreurs); !d.empty()) defaut = "erreurs : " + d;
      if (!defaut.empty()) {
        ++defauts;
        std::cout << "ÉCHEC " << Joint(args) << " : " << defaut << '\n'
                  << orb::ControlesVisibles(orb::CoupeUtf8(r.Erreurs, 2000)) << '\n';
      }
    }
  }
  std::cout << lances << " lancements, " << defauts << " défauts\n";
  return defauts == 0 && lances > 0 ? 0 : 1;
}
