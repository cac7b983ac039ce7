// The orders stored with a turn: the side file of order lines when there is
// one, else the [ORDRES] section of the data file.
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

TOrdre TOrbData::ReadOrdre() {
  if (fLigneOrdres < 0 || fLigneOrdres >= static_cast<int32_t>(FOrdresClear.size()))
    throw EHorsLimites("Plus d'ordre stocké à lire (ligne " + std::to_string(fLigneOrdres + 1) + ")");
  const int numero = fLigneOrdres + 1;
  TORXStringList items;
  items.SetNbElt(14);
  items.SetCommaText(FOrdresClear[static_cast<size_t>(fLigneOrdres++)]);
  auto entier = [&](int i) {
    int32_t v;
    if (!ConvertitEntier(items[i], v))
      throw EConversion("Ordre stocké n°" + std::to_string(numero) + " : « " + Extrait(items[i]) +
                        " » n'est pas un nombre entier valide");
    return v;
  };
  TOrdre o;
  InitOrdre(o);
  o.Auteur = Sature<uint16_t>(entier(0));
  o.Erreur = Sature<int16_t>(entier(1));
  o.TypeO = Sature<int16_t>(entier(2));
  o.STypeO = Sature<int16_t>(entier(3));
  for (int k = 1; k <= 8; ++k) o.O[static_cast<size_t>(k)] = Sature<uint16_t>(entier(3 + k));
  o.DataCh = items[12];
  o.OrdreCh = items[13];
  return o;
}

void TOrbData::ChargeOrdresStockes(const TIniMemoire* ini) {
  const int nb = OuvreOrdres(ini);
  for (int i = 0; i < nb; ++i) {
    TOrdre o = ReadOrdre();
    if (o.TypeO >= 0) fOrdres.Add(std::move(o));
  }
  CloseROrdres();
}

}  // namespace orb
