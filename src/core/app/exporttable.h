#pragma once
// The tables a game can be exported as: worlds, fleets, players and the
// scores over the history, each as CSV (RFC 4180, UTF-8) or a JSON array of
// objects with the same column names.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orb {

class TOrbData;

enum class TTableExport { Mondes, Flottes, Joueurs, Scores };
enum class TFormatExport { Csv, Json };

// A number, a text, or nothing known (empty in CSV, null in JSON).
using TCellule = std::variant<std::monostate, int64_t, std::string>;

struct TTableau {
  std::vector<std::string> Colonnes;
  std::vector<std::vector<TCellule>> Lignes;
};

// What the viewer of `d` knows: the worlds he knows this turn, the fleets
// his file holds, the players he knows by name (all of them for the
// referee), and the scores of every turn in memory (load the history first).
TTableau TableExport(const TOrbData& d, TTableExport table);

std::string TexteCsv(const TTableau& t);
std::string TexteJson(const TTableau& t);
std::string TexteExport(const TTableau& t, TFormatExport format);

// The table written whole to `chemin`; throws EOrbErreur when it cannot be.
void EcritExport(const TOrbData& d, TTableExport table, TFormatExport format, const std::string& chemin);

// "csv" or "json" at the end of a file name, whatever the case.
std::optional<TFormatExport> FormatDepuisNom(std::string_view chemin);

}  // namespace orb
