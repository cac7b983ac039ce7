#include "eval/evalordresspeciaux.h"

#include <memory>

#include "eval/bot.h"

namespace orb {

void TEvalOrdresSpeciaux::Init() {}
void TEvalOrdresSpeciaux::Finalise() {}

// "BOT x" hands the author's turn to an automatic player; its orders are
// evaluated by the steps that follow.
void TEvalOrdresSpeciaux::EvalueOrdre() {
  if (O.STypeO != 1) return;
  std::unique_ptr<TBot> bot;
  if (O.O[1] == 1)
    bot = std::make_unique<TBotMarvin>(Data, O.Auteur, ListeOrdres, Alea);
  else
    bot = std::make_unique<TBotTest>(Data, O.Auteur, ListeOrdres, Alea);
  bot->Action();
}

}  // namespace orb
