/*
 * Writes the turn report line by line through the column writer L, only reading the state. Genere
 * picks the viewers. Each player gets a header (identity, known players, team, relations, jihad,
 * contacts, statistics, technology, alien knowledge, score detail), then the world list and the
 * orders; viewer 255 gets the worlds only. The team mask, the score ranking and the per-world
 * index are each worked out on first use and kept on the object, so the state must not change
 * during a report. TexteCompteRendu collects the whole text and GenereCompteRendu splits it into
 * lines.
 */
#include "report/compterendu.h"

#include <algorithm>
#include <array>

#include "model/orbdata.h"
#include "model/orbutils.h"
#include "orders/orbordres.h"

namespace orb {

namespace {

const char* NomClasse(int c) { return c >= 1 && c <= NbClasses ? NomsClasses[c] : "Inconnue"; }

// A class number outside the table reads the empty column 0.
int ColonneClasse(int c) { return c >= 1 && c <= NbClasses ? c : 0; }

// Labels by technology number 1..NbTechno; entry 0 is an unused slot.
const char* const LibellesTechno[NbTechno + 1] = {
    "", "DEPlacement : ", "ATTaque : ", "DEFense : ", "RADar : ", "Connaissance des ALIens : ",
    "CARgaison : "};

// The statistics in the order the report shows them, with their labels.
struct StatAffichee {
  int w;
  const char* Libelle;
};
// w is the statistic's column in the players' Stats tables. The array order is the report order,
// and LigneStatistique looks up the label by w.
const StatAffichee StatsAffichees[NbStats] = {
    {1, "Capacité minière"}, {2, "Populations"}, {10, "Convertis"},
    {11, "Robots"},          {3, "Cargaison transportée"}, {4, "Mondes"},
    {5, "Flottes"},          {6, "Industries"}, {9, "Industries actives"},
    {7, "Vaisseaux"},        {8, "Trésors"}};

// Error of an estimate by espionage level 1..7, in percent.
const int ErreurNiveau[8] = {0, 50, 30, 20, 10, 5, 2, 0};


// The team entries of a player that are player numbers.
template <typename F>
void PourEquipe(const TJoueur& J, F&& f) {
  for (const auto& e : J.Equipe.Items) {
    int32_t t = 0;
    // Team entries are texts; an entry that does not convert to an integer, or that is not a valid
    // player number, is skipped.
    if (ConvertitEntier(e, t) && TOrbData::JoueurValide(t)) f(t);
  }
}

}  // namespace

// Player 0 gives the two quotes alone, "", and no pseudo is looked up for it.
std::string PseudoCite(const TOrbData& Data, int j) {
  std::string r = "\"";
  if (j != 0) r += Data.GetPseudo(j);
  r += '"';
  return r;
}

// Teammate test with a cache for one viewer: p's team mask is fetched once and reused while
// successive calls keep the same p, such as every fleet line of one report. A q outside the
// players cannot be a bit of the mask, so that case goes to Data.EstCoequipier. An invalid p is
// never a teammate.
bool TCompteRendu::Coequipier(int p, int q) {
  if (!TOrbData::JoueurValide(p)) return false;
  if (!TOrbData::JoueurValide(q)) return Data.EstCoequipier(p, q);
  if (p != FVueEquipe) {
    FVueEquipe = p;
    FMasqueEquipe = Data.MasqueEquipe(p);
  }
  return TestBitJou(FMasqueEquipe, q);
}

const TClassementScores& TCompteRendu::Classement() {
  // Computed on the first call only; later calls return the stored ranking.
  if (!FClassement) FClassement = Data.ClassementScores();
  return *FClassement;
}

void TCompteRendu::Genere(int NoJou) {
  // 255 writes every world and nothing else: no header, no orders and no rule.
  if (NoJou == VueTousMondes) {
    ListeMondes(VueTousMondes);
    return;
  }
  // 0 gives every player up to the lesser of NbJou and MaxJou, in turn. Any other number gives
  // that player alone, or nothing if it is out of that range.
  for (int p = 1; p <= Data.NbJou() && p <= MaxJou; ++p)
    if (NoJou == 0 || p == NoJou) {
      EnteteJoueur(p);
      ListeMondes(p);
    }
}

// Writes the title line, then one line with the quoted pseudo of each player whose bit is set in
// masque, then an empty line.
void TCompteRendu::ListeRelation(const char* titre, int32_t masque) {
  L.EcritColonne(titre);
  L.FinLigne();
  for (int q = 1; q <= Data.NbJou() && q <= MaxJou; ++q)
    if (TestBitJou(masque, q)) {
      L.EcritColonne(PseudoCite(Data, q));
      L.EcritColonne(" ");
    }
  L.FinLigne();
  L.FinLigne();
}

void TCompteRendu::EnteteJoueur(int p) {
  const TJoueur& J = Data.jou(p);
  const int nbJou = std::min<int>(Data.NbJou(), MaxJou);
  // An archive state (tfd_ORK) holds every player's score. Otherwise only the scores received in
  // decreasing order are available, in recus.
  const bool archive = Data.TypeFicDonnees() == tfd_ORK;
  const auto& recus = Data.ScoresDecroissants();

  L.EcritColonne(std::string("*** Compte rendu généré à partir de ") + NomProgrammeCompteRendu +
                 " version " + TexteVersion(VersionProgramme) + " ***");
  L.FinLigne();
  L.FinLigne();
  L.EcritColonne("Résultat du tour No. " + std::to_string(Data.Tour()));
  L.EcritColonne(" de la partie ");
  L.EcritColonne(Data.NomPartie());
  L.FinLigne();
  L.EcritColonne("Joueur ");
  L.EcritColonne(J.Nom);
  L.EcritColonne(", ");
  L.EcritColonne(NomClasse(J.Classe));
  L.EcritColonne(" ");
  L.EcritColonne(PseudoCite(Data, p));
  L.EcritColonne(":");
  L.EcritColonne(p);
  L.FinLigne();
  L.EcritColonne("Total des points obtenu : ");
  L.EcritColonne(J.Score);
  L.FinLigne();
  L.FinLigne();

  const int32_t conNom = Data.Par.ConNom[static_cast<size_t>(p)];
  // The list is written only when p knows someone besides itself; a mask holding only p's own bit
  // is skipped.
  if (conNom != 0 && conNom != BitJou(p)) {
    L.EcritColonne("Vous connaissez de nom :");
    L.FinLigne();
    for (int q = 1; q <= nbJou; ++q)
      if (q != p && Data.ConnuDeNom(p, q)) {
        L.EcritColonne(PseudoCite(Data, q));
        L.EcritColonne(":");
        L.EcritColonne(q);
        L.EcritColonne(" ");
      }
    L.FinLigne();
    L.FinLigne();
  }

  // A team of one is the player alone and gets no section.
  if (J.Equipe.Count() > 1) {
    L.EcritColonne("Votre équipe contient les joueurs suivants (avec leur score) :");
    L.FinLigne();
    PourEquipe(J, [&](int t) {
      L.EcritColonne("\"" + Data.jou(t).Pseudo + "\":" + std::to_string(t) + " : " +
                         std::to_string(Data.jou(t).Score),
                     4);
      L.FinLigne();
    });
    L.FinLigne();
  }

  const struct {
    const char* Titre;
    const TRelationJou& Masques;
  } relations[] = {{"Vos alliés :", Data.Par.Allie},
                   {"Vos chargeurs :", Data.Par.Chargeur},
                   {"Vos chargeurs de population :", Data.Par.ChargeurPop},
                   {"Vos déchargeurs de population :", Data.Par.DechargeurPop},
                   {"Vos pilleurs :", Data.Par.Pilleur}};
  // A relation is written only when p's mask for it is non-zero.
  for (const auto& r : relations)
    if (r.Masques[static_cast<size_t>(p)] != 0) ListeRelation(r.Titre, r.Masques[static_cast<size_t>(p)]);

  if (J.Jihad != 0) {
    L.EcritColonne("Vous avez proclamé le Jihad contre : ");
    L.EcritColonne(PseudoCite(Data, J.Jihad));
    L.FinLigne();
    // A jihad can be changed five turns after the last change. If it was changed at turn 10, the
    // report of turn 12 says not before the orders of turn 15, and the report of turn 15 says at
    // any time.
    if (Data.Tour() < J.TourChgtJihad + 5)
      L.EcritColonne("Vous ne pourrez pas le changer avant vos ordres du tour " +
                     std::to_string(J.TourChgtJihad + 5));
    else
      L.EcritColonne("Vous pouvez en changer à tout moment");
    L.FinLigne();
    L.FinLigne();
  }

  const int32_t contacts = Data.Evt.Contact[static_cast<size_t>(p)];
  if (contacts != 0) {
    ListeRelation("Vous êtes en contact avec :", contacts);
    // With the score display on, the contacts' scores come from the full scores in an archive.
    // Otherwise they come from the received scores, written as received, and only when there are
    // at least two of them; for several contacts without those, a notice says the information is
    // not available.
    if (Data.AffichageScore) {
      int nbContacts = 0, seul = 0;
      for (int q = 1; q <= nbJou; ++q)
        if (TestBitJou(contacts, q)) {
          ++nbContacts;
          seul = q;
        }
      if (nbContacts == 1) {
        L.EcritColonne("Son score :");
        L.FinLigne();
        if (archive)
          L.EcritColonne(Data.jou(seul).Score);
        else if (recus.size() >= 2)
          L.EcritColonne(recus[0]);
        L.FinLigne();
        L.FinLigne();
      } else if (nbContacts > 1) {
        L.EcritColonne("Leur score (par ordre décroissant) : ");
        L.FinLigne();
        if (archive) {
          // Walks the ranking from first to last and keeps the contacts only, so their scores come
          // out in decreasing order.
          for (int k = 1; k <= nbJou; ++k) {
            const int q = Classement().ScoresTries[static_cast<size_t>(k)];
            if (TestBitJou(contacts, q)) {
              L.EcritColonne(Data.jou(q).Score);
              L.EcritColonne("  ");
            }
          }
        } else if (recus.size() >= 2) {
          for (const auto& s : recus) {
            L.EcritColonne(s);
            L.EcritColonne("  ");
          }
        } else {
          L.EcritColonne("  (Information non disponible)");
        }
        L.FinLigne();
        L.FinLigne();
      }
    }
  }

  // Turn 0 has no statistics yet.
  if (Data.Tour() > 0) {
    L.EcritColonne("Statistiques :");
    L.FinLigne();
    for (const auto& s : StatsAffichees) LigneStatistique(p, s.w);
    L.FinLigne();
  }

  L.EcritColonne("Vos niveaux technologiques : ");
  L.FinLigne();
  for (int t = 1; t <= NbTechno; ++t) LigneTechno(p, t);

  ConnaissanceAliens(p);

  const auto& detail = Data.Par2.DetailScores[static_cast<size_t>(p)];
  // Category 0 is skipped. The detail appears only when some category scored, and it lists only
  // the non-zero categories.
  if (std::any_of(detail.begin() + 1, detail.end(), [](int32_t v) { return v != 0; })) {
    L.FinLigne();
    L.EcritColonne("Détail de votre score à ce tour");
    L.FinLigne();
    for (int k = 1; k <= NbCategoriesScore; ++k)
      if (detail[static_cast<size_t>(k)] != 0) {
        L.EcritColonne(LibellesScores[k], 2);
        L.EcritColonne(" : ", 2);
        L.EcritColonne(detail[static_cast<size_t>(k)], 2);
        L.EcritColonne(" points", 2);
        L.FinLigne();
      }
  }
  L.FinLigne();

  if (Data.AffichageScoreCRUEL()) {
    L.EcritColonne("Affichage scores CRUEL : ");
    L.FinLigne();
    L.EcritColonne("Score du premier : ", 2);
    // The first score comes from the ranking in an archive, else from the top received score.
    if (archive)
      L.EcritColonne(Data.jou(Classement().ScoresTries[1]).Score, 2);
    else if (!recus.empty())
      L.EcritColonne(recus[0], 2);
    L.FinLigne();
    L.EcritColonne("Votre place : ", 2);
    L.EcritColonne(Classement().ClassementJouScore[static_cast<size_t>(p)], 2);
    L.FinLigne();
    L.FinLigne();
  }
}

// One statistic w for p. With a spy level of 1..7 (higher counts are capped at 7), the line lists
// ranks. Rank r is held by player StatsClassementRang[r][w], whose pseudo is shown only if p knows
// that player by name. A rank is kept only if p knows its player, holds it itself, or it is the
// first or the last rank. The first and the last have their own values. Then come the mean and the
// error of the level, e.g. level 3 reads "[Erreur = 20%]". Level 0 gives only p's own value, and a
// negative level writes no value.
void TCompteRendu::LigneStatistique(int p, int w) {
  const TJoueur& J = Data.jou(p);
  const int nbJou = std::min<int>(Data.NbJou(), MaxJou);
  const char* libelle = "";
  for (const auto& s : StatsAffichees)
    if (s.w == w) libelle = s.Libelle;
  L.EcritColonne(libelle, 2);
  L.EcritColonne(" : ", 2);
  // Only the low 32 bits of a spy count are meaningful.
  const int niveau = std::min(static_cast<int32_t>(J.Espions[static_cast<size_t>(w)]), 7);
  if (niveau > 0) {
    for (int r = 1; r <= nbJou; ++r) {
      int q = J.StatsClassementRang[static_cast<size_t>(r)][static_cast<size_t>(w)];
      // A rank holding a number outside 0..MaxJou is read as player 0, so the lookups below stay
      // in range.
      if (q < 0 || q > MaxJou) q = 0;
      const bool connu = Data.ConnuDeNom(p, q);
      if (!(connu || q == p || r == 1 || r == nbJou)) continue;
      L.EcritColonne(r, 5);
      if (connu) {
        L.EcritColonne(":", 5);
        L.EcritColonne(PseudoCite(Data, q), 5);
      }
      L.EcritColonne(":", 5);
      if (r == 1)
        L.EcritColonne(J.StatsPremier[static_cast<size_t>(w)], 5);
      else if (r == nbJou)
        L.EcritColonne(J.StatsDernier[static_cast<size_t>(w)], 5);
      else
        L.EcritColonne(J.Stats[static_cast<size_t>(q)][static_cast<size_t>(w)], 5);
      L.EcritColonne("  ", 5);
    }
    L.EcritColonne("M:", 5);
    L.EcritColonne(J.StatsMoyenne[static_cast<size_t>(w)], 5);
    L.EcritColonne(" [Erreur = ", 5);
    L.EcritColonne(ErreurNiveau[niveau], 5);
    L.EcritColonne("%]", 5);
  } else if (niveau == 0) {
    L.EcritColonne(J.Stats[static_cast<size_t>(p)][static_cast<size_t>(w)], 5);
    L.EcritColonne("  ", 5);
  }
  // The team total adds each teammate's own value of w, taken from that teammate's own table, and
  // is written truncated to 32 bits.
  if (J.Equipe.Count() > 1) {
    const int32_t equipe = Data.MasqueEquipe(p);
    int64_t somme = 0;
    for (int t = 1; t <= MaxJou; ++t)
      if (TestBitJou(equipe, t)) somme += Data.jou(t).Stats[static_cast<size_t>(t)][static_cast<size_t>(w)];
    L.EcritColonne("(Equipe = " + std::to_string(static_cast<int32_t>(somme)) + ")", 5);
  }
  L.FinLigne();
}

// Writes the level of technology t. While the level is below the class maximum, or the class has
// no maximum (0), it adds the progress towards the next level: "(+reste/cost)" when something is
// already stored, else "(cost)". ATT adds the attack capacity and, under a jihad, the capacity
// against the target, computed from the ATT level capped at 96, plus 4. DEF adds the defence
// capacity.
void TCompteRendu::LigneTechno(int p, int t) {
  const TJoueur& J = Data.jou(p);
  const int c = ColonneClasse(J.Classe);
  const uint64_t niveau = J.Techno(t);
  const int maxi = Data.MaxTech()[static_cast<size_t>(t)][static_cast<size_t>(c)];
  L.EcritColonne(LibellesTechno[t], 2);
  L.EcritColonne(niveau, 2);
  if (niveau < static_cast<uint64_t>(maxi) || maxi == 0) {
    L.EcritColonne("(", 2);
    const uint64_t reste = J.TechnoReste(t);
    if (reste != 0) {
      L.EcritColonne("+", 2);
      L.EcritColonne(reste, 2);
      L.EcritColonne("/", 2);
    }
    L.EcritColonne(Data.TechClasse()[static_cast<size_t>(t)][static_cast<size_t>(c)], 2);
    L.EcritColonne(")", 2);
  }
  if (t == tATT) {
    L.EcritColonne(", Votre CA est de ", 2);
    L.EcritColonne(J.CA, 2);
    if (J.Jihad != 0) {
      const int64_t niv = static_cast<int64_t>(std::min<uint64_t>(J.ATT, 96)) + 4;
      L.EcritColonne(" (" + std::to_string(CapaciteAttaque(niv)) + " contre \"" +
                         Data.GetPseudo(J.Jihad) + "\")",
                     2);
    }
  } else if (t == tDEF) {
    L.EcritColonne(", Votre CD est de ", 2);
    L.EcritColonne(J.CD, 2);
  }
  L.FinLigne();
}

// Needs ALI 2 or more. Another player is shown if p knows it by name and either its own ALI is
// below 3 or p's ALI is at least as high as its own. CD values are listed from ALI 2, CA values
// also from ALI 3, and zero values are left out.
void TCompteRendu::ConnaissanceAliens(int p) {
  const TJoueur& J = Data.jou(p);
  if (J.ALI < 2) return;
  std::array<int, MaxJou + 1> vus{};
  int nb = 0;
  for (int q = 1; q <= Data.NbJou() && q <= MaxJou; ++q)
    if (q != p && Data.ConnuDeNom(p, q) && (Data.jou(q).ALI < 3 || J.ALI >= Data.jou(q).ALI))
      vus[static_cast<size_t>(nb++)] = q;
  if (nb == 0) return;
  const auto liste = [&](const char* titre, uint16_t TJoueur::*champ) {
    L.EcritColonne(titre);
    L.FinLigne();
    for (int i = 0; i < nb; ++i) {
      const TJoueur& Q = Data.jou(vus[static_cast<size_t>(i)]);
      if (Q.*champ > 0) {
        L.EcritColonne(PseudoCite(Data, vus[static_cast<size_t>(i)]), 2);
        L.EcritColonne(":", 2);
        L.EcritColonne(Q.*champ, 2);
        L.EcritColonne(" ", 2);
      }
    }
  };
  L.FinLigne();
  liste("Votre connaissance des aliens vous permet de connaître les CD suivants :", &TJoueur::CD);
  if (J.ALI >= 3) {
    L.FinLigne();
    L.FinLigne();
    liste("Votre connaissance des aliens vous permet de connaitres les CA suivants :", &TJoueur::CA);
  }
  L.FinLigne();
}

void TCompteRendu::ListeMondes(int p) {
  for (int m = 1; m <= Data.NbMonde() && m <= MaxMonde; ++m) {
    // 255 lists all worlds, 0 lists the worlds known to at least one player, and a player lists
    // the worlds it knows.
    const bool liste = p == VueTousMondes ? true : p == 0 ? Data.GetNbConnu(m) > 0 : Data.EstConnu(m, p);
    if (!liste) continue;
    BlocMonde(p, m);
    L.FinLigne();
  }
  if (p == VueTousMondes) return;
  SectionOrdres(p);
  L.FinLigne();
  L.EcritColonne(std::string(62, '-'));
  L.FinLigne();
}

void TCompteRendu::SectionOrdres(int p) {
  L.EcritColonne("Ordres du joueur ");
  L.EcritColonne(PseudoCite(Data, p));
  L.FinLigne();
  L.FinLigne();
  // The author's orders, with the type of their list, in the lists' order:
  // from the report's index when p can have orders there, else found here.
  std::vector<std::pair<int, const TOrdre*>> trouves;
  // Viewers 0..MaxJou have their orders in the index. For any other number the lists are scanned
  // here, in the same order.
  if (p < 0 || p > MaxJou)
    for (int t = 0; t < NbTypesOrdres; ++t)
      for (const TOrdre& o : Data.Ordres().Liste(t))
        if (o.Auteur == p) trouves.emplace_back(t, &o);
  const auto& siens = p >= 0 && p <= MaxJou ? Index().OrdresAuteur[static_cast<size_t>(p)] : trouves;
  int total = 0, echecs = 0, ecrits = 0;
  for (const auto& [t, o] : siens) {
    // Type 0 orders are neither shown nor counted.
    if (t == 0) continue;
    ++total;
    if (o->Erreur > 0) {
      ++echecs;
      continue;
    }
    // Executed orders go two to a line, at columns 1 and 41, and the line is closed after every
    // second one, so three orders make one full line and one half line.
    L.EcritColonne(TOrbOrdres::OrdreCh(*o, &Data.Par.Jou), ecrits % 2 == 0 ? 1 : 41);
    if (++ecrits % 2 == 0) L.FinLigne();
  }
  L.FinLigne();
  if (echecs > 0) {
    // After an odd count the closing line above only ended the half line, so one more is added:
    // either way, an empty line comes before the failures.
    if (ecrits % 2 == 1) L.FinLigne();
    L.EcritColonne(echecs == 1 ? "L'ordre suivant n'a pu être exécuté :"
                               : "Les ordres suivants n'ont pu être exécutés :");
    L.FinLigne();
    L.FinLigne();
    for (const auto& [t, o] : siens)
      if (o->Erreur > 0) {
        L.EcritColonne(TOrbOrdres::EnleveCommentsAndSpaces(o->OrdreCh));
        L.EcritColonne(" <- ");
        L.EcritColonne(MessageErreurEval(o->Erreur));
        L.FinLigne();
      }
  }
  L.FinLigne();
  L.EcritColonne("Nombre d'ordres : ");
  // The total counts both the executed and the failed orders.
  L.EcritColonne(total);
  L.FinLigne();
  L.FinLigne();
  L.EcritColonne("Fin des ordres du joueur ");
  L.EcritColonne(PseudoCite(Data, p));
  L.FinLigne();
}

namespace {

// Lines of a text, without their "\n".
std::vector<std::string> Lignes(const std::string& texte) {
  // Each line runs from debut to the next "\n", which is dropped; the next line starts just past
  // it.
  std::vector<std::string> r;
  size_t debut = 0;
  while (debut < texte.size()) {
    const size_t fin = texte.find('\n', debut);
    r.emplace_back(texte, debut, fin - debut);
    debut = fin + 1;
  }
  return r;
}

}  // namespace

std::string TexteCompteRendu(const TOrbData& Data, const TOrbData* Autre, int NoJou) {
  std::string texte;
  TCompteRendu(Data, Autre, texte).Genere(NoJou);
  return texte;
}

void GenereCompteRendu(const TOrbData& Data, const TOrbData* Autre, int NoJou, std::vector<std::string>& Sortie) {
  Sortie = Lignes(TexteCompteRendu(Data, Autre, NoJou));
}

}  // namespace orb
