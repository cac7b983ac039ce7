#pragma once
// The game server password of a game's player in the desktop's secret store
// (service "orbutil", key "GAME:N" as in the configuration's "Password"
// section). The password never goes to a log, a message or a file.
#include <QString>
#include <string>

namespace orbnet {

inline constexpr const char* ServiceMotsDePasse = "orbutil";

QString CleMotDePasse(const std::string& NomPartie, int NoJou);

// The stored password, empty when there is none. EOrbErreur with the store's
// own reason when it cannot be reached. Needs a QCoreApplication.
QString LitMotDePasse(const std::string& NomPartie, int NoJou);

}  // namespace orbnet
