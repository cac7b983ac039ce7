/*
 * Builds nbLignes editor lines, each one of 15 printf patterns filled with three numbers from 1 to
 * 1024. The fixed seed 4242 yields the same lines on every call. Patterns that use fewer than
 * three numbers ignore the extra arguments, and output longer than 199 characters is cut by
 * snprintf.
 */
#pragma once
// An order file as the editor holds it after a few evenings of work: world
// blocks with their markers and report lines, orders, comments, mistakes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline std::vector<std::string> FichierOrdresEditeur(size_t nbLignes) {
  static const char* const formes[] = {
      "; Monde %d\x1e(@M_%d@)\x1f",
      "; M_%d    (%d,12,40,87) \"Orion\" [I=4/5]=2 P=20(40) MP=9(+6) PE=0 [12,4]",
      ";        F_%d    \"Orion\" [2,1N,1R]=3+1T du M_%d",
      "M_%d C %d VI",
      "F_%d MM %d %d ; vers le front",
      "?F_%d D MP",
      "F_%d -> %d",
      "# Orion                          : %dT+%d (2 flottes)",
      "A : %d",
      "M_%d = \"Nouvelle Éden %d\"",
      "F %d M %d                    ; F 1 -> 2 [dist = 1]",
      "m%dc%dvp",
      "",
      "F_%d T x VC F_",
      "M_%d C 3 ; (@M_%d@) encore",
  };
  const size_t nbFormes = sizeof formes / sizeof formes[0];
  std::vector<std::string> lignes;
  lignes.reserve(nbLignes);
  uint32_t graine = 4242;
  // This is a linear congruential step that keeps the bits above bit 16 and returns a value from 1
  // to n. The pattern index therefore subtracts 1, giving 0 to 14.
  const auto tire = [&](uint32_t n) {
    graine = graine * 1103515245u + 12345u;
    return static_cast<int>(1 + (graine >> 16) % n);
  };
  char tampon[200];
  while (lignes.size() < nbLignes) {
    std::snprintf(tampon, sizeof tampon, formes[static_cast<size_t>(tire(static_cast<uint32_t>(nbFormes)) - 1)],
                  tire(1024), tire(1024), tire(1024));
    lignes.emplace_back(tampon);
  }
  return lignes;
}
