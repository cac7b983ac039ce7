#pragma once
// The HTTPS interface of a hosted game.
#include <string>

#include "hebergement.h"

namespace httplib {
class Server;
}

namespace orbserveur {

struct TOptionsHttp {
  int Fils = 48;            // threads answering; a slow client holds one
  int DelaiLectureS = 10;   // a client silent that long is dropped
  size_t TailleMax = 1 << 20;
};

// Installs the routes, limits and the audit log on Serveur.
void InstalleRoutes(httplib::Server& Serveur, THebergement& Partie, TFreinEchecs& Frein, const TOptionsHttp& Options);

}  // namespace orbserveur
