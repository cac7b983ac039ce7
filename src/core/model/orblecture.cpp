// Reading a player data file or a game archive into a fresh state.
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <limits>

#include "eval/statsespionnage.h"
#include "model/encodage.h"
#include "model/espionsorx.h"
#include "model/fichiers.h"
#include "model/inimem.h"
#include "model/orbdata.h"
#include "model/orberreur.h"

namespace orb {

namespace {

// A numbered world, fleet or player reference from outside: kept only when it
// can index its table.
template <typename T>
T Borne(int32_t v, int32_t max) {
  // Out of range becomes 0, the "none" entry of the tables, rather than the nearest bound. For
  // example, 40 against a maximum of 32 gives 0.
  return (v >= 0 && v <= max) ? static_cast<T>(v) : T{0};
}

// Sizes, counts and levels: never below 0.
int32_t Positif(int32_t v) { return std::max(v, 0); }

// A side of the map: absent is no map; a larger side than positions can
// hold would only make every drawing of the map huge.
int16_t CotePlan(int32_t v, const char* cle) {
  // Too large a side stops the reading. A negative side becomes 0, which means no map.
  if (v > MaxTaillePlan)
    throw EOrbErreur("Taille du plan invalide dans le fichier : " + std::string(cle) + "=" + std::to_string(v) +
                     " (1 à " + std::to_string(MaxTaillePlan) + " attendu)");
  return static_cast<int16_t>(Positif(v));
}

// No game runs longer than the largest final turn the file can hold; a turn
// number past it is a damaged file, and later turn arithmetic stays far from overflow.
constexpr int32_t MaxTour = std::numeric_limits<uint16_t>::max();

// Fills a TOrbData from an already parsed INI in one call to Lit. Espions gathers what the player
// sections said about spies, so that Lit can decide once every section has been read.
class TLecteur {
public:
  TLecteur(TOrbData& d, const TIniMemoire& ini) : D(d), Ini(ini) {}
  void Lit();

private:
  // Parses the list value of `cle` as CommaText does with NbElt `nb`: quotes
  // dropped, split at commas, empty items and missing ones 0. Only the first
  // `nb` items are converted. Returns the number of items written.
  int Liste(const TIniSection& s, std::string_view cle, int nb, int32_t* out, bool* present = nullptr);
  // Every item of a list of player numbers sets that player's bit.
  int32_t Masque(const TIniSection& s, std::string_view cle);
  // A missing section, a missing key or an unparsable value all give the default. Lists throw
  // instead.
  int32_t Scalaire(const TIniSection* s, std::string_view cle, int32_t defaut) const {
    if (!s) return defaut;
    const TIniLigne* l = s->Cherche(cle);
    return l ? EntierOuDefaut(l->Valeur, defaut) : defaut;
  }
  static std::string Texte(const TIniSection* s, std::string_view cle) {
    return s ? std::string(s->Valeur(cle)) : std::string();
  }
  [[noreturn]] void ErreurConversion(const TIniSection& s, std::string_view cle, std::string_view item) const;

  void LitGeneral();
  void LitTechno();
  void LitMonde(int n, const TIniSection& s);
  void LitFlotte(int n, const TIniSection& s);
  void LitTresor(int n, const TIniSection& s);
  void LitJoueur(int n, const TIniSection& s);
  void CompteTresors();
  void RadarTour0();

