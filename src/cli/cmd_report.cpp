// The turn report of a data file or an archive, or the block of one world.
#include <iostream>
#include <memory>

#include "commandes.h"
#include "model/encodage.h"
#include "model/orberreur.h"
#include "model/ouvrepartie.h"
#include "model/orbutils.h"
#include "report/compterendu.h"

namespace orbcli {

using namespace orb;

namespace {

// In the usage text, --short is only valid together with --world.
const char* const UsageReport =
    "usage : orbutil-cli report FICHIER [--player N] [--previous FICHIER2] [--world M [--short]] "
    "[--encoding utf-8|cp1252]";

// What the report says was new this turn is read against the state before it:
// the same game, the turn before, and a view that holds the reader's knowledge.
void VerifiePrecedent(const TOrbData& d, const TOrbData& autre, const std::string& fichier, int vue) {
  // Game names are compared without regard to case.
  if (!EgalSansCasse(autre.NomPartie(), d.NomPartie()))
    throw EOrbErreur("--previous : " + fichier + " est de la partie " + Extrait(autre.NomPartie(), 40) +
                     ", pas de la partie " + Extrait(d.NomPartie(), 40));
  // For example, a file of turn 12 accepts only a previous file of turn 11.
  if (autre.Tour() != d.Tour() - 1)
    throw EOrbErreur("--previous : " + fichier + " est du tour " + std::to_string(autre.Tour()) +
                     ", le tour d'avant est le " + std::to_string(d.Tour() - 1));
  // The reader is the --player view when it names a valid player, otherwise the file's own player.
  const int lecteur = TOrbData::JoueurValide(vue) ? vue : d.NoJou();
  // A previous file with NoJou 0 or below is accepted for any reader.
  if (autre.NoJou() > 0 && autre.NoJou() != lecteur)
    throw EOrbErreur("--previous : " + fichier + " est le fichier du joueur " + std::to_string(autre.NoJou()) +
                     (lecteur > 0 ? ", pas du joueur " + std::to_string(lecteur) : std::string(", pas une archive")));
}

}  // namespace

int CmdReport(const Arguments& arguments) {
  Arguments args = arguments;
  // encodage stays utf-8 when --encoding is absent.
  std::string joueur, precedent, monde, encodage = "utf-8";
  const bool aJoueur = PrendOption(args, "--player", joueur);
  const bool aPrecedent = PrendOption(args, "--previous", precedent);
  const bool aMonde = PrendOption(args, "--world", monde);
  const bool court = PrendDrapeau(args, "--short");
  PrendOption(args, "--encoding", encodage);
  if (args.size() != 1) return ErreurUsage(UsageReport);
  if (court && !aMonde) return ErreurUsage("--short ne va qu'avec --world");
  if (encodage != "utf-8" && encodage != "cp1252")
    return ErreurUsage("--encoding : utf-8 ou cp1252 attendu");

  const std::unique_ptr<const TOrbData> d = OuvrePartie(args[0]);
  int32_t vue = d->NoJou();
  // Accepted values are VueTousMondes, or 0 up to NbJou as long as it is not above MaxJou.
  if (aJoueur && (!ConvertitEntier(joueur, vue) ||
                  !(vue == VueTousMondes || (vue >= 0 && vue <= d->NbJou() && vue <= MaxJou))))
    return ErreurUsage("--player : 0, un joueur de 1 à " + std::to_string(d->NbJou()) + " ou 255 attendu");
  // A player's file describes him alone: another player's report would be empty.
  if (d->NoJou() > 0 && TOrbData::JoueurValide(vue) && vue != d->NoJou())
    return ErreurUsage("--player : " + args[0] + " est le fichier du joueur " + std::to_string(d->NoJou()) +
                       ", il ne décrit pas le joueur " + std::to_string(vue));

  std::string texte;
  if (aMonde) {
    int32_t m = 0;
    // The upper bound is the smaller of NbMonde and MaxMonde.
    if (!ConvertitEntier(monde, m) || m < 1 || m > d->NbMonde() || m > MaxMonde)
      return ErreurUsage("--world : un monde de 1 à " + std::to_string(d->NbMonde()) + " attendu");
    // Checked after the world bounds, so a bad --world is reported first.
    if (aPrecedent) return ErreurUsage("--previous ne va pas avec --world");
    texte = court ? DescriptionMondeCourte(*d, m, vue) : DescriptionMonde(*d, m, vue);
  } else {
    // The previous file is opened only here, on the path without --world.
    const auto autre = aPrecedent ? OuvrePartie(precedent) : nullptr;
    if (autre) VerifiePrecedent(*d, *autre, precedent, vue);
    texte = TexteCompteRendu(*d, autre.get(), vue);
  }
  // The text is built in UTF-8 and converted only at the end.
  if (encodage == "cp1252") texte = Utf8VersCp1252(texte);
  // Writes the exact byte count. A failed output stream gives status 1.
  std::cout.write(texte.data(), static_cast<std::streamsize>(texte.size()));
  return std::cout ? 0 : 1;
}

}  // namespace orbcli
