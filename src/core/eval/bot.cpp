/*
 * Automatic players write their order lines as text, and Action turns those lines into the
 * player's orders for the turn. Action removes the player's listed orders, clears OrdresBot and
 * refills it through the subclass's GenereOrdres. It then parses each line with TOrbOrdres and
 * keeps only the lines that parsed to a positive order type. TBotMarvin rebuilds FFlottes, the
 * fleets-by-world index, before generating, and its hostility checks and target draws read that
 * index. Its draws come from the shared Alea.
 */
#include "eval/bot.h"

#include <algorithm>

#include "model/aleatoire.h"
#include "model/orbdata.h"
#include "orders/orbordres.h"

namespace orb {

void TBot::Action() {
  // Removing first makes the bot's lines replace, rather than add to, whatever was already listed
  // for this player.
  ListeOrdres.RemoveOrdresJoueur(NumJou);
  OrdresBot.clear();
  GenereOrdres();
  const TOrbOrdres analyseur(&Data);
  // Traite is handed a copy of the player number, so parsing leaves NumJou untouched.
  int32_t jn = NumJou;
  std::vector<TOrdre> lus;
  lus.reserve(OrdresBot.size());
  for (const std::string& ligne : OrdresBot) {
    if (ligne.empty()) continue;
    // Each line is parsed in place at the back of the vector, so a line that gives no order can be
    // dropped with pop_back.
    TOrdre& o = lus.emplace_back();
    analyseur.Traite(ligne, o, jn);
    // A TypeO of 0 or less means the line gave no order, as with TBotTest's text, so it is
    // discarded.
    if (o.TypeO <= 0) lus.pop_back();
  }
  ListeOrdres.AjouteTous(std::move(lus));
}

void TBotTest::GenereOrdres() { OrdresBot.push_back("Numéro de bot non défini"); }

bool TBotMarvin::FlotteEnnemie(int f) const {
  const TFlotte& fl = Data.F(f);
  // A fleet with no owner, one of the bot's own, or one with no VC or VT is never an enemy.
  return fl.Proprio != 0 && fl.Proprio != NumJou && fl.NbVC + fl.NbVT > 0;
}

bool TBotMarvin::PresenceHostile(int m) const {
  // Worlds outside 1..min(NbMonde, MaxMonde), such as a Localisation of 0, are never hostile.
  if (m < 1 || m > std::min<int>(Data.NbMonde(), MaxMonde)) return false;
  const TMonde& w = Data.M(m);
  if (w.Proprio != 0 && w.Proprio != NumJou && w.VI + w.VP > 0) return true;
  for (int f : FFlottes.Sur(m))
    if (FlotteEnnemie(f)) return true;
  return false;
}

std::string TBotMarvin::ChoisitCible(int m, bool tireurMonde) {
  const TMonde& w = Data.M(m);
  std::vector<std::string> cibles;
  if (w.Proprio != 0 && w.Proprio != NumJou && w.VI + w.VP > 0) cibles.push_back("M");
  // Industries are a target only for a fleet shooter, on any world that has an owner and
  // industries.
  if (!tireurMonde && w.Ind > 0 && w.Proprio != 0) cibles.push_back("I");
  for (int f : FFlottes.Sur(m))
    if (FlotteEnnemie(f)) cibles.push_back("F " + std::to_string(f));
  // One index is drawn uniformly among the candidates; with no candidate the result is empty.
  const int k = Alea.Random(static_cast<int32_t>(cibles.size()));
  return cibles.empty() ? std::string() : cibles[static_cast<size_t>(k)];
}

void TBotMarvin::GenereOrdres() {
  const int nbMonde = std::min<int>(Data.NbMonde(), MaxMonde);
  const int nbFlotte = std::min<int>(Data.NbFlotte(), MaxFlotte);
  // The index is rebuilt every turn before PresenceHostile and ChoisitCible read it.
  FFlottes.Construit(Data);
  for (int i = 1; i <= nbMonde; ++i) {
    const TMonde& w = Data.M(i);
    if (w.Proprio != NumJou) continue;
    const std::string m = std::to_string(i);
    // All free industry is turned into VI; for example, IndLibre 7 on world 3 gives "M 3 C 7 VI".
    if (Data.ME(i).IndLibre != 0)
      OrdresBot.push_back("M " + m + " C " + std::to_string(Data.ME(i).IndLibre) + " VI");
    const bool hostile = PresenceHostile(i);
    // VI and VP fire separately, each at its own drawn target, and only when something hostile is
    // present.
    if (hostile && w.VI > 0) OrdresBot.push_back("VI M " + m + " * " + ChoisitCible(i, true));
    if (hostile && w.VP > 0) OrdresBot.push_back("VP M " + m + " * " + ChoisitCible(i, true));
  }
  for (int j = 1; j <= nbFlotte; ++j) {
    const TFlotte& fl = Data.F(j);
    if (fl.Proprio != NumJou) continue;
    const std::string f = std::to_string(j);
    // A fleet stays and fires while anything hostile shares its world; otherwise, if it has ships,
    // it moves.
    if (PresenceHostile(fl.Localisation)) {
      OrdresBot.push_back("F " + f + " * " + ChoisitCible(fl.Localisation, false));
    } else if (fl.NbVC + fl.NbVT > 0) {
      // Connection lists are kept compact: the k-th neighbour is slot k + 1.
      int nb = 0;
      if (fl.Localisation >= 1 && fl.Localisation <= nbMonde)
        while (nb < MaxConnect && Data.M(fl.Localisation).Connect[static_cast<size_t>(nb + 1)] != 0) ++nb;
      const int k = Alea.Random(nb);
      // With no neighbour, the destination written is world 0.
      const int dest = nb > 0 ? Data.M(fl.Localisation).Connect[static_cast<size_t>(k + 1)] : 0;
      OrdresBot.push_back("F " + f + " M " + std::to_string(dest));
    }
  }
}

}  // namespace orb
