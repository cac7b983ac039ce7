/*
 * Turns the game state into the map view's answers and geometry: display-mode names, the player
 * colour table, the search boxes, the walk over reachable worlds, world pop-ups and history, and a
 * new world in editing mode. TVuePlan keeps a cell size and two offsets that shift stored
 * coordinates into displayed ones. GetX/GetY and SetX/SetY convert each way, and PointGrille turns
 * a mouse pixel back into a grid point. Every change of centre, size or client area ends with
 * Borne, which recomputes Xmin and Ymin. Init must run first, because it sets the offsets before
 * it derives the centre from them.
 */
#include "map/vueplan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/config.h"
#include "model/fichiers.h"
#include "orders/orbordres.h"
#include "report/compterendu.h"

namespace orb {

namespace {

// Delphi's StrToIntDef(s, 0) on a trimmed answer: anything that is not a whole number reads as 0.
long long LitReponse(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // The 12-character cap keeps the value well inside long long. A sign with no digits reads as 0,
  // and so does any stray character. Example: "  -42 " trims to "-42" and returns -42.
  if (s.empty() || s.size() > 12) return 0;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size()) return 0;
  long long v = 0;
  for (size_t k = i; k < s.size(); ++k) {
    if (s[k] < '0' || s[k] > '9') return 0;
    v = v * 10 + (s[k] - '0');
  }
  return s[0] == '-' ? -v : v;
}

// A world counts as placed only when it is in range and both of its coordinates are non-zero,
// because 0 marks an unknown position.
bool Place(const TOrbData& d, int m) { return m >= 1 && m <= d.NbMonde() && d.M(m).X != 0 && d.M(m).Y != 0; }

TResultatRecherche VersMonde(const TOrbData& d, int m) {
  if (Place(d, m)) return {m, {}};
  return {0, FormatNombres("Le monde %lld n'est pas sur votre plan", static_cast<long long>(m))};
}

}  // namespace

// The match is exact and case-sensitive. Any other text, including the empty string that
// NomAffichageConfig writes for the count modes, reads back as ta_NoMonde.
TypeAffichage AffichageDepuisConfig(std::string_view v) {
  if (v == "Economique") return ta_Economique;
  if (v == "Militaire") return ta_Militaire;
  if (v == "Explo") return ta_Explo;
  return ta_NoMonde;
}

std::string NomAffichageConfig(TypeAffichage a) {
  switch (a) {
    case ta_NoMonde: return "No_Monde";
    case ta_Militaire: return "Militaire";
    case ta_Economique: return "Economique";
    case ta_Explo: return "Explo";
    default: return {};
  }
}

// The names are compared exactly, so only the lowercase forms are recognised.
std::optional<TypeAffichage> AffichageDepuisNom(std::string_view n) {
  static const std::pair<const char*, TypeAffichage> noms[] = {
      {"no_monde", ta_NoMonde}, {"militaire", ta_Militaire}, {"economique", ta_Economique},
      {"explo", ta_Explo},      {"flottes", ta_NbFlottes},   {"industries", ta_NbIndustries},
      {"tresors", ta_NbTresors}, {"mp", ta_NbMP}};
  for (const auto& [nom, t] : noms)
    if (n == nom) return t;
  return std::nullopt;
}

// White goes on dark fills (all channels at most 128), on a red fill with blue at most 128, and on
// a blue fill with red and green at most 128.
bool FigureEnBlanc(TRGB c) {
  if (c.r <= 128 && c.g <= 128 && c.b <= 128) return true;
  if (c.r == 255 && c.g == 0 && c.b <= 128) return true;
  return c.r <= 128 && c.g <= 128 && c.b == 255;
}

const std::array<TRGB, 33>& TCouleursJoueurs::ParDefaut() {
  static const std::array<TRGB, 33> t{{{0, 0, 0},       {0, 0, 128},     {0, 0, 255},     {0, 128, 0},
                                       {0, 128, 128},   {0, 128, 255},   {0, 255, 0},     {0, 255, 128},
                                       {0, 255, 255},   {128, 0, 0},     {128, 0, 128},   {128, 0, 255},
                                       {128, 128, 0},   {128, 128, 128}, {128, 128, 255}, {128, 255, 0},
                                       {128, 255, 128}, {128, 255, 255}, {255, 0, 0},     {255, 0, 128},
                                       {255, 0, 255},   {255, 128, 0},   {255, 128, 128}, {255, 128, 255},
                                       {255, 255, 0},   {255, 255, 128}, {0, 0, 64},      {0, 64, 0},
                                       {64, 0, 0},      {0, 64, 64},     {64, 0, 64},     {64, 64, 0},
                                       {64, 64, 64}}};
  return t;
}

