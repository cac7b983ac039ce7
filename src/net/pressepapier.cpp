/*
 * Prepares the editor's lines in their clipboard variant, joins them into one text, puts it on the
 * system clipboard and returns the fixed message for the user.
 */
#include "pressepapier.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace orbnet {

std::string CopieOrdres(const std::vector<std::string>& LignesEditeur, const orb::TOrbData& Data,
                        const orb::TOptionsEnvoi& Preferences) {
  const auto lignes =
      orb::PrepareOrdres(LignesEditeur, Data, Preferences, orb::TVarianteEnvoi::PressePapier);
  QGuiApplication::clipboard()->setText(QString::fromStdString(orb::TexteOrdres(lignes)));
  return orb::MsgOrdresCopies;
}

}  // namespace orbnet
