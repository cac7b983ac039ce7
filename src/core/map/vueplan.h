#pragma once
// What the galaxy map shows and where, without any drawing: the grid in
// pixels with its offsets and wrap-around, zoom bounds, the searches and
// their messages, the reachable worlds, the player colours and the edits the
// map makes to its state. The map widget, printing, image export and the
// tests all go through this.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/chemin.h"
#include "map/orbdataplan.h"

namespace orb {

class TFichierConfig;

enum TypeAffichage {
  ta_NoMonde,
  ta_NbFlottes,
  ta_NbIndustries,
  ta_NbTresors,
  ta_NbMP,
  ta_Militaire,
  ta_Economique,
  ta_Explo
};

// "Plan_Affichage": "Economique", "Militaire", "Explo", anything else the numbers.
TypeAffichage AffichageDepuisConfig(std::string_view valeur);
// What "Plan_Affichage" is written: "No_Monde", "Militaire", "Economique",
// "Explo", empty for the count modes.
std::string NomAffichageConfig(TypeAffichage a);
// The names of the command line (no_monde, militaire, economique, explo,
// flottes, industries, tresors, mp); none for an unknown name.
std::optional<TypeAffichage> AffichageDepuisNom(std::string_view nom);

struct TRGB {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const TRGB&) const = default;
};

// A figure on a fill of this colour is written in white (else in black).
bool FigureEnBlanc(TRGB fond);

// The 33 player colours; entry 0 stands for worlds without owner.
class TCouleursJoueurs {
public:
  TCouleursJoueurs();
  static const std::array<TRGB, 33>& ParDefaut();

  TRGB Entree(int i) const { return FTable[static_cast<size_t>(i)]; }
  // The colour a world of player j is drawn with: the viewer's own worlds
  // take entry 1 and player 1's worlds the viewer's entry.
  TRGB CouleurJoueur(int noJou, int j) const { return Entree(EntreeDessin(noJou, j)); }
  // The change goes to the entry the drawing reads for player j.
  void SetCouleurJoueur(int noJou, int j, TRGB c);
  static int EntreeDessin(int noJou, int j);

  // Section "<game>-COULJOU", keys "Jou01".."Jou32", "r g b"; a missing or
  // malformed key keeps the default.
  void Lit(const TFichierConfig& ini, const std::string& nomPartie);
  void Ecrit(TFichierConfig& ini, const std::string& nomPartie) const;

private:
  std::array<TRGB, 33> FTable;
};

// One searched world, fleet or treasure: the world to centre on (0 for
// none) and the message to show ("" for none).
struct TResultatRecherche {
  int Monde = 0;
  std::string Message;
  bool operator==(const TResultatRecherche&) const = default;
};

// The answers typed in the map's search boxes.
TResultatRecherche RechercheMonde(const TOrbData& d, std::string_view reponse);
TResultatRecherche RechercheFlotte(const TOrbData& d, std::string_view reponse);
TResultatRecherche RechercheTresor(const TOrbData& d, std::string_view reponse);

// Toggles m as an additional home world; the message when m is a home world
// that is not on the additional list (nothing changes then).
std::string BasculeMondeDepart(TOrbData& d, int m);

// Worlds reachable from the origin in at most distMax moves, never through
// a black hole; the origin first, then in the order of the walk.
std::vector<int> RechercheCouronne(const TOrbData& d, int origine, int distMax);

// A connection whose far end keeps its known-to-the-player connections and
// does not lead back.
bool ConnexionSensUnique(const TOrbData& d, int md1, int md2);

// The map in pixels for one cell size T: one grid unit is 2T pixels.
class TVuePlan {
public:
  static constexpr int TailleMin = 5;
  static constexpr int TailleMaxAbsolue = 200;

  // The bounded cell size: at least 5 and at most the screen's ceiling.
  int TailleMonde() const;
  void SetTailleMonde(int t) { FTaille = t; }
  // 100 × screen pixels per inch / 96 on screen; 200 elsewhere.
  int TailleMaxEcran = TailleMaxAbsolue;

  TypeAffichage Affichage = ta_Economique;
  bool Lock = true;
  int MondeCherche = 0;
  std::optional<TChemin> Chemin;
  std::vector<int> ListMdesCourRech;

  int XOff() const { return FXOff; }
  int YOff() const { return FYOff; }
  void SetXOff(const TOrbDataPlan& d, int v) { FXOff = d.ModuloX(v); }
  void SetYOff(const TOrbDataPlan& d, int v) { FYOff = d.ModuloY(v); }

