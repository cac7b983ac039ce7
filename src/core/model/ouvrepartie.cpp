#include "model/ouvrepartie.h"

#include "model/orberreur.h"

namespace orb {

std::unique_ptr<TOrbData> OuvrePartie(const std::string& Fichier) {
  auto d = std::make_unique<TOrbData>();
  if (!d->LectureFichierORX(Fichier)) throw EOrbErreur(MessageFichierAbsent(Fichier));
  return d;
}

}  // namespace orb
