// The block of one world in the turn report. Players paste these blocks to
// one another and the extract parser reads them back, so every mark counts.
#include <algorithm>

#include "model/orbdata.h"
#include "report/compterendu.h"

namespace orb {

namespace {

// Class number that sees black holes among a world's connections.
inline constexpr int ClasseExplorateur = 7;

// Groups the values that parcours hands out, in their order, by key 0..maxCle.
template <typename F>
void Groupe(int maxCle, F&& parcours, std::vector<uint32_t>& debut, std::vector<uint16_t>& valeurs) {
  // A counting sort in two passes over the same values, so parcours must hand out the same
  // sequence both times. The first pass counts each group's size one slot ahead, prefix sums turn
  // the counts into starts, and the second pass puts each value at its group's next free place.
  // Example with maxCle 2 and pairs (2,7), (0,9), (2,4): counts [0,1,0,2], starts [0,1,1,3],
  // values [9,7,4], so group 2 is 7, 4 in the order given.
  debut.assign(static_cast<size_t>(maxCle) + 2, 0);
  parcours([&](int k, uint16_t) { ++debut[static_cast<size_t>(k) + 1]; });
  for (size_t k = 1; k < debut.size(); ++k) debut[k] += debut[k - 1];
  valeurs.resize(debut.back());
  std::vector<uint32_t> pos(debut.begin(), debut.end() - 1);
  parcours([&](int k, uint16_t v) { valeurs[pos[static_cast<size_t>(k)]++] = v; });
}

}  // namespace

// Built on the first call and then kept: treasures by world and by fleet, fleets by world, trace
// steps by world, and orders by author, each group in ascending number, so the blocks list them in
// that order. The order pointers point into the state's lists, so the state must not change while
// this object is in use.
const TCompteRendu::TIndex& TCompteRendu::Index() {
  if (FIndex) return *FIndex;
  FIndex = std::make_unique<TIndex>();
  TIndex& x = *FIndex;
  const int nbFlotte = std::min<int>(Data.NbFlotte(), MaxFlotte);
  const auto groupe = [](TGroupes& g, int maxCle, auto&& parcours) { Groupe(maxCle, parcours, g.Debut, g.Valeurs); };
  groupe(x.TresorsMonde, MaxMonde, [&](auto&& f) {
    for (int t = 1; t <= MaxTresor; ++t)
      if (Data.isTresorSurMonde(t) && TOrbData::MondeValide(Data.T(t).Localisation)) f(Data.T(t).Localisation, t);
  });
  groupe(x.TresorsFlotte, MaxFlotte, [&](auto&& f) {
    for (int t = 1; t <= MaxTresor; ++t) {
      const int fl = Data.T(t).Localisation;
      if (Data.isTresorSurFlotte(t) && fl >= 1 && fl <= MaxFlotte) f(fl, t);
    }
  });
  groupe(x.FlottesMonde, MaxMonde, [&](auto&& f) {
    for (int fl = 1; fl <= nbFlotte; ++fl)
      if (TOrbData::MondeValide(Data.F(fl).Localisation)) f(Data.F(fl).Localisation, fl);
  });
  groupe(x.Passages, MaxMonde, [&](auto&& f) {
    for (int fl = 1; fl <= nbFlotte; ++fl)
      for (int j = 1; j < MaxChemin; ++j) {
        const int m = Data.FE(fl).Chemin[static_cast<size_t>(j)];
        // A step is packed as fleet*16+j; fleet 5 at step 3 gives 83, which BlocMonde unpacks as
        // 83/16 and 83%16.
        if (TOrbData::MondeValide(m)) f(m, fl * 16 + j);
      }
  });
  for (int t = 0; t < NbTypesOrdres; ++t)
    for (const TOrdre& o : Data.Ordres().Liste(t))
      if (o.Auteur <= MaxJou) x.OrdresAuteur[o.Auteur].emplace_back(t, &o);
  return x;
}

void TCompteRendu::BlocMonde(int p, int m) {
  const TMonde& W = Data.M(m);
  const TJoueur* V = TOrbData::JoueurValide(p) ? &Data.jou(p) : nullptr;
  // What the reader knew before the turn, when there is a before: the player
  // the report is written for, else the state's own player.
  const int soi = TOrbData::JoueurValide(p) ? p : Data.NoJou();
  // Without a previous state, every world counts as known before the turn.
  const bool connuAvant = Autre == nullptr || Autre->GetConnu(m, soi);

  if (!Data.GetNomMondes(m).empty()) {
    L.EcritColonne("\"" + Data.GetNomMondes(m) + "\"");
    L.FinLigne();
  }
  if (Data.EstCorrompu(m, p)) {
    L.EcritColonne("*** Arrrgh ce monde est CORROMPU !!!! Il doit être détruit ***");
    L.FinLigne();
  }

  L.EcritColonne("M");
  // The d mark is shown to the referee, or to the player whose Md is this world.
  if ((p == 0 || (V != nullptr && V->Md == m)) && Data.EstMd(m)) L.EcritColonne("d");
  L.EcritColonne(Data.IsBombe(m) ? "#" : "_");
  L.EcritColonne(m);
  if (Data.IsTN(m)) {
    L.EcritColonne("*** Trou noir ***", 8);
  } else {
    L.EcritColonne("(", 8);
    const bool voitTN = p == 0 || (V != nullptr && V->Classe == ClasseExplorateur);
    // The connections end at the first 0 entry.
    for (int i = 1; i <= MaxConnect && W.Connect[static_cast<size_t>(i)] != 0; ++i) {
      const int c = W.Connect[static_cast<size_t>(i)];
      if (i > 1) L.EcritColonne(",", 8);
      // The referee and the explorer class see a "@" before each connection that is a black hole.
      if (voitTN && TOrbData::MondeValide(c) && Data.IsTN(c)) L.EcritColonne("@", 8);
      L.EcritColonne(c, 8);
    }
    // ", ?" marks connections the reader had not seen before the turn.
    if (Autre != nullptr && !Autre->GetAVuConnect(m, soi)) L.EcritColonne(", ?", 8);
    L.EcritColonne(") ", 8);
    if (connuAvant)
      ContenuMonde(m);
    else
      L.EcritColonne("*** INCONNU ***", 8);
  }
  // Coordinates are shown to the referee, to a player with RAD 1 on its own world, and to any
  // player with RAD 2 or more, and only for a world known before the turn.
  const bool radar = p == 0 || (V != nullptr && ((W.Proprio == p && V->RAD == 1) || V->RAD >= 2));
  if (radar && connuAvant) {
    L.EcritColonne(" [", 8);
    L.EcritColonne(W.X, 8);
    L.EcritColonne(",", 8);
    L.EcritColonne(W.Y, 8);
    L.EcritColonne("]", 8);
  }
  L.FinLigne();

  const TIndex& index = Index();
  index.TresorsMonde.PourGroupe(m, [&](int t) { Tresor(t); });
  index.FlottesMonde.PourGroupe(m, [&](int f) { LigneFlotte(p, f, m); });

  // Fleets that passed through the world and went on.
  index.Passages.PourGroupe(m, [&](int passage) {
    // Unpacks the fleet*16+step key made in Index.
    const int f = passage / 16, j = passage % 16;
    const auto& chemin = Data.FE(f).Chemin;
    const int ici = Data.F(f).Localisation;
    const int suivant = chemin[static_cast<size_t>(j + 1)];
    // A trace that stops here, with the fleet here or without a world, is not written as a
    // passage.
    if (suivant == 0 && (ici == m || ici == 0)) return;
    L.EcritColonne("{F_", 7);
    L.EcritColonne(f, 8);
    L.EcritColonne(PseudoCite(Data, Data.FE(f).AncienProprio), 15);
    L.EcritColonne(" ", 15);
    // The origin is given only from the second step on, and a player who does not know it sees
    // "?".
    if (j > 1) {
      L.EcritColonne("du M_");
      MondeVu(p, chemin[static_cast<size_t>(j - 1)]);
      L.EcritColonne(" ");
    }
    L.EcritColonne("vers M_");
    // With no further step, the destination is the fleet's present world.
    L.EcritColonne(suivant != 0 ? suivant : ici);
    L.EcritColonne("}");
    L.FinLigne();
  });
}

// A world a fleet came from: its number, or "?" for a player who does not
// know it.
void TCompteRendu::MondeVu(int p, int m) {
  // A valid player sees "?" for a world it does not know or for an invalid number; the referee and
  // the other viewers see the number.
  if (TOrbData::JoueurValide(p) && !(TOrbData::MondeValide(m) && Data.EstConnu(m, p)))
    L.EcritColonne("?");
  else
    L.EcritColonne(m);
}

void TCompteRendu::ContenuMonde(int m) {
  const TMonde& W = Data.M(m);
  const TMondeEvt& E = Data.ME(m);

  // The owner group, in quotes: the owner, the former owner in brackets if it changed, then
  // ":Duree" and, with explorations, ":Duree+3*NbExploCM"; e.g. Duree 2 with one exploration
  // writes ":2:5".
  if (W.Proprio != 0 || E.AncienProprio != 0) {
    L.EcritColonne("\"", 8);
    if (W.Proprio != 0) L.EcritColonne(Data.GetPseudo(W.Proprio), 8);
    if (E.AncienProprio != 0 && E.AncienProprio != W.Proprio) {
      L.EcritColonne("(", 8);
      L.EcritColonne(Data.GetPseudo(E.AncienProprio), 8);
      L.EcritColonne(")", 8);
    }
    if (W.Proprio != 0 && (W.Duree != 0 || W.NbExploCM != 0)) {
      L.EcritColonne(":", 8);
      L.EcritColonne(W.Duree, 8);
    }
    if (W.NbExploCM != 0) {
      L.EcritColonne(":", 8);
      L.EcritColonne(W.Duree + 3 * W.NbExploCM, 8);
    }
    L.EcritColonne("\"", 8);
  }
  if (Data.IsCapture(m)) L.EcritColonne("!", 8);
  if (Data.IsPille(m)) L.EcritColonne("P", 8);
  if (Data.Iscadeau(m)) L.EcritColonne("C", 8);
  // One space closes the owner group whenever any part of it was written.
  if (W.Proprio != 0 || E.AncienProprio != 0 || Data.IsCapture(m)) L.EcritColonne(" ", 8);

  // Industry: [I=free/total]=VI and the fire of the VI.
  const bool groupeI = W.VI != 0 || E.ActionVI != 0;
  if (groupeI) L.EcritColonne("[", 8);
  if (W.Ind != 0) L.EcritColonne("I=", 8);
  if (E.IndLibre < W.Ind) {
    L.EcritColonne(E.IndLibre, 8);
    L.EcritColonne("/", 8);
  }
  if (W.Ind != 0) L.EcritColonne(W.Ind, 8);
  if (groupeI) L.EcritColonne("]", 8);
  if (W.VI != 0) {
    L.EcritColonne("=", 8);
    L.EcritColonne(W.VI, 8);
  }
  // Fire of the VI: 3, at a fleet, writes "*F_" and the target; 4 writes "**".
  if (E.ActionVI == 3) {
    L.EcritColonne("*", 8);
    L.EcritColonne("F_", 8);
    L.EcritColonne(E.CibleVI, 8);
  } else if (E.ActionVI == 4) {
    L.EcritColonne("**", 8);
  }
  if (W.Ind != 0 || E.ActionVI != 0 || W.VI != 0) L.EcritColonne(" ", 8);

  // Population: [P=pop, losses, (limit), converts]=VP and the fire of the VP.
  const bool groupeP = W.VP != 0 || E.ActionVP != 0;
  if (groupeP) L.EcritColonne("[", 8);
  L.EcritColonne("P=", 8);
  // Robots replace the population figure, and a population that is wholly converted gets a C after
  // it.
  if (W.Robot == 0) L.EcritColonne(W.Pop, 8);
  if (W.Pop == W.Conv && W.Pop != 0) L.EcritColonne("C", 8);
  if (W.Robot != 0) {
    L.EcritColonne(W.Robot, 8);
    L.EcritColonne("R", 8);
  }
  // Losses are split into plain population and converts: PopMoins 4 with ConvMoins 1 reads
  // "{-3P}{-1C}".
  if (E.ConvMoins < E.PopMoins) {
    L.EcritColonne("{-", 8);
    L.EcritColonne(E.PopMoins - E.ConvMoins, 8);
    L.EcritColonne("P}", 8);
  }
  if (E.ConvMoins != 0) {
    L.EcritColonne("{-", 8);
    L.EcritColonne(E.ConvMoins, 8);
    L.EcritColonne("C}", 8);
  }
  if (E.RobMoins != 0) {
    L.EcritColonne("{-", 8);
    L.EcritColonne(E.RobMoins, 8);
    L.EcritColonne("R}", 8);
  }
  L.EcritColonne("(", 8);
  L.EcritColonne(W.MaxPop, 8);
  L.EcritColonne(")", 8);
  // Converts are listed apart only when they differ from the population or belong to another
  // player, whose pseudo then follows.
  if (W.Conv != 0 && (W.Conv != W.Pop || W.ProprConv != W.Proprio)) {
    L.EcritColonne("/", 8);
    L.EcritColonne(W.Conv, 8);
    L.EcritColonne("C", 8);
    if (W.ProprConv != W.Proprio) {
      L.EcritColonne(":", 8);
      L.EcritColonne(PseudoCite(Data, W.ProprConv), 8);
    }
  }
  if (groupeP) L.EcritColonne("]", 8);
  if (W.VP != 0) {
    L.EcritColonne("=", 8);
    L.EcritColonne(W.VP, 8);
  }
  // Fire of the VP: 1 writes "*C", 2 "*N", 3 a fleet and its target, 4 "**"; any other value
  // writes nothing.
  switch (E.ActionVP) {
    case 1:
      L.EcritColonne("*", 8);
      L.EcritColonne("C", 8);
      break;
    case 2:
      L.EcritColonne("*", 8);
      L.EcritColonne("N", 8);
      break;
    case 3:
      L.EcritColonne("*", 8);
      L.EcritColonne("F_", 8);
      L.EcritColonne(E.CibleVP, 8);
      break;
    case 4:
      L.EcritColonne("*", 8);
      L.EcritColonne("*", 8);
      break;
    default: break;
  }
  if (W.Pop != 0 || W.Robot != 0 || W.MaxPop != 0 || E.ActionVP != 0) L.EcritColonne(" ", 8);

  if (W.MP != 0 || W.PlusMP != 0) L.EcritColonne("MP=", 8);
  if (W.MP != 0) L.EcritColonne(W.MP, 8);
  if (W.PlusMP != 0) {
    L.EcritColonne("(+", 8);
    L.EcritColonne(W.PlusMP, 8);
    L.EcritColonne(")", 8);
  }
  // Pi is followed by its recovery, after a slash, when that is non-zero.
  const int nbPi = Data.GetNbPi(m), recupPi = Data.GetRecupPi(m);
  if (nbPi != 0 || recupPi != 0) {
    L.EcritColonne(" Pi=", 8);
    L.EcritColonne(nbPi, 8);
    if (recupPi != 0) {
      L.EcritColonne("/", 8);
      L.EcritColonne(recupPi, 8);
    }
  }
  if (W.PC != 0) {
    L.EcritColonne(" PC=", 8);
    L.EcritColonne(W.PC, 8);
  }
  if (W.NbExplo != 0) {
    L.EcritColonne(" E=", 8);
    L.EcritColonne(W.NbExplo, 8);
    L.EcritColonne("/8", 8);
  }
  // PE appears when it is at least 1, and always on an Md world, even at 0.
  if (W.PotExplo >= 1 || Data.EstMd(m)) L.EcritColonne(" PE=" + std::to_string(W.PotExplo), 8);
  if (W.NbExploPop != 0) {
    // Steps of 2.5 from 10 are exact in tenths; written with a decimal comma.
    const int dixiemes = W.NbExploPop * 25 + 100;
    // NbExploPop 3 gives 175 tenths, written "+Pop=17,5%".
    L.EcritColonne(" +Pop=" + std::to_string(dixiemes / 10) + "," + std::to_string(dixiemes % 10) + "%", 8);
  }
}

void TCompteRendu::Tresor(int t) {
  L.EcritColonne("T_", 15);
  L.EcritColonne(t, 15);
  L.EcritColonne("<", 21);
  L.EcritColonne(NomTresor(t), 21);
  L.EcritColonne(">", 21);
  L.FinLigne();
}

// One fleet line: the number with "#" if it carries a bomb, the owner (in brackets when at peace)
// with the former owner, the status letters, then the content group and the world the fleet came
// from, followed by the treasures aboard.
void TCompteRendu::LigneFlotte(int p, int f, int m) {
  const TFlotte& F = Data.F(f);
  const TFlotteEvt& E = Data.FE(f);
  const int proprio = F.Proprio;

  L.EcritColonne("F", 8);
  L.EcritColonne(Data.isTransporteBombe(f) ? "#" : "_", 8);
  L.EcritColonne(f, 8);
  L.EcritColonne("", 15);

  if (proprio != 0) {
    const bool paix = Data.isPaix(f);
    if (paix) L.EcritColonne("(");
    L.EcritColonne("\"");
    L.EcritColonne(Data.GetPseudo(proprio));
    if (E.AncienProprio != 0 && E.AncienProprio != proprio) {
      L.EcritColonne("(");
      L.EcritColonne(Data.GetPseudo(E.AncienProprio));
      L.EcritColonne(")");
    }
    L.EcritColonne("\"");
    if (paix) L.EcritColonne(")");
  }
  if (Data.isCapturee(f)) L.EcritColonne("!");
  if (Data.isPiratee(f)) L.EcritColonne("P");
  if (Data.isOfferte(f)) L.EcritColonne("C");
  if (Data.isDPC(f)) L.EcritColonne("D");
  if (Data.isFlotteExplo(f)) L.EcritColonne("E");
  if (proprio != 0) L.EcritColonne(" ");

  const int vaisseaux = F.NbVC + F.NbVT;
  const bool exclusif = E.OrdrExcl >= 1 && E.OrdrExcl <= 6;
  const bool embuscade = Data.isFlotteEmbuscade(f);
  if (vaisseaux != 0 || exclusif || embuscade) {
    // When there are ships, the cargo is hidden as "[?]" from a player who is neither owner nor
    // teammate. The referee and allies see the non-zero loads, e.g. MP 12 and C 3 as "[12,3C]".
    const bool allie = p == proprio || Coequipier(p, proprio);
    L.EcritColonne("[");
    if (TOrbData::JoueurValide(p) && !allie && vaisseaux != 0) {
      L.EcritColonne("?");
    } else {
      bool premier = true;
      const auto cargaison = [&](uint16_t n, const char* suffixe) {
        if (n == 0) return;
        if (!premier) L.EcritColonne(",");
        premier = false;
        L.EcritColonne(n);
        if (*suffixe) L.EcritColonne(suffixe);
      };
      cargaison(F.MP, "");
      cargaison(F.N, "N");
      cargaison(F.C, "C");
      cargaison(F.R, "R");
    }
    L.EcritColonne("]");
    if (vaisseaux != 0) {
      L.EcritColonne("=");
      // Ship types are shown to the referee, to allies and to players with some ALI: 4 VC and 2 VT
      // read "=4+2T", otherwise "=6?".
      const bool voitTypes = p == 0 || allie || (TOrbData::JoueurValide(p) && Data.jou(p).ALI > 0);
      if (voitTypes) {
        if (F.NbVC != 0) L.EcritColonne(F.NbVC);
        if (F.NbVC != 0 && F.NbVT != 0) L.EcritColonne("+");
        if (F.NbVT != 0) {
          L.EcritColonne(F.NbVT);
          L.EcritColonne("T");
        }
      } else {
        L.EcritColonne(vaisseaux);
        L.EcritColonne("?");
      }
    }
    // Exclusive orders 1..6 each map to a letter, and order 1 adds its target.
    if (exclusif) {
      static const char* const actions[7] = {"", "F", "M", "P", "I", "R", "B"};
      L.EcritColonne("*");
      L.EcritColonne(actions[E.OrdrExcl]);
      if (E.OrdrExcl == 1) L.EcritColonne(E.Cible);
    }
    if (embuscade) L.EcritColonne("**");
    L.EcritColonne(" ");
  }

  // The world the fleet arrived from: the last step before it reached m.
  const auto& chemin = E.Chemin;
  // Looks for a step whose predecessor is another world, which is itself m or empty, and after
  // which the trace stops; with the trace 3, 7 and m 7 this writes "du M_3".
  if (chemin[1] != 0) {
    for (int j = 2; j <= MaxChemin; ++j) {
      const int avant = chemin[static_cast<size_t>(j - 1)];
      const int pas = chemin[static_cast<size_t>(j)];
      const int apres = j < MaxChemin ? chemin[static_cast<size_t>(j + 1)] : 0;
      if (avant != 0 && avant != m && (pas == 0 || pas == m) && apres == 0) {
        L.EcritColonne("du M_");
        MondeVu(p, avant);
      }
    }
  }
  L.FinLigne();

  Index().TresorsFlotte.PourGroupe(f, [&](int t) { Tresor(t); });
}

std::string DescriptionMonde(const TOrbData& Data, int m, int Vue) {
  std::string texte;
  // A world outside 1..MaxMonde gives an empty text. Without a previous state the whole block
  // counts as known.
  if (m < 1 || m > MaxMonde) return texte;
  TCompteRendu(Data, nullptr, texte).BlocMonde(Vue, m);
  return texte;
}

std::string DescriptionMondeCourte(const TOrbData& Data, int m, int Vue) {
  const std::string texte = DescriptionMonde(Data, m, Vue);
  size_t debut = 0;
  while (debut < texte.size()) {
    const size_t fin = texte.find('\n', debut);
    const std::string_view ligne(texte.data() + debut, fin - debut);
    // The world's own lines come first, so the text is cut just before the first line that holds a
    // treasure, fleet or passage mark; a block without any of these marks is returned whole.
    for (const char* marque : {"T_", " F_", "{F_", "F#"})
      if (ligne.find(marque) != std::string_view::npos) return texte.substr(0, debut);
    debut = fin + 1;
  }
  return texte;
}

}  // namespace orb
