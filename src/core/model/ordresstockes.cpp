// The orders stored with a turn: the side file of order lines when there is
// one, else the [ORDRES] section of the data file.
#include <array>
#include <string_view>

#include "model/encodage.h"
#include "model/fichiers.h"
#include "model/orbdata.h"
#include "model/orberreur.h"

namespace orb {

int TOrbData::OpenROrdres() { return OuvreOrdres(nullptr); }

int TOrbData::OuvreOrdres(const TIniMemoire* ini) {
  if (FTour == 0) return 0;
  FOrdresClear.clear();
  const std::string orc = TrouveFichier(GetNomFicORC(FTour));
  std::string octets;
  if (!orc.empty() && LitFichier(orc, octets)) {
    FOrdresClear = DecoupeLignes(TexteFichierVersUtf8(octets));
  } else {
    std::unique_ptr<TIniMemoire> lu;
    if (!ini) {
      const std::string donnees = TrouveFichier(FFileName);
      if (!donnees.empty() && LitFichier(donnees, octets)) {
        lu = std::make_unique<TIniMemoire>(TexteFichierVersUtf8(octets));
        ini = lu.get();
      }
    }
    if (const TIniSection* s = ini ? ini->Section("ORDRES") : nullptr) {
      const size_t nb = s->Lignes.size();
      FOrdresClear.reserve(nb);
      for (size_t i = 1; i <= nb; ++i) {
        // Keys are written 1, 2, ... in sequence: try the line at its place first.
        const std::string cle = std::to_string(i);
        const TIniLigne& l = s->Lignes[i - 1];
        FOrdresClear.emplace_back(l.Cle == cle ? l.Valeur : s->Valeur(cle));
      }
    }
  }
  NbOrdres = static_cast<int32_t>(FOrdresClear.size());
  fLigneOrdres = 0;
  return NbOrdres;
}

namespace {

// One stored order line into o, as a comma list of 14 items read the way
// SetCommaText reads it (quotes dropped, empty and missing items "0"), but
// without building a string per item: archives store thousands of orders.
void LitOrdreStocke(std::string_view ligne, int numero, TOrdre& o) {
  constexpr size_t NbItems = 14;
  std::string sansGuillemets;
  if (ligne.find('"') != std::string_view::npos) {
    sansGuillemets.reserve(ligne.size());
    for (char c : ligne)
      if (c != '"') sansGuillemets += c;
    ligne = sansGuillemets;
  }
  std::array<std::string_view, NbItems> items;
  size_t n = 0;
  if (!ligne.empty())
    for (size_t debut = 0;;) {
      const size_t virgule = ligne.find(',', debut);
      const std::string_view item =
          ligne.substr(debut, virgule == std::string_view::npos ? std::string_view::npos : virgule - debut);
      if (n < NbItems) items[n++] = item.empty() ? std::string_view("0") : item;
      if (virgule == std::string_view::npos) break;
      debut = virgule + 1;
    }
  for (; n < NbItems; ++n) items[n] = "0";
  auto entier = [&](size_t i) {
    int32_t v;
    if (!ConvertitEntier(items[i], v))
      throw EConversion("Ordre stocké n°" + std::to_string(numero) + " : « " + Extrait(items[i]) +
                        " » n'est pas un nombre entier valide");
    return v;
  };
  o.Auteur = Sature<uint16_t>(entier(0));
  o.Erreur = Sature<int16_t>(entier(1));
  o.TypeO = Sature<int16_t>(entier(2));
  o.STypeO = Sature<int16_t>(entier(3));
  for (size_t k = 1; k <= 8; ++k) o.O[k] = Sature<uint16_t>(entier(3 + k));
  o.DataCh.assign(items[12]);
  o.OrdreCh.assign(items[13]);
}

}  // namespace

TOrdre TOrbData::ReadOrdre() {
  if (fLigneOrdres < 0 || fLigneOrdres >= static_cast<int32_t>(FOrdresClear.size()))
    throw EHorsLimites("Plus d'ordre stocké à lire (ligne " + std::to_string(fLigneOrdres + 1) + ")");
  const int numero = fLigneOrdres + 1;
  TOrdre o;
  InitOrdre(o);
  LitOrdreStocke(FOrdresClear[static_cast<size_t>(fLigneOrdres++)], numero, o);
  return o;
}

void TOrbData::ChargeOrdresStockes(const TIniMemoire* ini) {
  const int nb = OuvreOrdres(ini);
  std::vector<TOrdre> lus;
  lus.reserve(static_cast<size_t>(nb));
  for (int i = 0; i < nb; ++i) {
    TOrdre& o = lus.emplace_back();
    LitOrdreStocke(FOrdresClear[static_cast<size_t>(i)], i + 1, o);
    if (o.TypeO < 0) lus.pop_back();
  }
  fLigneOrdres = nb;
  fOrdres.AjouteTous(std::move(lus));
  CloseROrdres();
}

}  // namespace orb