TCouleursJoueurs::TCouleursJoueurs() : FTable(ParDefaut()) {}

// Swaps the viewer's entry with entry 1 and leaves every other entry as it is. Example with noJou
// 5: j 5 gives 1, j 1 gives 5, j 3 gives 3. An out-of-range j, or a referee (noJou outside 1..32),
// falls back to entry 0 or to j itself.
int TCouleursJoueurs::EntreeDessin(int noJou, int j) {
  if (j < 0 || j > 32) return 0;
  if (noJou >= 1 && noJou <= 32) {
    if (j == noJou) return 1;
    if (j == 1) return noJou;
  }
  return j;
}

void TCouleursJoueurs::SetCouleurJoueur(int noJou, int j, TRGB c) {
  const int e = EntreeDessin(noJou, j);
  // Entry 0, the no-owner colour, is never changed here.
  if (e >= 1) FTable[static_cast<size_t>(e)] = c;
}

void TCouleursJoueurs::Lit(const TFichierConfig& ini, const std::string& nomPartie) {
  const std::string section = nomPartie + "-COULJOU";
  for (int i = 1; i <= 32; ++i) {
    char cle[8];
    std::snprintf(cle, sizeof cle, "Jou%.2d", i);
    if (!ini.Existe(section, cle)) continue;
    std::istringstream in(ini.LitTexte(section, cle));
    int r, g, b;
    // The whole line is rejected if any component fails to parse or falls outside 0..255.
    if (in >> r >> g >> b && r >= 0 && r <= 255 && g >= 0 && g <= 255 && b >= 0 && b <= 255)
      FTable[static_cast<size_t>(i)] = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
  }
}

void TCouleursJoueurs::Ecrit(TFichierConfig& ini, const std::string& nomPartie) const {
  const std::string section = nomPartie + "-COULJOU";
  for (int i = 1; i <= 32; ++i) {
    char cle[8], valeur[16];
    std::snprintf(cle, sizeof cle, "Jou%.2d", i);
    const TRGB c = FTable[static_cast<size_t>(i)];
    std::snprintf(valeur, sizeof valeur, "%d %d %d", c.r, c.g, c.b);
    ini.EcritTexte(section, cle, valeur);
  }
}

TResultatRecherche RechercheMonde(const TOrbData& d, std::string_view reponse) {
  const long long n = LitReponse(reponse);
  // Empty or non-numeric input, and "0", give an empty result with no message.
  if (n == 0) return {};
  // A negative number also lands here.
  if (n < 1 || n > d.NbMonde()) return {0, "Ce monde n'existe pas"};
  return VersMonde(d, static_cast<int>(n));
}

TResultatRecherche RechercheFlotte(const TOrbData& d, std::string_view reponse) {
  const long long n = LitReponse(reponse);
  if (n == 0) return {};
  if (n < 1 || n > MaxFlotte) return {0, "Cette flotte n'existe pas"};
  const int m = d.F(static_cast<int>(n)).Localisation;
  if (m < 1 || m > d.NbMonde()) return {0, FormatNombres("La flotte %lld n'est pas sur votre CR", n)};
  return VersMonde(d, m);
}

TResultatRecherche RechercheTresor(const TOrbData& d, std::string_view reponse) {
  const long long n = LitReponse(reponse);
  if (n == 0) return {};
  if (n < 1 || n > MaxTresor) return {0, "Ce tresor n'existe pas"};
  const TTresor& t = d.T(static_cast<int>(n));
  int m = 0;
  if (t.Localisation != 0) {
    if (d.isTresorSurFlotte(static_cast<int>(n))) {
      // For a treasure on a fleet, Localisation holds the fleet number, and the world is that
      // fleet's location.
      if (t.Localisation <= MaxFlotte) m = d.F(t.Localisation).Localisation;
    } else {
      m = t.Localisation;
    }
  }
  // A treasure whose Localisation is 0 leaves m at 0 and ends here.
  if (m < 1 || m > d.NbMonde()) return {0, FormatNombres("le trésor %lld n'est pas sur votre CR", n)};
  return VersMonde(d, m);
}

