#pragma once
// The commands of orbutil-cli. Each takes its own arguments (after the
// command name) and returns the exit status.
#include <string>
#include <vector>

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

// Looks up "--name VALUE" in args; removes both when found.
bool PrendOption(Arguments& args, const std::string& nom, std::string& valeur);
bool PrendDrapeau(Arguments& args, const std::string& nom);
// Prints to stderr and returns 2.
int ErreurUsage(const std::string& message);

}  // namespace orbcli
