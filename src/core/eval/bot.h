#pragma once
// Automatic players: they write the orders of a player during the evaluation.
#include <string>
#include <vector>

#include "model/flottesparmonde.h"

namespace orb {

class TAleatoire;
class TListeOrdres;
class TOrbData;

class TBot {
public:
  // Draws come from the evaluation's generator, so that a seeded turn with
  // automatic players is reproducible.
  TBot(TOrbData& theData, int NoJou, TListeOrdres& Liste, TAleatoire& Alea)
      : NumJou(NoJou), Data(theData), ListeOrdres(Liste), Alea(Alea) {}
  virtual ~TBot() = default;
  TBot(const TBot&) = delete;
  TBot& operator=(const TBot&) = delete;

  // Replaces the player's orders of the turn by the lines of GenereOrdres.
  void Action();

  int NumJou;
  std::vector<std::string> OrdresBot;

protected:
  virtual void GenereOrdres() = 0;

  TOrbData& Data;
  TListeOrdres& ListeOrdres;
  TAleatoire& Alea;
};

// Stands in for an unknown automatic player: its one line is no order.
class TBotTest : public TBot {
public:
  using TBot::TBot;

protected:
  void GenereOrdres() override;
};

// Builds ships, fires at whatever is hostile and otherwise wanders.
class TBotMarvin : public TBot {
public:
  using TBot::TBot;

protected:
  void GenereOrdres() override;

private:
  bool PresenceHostile(int m) const;
  // The target's words: "M", "I" or "F n", drawn among those present on m.
  std::string ChoisitCible(int m, bool tireurMonde);
  bool FlotteEnnemie(int f) const;

  // The fleets lying at each world.
  TFlottesParMonde FFlottes;
};

}  // namespace orb
