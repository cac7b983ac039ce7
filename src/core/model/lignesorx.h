#pragma once
// The lines of a data file being written, kept in one buffer.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/orbutils.h"

namespace orb {

class TLignesORX {
public:
  std::string Texte;

  void Ligne(std::string_view l) {
    Texte += l;
    Texte += "\r\n";
  }
  void Vide() { Texte += "\r\n"; }
  void Section(std::string_view prefixe, int n) {
    Texte += '[';
    Texte += prefixe;
    AjouteNombre(Texte, n);
    Texte += "]\r\n";
  }
  void Entier(std::string_view cle, int64_t v) {
    Cle(cle);
    AjouteNombre(Texte, v);
    Texte += "\r\n";
  }
  void Chaine(std::string_view cle, std::string_view v) {
    Cle(cle);
    Texte += v;
    Texte += "\r\n";
  }
  // "cle=" and the zero-compressed list; with siNonVide the line is left out
  // when nothing remains after the "=".
  void Liste(std::string_view cle, const int64_t* v, int n, bool siNonVide = false) {
    const size_t debut = Texte.size();
    Cle(cle);
    const size_t valeur = Texte.size();
    AjouteListeCompressee(Texte, v, n);
    if (siNonVide && Texte.size() == valeur) {
      Texte.resize(debut);
      return;
    }
    Texte += "\r\n";
  }
  // "cle=" and the players of the mask, as MasqueVersListe gives them.
  void Masque(std::string_view cle, int32_t masque) {
    Cle(cle);
    const auto m = static_cast<uint32_t>(masque);
    bool premier = true;
    for (int j = 1; j <= 32; ++j)
      if (m & (1u << (j - 1))) {
        if (!premier) Texte += ',';
        premier = false;
        AjouteNombre(Texte, j);
      }
    Texte += "\r\n";
  }
  // Every item written, zeros included.
  void ListeComplete(std::string_view cle, const int64_t* v, int n) {
    Cle(cle);
    for (int i = 0; i < n; ++i) {
      if (i) Texte += ',';
      AjouteNombre(Texte, v[i]);
    }
    Texte += "\r\n";
  }

private:
  void Cle(std::string_view cle) {
    Texte += cle;
    Texte += '=';
  }
};

}  // namespace orb