  // The visible pixel window of the whole map.
  double Xmin = 0, Ymin = 0, CentreX = 0, CentreY = 0;
  int LargeurClient = 0, HauteurClient = 0;
  int SmallChange = 70, LargeChange = 140;

  // Offsets and centre for the state's viewer: his home world in the middle
  // of the map, or the middle of the map for the referee.
  void Init(const TOrbDataPlan& d);
  // Ctrl+Home: back to the home world in the middle (offsets 0 for an archive).
  void RetourMondeDepart(const TOrbDataPlan& d);

  // Displayed column and row of a world (0 when not placed), and the inverse.
  int GetX(const TOrbDataPlan& d, int m) const;
  int GetY(const TOrbDataPlan& d, int m) const;
  void SetX(TOrbDataPlan& d, int m, int colonne) const;
  void SetY(TOrbDataPlan& d, int m, int ligne) const;

  // Pixel centre of a displayed column or row, on the whole map.
  double Centre(int c) const { return (2.0 * c - 0.5) * TailleMonde(); }
  double Debut(int c) const { return (2.0 * c - 1.2) * TailleMonde(); }
  int LargeurPlan(const TOrbDataPlan& d) const { return TailleMonde() * (2 * d.FMap.LongX + 1); }
  int HauteurPlan(const TOrbDataPlan& d) const { return TailleMonde() * (2 * d.FMap.LongY + 1); }

  // The grid point under a client pixel: false between worlds. proche: the
  // nearest grid point (dropping a world), a point between columns then
  // taking the last column.
  bool PointGrille(const TOrbDataPlan& d, double x, double y, bool proche, int& gx, int& gy) const;
  // The world under a client pixel, 0 when none (or no radar).
  int CoordMondeToNumMonde(const TOrbDataPlan& d, double x, double y) const;

  // The map pixel ends of the segment of a connection, the far end moved by
  // one map size when that makes the line leave the edge. False when an
  // end is not placed.
  bool Segment(const TOrbDataPlan& d, int m1, int m2, double& x1, double& y1, double& x2, double& y2) const;
  // The connection within 4 pixels of the client point, not on a world.
  bool ConnexionSousPoint(const TOrbDataPlan& d, double x, double y, int& md1, int& md2) const;

  // Zoom steps; each keeps the centre and recomputes the window. False when
  // the size did not change.
  bool ZoomAvant(const TOrbDataPlan& d);
  bool ZoomArriere(const TOrbDataPlan& d);
  void Redimensionne(const TOrbDataPlan& d, int largeur, int hauteur);
  // Moves the window by pixels, clamped to the map.
  void Defile(const TOrbDataPlan& d, double dx, double dy);
  // Centres on a world and remembers it as the searched world.
  void ChercheMonde(const TOrbDataPlan& d, int m);
  void NettoyeAffichage();

  // Moves world m to the grid point nearest the client point, marks its
  // position as seen by the viewer. False when no radar.
  bool PoseMonde(TOrbDataPlan& d, int m, double x, double y) const;

private:
  void Borne(const TOrbDataPlan& d);
  // FTaille bounded and the centre and scroll steps following it; false when the size stays.
  bool RemetALEchelle(const TOrbDataPlan& d, int avant);
  int FTaille = 35;
  int FXOff = 1, FYOff = 1;
};

// The editing mode: an archive at turn 0 with the map unlocked.
bool ModeArchitecte(const TOrbData& d, bool lock);

}  // namespace orb

namespace orb {

// The world pop-up's report lines: none when the world was never in a
// report; else its block from the state of its report turn, headed with that
// turn when older. `Courant`: the information is of the current turn, the
// only case where the editor's orders follow.
std::vector<std::string> CRPopupMonde(const TOrbData& d, int m, bool& Courant);
// The world's history from the current turn down to 0 over the loaded
// states that know it: full blocks, or one short line per turn (express).
std::string TexteHistoriqueMonde(const TOrbData& d, int m, bool express);
// The order lines of world m's block in an order text: after "@M_m@" up to
// the next "@M_" marker, trimmed, skipping lines without an order word.
std::vector<std::string> LignesOrdresMonde(const std::vector<std::string>& texte, int m);

// Editing mode: a new world (number NbMonde + 1) on the grid point under the
// client point, connected both ways to noMonde. 0 when the map is full or
// the point is off the grid.
int AjouteMondeConnecte(TOrbDataPlan& d, const TVuePlan& v, int noMonde, double x, double y);

}  // namespace orb
