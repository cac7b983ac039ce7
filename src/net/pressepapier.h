#pragma once
// "Copier les ordres dans le presse papier": needs a QGuiApplication.
#include <string>
#include <vector>

#include "app/envoiordres.h"

namespace orbnet {

// Puts the editor's lines, prepared for the clipboard, on the clipboard as
// plain text (lines ended by CR LF) and returns the message to show.
std::string CopieOrdres(const std::vector<std::string>& LignesEditeur, const orb::TOrbData& Data,
                        const orb::TOptionsEnvoi& Preferences);

}  // namespace orbnet
