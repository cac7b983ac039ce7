#pragma once
// Helpers of the model tests: a fresh folder for one test, removed
// afterwards, small file helpers, the links of a world as a list.
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/orbdata.h"

namespace orbtest {

class DossierTemp {
public:
  DossierTemp() {
    std::string modele = (std::filesystem::temp_directory_path() / "orbtest-XXXXXX").string();
    if (!::mkdtemp(modele.data())) throw std::runtime_error("mkdtemp");
    Chemin = modele;
  }
  ~DossierTemp() {
    std::error_code ec;
    std::filesystem::permissions(Chemin, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(Chemin, ec);
  }
  DossierTemp(const DossierTemp&) = delete;
  DossierTemp& operator=(const DossierTemp&) = delete;

  std::string operator/(const std::string& nom) const { return Chemin + "/" + nom; }
  std::string Chemin;
};

// While it lives, no file of this process may grow past `octets`: a write
// beyond fails as on a full disk, for the super-user too (permissions do not
// stop him).
class DisquePlein {
public:
  explicit DisquePlein(rlim_t octets) {
    FSignal = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &FAvant);
    rlimit r = FAvant;
    r.rlim_cur = octets;
    ::setrlimit(RLIMIT_FSIZE, &r);
  }
  ~DisquePlein() {
    ::setrlimit(RLIMIT_FSIZE, &FAvant);
    std::signal(SIGXFSZ, FSignal);
  }
  DisquePlein(const DisquePlein&) = delete;
  DisquePlein& operator=(const DisquePlein&) = delete;

private:
  rlimit FAvant{};
  void (*FSignal)(int) = nullptr;
};

inline void Ecrit(const std::string& chemin, const std::string& texte) {
  std::ofstream f(chemin, std::ios::binary);
  f << texte;
}

inline std::string Lit(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline std::vector<int> Connexions(const orb::TOrbData& d, int m) {
  std::vector<int> r;
  for (int i = 1; i <= orb::MaxConnect && d.M(m).Connect[static_cast<size_t>(i)]; ++i)
    r.push_back(d.M(m).Connect[static_cast<size_t>(i)]);
  return r;
}

}  // namespace orbtest
