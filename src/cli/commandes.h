#pragma once
// The commands of orbutil-cli. Each takes its own arguments (after the
// command name) and returns the exit status.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orb {
class TOrbData;
}

namespace orbcli {

using Arguments = std::vector<std::string>;

int CmdDump(const Arguments& args);
int CmdOrder(const Arguments& args);
int CmdOrdersCheck(const Arguments& args);
int CmdReport(const Arguments& args);
int CmdSave(const Arguments& args);
int CmdHistory(const Arguments& args);
int CmdEval(const Arguments& args);
int CmdRoutes(const Arguments& args);
int CmdCombat(const Arguments& args);
int CmdPopsim(const Arguments& args);
int CmdFleets(const Arguments& args);
int CmdPrepare(const Arguments& args);
int CmdSend(const Arguments& args);
int CmdFetch(const Arguments& args);
int CmdVersionCheck(const Arguments& args);
int CmdPlace(const Arguments& args);
int CmdSkeleton(const Arguments& args);
int CmdCompleteMove(const Arguments& args);
int CmdHighlight(const Arguments& args);
int CmdNewgame(const Arguments& args);
int CmdReferee(const Arguments& args);
int CmdSelfplay(const Arguments& args);
int CmdImportExtract(const Arguments& args);
int CmdVerify(const Arguments& args);
int CmdMap(const Arguments& args);
int CmdExport(const Arguments& args);

// Looks up "--name VALUE" in args; removes both when found.
bool PrendOption(Arguments& args, const std::string& nom, std::string& valeur);
bool PrendDrapeau(Arguments& args, const std::string& nom);

// A decimal integer (leading blanks and a sign allowed) from min to max.
bool LitEntier(const std::string& texte, int32_t min, int32_t max, int32_t& valeur);

// An integer option "--name N" taken out of the arguments.
struct TOptionEntier {
  bool Donnee = false;  // present, valid or not
  bool Valide = true;   // absent, or N in range
  int32_t Valeur = 0;   // N when present and valid
  int32_t Ou(int32_t defaut) const { return Donnee ? Valeur : defaut; }
};
TOptionEntier PrendEntier(Arguments& args, const std::string& nom, int32_t min, int32_t max);

// "--dep N", N >= 0: the reach of the routes.
TOptionEntier PrendDep(Arguments& args);
// --dep when given, otherwise the DEP level of the file's player (none for
// the referee's view).
int32_t PorteeDep(const TOptionEntier& dep, const orb::TOrbData& d);
// Text for the terminal: control characters shown as the replacement
// character, but the line ends ("\n", "\r\n", "\n\r") and tabs kept.
std::string Affichable(std::string_view s);
// Prints to stderr and returns 2.
int ErreurUsage(const std::string& message);
// A save refused because it would replace a file: the message and the
// option that allows it on stderr; returns 1.
int RemplacementRefuse(const std::exception& e);

}  // namespace orbcli
