/*
 * Builds the export tables from the viewer's game state and writes them as CSV or JSON. Each
 * private builder fills a TTableau with its column names and one row of cells per world, fleet,
 * known player or player-turn. TexteCsv and TexteJson render any table, and EcritExport chains
 * building, rendering and an atomic write. A cell holds an integer, a text or monostate for an
 * unknown value, and each renderer maps these three cases in its own way.
 */
#include "app/exporttable.h"

#include <algorithm>
#include <cctype>

#include "app/statistiques.h"
#include "app/textejson.h"
#include "model/encodage.h"
#include "model/fichiers.h"
#include "model/orbdata.h"

namespace orb {

namespace {

TCellule Texte(const std::string& s) { return s; }
TCellule Nombre(int64_t n) { return n; }

std::string Pseudo(const TOrbData& d, int j) {
  // Numbers outside 1 to MaxJou, including 0 for a neutral owner, give an empty pseudonym instead
  // of reading out of range.
  return j >= 1 && j <= MaxJou ? d.jou(j).Pseudo : std::string();
}

void AjouteStats(std::vector<TCellule>& ligne, const TStatsJoueurTour& s) {
  // Each value adds exactly one cell, an empty one when unknown, so a row keeps one cell per value
  // whether known or not.
  for (const auto& v : s.Valeurs) ligne.push_back(v ? TCellule(*v) : TCellule());
}

TTableau Mondes(const TOrbData& d) {
  TTableau t{{"Monde", "Nom", "X", "Y", "Proprio", "Pseudo", "Ind", "Pop", "MaxPop", "Conv", "Robot", "MP",
              "PlusMP", "VI", "VP"},
             {}};
  // Bounded by both NbMonde and MaxMonde, and only worlds the viewer knows get a row.
  for (int m = 1; m <= std::min<int>(d.NbMonde(), MaxMonde); ++m) {
    if (!d.GetConnu(m, d.NoJou())) continue;
    const TMonde& w = d.M(m);
    t.Lignes.push_back({Nombre(m), Texte(d.GetNomMondes(m)), Nombre(w.X), Nombre(w.Y), Nombre(w.Proprio),
                        Texte(Pseudo(d, w.Proprio)), Nombre(w.Ind), Nombre(w.Pop), Nombre(w.MaxPop),
                        Nombre(w.Conv), Nombre(w.Robot), Nombre(w.MP), Nombre(w.PlusMP), Nombre(w.VI),
                        Nombre(w.VP)});
  }
  return t;
}

TTableau Flottes(const TOrbData& d) {
  TTableau t{{"Flotte", "Proprio", "Pseudo", "Localisation", "NbVC", "NbVT", "MP", "N", "C", "R"}, {}};
  for (int f = 1; f <= std::min<int>(d.NbFlotte(), MaxFlotte); ++f) {
    const TFlotte& fl = d.F(f);
    // A fleet with Localisation 0 gets no row.
    if (fl.Localisation == 0) continue;
    t.Lignes.push_back({Nombre(f), Nombre(fl.Proprio), Texte(Pseudo(d, fl.Proprio)), Nombre(fl.Localisation),
                        Nombre(fl.NbVC), Nombre(fl.NbVT), Nombre(fl.MP), Nombre(fl.N), Nombre(fl.C),
                        Nombre(fl.R)});
  }
  return t;
}

// The fixed leading columns first, then the statistics columns.
std::vector<std::string> ColonnesStats(std::vector<std::string> debut) {
  for (const char* c : ColonnesStatsHisto) debut.emplace_back(c);
  return debut;
}

TTableau Joueurs(const TOrbData& d) {
  TTableau t{ColonnesStats({"Joueur", "Pseudo", "Nom", "Classe"}), {}};
  for (int j : JoueursConnus(d)) {
    const TJoueur& J = d.jou(j);
    std::vector<TCellule> ligne{Nombre(j), Texte(J.Pseudo), Texte(J.Nom),
                                J.Classe >= 1 && J.Classe <= NbClasses ? Texte(NomsClasses[J.Classe]) : TCellule()};
    // The statistics are those the file's own player, d.NoJou(), sees of player j.
    AjouteStats(ligne, StatistiquesTour(d, d.NoJou(), j));
    t.Lignes.push_back(std::move(ligne));
  }
  return t;
}

TTableau Scores(const TOrbData& d) {
  const TStatsHistorique s = StatistiquesHistorique(d);
  TTableau t{ColonnesStats({"Tour", "Joueur", "Pseudo"}), {}};
  for (const TStatsJoueurTour& l : s.Lignes) {
    std::vector<TCellule> ligne{Nombre(l.Tour), Nombre(l.Joueur), Texte(Pseudo(d, l.Joueur))};
    AjouteStats(ligne, l);
    t.Lignes.push_back(std::move(ligne));
  }
  return t;
}

std::string ChampCsv(const std::string& s) {
  // A field without comma, quote, CR or LF is written as is. Otherwise it is quoted and each quote
  // doubled: a"b,c becomes "a""b,c".
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string r = "\"";
  for (char c : s) {
    if (c == '"') r += '"';
    r += c;
  }
  return r + '"';
}

std::string CelluleCsv(const TCellule& c) {
  if (const auto* n = std::get_if<int64_t>(&c)) return std::to_string(*n);
  // A name read from a file may hold control characters that would drive
  // the terminal showing the table; JSON escapes them, CSV shows them.
  if (const auto* s = std::get_if<std::string>(&c)) return ChampCsv(ControlesVisibles(*s));
  // An unknown value gives an empty field.
  return {};
}

std::string CelluleJson(const TCellule& c) {
  if (const auto* n = std::get_if<int64_t>(&c)) return std::to_string(*n);
  if (const auto* s = std::get_if<std::string>(&c)) return '"' + EchappeJson(*s) + '"';
  // An unknown value gives null.
  return "null";
}

}  // namespace

TTableau TableExport(const TOrbData& d, TTableExport table) {
  switch (table) {
    case TTableExport::Mondes: return Mondes(d);
    case TTableExport::Flottes: return Flottes(d);
    case TTableExport::Joueurs: return Joueurs(d);
    case TTableExport::Scores: return Scores(d);
  }
  // Reached only for a value outside the four enumerators; the result has no columns and no rows.
  return {};
}

std::string TexteCsv(const TTableau& t) {
  // RFC 4180 ends every record with CR LF, the header included.
  std::string r;
  auto ligne = [&](const auto& cellules, auto texte) {
    for (size_t i = 0; i < cellules.size(); ++i) {
      if (i) r += ',';
      r += texte(cellules[i]);
    }
    r += "\r\n";
  };
  ligne(t.Colonnes, ChampCsv);
  for (const auto& l : t.Lignes) ligne(l, CelluleCsv);
  return r;
}

std::string TexteJson(const TTableau& t) {
  std::string r = "[";
  for (size_t i = 0; i < t.Lignes.size(); ++i) {
    r += i ? ",\n {" : "\n {";
    const auto& l = t.Lignes[i];
    // The loop stops at the shorter of row and header, since each value needs its column name as
    // key; extra cells are dropped.
    for (size_t c = 0; c < t.Colonnes.size() && c < l.size(); ++c) {
      if (c) r += ", ";
      r += '"' + EchappeJson(t.Colonnes[c]) + "\": " + CelluleJson(l[c]);
    }
    r += '}';
  }
  // An empty table gives "[]\n". Otherwise each object is on its own line after one blank, as in
  // "[\n {…},\n {…}\n]\n".
  return r + (t.Lignes.empty() ? "]\n" : "\n]\n");
}

std::string TexteExport(const TTableau& t, TFormatExport format) {
  return format == TFormatExport::Csv ? TexteCsv(t) : TexteJson(t);
}

void EcritExport(const TOrbData& d, TTableExport table, TFormatExport format, const std::string& chemin) {
  // The whole text is built in memory before the single atomic write.
  EcritFichierAtomique(chemin, TexteExport(TableExport(d, table), format));
}

std::optional<TFormatExport> FormatDepuisNom(std::string_view chemin) {
  // Only the text after the last "." counts: "scores.CSV" gives Csv, "a.csv.bak" and "a." give
  // nothing.
  const size_t point = chemin.rfind('.');
  if (point == std::string_view::npos) return std::nullopt;
  std::string ext(chemin.substr(point + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == "csv") return TFormatExport::Csv;
  if (ext == "json") return TFormatExport::Json;
  return std::nullopt;
}

}  // namespace orb
