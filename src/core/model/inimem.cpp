/*
 * Keeps INI text in memory as sections of views into the object's own string, and edits single
 * keys of INI files on disk. The constructor merges sections of the same name compared in upper
 * case. It keeps each non-blank, non-comment line with its key, value and hash. Look-ups compare
 * hashes before names. EcritCleIni works on whole lines, keeps the file's line ends and encoding,
 * and writes the result through EcritFichierAtomique.
 */
#include "model/inimem.h"

#include <unordered_map>

#include "model/encodage.h"
#include "model/orberreur.h"
#include "model/fichiers.h"
#include "model/orbdata.h"
#include "model/orbutils.h"

namespace orb {

// A line is compared by name only when its hash equals that of the key. The first such line in
// file order is returned.
const TIniLigne* TIniSection::Cherche(std::string_view cle) const {
  // Player sections hold a hundred keys looked up one by one: the hash turns
  // away all but the right line.
  const uint32_t h = HacheCle(cle);
  for (const auto& l : Lignes)
    if (l.Hache == h && EgalSansCasse(l.Cle, cle)) return &l;
  return nullptr;
}

// A key present with an empty value gives an empty view, not defaut.
std::string_view TIniSection::Valeur(std::string_view cle, std::string_view defaut) const {
  const TIniLigne* l = Cherche(cle);
  return l ? l->Valeur : defaut;
}

// Lines before the first header, blank lines and lines starting with ";" are dropped.
TIniMemoire::TIniMemoire(std::string texte) : FTexte(std::move(texte)) {
  // A section met twice is one section, as in the usual INI layers.
  std::unordered_map<std::string, size_t> index;
  TIniSection* courante = nullptr;
  const std::string_view tout(FTexte);
  size_t pos = 0;
  while (pos < tout.size()) {
    std::string_view ligne;
    pos = LigneSuivante(tout, pos, ligne);
    ligne = Trim(ligne);
    if (ligne.empty() || ligne.front() == ';') continue;
    if (ligne.front() == '[' && ligne.back() == ']') {
      const std::string_view nom = Trim(ligne.substr(1, ligne.size() - 2));
      // Example: "[Joueur1]" then later "[JOUEUR1]" both fill one section. That section keeps the
      // spelling met first.
      auto [it, nouveau] = index.try_emplace(Majuscules(nom), FSections.size());
      if (nouveau) FSections.push_back(TIniSection{nom, {}});
      // Taken after the push_back, so a reallocation of FSections cannot leave it pointing at
      // moved storage.
      courante = &FSections[it->second];
      continue;
    }
    if (!courante) continue;
    TIniLigne l;
    l.Texte = ligne;
    const size_t egal = ligne.find('=');
    if (egal != std::string_view::npos) {
      l.Cle = Trim(ligne.substr(0, egal));
      // Only the key is trimmed: "Nom= Bob" gives the value " Bob". Trailing blanks were already
      // removed with the whole line.
      l.Valeur = ligne.substr(egal + 1);
      l.Hache = HacheCle(l.Cle);
    }
    // A line without "=" is kept with an empty key, so Texte still holds it.
    courante->Lignes.push_back(l);
  }
}

const TIniSection* TIniMemoire::Section(std::string_view nom) const {
  for (const auto& s : FSections)
    if (EgalSansCasse(s.Nom, nom)) return &s;
  return nullptr;
}

// The file is read whole, split into lines and edited in place. It is then written back with one
// line end after each line, the last included.
void EcritCleIni(const std::string& chemin, std::string_view section, std::string_view cle,
                 std::string_view valeur) {
  const std::string existant = TrouveFichier(chemin);
  const std::string cible = existant.empty() ? chemin : existant;
  std::string octets;
  if (!existant.empty() && !LitFichier(existant, octets))
    throw EOrbErreur("Impossible de lire le fichier " + existant);
  const bool utf8 = octets.starts_with("\xEF\xBB\xBF");
  // An empty file, or one holding any "\r\n", gets "\r\n". A file with "\r" but no "\n" gets "\r".
  // Every other file gets "\n".
  const std::string fin = octets.empty() || octets.find("\r\n") != std::string::npos ? "\r\n"
                          : octets.find('\n') == std::string::npos && octets.find('\r') != std::string::npos
                              ? "\r"
                              : "\n";
  // A file opening with the three-byte UTF-8 mark takes the value as given; any other file gets it
  // in Windows-1252.
  const std::string ligneCle = std::string(cle) + "=" + (utf8 ? std::string(valeur) : Utf8VersCp1252(valeur));

  // Lines of the file, their ends kept apart so that the rest is untouched.
  std::vector<std::string> lignes = DecoupeLignes(octets);
  auto estSection = [](std::string_view l) {
    l = Trim(l);
    return l.size() >= 2 && l.front() == '[' && l.back() == ']';
  };
  size_t debut = lignes.size();
  for (size_t i = 0; i < lignes.size(); ++i) {
    const std::string_view l = Trim(lignes[i]);
    if (estSection(l) && EgalSansCasse(Trim(l.substr(1, l.size() - 2)), section)) {
      debut = i;
      break;
    }
  }
  // The section is absent. A blank line separates the new header from non-blank text above it.
  if (debut == lignes.size()) {
    if (!lignes.empty() && !Trim(lignes.back()).empty()) lignes.emplace_back();
    std::string entete = "[";
    entete.append(section).append("]");
    lignes.push_back(std::move(entete));
    lignes.push_back(ligneCle);
  } else {
    size_t dernier = debut;  // last non-blank line of the section
    bool fait = false;
    // The scan stops at the next header. The first matching key is replaced, and any later
    // duplicate is left as it is.
    for (size_t i = debut + 1; i < lignes.size() && !estSection(lignes[i]); ++i) {
      const std::string_view l = Trim(lignes[i]);
      if (l.empty()) continue;
      dernier = i;
      const size_t egal = l.find('=');
      if (egal != std::string_view::npos && EgalSansCasse(Trim(l.substr(0, egal)), cle)) {
        lignes[i] = ligneCle;
        fait = true;
        break;
      }
    }
    // The key goes after the section's last non-blank line, so blank lines before the next header
    // stay below it. In an empty section it goes right after the header.
    if (!fait) lignes.insert(lignes.begin() + static_cast<long>(dernier + 1), ligneCle);
  }
  std::string sortie;
  sortie.reserve(octets.size() + ligneCle.size() + 16);
  for (const auto& l : lignes) sortie += l + fin;
  EcritFichierAtomique(cible, sortie);
}

}  // namespace orb