std::string BasculeMondeDepart(TOrbData& d, int m) {
  const std::string s = std::to_string(m);
  // A home world that is on the additional list is removed from it, and any other world is added.
  // A home world that is missing from the list is assigned to a player, so it is left alone.
  if (d.EstMd(m)) {
    const int i = d.MDepSup.IndexOf(s);
    if (i < 0)
      return FormatNombres(
          "Le monde %lld n'est pas sur la liste des Md supplémentaires\rIl est probablement attribué à un joueur "
          "(c'est votre Md ?)",
          static_cast<long long>(m));
    d.MDepSup.Delete(i);
  } else {
    d.MDepSup.Add(s);
  }
  return {};
}

std::vector<int> RechercheCouronne(const TOrbData& d, int origine, int distMax) {
  std::vector<int> liste;
  if (origine < 1 || origine > d.NbMonde()) return liste;
  // budget[w] holds the largest number of moves still left when w was reached, or -1 if w has not
  // been reached yet.
  std::vector<int> budget(static_cast<size_t>(d.NbMonde()) + 1, -1);
  // The depth is bounded by the budget, which drops by one at each level.
  auto visite = [&](auto& soi, int m, int b) -> void {
    auto& r = budget[static_cast<size_t>(m)];
    // A world is listed on its first visit only, but it is walked again later if it is reached
    // with more moves to spare.
    if (r == -1) liste.push_back(m);
    r = b;
    for (int s = 1; s <= MaxConnect; ++s) {
      const int w = d.M(m).Connect[static_cast<size_t>(s)];
      if (w < 1 || w > d.NbMonde() || d.IsTN(w)) continue;
      // The test budget[w] + 1 < b revisits w only when b - 1 beats its old budget. An unreached
      // world (-1) is entered whenever b is at least 1. The origin itself is not tested as a black
      // hole.
      if (budget[static_cast<size_t>(w)] + 1 < b) soi(soi, w, b - 1);
    }
  };
  visite(visite, origine, std::max(0, distMax));
  return liste;
}

bool ConnexionSensUnique(const TOrbData& d, int md1, int md2) {
  if (md2 < 1 || md2 > d.NbMonde()) return false;
  // A referee (NoJou 0 or less) skips the seen-connections test.
  if (d.NoJou() > 0 && !d.GetAVuConnect(md2, d.NoJou())) return false;
  return !d.Connect(md2, md1);
}

bool ModeArchitecte(const TOrbData& d, bool lock) {
  return d.TypeFicDonnees() == tfd_ORK && d.Tour() == 0 && !lock;
}

int TVuePlan::TailleMonde() const {
  // The upper bound is raised to at least TailleMin, so std::clamp still gets a low bound that
  // does not exceed the high bound when TailleMaxEcran is below 5.
  return std::clamp(FTaille, TailleMin, std::max(TailleMin, std::min(TailleMaxEcran, TailleMaxAbsolue)));
}

void TVuePlan::Init(const TOrbDataPlan& d) {
  MondeCherche = 0;
  Lock = true;
  Chemin.reset();
  ListMdesCourRech.clear();
  FXOff = d.ModuloX(d.FMap.LongX);
  FYOff = d.ModuloY(d.FMap.LongY);
  const double T = TailleMonde();
  const int md = d.MDep();
  // The referee, or a viewer whose home world is unplaced, gets the middle of the whole map: half
  // the pixel centre of the last column and row.
  if (d.NoJou() <= 0 || md < 1 || md > d.NbMonde() || !Place(d, md)) {
    CentreX = (2.0 * d.FMap.LongX - 0.5) * T / 2;
    CentreY = (2.0 * d.FMap.LongY - 0.5) * T / 2;
  } else {
    // The offsets must be set before GetX and GetY are read, since both add them.
    RetourMondeDepart(d);
    CentreX = Centre(GetX(d, md));
    CentreY = Centre(GetY(d, md));
  }
  SmallChange = 2 * TailleMonde();
  Borne(d);
}

