// Order lines: parsed one by one, or a whole order file checked.
#include <iostream>
#include <memory>

#include "commandes.h"
#include "json.h"
#include "model/encodage.h"
#include "model/ouvrepartie.h"
#include "model/orberreur.h"
#include "model/orbutils.h"
#include "orders/orbordres.h"

namespace orbcli {

using namespace orb;

namespace {

// The state named by "--data FILE", or null without the option.
std::unique_ptr<TOrbData> EtatOptionnel(Arguments& args) {
  // Removes --data and its value from args, before the callers check what remains.
  std::string fichier;
  if (!PrendOption(args, "--data", fichier)) return nullptr;
  return OuvrePartie(fichier);
}

// Writes one order as a JSON object. The parsed values come from o and the raw words from mots,
// which ParseOrdre fills on its own.
void EcritOrdre(JsonWriter& w, const TOrdre& o, const TOrdre& mots, const TOrbData* d) {
  w.BeginObject();
  w.Field("TypeO", o.TypeO).Field("STypeO", o.STypeO);
  w.Key("O").BeginArray();
  // Values and words are indexed from 1 up to their count inclusive.
  for (int i = 1; i <= NbValeursOrdre; ++i) w.Value(o.O[static_cast<size_t>(i)]);
  w.EndArray();
  w.Key("Ch").BeginArray();
  // The word list stops at the first empty word.
  for (int i = 1; i <= NbMotsOrdre && !mots.Ch[static_cast<size_t>(i)].empty(); ++i)
    w.Value(mots.Ch[static_cast<size_t>(i)]);
  w.EndArray();
  w.Field("Auteur", o.Auteur).Field("Erreur", o.Erreur);
  w.Field("Message", o.Erreur > 0 ? MessageErreurEval(o.Erreur) : std::string());
  w.Field("OrdreCh", o.OrdreCh).Field("DataCh", o.DataCh);
  // The player names of the game are used only when --data was given.
  w.Field("Canon", TOrbOrdres::OrdreCh(o, d ? &d->Par.Jou : nullptr));
  w.Field("Simple", TOrbOrdres::OrdreChSimple(o));
  w.EndObject();
}

// The verification command's words for the codes the parser stores.
const char* Verdict(int erreur) {
  // Any code other than errSyntaxe is reported as an error in a number.
  return erreur == errSyntaxe ? "Erreur de syntaxe" : "Erreur dans un numéro";
}

}  // namespace

int CmdOrder(const Arguments& arguments) {
  Arguments args = arguments;
  // Taken first so that --data is out of args before the remaining arguments are read as order
  // lines.
  const auto d = EtatOptionnel(args);
  std::string auteur;
  int32_t jn = 0;
  // jn stays 0 when --author is absent.
  if (PrendOption(args, "--author", auteur) && !ConvertitEntier(auteur, jn))
    return ErreurUsage("--author : nombre attendu");
  if (args.empty()) return ErreurUsage("usage : orbutil-cli order [--data FICHIER] [--author N] LIGNE...");

  // Gets a null state when --data is absent.
  const TOrbOrdres analyseur(d.get());
  JsonWriter w(std::cout);
  TOrdre o, mots;
  // Each remaining argument is one order line and gives one JSON line.
  for (const auto& ligne : args) {
    analyseur.Traite(ligne, o, jn);
    TOrbOrdres::ParseOrdre(ligne, mots);
    EcritOrdre(w, o, mots, d.get());
    std::cout << '\n';
  }
  return 0;
}

int CmdOrdersCheck(const Arguments& arguments) {
  Arguments args = arguments;
  const auto d = EtatOptionnel(args);
  if (args.size() != 1) return ErreurUsage("usage : orbutil-cli orders-check [--data FICHIER] FICHIER_ORDRES");
  const std::string texte = TexteFichierVersUtf8(
      LitFichierOrdinaire(args[0], "fichier d'ordres", "Impossible de lire le fichier d'ordres " + args[0]));

  const TOrbOrdres analyseur(d.get());
  TOrdre o;
  int32_t jn = 0;
  int numero = 0, echecs = 0;
  // Splits on '\n'. A trailing newline adds no empty last line, because debut then equals
  // texte.size().
  for (size_t debut = 0; debut < texte.size();) {
    size_t fin = texte.find('\n', debut);
    if (fin == std::string::npos) fin = texte.size();
    ++numero;
    analyseur.Traite(std::string_view(texte).substr(debut, fin - debut), o, jn);
    // Only lines with a positive error are reported; numero counts lines from 1.
    if (o.Erreur > 0) {
      ++echecs;
      std::cout << numero << '\t' << Verdict(o.Erreur) << '\t' << MessageErreurEval(o.Erreur) << '\n';
    }
    debut = fin + 1;
  }
  // The status is 1 when any line failed.
  return echecs ? 1 : 0;
}

}  // namespace orbcli
