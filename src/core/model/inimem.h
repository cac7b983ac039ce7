#pragma once
// A small INI layer kept in memory: sections in file order, keys found without
// regard to case, every line of a section kept.
#include <string>
#include <string_view>
#include <vector>

namespace orb {

struct TIniLigne {
  std::string_view Cle;     // trimmed text before the first "="; empty for a line without "="
  std::string_view Valeur;  // text after the first "="
  std::string_view Texte;   // the whole trimmed line
};

struct TIniSection {
  std::string_view Nom;
  std::vector<TIniLigne> Lignes;

  // First line whose key matches, or nullptr.
  const TIniLigne* Cherche(std::string_view cle) const;
  bool Existe(std::string_view cle) const { return Cherche(cle) != nullptr; }
  std::string_view Valeur(std::string_view cle, std::string_view defaut = {}) const;
};

class TIniMemoire {
public:
  // Tokenises UTF-8 text; the views point into the object's own copy.
  explicit TIniMemoire(std::string texte);
  TIniMemoire(const TIniMemoire&) = delete;
  TIniMemoire& operator=(const TIniMemoire&) = delete;

  const std::vector<TIniSection>& Sections() const { return FSections; }
  const TIniSection* Section(std::string_view nom) const;

private:
  std::string FTexte;
  std::vector<TIniSection> FSections;
};

// Sets one key of an INI file on disk, keeping every other line as it is; the
// section and the key are added when missing. The file is found whatever the
// case of its name, created when absent, and replaced whole.
void EcritCleIni(const std::string& chemin, std::string_view section, std::string_view cle,
                 std::string_view valeur);

}  // namespace orb
