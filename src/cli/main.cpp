// orbutil-cli: every logic command of the program, without a window.
#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "commandes.h"
#include "model/fichiers.h"
#include "model/orbdata.h"
#include "model/orberreur.h"
#include "model/orbutils.h"

namespace orbcli {

bool PrendOption(Arguments& args, const std::string& nom, std::string& valeur) {
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == nom) {
      valeur = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      return true;
    }
  return false;
}

bool PrendDrapeau(Arguments& args, const std::string& nom) {
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] == nom) {
      args.erase(args.begin() + static_cast<long>(i));
      return true;
    }
  return false;
}

bool LitEntier(const std::string& texte, int32_t min, int32_t max, int32_t& valeur) {
  int32_t v = 0;
  if (!orb::ConvertitEntier(texte, v) || v < min || v > max) return false;
  valeur = v;
  return true;
}

TOptionEntier PrendEntier(Arguments& args, const std::string& nom, int32_t min, int32_t max) {
  TOptionEntier option;
  std::string texte;
  option.Donnee = PrendOption(args, nom, texte);
  option.Valide = !option.Donnee || LitEntier(texte, min, max, option.Valeur);
  return option;
}

TOptionEntier PrendDep(Arguments& args) { return PrendEntier(args, "--dep", 0, INT32_MAX); }

int32_t PorteeDep(const TOptionEntier& dep, const orb::TOrbData& d) {
  if (dep.Donnee) return dep.Valeur;
  if (!orb::TOrbData::JoueurValide(d.NoJou())) return 0;
  return static_cast<int32_t>(std::min<uint64_t>(d.jou(d.NoJou()).DEP, INT32_MAX));
}

int ErreurUsage(const std::string& message) {
  std::cerr << message << '\n';
  return 2;
}

int RemplacementRefuse(const std::exception& e) {
  std::cerr << e.what() << " (--replace pour le remplacer)\n";
  return 1;
}

namespace {

struct Commande {
  const char* Nom;
  int (*Fonction)(const Arguments&);
  const char* Usage;
};

const Commande Commandes[] = {
    {"dump", CmdDump, "dump FICHIER                 l'état de la partie en JSON"},
    {"order", CmdOrder, "order [--data FICHIER] [--author N] LIGNE...   chaque ligne d'ordre analysée, en JSON"},
    {"orders-check", CmdOrdersCheck, "orders-check [--data FICHIER] FICHIER_ORDRES   les lignes en erreur (statut 1 s'il y en a)"},
    {"report", CmdReport, "report FICHIER [--player N] [--previous FICHIER2] [--world M [--short]] [--encoding utf-8|cp1252]   le compte rendu du tour"},
    {"save", CmdSave, "save FICHIER [--player N] [--dir DOSSIER] [--name NOM]  réécrit l'archive ou la vue d'un joueur"},
    {"history", CmdHistory, "history FICHIER              les tours précédents et les tables par monde, en JSON"},
    {"eval", CmdEval, "eval FICHIER [--orders FICHIER_ORDRES] [--stop N] [--simulate] [--seed S] [--out FICHIER_SORTIE] [--log]  évalue le tour"},
    {"combat", CmdCombat, "combat [--att A] [--vc N] [--vt N] [--def D] [--car C] [--cargo N] [--vcdef N] [--vtdef N] [--embuscade] [--fuite]   un tir du simulateur de combats, en JSON"},
    {"popsim", CmdPopsim, "popsim POP CONV MAXPOP [--turn T]   la population et les convertis des dix tours suivants"},
    {"fleets", CmdFleets, "fleets FICHIER [--mine] [--neutral] [--alien] [--sort N]   la liste des flottes comme elle est sauvée en texte"},
    {"prepare", CmdPrepare, "prepare FICHIER FICHIER_ORDRES (--server | --clipboard) [--set EnleveComment=0|1] [--set RetourLigne=0|1] [--set TailleLigne=N]   le texte des ordres tel qu'il part"},
    {"send", CmdSend, "send FICHIER FICHIER_ORDRES --server URL [--ca FICHIER_CERTIFICAT] [--set ...]   envoie les ordres au serveur (mot de passe : trousseau ou ORBUTIL_PASSWORD)"},
    {"verify", CmdVerify, "verify FICHIER FICHIER_ORDRES [--dep N]   vérifie les ordres du joueur du fichier : une ligne par constat, étiquette TAB texte"},
    {"version-check", CmdVersionCheck, "version-check --url URL [--proxy HOTE:PORT]   cherche une version plus récente (statut 2 : document incompris)"},
    {"routes", CmdRoutes, "routes FICHIER DE VERS [--dep N]   les routes de DE à VERS dans la portée, de la plus sûre à la plus risquée, en JSON\n"
                          "  routes FICHIER --danger MONDE   la note de danger du monde (0 à 6), en JSON"},
    {"place", CmdPlace, "place FICHIER [--optimise] [--save]   place les mondes sans coordonnées ; --save écrit le fichier des coordonnées et celui du joueur"},
    {"skeleton", CmdSkeleton, "skeleton FICHIER [--report RAPPORT] [--set CLE=0|1 ...]   le squelette d'ordres du tour à venir"},
    {"complete-move", CmdCompleteMove, "complete-move FICHIER LIGNE [--dep N]   la ligne comme Entrée la laisse (route complétée)"},
    {"highlight", CmdHighlight, "highlight [LIGNE ...]        les jetons de coloration de chaque ligne (entrée standard sans LIGNE), en JSON"},
    {"newgame", CmdNewgame, "newgame --name NOM --players N --worlds W --dir DOSSIER [--size XxY] [--seed S] [--final-turn T]   crée le tour 0 d'une partie"},
    {"referee", CmdReferee, "referee DOSSIER [--seed S]   évalue le tour suivant avec les fichiers d'ordres des joueurs"},
    {"selfplay", CmdSelfplay, "selfplay DOSSIER --turns K [--seed S]   K tours joués par les joueurs automatiques (BOT 1)"},
    {"import-extract", CmdImportExtract, "import-extract FICHIER EXTRAIT [--name PSEUDO=NUM ...] [--save]   importe un extrait de CR collé (Windows-1252 ou UTF-8)"},
    {"map", CmdMap, "map FICHIER (--png SORTIE | --pdf SORTIE) [--mode no_monde|militaire|economique|explo|flottes|industries|tresors|mp] [--size T] [--center M] [--width L --height H]   l'image du plan"},
};

int Usage() {
  std::cerr << "usage : orbutil-cli COMMANDE [ARGUMENTS]\n";
  for (const auto& c : Commandes) std::cerr << "  " << c.Usage << '\n';
  return 2;
}

}  // namespace

}  // namespace orbcli

int main(int argc, char** argv) {
  using namespace orbcli;
  if (argc < 2) return Usage();
  Arguments args(argv + 2, argv + argc);
  for (const auto& c : Commandes)
    if (std::strcmp(argv[1], c.Nom) == 0) {
      try {
        return c.Fonction(args);
      } catch (const orb::EOrbErreur& e) {
        std::cerr << e.what() << '\n';
        return 1;
      } catch (const std::filesystem::filesystem_error& e) {
        // The library's own text is English.
        std::cerr << "Erreur" << (e.path1().empty() ? std::string() : " sur " + e.path1().string()) << " : "
                  << orb::MessageSysteme(e.code()) << '\n';
        return 1;
      } catch (const std::bad_alloc&) {
        std::cerr << "Erreur : mémoire insuffisante\n";
        return 1;
      } catch (const std::exception& e) {
        std::cerr << "Erreur : " << e.what() << '\n';
        return 1;
      }
    }
  return Usage();
}