void TVuePlan::RetourMondeDepart(const TOrbDataPlan& d) {
  const int md = d.MDep();
  if (d.NoJou() <= 0 || md < 1 || md > d.NbMonde() || !Place(d, md)) {
    SetXOff(d, 0);
    SetYOff(d, 0);
    return;
  }
  // This makes GetX of the home world return ModuloX(LongX / 2). Example: LongX 20 and X 3 give an
  // offset of 7, so the world displays at column 10.
  SetXOff(d, d.FMap.LongX / 2 - d.M(md).X);
  SetYOff(d, d.FMap.LongY / 2 - d.M(md).Y);
}

int TVuePlan::GetX(const TOrbDataPlan& d, int m) const {
  const int x = d.M(m).X;
  // An unplaced coordinate stays 0 and is not shifted into a real column.
  return x == 0 ? 0 : d.ModuloX(x + FXOff);
}

int TVuePlan::GetY(const TOrbDataPlan& d, int m) const {
  const int y = d.M(m).Y;
  return y == 0 ? 0 : d.ModuloY(y + FYOff);
}

void TVuePlan::SetX(TOrbDataPlan& d, int m, int c) const {
  // This inverts GetX by removing the offset. A column of 0 stores 0, which means unplaced.
  d.M(m).X = static_cast<uint8_t>(c == 0 ? 0 : d.ModuloX(c - FXOff));
}

void TVuePlan::SetY(TOrbDataPlan& d, int m, int l) const {
  d.M(m).Y = static_cast<uint8_t>(l == 0 ? 0 : d.ModuloY(l - FYOff));
}

bool TVuePlan::PointGrille(const TOrbDataPlan& d, double x, double y, bool proche, int& gx, int& gy) const {
  const double T = TailleMonde();
  const double r = proche ? 0.5 : 0.2;
  auto demi = [&](double u) {
    // u is the pixel position in cell units, and column c is centred at u = 2c - 0.5. The code
    // looks for an even integer among trunc(u ± r) + 1. Example with T = 10 and 55 pixels: u =
    // 5.5, and with r = 0.2 this gives a = 6, which is column 3. At u = 4.5, both a and b are 5,
    // so the point lies between worlds. With r = 0.5, b = 6 takes the later column.
    const int a = static_cast<int>(std::trunc(u - r)) + 1;
    const int b = static_cast<int>(std::trunc(u + r)) + 1;
    if (a % 2 == 0) return a;
    if (b % 2 == 0) return b;
    return 0;
  };
  const int hx = demi((x + Xmin) / T), hy = demi((y + Ymin) / T);
  // In proche mode the call always succeeds, even when hx or hy is 0.
  if (!proche && (hx == 0 || hy == 0)) return false;
  // The displayed column is turned back into a stored coordinate, as SetX does.
  gx = d.ModuloX(hx / 2 - FXOff);
  gy = d.ModuloY(hy / 2 - FYOff);
  return true;
}

int TVuePlan::CoordMondeToNumMonde(const TOrbDataPlan& d, double x, double y) const {
  if (d.GetRadar() == 0 || d.FMap.LongX <= 0 || d.FMap.LongY <= 0) return 0;
  int gx, gy;
  if (!PointGrille(d, x, y, false, gx, gy)) return 0;
  return d.CoordMondeToNumMonde(gx, gy);
}

bool TVuePlan::Segment(const TOrbDataPlan& d, int m1, int m2, double& x1, double& y1, double& x2, double& y2) const {
  const int c1 = GetX(d, m1), l1 = GetY(d, m1), c2 = GetX(d, m2), l2 = GetY(d, m2);
  if (c1 == 0 || l1 == 0 || c2 == 0 || l2 == 0) return false;
  x1 = Centre(c1);
  y1 = Centre(l1);
  // The far end the shorter way round the wrapping map, as the distances count it.
  x2 = Centre(c1 + d.DeltaX(c1, c2));
  y2 = Centre(l1 + d.DeltaY(l1, l2));
  return true;
}