  TOrbData& D;
  const TIniMemoire& Ini;
  TEspionsLus Espions;
};

void TLecteur::ErreurConversion(const TIniSection& s, std::string_view cle, std::string_view item) const {
  throw EConversion("Section [" + Extrait(s.Nom) + "], clé " + Extrait(cle) + " : « " + Extrait(item) +
                    " » n'est pas un nombre entier valide");
}

// Calls fn(index, item) for every comma-separated item of v, quotes dropped,
// until fn returns false.
template <typename Fn>
void PourChaqueItem(std::string_view v, Fn fn) {
  // An empty value yields no item, so fn is never called. A value of "," yields two empty items.
  if (v.empty()) return;
  std::string sansGuillemets;
  // Quotes are dropped wherever they stand, not only at the ends. A copy is made only when one is
  // present.
  if (v.find('"') != std::string_view::npos) {
    for (char c : v)
      if (c != '"') sansGuillemets += c;
    v = sansGuillemets;
  }
  // One pass over the characters: items are short, a search per item costs more.
  const char* const debut = v.data();
  const char* const fin = debut + v.size();
  const char* item = debut;
  for (int i = 0;; ++i) {
    const char* p = item;
    while (p < fin && *p != ',') ++p;
    // The last item ends at the end of the value, so a trailing comma adds a final empty item. For
    // example, "3,,5" gives "3", "" and "5".
    if (!fn(i, std::string_view(item, static_cast<size_t>(p - item))) || p == fin) return;
    item = p + 1;
  }
}

// For example, with nb 3 the value "7,2" gives 7, 2, 0 and returns 2. Items past nb are neither
// converted nor checked. An empty item is counted and written as 0.
int TLecteur::Liste(const TIniSection& s, std::string_view cle, int nb, int32_t* out, bool* present) {
  const TIniLigne* l = s.Cherche(cle);
  if (present) *present = l != nullptr;
  int lus = 0;
  if (l)
    PourChaqueItem(l->Valeur, [&](int i, std::string_view item) {
      if (i >= nb) return false;
      int32_t x = 0;
      // A bad item ends the whole file read with EConversion.
      if (!item.empty() && !ConvertitEntier(item, x)) ErreurConversion(s, cle, item);
      out[lus++] = x;
      return true;
    });
  for (int i = lus; i < nb; ++i) out[i] = 0;
  return lus;
}

int32_t TLecteur::Masque(const TIniSection& s, std::string_view cle) {
  const TIniLigne* l = s.Cherche(cle);
  int32_t masque = 0;
  if (l)
    PourChaqueItem(l->Valeur, [&](int, std::string_view item) {
      int32_t x = 0;
      // Unlike in Liste, there is no count limit: every item of the list is converted and checked.
      if (!item.empty() && !ConvertitEntier(item, x)) ErreurConversion(s, cle, item);
      masque |= BitJou(x);
      return true;
    });
  return masque;
}

void TLecteur::LitGeneral() {
  const TIniSection* g = Ini.Section("GENERAL");
  D.FNomPartie = Texte(g, "NomPartie");
  const int32_t tour = Scalaire(g, "Tour", 0);
  // Accepts turns 0 to MaxTour. Anything else is a damaged file and stops the read.
  if (tour < 0 || tour > MaxTour)
    throw EOrbErreur("Numéro de tour invalide dans le fichier : " + std::to_string(tour));
  D.FTour = tour;
  D.Par.TourFinal = Sature<uint16_t>(Scalaire(g, "TourFinal", 0));
  D.SetNomArbitre(Texte(g, "NomArbitre"));
  D.SetEmailArbitre(Texte(g, "EmailArbitre"));
  const int32_t noJou = Scalaire(g, "NoJoueur", 0);
  if (noJou < 0 || noJou > MaxJou)
    throw EOrbErreur("Numéro de joueur invalide dans le fichier : " + std::to_string(noJou));
  D.FNoJou = noJou;
  // Counts past the tables would let later code index outside them.
  D.Par.NbMonde = Borne<uint16_t>(Scalaire(g, "NbMondes", 0), MaxMonde);
  D.Par.NbFlotte = Borne<uint16_t>(Scalaire(g, "NbFlottes", 0), MaxFlotte);
  if (D.Par.NbFlotte == 0) D.Par.NbFlotte = MaxFlotte;
  D.Par.NbJou = Borne<uint16_t>(Scalaire(g, "NbJou", 0), MaxJou);
  if (D.Par.NbJou == 0) D.Par.NbJou = MaxJou;
  // The lists are emptied for the players in range. LitJoueur refills them from each J_ section.
  for (int j = 1; j <= D.NbJou(); ++j) {
    D.jou(j).Email.Clear();
    D.jou(j).Equipe.Clear();
  }
  D.FMap.LongX = CotePlan(Scalaire(g, "TaillePlanX", 0), "TaillePlanX");
  D.FMap.LongY = CotePlan(Scalaire(g, "TaillePlanY", 0), "TaillePlanY");
  D.SetAdresseServeurMail(Texte(g, "AdresseSM"));
  D.MDepSup.SetNbElt(0);
  D.MDepSup.SetCommaText(Texte(g, "Mds"));
  {
    std::vector<std::string> scores;
    const std::string v = Texte(g, "Scores");
    // Split at every comma with no quote removal or trimming, unlike lists. For example, "a,,b"
    // gives three strings, the middle one empty. An empty value gives no score at all.
    if (!v.empty()) {
      size_t pos = 0;
      for (;;) {
        const size_t virgule = v.find(',', pos);
        scores.push_back(v.substr(pos, virgule == std::string::npos ? std::string::npos : virgule - pos));
        if (virgule == std::string::npos) break;
        pos = virgule + 1;
      }
    }
    D.SetScoresDecroissants(std::move(scores));
  }
  // Only the referee file holds these keys.
  if (D.FNoJou == 0) {
    D.SetPasswordPartie(Texte(g, "PasswordPartie"));
    D.Par.NbRotCode = Sature<int16_t>(Scalaire(g, "NbRotCode", 0));
    D.DateDebut = Texte(g, "DateDebut");
  }
  // Defaults apply when a key is missing: VersionSM 3, score display on, TirIndustries 1, Seed -1.
  D.FLock = Scalaire(g, "Lock", 0) != 0;
  D.VersionSM = Scalaire(g, "VersionSM", 3);
  D.PiratageMultiClasse = Scalaire(g, "PiratageMultiClasse", 0) != 0;
  D.AffichageScore = Scalaire(g, "AffichageScore", 1) != 0;
  D.BombesInterdites = Scalaire(g, "BombesInterdites", 0) != 0;
  D.MEVAPourTous = Scalaire(g, "MEVAPourTous", 0) != 0;
  D.DiploInterdite = Scalaire(g, "DiploInterdite", 0) != 0;
  D.PillagesInterdits = Scalaire(g, "PillagesInterdits", 0) != 0;
  D.TirIndustries = Scalaire(g, "TirIndustries", 1);
  D.EmigrationSansHasard = Scalaire(g, "EmigrationSansHasard", 0) != 0;
  D.PartieCRUEL = Scalaire(g, "PartieCRUEL", 0) != 0;
  D.Seed = Scalaire(g, "Seed", -1);
}

void TLecteur::LitTechno() {
  const TIniSection* s = Ini.Section("TECHNO");
  // Without a TECHNO section, the technology limits are left as they were.
  if (!s) return;
  int32_t items[NbClasses];
  for (int t = 1; t <= NbTechno; ++t) {
    Liste(*s, std::string("Max") + NomsTechno[t], NbClasses, items);
    // Class c is read from item c - 1, and values past 255 are saturated.
    for (int c = 1; c <= NbClasses; ++c) D.Par.MaxTech[t][c] = Sature<uint8_t>(items[c - 1]);
    Liste(*s, std::string(NomsTechno[t]) + "Classe", NbClasses, items);
    for (int c = 1; c <= NbClasses; ++c) D.Par.TechClasse[t][c] = Sature<uint8_t>(items[c - 1]);
  }
}

void TLecteur::LitMonde(int n, const TIniSection& s) {
  TMonde& m = D.M(n);
  TMondeEvt& me = D.ME(n);
  const bool joueur = D.FNoJou > 0;
  // Each list read below goes into this buffer, so none may ask for more than MaxJou items.
  int32_t it[MaxJou];
  bool present = false;

  // Three items are read, but only X and Y are used. An absent key leaves the old coordinates.
  Liste(s, "Coord", 3, it, &present);
  if (present) {
    m.X = Sature<uint8_t>(it[0]);
    m.Y = Sature<uint8_t>(it[1]);
  }
  const int nbC = Liste(s, "C", MaxConnect, it, &present);
  if (present)
    for (int i = 0; i < nbC; ++i)
      if (it[i] > 0 && it[i] <= MaxMonde) m.Connect[static_cast<size_t>(i + 1)] = Sature<uint16_t>(it[i]);
  D.SetNomMondes(n, std::string(s.Valeur("Nom")));

  // Fixed positions in the M list, with missing items read as 0.
  Liste(s, "M", 24, it);
  m.Duree = Sature<uint8_t>(it[0]);
  m.ProprConv = Borne<uint8_t>(it[1], MaxJou);
  m.PlusMP = Sature<uint8_t>(it[2]);
  m.PC = Sature<uint8_t>(it[3]);
  m.Proprio = Borne<uint16_t>(it[4], MaxJou);
  m.Ind = Sature<uint16_t>(it[5]);
  m.Pop = Sature<uint16_t>(it[6]);
  m.Conv = Sature<uint16_t>(it[7]);
  m.Robot = Sature<uint16_t>(it[8]);
  m.MaxPop = Sature<uint16_t>(it[9]);
  m.MP = Sature<uint16_t>(it[10]);
  m.VI = Sature<uint16_t>(it[11]);
  m.VP = Sature<uint16_t>(it[12]);
  D.SetNbPi(n, it[13]);
  D.SetRecupPi(n, it[14]);
  me.AncienProprio = Borne<uint16_t>(it[15], MaxJou);
  me.IndLibre = Sature<uint16_t>(it[16]);
  me.PopLibre = Sature<uint16_t>(it[17]);
  D.SetCapture(n, it[18] != 0);
  D.SetCadeau(n, it[19] != 0);
  D.SetTN(n, it[20] != 0);
  D.SetBombe(n, it[21] != 0);
  D.SetPille(n, it[22] != 0);
  // Corruption is not stored: the first owner set to the player's jihad
  // target makes the corruption test true again for this player.
  if (it[23] != 0 && joueur) m.PremierProprio = D.jou(D.FNoJou).Jihad;

  // The per-world events, again at fixed positions with missing items as 0.
  Liste(s, "ME", 8, it);
  me.ActionVI = Sature<uint16_t>(it[0]);
  me.ActionVP = Sature<uint16_t>(it[1]);
  me.CibleVI = Borne<uint16_t>(it[2], MaxFlotte);
  me.CibleVP = Borne<uint16_t>(it[3], MaxFlotte);
  me.PopMoins = Sature<uint16_t>(it[4]);
  me.ConvMoins = Sature<uint16_t>(it[5]);
  me.RobMoins = Sature<uint16_t>(it[6]);
  me.PC = Sature<uint16_t>(it[7]);

  Liste(s, "Explo", 8, it, &present);
  if (present) {
    m.NbExplo = Sature<uint8_t>(it[0]);
    m.NbExploCM = Sature<uint8_t>(it[1]);
    m.NbExploPop = Sature<uint8_t>(it[2]);
    m.NbExploLoc = Sature<uint8_t>(it[3]);
    D.Localise[static_cast<size_t>(n)] = it[4];
    // Items 4 to 6 set only the reading player's bit, so a referee file ignores them.
    if (joueur) {
      const int32_t bit = BitJou(D.FNoJou);
      if (it[4] != 0) D.Par2.AVuConnect[static_cast<size_t>(n)] |= bit;
      if (it[5] != 0) D.Par2.StationMonde[static_cast<size_t>(n)] |= bit;
      if (it[6] != 0) D.Evt.Connu[static_cast<size_t>(n)] |= bit;
    }
    m.PotExplo = Positif(it[7]);
  }

  // A referee file lists players per world as masks, which are added to the bits already set.
  if (!joueur) {
    D.Evt.Connu[static_cast<size_t>(n)] |= Masque(s, "Connu");
    D.Par2.AVuConnect[static_cast<size_t>(n)] |= Masque(s, "AVuConnect");
    D.Par2.AVuCoord[static_cast<size_t>(n)] |= Masque(s, "AVuCoord");
    D.Par2.StationMonde[static_cast<size_t>(n)] |= Masque(s, "StationMonde");
    const int nbP = Liste(s, "Possession", MaxJou, it, &present);
    if (present)
      for (int i = 0; i < nbP; ++i) m.Possession[static_cast<size_t>(i + 1)] = Positif(it[i]);
    // Kept as read, with no bound.
    m.PremierProprio = Scalaire(&s, "1erPr", 0);
  }
}

void TLecteur::LitFlotte(int n, const TIniSection& s) {
  TFlotte& f = D.F(n);
  TFlotteEvt& fe = D.FE(n);
  int32_t it[19];
  // Nineteen fixed positions, with missing items as 0.
  Liste(s, "F", 19, it);
  f.Localisation = Borne<uint16_t>(it[0], MaxMonde);
  f.NbVC = Sature<uint16_t>(it[1]);
  f.NbVT = Sature<uint16_t>(it[2]);
  f.MP = Sature<uint16_t>(it[3]);
  f.N = Sature<uint16_t>(it[4]);
  f.C = Sature<uint16_t>(it[5]);
  f.R = Sature<uint16_t>(it[6]);
  f.Proprio = Borne<uint8_t>(it[7], MaxJou);
  fe.AncienProprio = Borne<uint16_t>(it[8], MaxJou);
  fe.OrdrExcl = Sature<uint16_t>(it[9]);
  fe.Cible = Borne<uint16_t>(it[10], MaxFlotte);
  D.SetPaix(n, it[11] != 0);
  D.SetTransporteBombe(n, it[12] != 0);
  D.SetCapturee(n, it[13] != 0);
  D.SetPiratee(n, it[14] != 0);
  D.SetOfferte(n, it[15] != 0);
  D.SetFlotteEmbuscade(n, it[16] != 0);
  D.SetDPC(n, it[17] != 0);
  D.SetFlotteExplo(n, it[18] != 0);

  bool present = false;
  // The path of up to MaxChemin steps. An absent key leaves the old path.
  const int nb = Liste(s, "Chemin", MaxChemin, it, &present);
  if (present)
    for (int i = 0; i < nb; ++i)
      // -1 (an unknown stretch of the trace) is kept as the Word 65535.
      fe.Chemin[static_cast<size_t>(i + 1)] =
          it[i] == -1 ? uint16_t{0xFFFF} : Borne<uint16_t>(it[i], MaxMonde);
}

void TLecteur::LitTresor(int n, const TIniSection& s) {
  TTresor& t = D.T(n);
  // The value is "owner,letter,location". Missing parts read as 0, and anything after a third
  // comma is ignored.
  std::string_view v = s.Valeur("T");
  std::array<std::string_view, 3> items{};
  for (size_t i = 0; i < 3; ++i) {
    const size_t virgule = v.find(',');
    items[i] = v.substr(0, virgule);
    v = virgule == std::string_view::npos ? std::string_view() : v.substr(virgule + 1);
  }
  auto entier = [&](std::string_view brut) {
    std::string item;
    for (char c : brut)
      if (c != '"') item += c;
    int32_t x = 0;
    if (!item.empty() && !ConvertitEntier(item, x)) ErreurConversion(s, "T", item);
    return x;
  };
  std::string lettre;
  for (char c : items[1])
    if (c != '"') lettre += c;
  t.Proprio = Borne<uint16_t>(entier(items[0]), MaxJou);
  t.Statut = lettre == "M" ? 0 : 1;
  // "M" means on a world, bounded by MaxMonde. Any other letter gives status 1, bounded by
  // MaxFlotte. For example, "3,F,17" gives owner 3, status 1 and location 17.
  t.Localisation = Borne<uint16_t>(entier(items[2]), t.Statut == 0 ? MaxMonde : MaxFlotte);
}

void TLecteur::LitJoueur(int n, const TIniSection& s) {
  TJoueur& j = D.jou(n);
  j.Pseudo = std::string(s.Valeur("Pseudo"));
  j.Nom = std::string(s.Valeur("Nom"));

  j.Email.Clear();
  {
    std::string v;
    for (char c : s.Valeur("Email"))
      if (c != '"') v += c;
    // Quotes are dropped, the value is split at commas and each address is trimmed. For example,
    // "a@x, b@y" gives "a@x" and "b@y". Empty items still add an empty entry.
    if (!v.empty()) {
      size_t pos = 0;
      for (;;) {
        const size_t virgule = v.find(',', pos);
        j.Email.Add(std::string(Trim(std::string_view(v).substr(pos, virgule == std::string::npos ? std::string::npos : virgule - pos))));
        if (virgule == std::string::npos) break;
        pos = virgule + 1;
      }
    }
  }
  {
    j.Equipe.SetNbElt(0);
    j.Equipe.SetCommaText(s.Valeur("Equipe"));
    for (const auto& e : j.Equipe.Items) {
      int32_t x;
      // Every team item must be an integer, or the read stops.
      if (!ConvertitEntier(e, x)) ErreurConversion(s, "Equipe", e);
    }
    const std::string moi = std::to_string(n);
    // The player is always part of his own team. For example, player 5 with "2,7" ends with 2, 7
    // and 5.
    if (j.Equipe.IndexOf(moi) < 0) j.Equipe.Add(moi);
  }
  j.Md = Borne<uint16_t>(Scalaire(&s, "Md", 0), MaxMonde);
  // This score is replaced at the end by item 17 of the J list.
  j.Score = Scalaire(&s, "Score", 0);
  j.Coeq = Sature<uint8_t>(Scalaire(&s, "Coeq", 0));
  // An archive gets its ranks from TriScores instead.
  if (D.FTypeFicDonnees == tfd_ORX)
    D.ClassementJouScore[static_cast<size_t>(n)] = Sature<uint16_t>(Scalaire(&s, "Classement", 0));

  const int32_t conNom = Masque(s, "ConNom");
  const int32_t contact = Masque(s, "Contact");
  D.Par.ConNom[static_cast<size_t>(n)] |= conNom;
  // A contact holds both ways, and a player's own bit is ignored.
  for (int k = 1; k <= MaxJou; ++k)
    if (k != n && TestBitJou(contact, k)) {
      D.Evt.Contact[static_cast<size_t>(n)] |= BitJou(k);
      D.Evt.Contact[static_cast<size_t>(k)] |= BitJou(n);
    }
  D.Par.Allie[static_cast<size_t>(n)] |= Masque(s, "Allies");
  D.Par.Chargeur[static_cast<size_t>(n)] |= Masque(s, "Chargeurs");
  D.Par.ChargeurPop[static_cast<size_t>(n)] |= Masque(s, "ChargeursPop");
  D.Par.DechargeurPop[static_cast<size_t>(n)] |= Masque(s, "DechargeursPop");
  D.Par.Pilleur[static_cast<size_t>(n)] |= Masque(s, "Pilleurs");

  {
    // Items that are not numbers count 0 here, unlike other lists.
    TORXStringList l;
    // SetNbElt fixes the count before the text is read, so each category has an entry to convert.
    l.SetNbElt(NbCategoriesScore);
    l.SetCommaText(s.Valeur("DetailScore"));
    for (int i = 1; i <= NbCategoriesScore; ++i) D.Par2.DetailScores[static_cast<size_t>(n)][static_cast<size_t>(i)] = EntierOuDefaut(l[i - 1], 0);
  }

  // Spy data also goes into Espions, which Lit checks after all sections.
  LitEspionsORx(D, n, s, Espions);

  int32_t it[18];
  // The J list holds the class, jihad turn and target first. Technology levels start at item 3 and
  // carries at item 9, with CA, CD and score at items 15 to 17.
  Liste(s, "J", 18, it);
  j.Classe = Sature<uint16_t>(it[0]);
  j.TourChgtJihad = Sature<uint16_t>(it[1]);
  j.Jihad = Borne<uint16_t>(it[2], MaxJou);
  // Technology values are signed in the file and widened; a negative level
  // or carry would wrap round to an immense one.
  for (int t = 1; t <= NbTechno; ++t) {
    j.Techno(t) = static_cast<uint64_t>(Positif(it[2 + t]));
    j.TechnoReste(t) = static_cast<uint64_t>(Positif(it[8 + t]));
  }
  // A CAR of 0 is raised to 1.
  if (j.CAR == 0) j.CAR = 1;
  j.CA = Sature<uint16_t>(it[15]);
  j.CD = Sature<uint16_t>(it[16]);
  j.Score = it[17];
}

void TLecteur::CompteTresors() {
  for (int t = 1; t <= MaxTresor; ++t) {
    // A treasure with no location adds nothing. Lit has zeroed the counts before the read.
    if (D.T(t).Localisation == 0) continue;
    const int m = D.GetTresorMonde(t);
    if (m >= 1 && m <= MaxMonde) ++D.Tresors[static_cast<size_t>(m)];
  }
}

// Turn 0 sight from the RAD level. Level 1 reveals the player's own worlds, and level 2 reveals
// each world known to him. From level 3 on, the linked worlds of those not marked TN are revealed
// too, up to the first empty link.
void TLecteur::RadarTour0() {
  for (int j = 1; j <= D.NbJou(); ++j) {
    const uint64_t rad = D.jou(j).RAD;
    if (rad == 0) continue;
    const int32_t bit = BitJou(j);
    for (int m = 1; m <= MaxMonde; ++m) {
      if (rad == 1) {
        if (D.M(m).Proprio == j) D.Par2.AVuCoord[static_cast<size_t>(m)] |= bit;
        continue;
      }
      if (!(D.Evt.Connu[static_cast<size_t>(m)] & bit)) continue;
      D.Par2.AVuCoord[static_cast<size_t>(m)] |= bit;
      if (rad >= 3 && !D.IsTN(m))
        for (int c = 1; c <= MaxConnect && D.M(m).Connect[static_cast<size_t>(c)]; ++c)
          D.Par2.AVuCoord[D.M(m).Connect[static_cast<size_t>(c)]] |= bit;
    }
  }
}

void TLecteur::Lit() {
  D.Tresors.fill(0);
  // GENERAL comes first: the counts and FNoJou read there are used by every section after it.
  LitGeneral();
  // A player file trusts no one but sets 0 for its own player. A referee file gives every player
  // 4.
  if (D.FNoJou > 0)
    D.Confiance[static_cast<size_t>(D.FNoJou)] = 0;
  else
    for (int j = 1; j <= D.NbJou(); ++j) D.Confiance[static_cast<size_t>(j)] = 4;
  LitTechno();

  // Statistics are reset before the sections, as the spy reader fills them.
  VideStatsJoueurs(D);
  // Sections are read in file order. Only the M_, F_, T_ and J_ prefixes followed by a number are
  // used, and a number outside its table skips the section.
  for (const TIniSection& s : Ini.Sections()) {
    if (s.Nom.size() < 2) continue;
    const std::string_view prefixe = s.Nom.substr(0, 2);
    int genre;
    if (prefixe == "M_") genre = 0;
    else if (prefixe == "F_") genre = 1;
    else if (prefixe == "T_") genre = 2;
    else if (prefixe == "J_") genre = 3;
    else continue;
    int32_t n = 0;
    // A name such as "M_x" is a damaged file, not a section to skip.
    if (!ConvertitEntier(s.Nom.substr(2), n))
      throw EConversion("Section [" + Extrait(s.Nom) + "] : « " + Extrait(s.Nom.substr(2)) +
                        " » n'est pas un nombre entier valide");
    static constexpr int maxi[4] = {MaxMonde, MaxFlotte, MaxTresor, MaxJou};
    if (n < 1 || n > maxi[genre]) continue;
    switch (genre) {
      case 0: LitMonde(n, s); break;
      case 1: LitFlotte(n, s); break;
      case 2: LitTresor(n, s); break;
      default: LitJoueur(n, s); break;
    }
  }
  CompteTresors();
  // Spies without their results: the statistics are worked out as the end
  // of a turn would.
  if (Espions.EspionsPresents && !Espions.ClassementsStatsPresents) TStatsEspionnage(D).CalculeStatsEspionnage();
  // The radar sight only applies at the start of a game.
  if (D.FTour == 0) RadarTour0();
}

}  // namespace

std::string MessageFichierAbsent(const std::string& FileName) {
  const std::string message = "Le fichier " + FileName + " n'existe pas";
  // The hint holds only for the archive of a turn whose previous archive is
  // there: evaluating that one writes it.
  const std::filesystem::path p(FileName);
  const std::string nom = p.stem().string();
  // Only a name ending in two digits with an .ork extension is checked. For example, "Alpha12.ork"
  // looks for the archive of turn 11 of "Alpha" in the same folder.
  if (!EgalSansCasse(p.extension().string(), ".ork") || nom.size() < 3 || !std::isdigit(static_cast<unsigned char>(nom.back())) ||
      !std::isdigit(static_cast<unsigned char>(nom[nom.size() - 2])))
    return message;
  const int tour = (nom[nom.size() - 2] - '0') * 10 + (nom.back() - '0');
  const std::filesystem::path avant = p.parent_path() / NomFichierArchive(nom.substr(0, nom.size() - 2), tour - 1);
  // At turn 0 there is no previous archive, so the plain message is returned.
  if (tour < 1 || TrouveFichier(avant.string()).empty()) return message;
  return message + "\n\rPeut-être qu'une éval arrangerait les choses";
}

void RefuseSiPasFichierOrdinaire(const std::string& FileName, std::string_view Nature) {
  std::error_code ec;
  // The error_code form does not throw. A missing path passes here, so the caller decides what
  // absence means.
  const auto genre = std::filesystem::status(FileName, ec).type();
  if (genre == std::filesystem::file_type::directory)
    throw EOrbErreur(FileName + " est un dossier, pas un " + std::string(Nature));
  // A device or a pipe could hand out bytes without end.
  if (genre != std::filesystem::file_type::regular && genre != std::filesystem::file_type::not_found &&
      genre != std::filesystem::file_type::none)
    throw EOrbErreur(FileName + " n'est pas un fichier ordinaire");
}

std::string LitFichierOrdinaire(const std::string& Chemin, std::string_view Nature, const std::string& Echec) {
  // Rejects directories and devices before any byte is read. A failed read throws with the
  // caller's message.
  RefuseSiPasFichierOrdinaire(Chemin, Nature);
  std::string octets;
  if (!LitFichier(Chemin, octets)) throw EOrbErreur(Echec);
  return octets;
}

bool TOrbData::LectureFichierORX(const std::string& FileName) {
  RefuseSiPasFichierOrdinaire(FileName);
  // The file as it is named in its folder, whatever the case asked for.
  const std::string reel = TrouveFichier(FileName);
  // A missing file returns false, while an unreadable one throws.
  if (reel.empty()) return false;
  std::string octets;
  if (!LitFichier(reel, octets)) throw EOrbErreur("Impossible de lire le fichier " + reel);
  LectureTexteORX(reel, octets);
  return true;
}

void TOrbData::LectureTexteORX(const std::string& FileName, std::string_view octets) {
  // Text in another encoding is turned into UTF-8 before parsing.
  const TIniMemoire ini(TexteFichierVersUtf8(octets));
  // Empty files, random bytes and other formats would otherwise read as an
  // empty game of 32 players, which an evaluation then writes out.
  const TIniSection* g = ini.Section("GENERAL");
  if (!g || Trim(g->Valeur("NomPartie")).empty())
    throw EOrbErreur("Le fichier " + FileName +
                     " n'est pas un fichier de données Orbalis : il n'a pas de section [GENERAL] qui nomme sa partie");
  FFileName = FileName;
  // The extension is compared in upper case. Any other extension leaves FTypeFicDonnees unchanged.
  const std::string ext = Majuscules(std::filesystem::path(FileName).extension().string());
  if (ext == ".ORX") FTypeFicDonnees = tfd_ORX;
  else if (ext == ".ORK") FTypeFicDonnees = tfd_ORK;
  TLecteur(*this, ini).Lit();
  // The stored orders are taken from the same parsed text after the state is complete.
  ChargeOrdresStockes(&ini);
}

}  // namespace orb
