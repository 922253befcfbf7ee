/*
 * Runs the timer of the battle's prompt line. Activate fills the counter, OnUpdate drains it by
 * frame time, and on the frame it runs out the owner is hidden and BattleManager is told.
 */
#include "Scripts/battle/BattleNotification.h"

#include "Scripts/battle/BattleManager.h"
#include "Scripts/state/GameManager.h"
#include "platform/Time.h"

namespace rpg {

RPG_COMPONENT(BattleNotification);

void BattleNotification::Describe(ClassBuilder<BattleNotification>& c) {
    c.Field("awakeTime", &BattleNotification::awakeTime)
        .Field("awakeCounter", &BattleNotification::awakeCounter)
        .Field("notificationText", &BattleNotification::notificationText);
    c.Operation("Activate", &BattleNotification::Activate);
}

void BattleNotification::Activate() {
    Owner().SetActive(true);
    awakeCounter = awakeTime;
}

void BattleNotification::OnUpdate() {
    // A counter at zero or below means idle, so hiding and the call to BattleManager happen once
    // per prompt.
    if (awakeCounter <= 0) return;
    awakeCounter -= Time::Delta();
    if (awakeCounter > 0) return;
    Owner().SetActive(false);
    const GameManager* game = GameManager::instance;
    if (game && game->dialogActive) return;
    if (BattleManager* battle = BattleManager::instance) battle->ShowMenusAfterPrompt();
}

}  // namespace rpg
