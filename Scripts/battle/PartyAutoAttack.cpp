// Stands in for the party's command menus until they exist: on a party member's turn, once the
// command buttons take input, the member attacks the first standing enemy. Remove this file and
// its component in templates/battle/BattleManager.json when the menus replace it.
#include <string>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/state/GameManager.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/Time.h"

namespace rpg {

class PartyAutoAttack : public Component {
  public:
    std::string attackName = "Attack";  // a skill of the battle's skill list
    float delay = 0.5f;                 // seconds the turn shows before the attack

    void OnUpdate() override {
        const BattleManager* battle = BattleManager::instance;
        const GameManager* game = GameManager::instance;
        const BattleCharacter* member = battle ? battle->CurrentBattler() : nullptr;
        if (!member || !member->character || !battle->battleActive || !battle->waitForTurn ||
            !battle->CommandsOpen() || (game && game->dialogActive) || battle->Turn() == actedOn) {
            waited = 0;
            return;
        }
        waited += Time::Delta();
        if (waited < delay) return;
        for (size_t i = 0; i < battle->activeBattlers.size(); ++i) {
            const BattleCharacter* enemy = battle->activeBattlers[i];
            if (!enemy || enemy->character || enemy->currentHp <= 0) continue;
            actedOn = battle->Turn();
            BattleManager::instance->PlayerAttack(attackName, int32_t(i));
            return;
        }
    }

    static void Describe(ClassBuilder<PartyAutoAttack>& c) {
        c.Field("attackName", &PartyAutoAttack::attackName).Field("delay", &PartyAutoAttack::delay);
    }

  private:
    uint64_t actedOn = 0;  // the turn already acted on
    float waited = 0;
};

RPG_COMPONENT(PartyAutoAttack);

}  // namespace rpg
