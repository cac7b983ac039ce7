#include "model/inimem.h"

#include <unordered_map>

#include "model/orbutils.h"

namespace orb {

const TIniLigne* TIniSection::Cherche(std::string_view cle) const {
  for (const auto& l : Lignes)
    if (EgalSansCasse(l.Cle, cle)) return &l;
  return nullptr;
}

std::string_view TIniSection::Valeur(std::string_view cle, std::string_view defaut) const {
  const TIniLigne* l = Cherche(cle);
  return l ? l->Valeur : defaut;
}

TIniMemoire::TIniMemoire(std::string texte) : FTexte(std::move(texte)) {
  // A section met twice is one section, as in the usual INI layers.
  std::unordered_map<std::string, size_t> index;
  TIniSection* courante = nullptr;
  const std::string_view tout(FTexte);
  size_t pos = 0;
  while (pos < tout.size()) {
    size_t fin = tout.find('\n', pos);
    if (fin == std::string_view::npos) fin = tout.size();
    std::string_view ligne = Trim(tout.substr(pos, fin - pos));
    pos = fin + 1;
    if (ligne.empty() || ligne.front() == ';') continue;
    if (ligne.front() == '[' && ligne.back() == ']') {
      const std::string_view nom = Trim(ligne.substr(1, ligne.size() - 2));
      auto [it, nouveau] = index.try_emplace(Majuscules(nom), FSections.size());
      if (nouveau) FSections.push_back(TIniSection{nom, {}});
      courante = &FSections[it->second];
      continue;
    }
    if (!courante) continue;
    TIniLigne l;
    l.Texte = ligne;
    const size_t egal = ligne.find('=');
    if (egal != std::string_view::npos) {
      l.Cle = Trim(ligne.substr(0, egal));
      l.Valeur = ligne.substr(egal + 1);
    }
    courante->Lignes.push_back(l);
  }
}

const TIniSection* TIniMemoire::Section(std::string_view nom) const {
  for (const auto& s : FSections)
    if (EgalSansCasse(s.Nom, nom)) return &s;
  return nullptr;
}

}  // namespace orb
