#pragma once
// The game server password of a game's player in the desktop's secret store
// (service "orbutil", key `CleCoffreMotDePasse`, where the desktop program
// keeps it). The password never goes to a log, a message or a file.
#include <QString>

namespace orb {
class TOrbData;
}

namespace orbnet {

inline constexpr const char* ServiceMotsDePasse = "orbutil";

// The stored password, empty when there is none. EOrbErreur with the store's
// own reason when it cannot be reached. Needs a QCoreApplication.
QString LitMotDePasse(const orb::TOrbData& d);

}  // namespace orbnet