bool TVuePlan::ConnexionSousPoint(const TOrbDataPlan& d, double x, double y, int& md1, int& md2) const {
  // A point on a world selects the world, not a connection.
  if (d.GetRadar() == 0 || CoordMondeToNumMonde(d, x, y) != 0) return false;
  const double px = x + Xmin, py = y + Ymin;
  for (int m = 1; m <= d.NbMonde(); ++m) {
    for (int s = 1; s <= MaxConnect; ++s) {
      const int w = d.M(m).Connect[static_cast<size_t>(s)];
      if (w < 1 || w > d.NbMonde()) continue;
      double x1, y1, x2, y2;
      if (!Segment(d, m, w, x1, y1, x2, y2)) continue;
      const double vx = x2 - x1, vy = y2 - y1, l2 = vx * vx + vy * vy;
      // The parameter of the nearest point on the segment, kept within [0, 1] so the ends of the
      // line count and the line is not extended past them. A zero-length segment measures to its
      // start.
      const double t = l2 > 0 ? std::clamp(((px - x1) * vx + (py - y1) * vy) / l2, 0.0, 1.0) : 0.0;
      const double ex = x1 + t * vx - px, ey = y1 + t * vy - py;
      // 16 is 4 pixels squared. The first match in world order wins, and each connection may be
      // tested from both ends.
      if (ex * ex + ey * ey <= 16.0) {
        md1 = m;
        md2 = w;
        return true;
      }
    }
  }
  return false;
}

void TVuePlan::Borne(const TOrbDataPlan& d) {
  // The maximum left edge is the plan width minus the client width minus one, never below 0. A
  // client wider than the map therefore pins the window at 0.
  const double maxX = std::max(0, LargeurPlan(d) - LargeurClient - 1);
  const double maxY = std::max(0, HauteurPlan(d) - HauteurClient - 1);
  Xmin = std::clamp(CentreX - LargeurClient / 2.0, 0.0, maxX);
  Ymin = std::clamp(CentreY - HauteurClient / 2.0, 0.0, maxY);
}

bool TVuePlan::RemetALEchelle(const TOrbDataPlan& d, int avant) {
  FTaille = TailleMonde();
  if (FTaille == avant) return false;
  // The centre is scaled by the ratio of the sizes, so the same map point stays in the middle.
  // Example: going from 35 to 39 moves CentreX from 700 to 780.
  CentreX = CentreX * FTaille / avant;
  CentreY = CentreY * FTaille / avant;
  SmallChange = 2 * FTaille;
  LargeChange = 4 * FTaille;
  Borne(d);
  return true;
}

bool TVuePlan::ZoomAvant(const TOrbDataPlan& d) {
  const int avant = TailleMonde();
  // Example: 35 / 0.9 = 38.9, which rounds to 39. Above the screen ceiling, RemetALEchelle bounds
  // the size again through TailleMonde.
  FTaille = std::min<int>(TailleMaxAbsolue, static_cast<int>(std::lround(avant / 0.9)));
  return RemetALEchelle(d, avant);
}

bool TVuePlan::ZoomArriere(const TOrbDataPlan& d) {
  const int avant = TailleMonde();
  // Example: 35 × 0.9 = 31.5, which rounds to 32. At size 5, 4.5 rounds back to 5, so the size
  // stays and the call returns false.
  FTaille = std::max<int>(TailleMin, static_cast<int>(std::lround(avant * 0.9)));
  return RemetALEchelle(d, avant);
}

void TVuePlan::Redimensionne(const TOrbDataPlan& d, int largeur, int hauteur) {
  LargeurClient = std::max(0, largeur);
  HauteurClient = std::max(0, hauteur);
  // The large scroll step is half the smaller client side, at least 1.
  LargeChange = std::max(1, std::min(LargeurClient, HauteurClient) / 2);
  SmallChange = 2 * TailleMonde();
  Borne(d);
}

void TVuePlan::Defile(const TOrbDataPlan& d, double dx, double dy) {
  CentreX = Xmin + dx + LargeurClient / 2.0;
  CentreY = Ymin + dy + HauteurClient / 2.0;
  Borne(d);
  // The centre is rebuilt from the clamped window, so later zooms, which scale CentreX, start from
  // what is actually visible rather than from a point past the edge.
  CentreX = Xmin + LargeurClient / 2.0;
  CentreY = Ymin + HauteurClient / 2.0;
}

void TVuePlan::ChercheMonde(const TOrbDataPlan& d, int m) {
  // The world is remembered even when it is unplaced or out of range. Only a placed world moves
  // the view.
  MondeCherche = m;
  if (m < 1 || m > d.NbMonde() || !Place(d, m)) return;
  CentreX = Centre(GetX(d, m));
  CentreY = Centre(GetY(d, m));
  Borne(d);
}

void TVuePlan::NettoyeAffichage() {
  MondeCherche = 0;
  Chemin.reset();
  ListMdesCourRech.clear();
}

