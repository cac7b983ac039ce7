/*
 * Builds an order skeleton from the turn's report lines. SqueletteOrdres walks the report, keeping
 * in W the world the current line belongs to and in C the open block. When a block closes,
 * OrdresMonde supplies the suggested orders for that world. The preferences decide which report
 * lines are copied as comments and which kinds of orders are suggested, and RapportDeForce adds
 * per-owner ship totals on the world. The walk stops at a line starting with "Ordres du joueur",
 * and every skeleton ends with the "@M_0@" block.
 */
#include "app/squeletteordres.h"

#include <array>
#include <utility>

#include "app/entetesordres.h"
#include "model/orbdata.h"
#include "model/orbutils.h"

namespace orb {

namespace {

// These two characters frame the world marker inside its line.
constexpr char Car30 = '\x1e';
constexpr char Car31 = '\x1f';

bool Contient(std::string_view l, std::string_view s) { return l.find(s) != std::string_view::npos; }

void RapportDeForce(const TOrbData& d, int m, std::vector<std::string>& sortie) {
  const TMonde& monde = d.M(m);
  const int nbJou = std::min<int>(d.NbJou(), MaxJou);
  // Owner 0 is the neutral side, so the loop covers it as well as every player up to MaxJou.
  for (int o = 0; o <= nbJou; ++o) {
    int64_t flottes = 0, vt = 0, vc = 0;
    for (int f = 1; f <= d.NbFlotte(); ++f) {
      const TFlotte& fl = d.F(f);
      if (fl.Localisation != m || fl.Proprio != o) continue;
      ++flottes;
      vt += fl.NbVT;
      vc += fl.NbVC;
    }
    // The world's VI and VP count as VC for its owner.
    if (monde.Proprio == o) vc += monde.VI + monde.VP;
    // Owners with no fleet and no ships on the world get no line.
    if (flottes <= 0 && vt <= 0 && vc <= 0) continue;
    std::string nom = o == 0 ? std::string("neutre") : d.GetPseudo(o);
    const int n = NbCaracteres(nom);
    // Names are padded to 30 characters so the totals line up.
    if (n < 30) nom.append(static_cast<size_t>(30 - n), ' ');
    std::string l = "# " + nom + " : ";
    // For example, 12 VT, 5 VC and 2 fleets give "12T+5 (2 flottes)"; 5 VC alone give "5 VC"; and
    // no ships at all give "0".
    if (vt > 0) {
      l += std::to_string(vt) + "T";
      if (vc > 0) l += "+";
    }
    if (vc > 0) {
      l += std::to_string(vc);
      if (vt == 0) l += " VC";
    } else if (vt == 0) {
      l += "0";
    }
    // A world's own ships without any fleet there say nothing of fleets.
    if (flottes == 1)
      l += " (1 flotte)";
    else if (flottes > 1)
      l += " (" + std::to_string(flottes) + " flottes)";
    sortie.push_back(std::move(l));
  }
}

}  // namespace

bool ChangeOptionSquelette(TPreferences& p, std::string_view cle, bool valeur) {
  for (const TClePreference& c : ClesOptionsSquelette())
    if (Majuscules(c.Cle) == Majuscules(cle)) {
      // The entry holds a pointer to a member, so the matching boolean of p is set in place.
      p.*c.Champ = valeur;
      return true;
    }
  return false;
}

std::string LigneMarqueurMonde(int m) {
  // For m = 7, this gives "; Monde 7", character 30, "(@M_7@)", character 31.
  return "; Monde " + std::to_string(m) + Car30 + "(@M_" + std::to_string(m) + "@)" + Car31;
}

int MondeLigneCR(std::string_view l) {
  size_t debut;
  if (l.starts_with("M_") || l.starts_with("M#"))
    debut = 2;
  else if (l.starts_with("Md_") || l.starts_with("Md#"))
    debut = 3;
  else
    return -1;
  // The number ends at the first blank, or at the "(" of the connections,
  // which a home world numbered from 1000 up writes right after it.
  size_t fin = l.find_first_of(" (", debut);
  if (fin == std::string_view::npos) fin = l.size();
  int32_t n = 0;
  // An empty number, one that does not convert, or a negative one gives 0; for example, "M_12 ..."
  // gives 12.
  if (fin == debut || !ConvertitEntier(l.substr(debut, fin - debut), n) || n < 0) return 0;
  return n;
}

void OrdresMonde(const TOrbData& d, int m, const TPreferences& p, std::vector<std::string>& sortie) {
  // An invalid world or one past NbMonde adds nothing.
  if (!TOrbData::MondeValide(m) || m > d.NbMonde()) return;
  const int j = d.NoJou();
  const TMonde& monde = d.M(m);
  const TMondeEvt& evt = d.ME(m);
  const bool aLui = j > 0 && monde.Proprio == j;
  // A construction order is offered only on the player's own world, and only when IndLibre is
  // non-zero.
  if (p.OrdresConstr && aLui && evt.IndLibre != 0)
    sortie.push_back("M_" + std::to_string(m) + " C " + std::to_string(evt.IndLibre) + " ");
  for (int f = 1; f <= d.NbFlotte(); ++f) {
    const TFlotte& fl = d.F(f);
    // Only the player's own fleets on world m get orders.
    if (fl.Localisation != m || j <= 0 || fl.Proprio != j) continue;
    if (p.OrdresDechCar) {
      if (fl.MP > 0 && monde.Ind > 0) sortie.push_back(FormatNombres("?F_%d D MP", f));
      if (fl.N > 0) sortie.push_back(FormatNombres("?F_%d D N", f));
      if (fl.C > 0) sortie.push_back(FormatNombres("?F_%d D C", f));
      if (fl.R > 0) sortie.push_back(FormatNombres("?F_%d D R", f));
    }
    if (p.OrdresTransFV && fl.NbVC == 0 && fl.NbVT == 0) sortie.push_back(FormatNombres("F_ T x VC F_%d", f));
    // Loading MP is offered on the player's own world when the fleet has room, PlusMP reaches Ind,
    // and IndLibre is below MP.
    if (p.OrdresChargeMP && aLui && d.ContenuFlotte(f) < d.CapaciteFlotte(f) && monde.PlusMP >= monde.Ind &&
        evt.IndLibre < monde.MP)
      sortie.push_back(FormatNombres("?F_%d C MP", f));
    if (p.OrdresDeplFlottes) sortie.push_back(FormatNombres("F_%d -> ", f));
  }
  if (p.OrdresRapForce) RapportDeForce(d, m, sortie);
}

std::vector<std::string> SqueletteOrdres(const TOrbData& d, const std::vector<std::string>& CR,
                                         const TPreferences& p) {
  std::vector<std::string> sortie;
  AddHeader(d, sortie);
  int W = 0, C = 0;
  std::vector<std::string> ordres;
  // The block gets a blank line and its orders only when there are any; C is reset in every case.
  const auto finBloc = [&] {
    ordres.clear();
    OrdresMonde(d, C, p, ordres);
    if (!ordres.empty()) {
      sortie.emplace_back();
      sortie.insert(sortie.end(), ordres.begin(), ordres.end());
    }
    C = 0;
  };
  for (size_t i = 0; i < CR.size(); ++i) {
    const std::string& l = CR[i];
    const int monde = MondeLigneCR(l);
    if (monde >= 0) {
      // A world the game does not have gets no section, as on import.
      W = monde <= d.NbMonde() ? monde : 0;
    } else {
      if (Contient(l, "T_") || Contient(l, "F_") || Contient(l, "F#")) {
        // A trace follows its own preference; fleets and treasures theirs.
        if (Contient(l, "{F") ? !p.OrdresTraces : !p.OrdresFlottes) W = 0;
      }
      // An empty line, the last line, or one starting with neither a blank nor "M" ends the
      // world's section.
      if (l.empty() || i + 1 == CR.size() || (l[0] != ' ' && l[0] != 'M')) W = 0;
    }
    if (W > 0) {
      // A world line right after another block closes it first.
      if (C > 0 && C != W) finBloc();
      C = W;
      // A line starting with "M" opens a block: three blank lines, then the marker.
      if (l.starts_with("M")) {
        sortie.insert(sortie.end(), 3, std::string());
        sortie.push_back(LigneMarqueurMonde(W));
      }
      // With OrdresMondes off, W is reset, so the block closes at once below and keeps only its
      // marker and orders.
      if (p.OrdresMondes)
        sortie.push_back("; " + l);
      else
        W = 0;
    }
    if (W == 0 && C > 0) finBloc();
    if (l.starts_with("Ordres du joueur")) break;
  }
  // The last block is still open when the walk ends without a closing line.
  if (C > 0) finBloc();
  sortie.insert(sortie.end(), 3, std::string());
  sortie.push_back("; Autres ordres (@M_0@)");
  sortie.emplace_back();
  return sortie;
}

}  // namespace orb