bool TVuePlan::PoseMonde(TOrbDataPlan& d, int m, double x, double y) const {
  if (d.GetRadar() == 0 || m < 1 || m > d.NbMonde()) return false;
  int gx, gy;
  // In proche mode PointGrille always returns true, so its result is not checked.
  PointGrille(d, x, y, true, gx, gy);
  d.M(m).X = static_cast<uint8_t>(gx);
  d.M(m).Y = static_cast<uint8_t>(gy);
  if (d.NoJou() > 0) d.SetAVuCoord(m, d.NoJou(), true);
  return true;
}

}  // namespace orb

namespace orb {

namespace {

std::string Rogne(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

std::vector<std::string> CRPopupMonde(const TOrbData& d, int m, bool& Courant) {
  Courant = false;
  if (m < 1 || m > d.NbMonde()) return {};
  // A negative turn means the world was never in a report.
  const int t = d.TourSurListing[static_cast<size_t>(m)];
  if (t < 0) return {};
  const TOrbData* e = d.EtatCharge(t);
  // A turn whose state is not loaded falls back to the current state, which then counts as
  // current.
  if (!e) e = &d;
  Courant = e == &d;
  std::vector<std::string> lignes = DecoupeLignes(DescriptionMonde(*e, m, e->NoJou()));
  if (!Courant)
    lignes.insert(lignes.begin(),
                  FormatNombres("### Information datant du tour %lld###", static_cast<long long>(e->Tour())));
  return lignes;
}

std::string TexteHistoriqueMonde(const TOrbData& d, int m, bool express) {
  if (m < 1 || m > d.NbMonde()) return {};
  std::string texte;
  for (int t = d.Tour(); t >= 0; --t) {
    const TOrbData* e = d.EtatCharge(t);
    if (!e || !e->GetConnu(m, e->NoJou())) continue;
    const std::vector<std::string> bloc =
        DecoupeLignes(express ? DescriptionMondeCourte(*e, m, e->NoJou()) : DescriptionMonde(*e, m, e->NoJou()));
    if (express) {
      char tampon[32];
      // The turn is right-aligned in two columns, e.g. " 3 : ".
      std::snprintf(tampon, sizeof tampon, "%2.1d : ", t);
      for (const std::string& l : bloc) texte += tampon + l + "\n";
    } else {
      // One empty line between turns.
      if (!texte.empty()) texte += "\n";
      texte += FormatNombres("### Information datant du tour %lld\n", static_cast<long long>(t));
      for (const std::string& l : bloc) texte += l + "\n";
    }
  }
  return texte;
}

std::vector<std::string> LignesOrdresMonde(const std::vector<std::string>& texte, int m) {
  const std::string marqueur = "@M_" + std::to_string(m) + "@";
  std::vector<std::string> lignes;
  bool dedans = false;
  for (const std::string& l : texte) {
    // This test comes before the marker test, so the line with the next block's marker ends the
    // collection and is never taken as an order. The trailing "@" in the marker keeps "@M_1@" from
    // matching "@M_12@".
    if (dedans && l.find("@M_") != std::string::npos) break;
    if (dedans) {
      // A line holds an order when the order parser finds a word in it.
      TMotsLigne mots;
      TOrbOrdres::DecoupeMots(l, mots);
      if (mots.Nb > 0) lignes.push_back(Rogne(l));
    }
    // The marker line itself is not collected, because dedans is only set after the checks above.
    if (l.find(marqueur) != std::string::npos) dedans = true;
  }
  return lignes;
}

int AjouteMondeConnecte(TOrbDataPlan& d, const TVuePlan& v, int noMonde, double x, double y) {
  if (noMonde < 1 || noMonde > d.NbMonde() || d.NbMonde() >= MaxMonde) return 0;
  int gx, gy;
  if (!v.PointGrille(d, x, y, true, gx, gy)) return 0;
  const int n = d.NbMonde() + 1;
  // The world count is raised first, and the new slot is then reset to an empty world before its
  // position is set.
  d.Par.NbMonde = static_cast<uint16_t>(n);
  d.M(n) = TMonde{};
  d.M(n).X = static_cast<uint8_t>(gx);
  d.M(n).Y = static_cast<uint8_t>(gy);
  d.AjouteConnexion(TConnexion{noMonde, n}, true);
  return n;
}

}  // namespace orb
