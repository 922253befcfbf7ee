// BattleManager: the enemy's turn, a timed sequence of 1 + 1.2 + 1 seconds around its action.
#include <vector>

#include "Scripts/battle/BattleLog.h"
#include "Scripts/battle/BattleManager.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace rpg {

// ofTurn names the turn this sequence belongs to. It is checked again after the waits, so a
// sequence that outlives its turn neither attacks nor advances the battle.
Sequence BattleManager::EnemyTurnCo(uint64_t ofTurn) {
    // Taken up: the loop starts this once per turn.
    waitForTurn = false;
    co_await Wait(1);
    co_await Wait(1.2f);
    if (!StillTurn(ofTurn)) co_return;
    EnemyAttack();
    co_await Wait(1);
    // The turn advances even when EnemyAttack did nothing, so a silenced or fallen enemy can't
    // stall the battle.
    if (StillTurn(ofTurn)) NextTurn();
}

void BattleManager::EnemyAttack() {
    SetCommandButtonsInteractable(false);
    BattleCharacter* enemy = CurrentBattler();
    if (!enemy || enemy->currentHp <= 0) return;
    if (enemy->silenced) {
        // The prompt runs as its own sequence, so EnemyTurnCo doesn't wait for it.
        StartSequence(SilencedEnemyCo(enemy));
        if (BattleLog::On()) BattleLog::Write(enemy->characterName + " is silenced: no action");
        return;
    }
    // The upper end is excluded, so the index stays in range. A list may still hold an empty
    // entry, which is logged and costs the enemy its action.
    const Skill* holder =
        enemy->skills.empty()
            ? nullptr
            : enemy->skills[size_t(Random::Range(0, int(enemy->skills.size())))].Get();
    if (!holder) {
        Log::Error("[BattleManager] " + enemy->characterName +
                       " has no skill to act with: every entry of its skills must name one",
                   enemy);
        return;
    }
    const BattleSkill& skill = holder->skill;
    // A curing skill is always turned on the user, even a healthy one, and deals no damage.
    if (skill.healStatusEffects) {
        enemy->poisoned = enemy->silenced = false;
        ShowPrompt(enemy->characterName + " used " + skill.skillName +
                   " and cured its own status effects!");
        CreateEffect(skill, *enemy);
        if (BattleLog::On())
            BattleLog::Write(enemy->characterName + " used " + skill.skillName +
                             " on itself: poison and silence cured");
    } else {
        // Holds battler indexes because DealDamage takes one; fallen party members are never
        // drawn.
        std::vector<int32_t> standing;
        for (size_t i = 0; i < activeBattlers.size(); ++i)
            if (const BattleCharacter* b = activeBattlers[i]; b && b->character && b->currentHp > 0)
                standing.push_back(int32_t(i));
        if (!standing.empty())
            DealDamage(standing[size_t(Random::Range(0, int(standing.size())))], skill.skillPower,
                       skill);
    }
    // Cures play this trigger as well; silenced enemies returned earlier.
    if (Animator* anim = enemy->anim) anim->SetTrigger("Attack");
}

// The battle may end or the enemy vanish during the first wait, so both are tested before the
// prompt.
Sequence BattleManager::SilencedEnemyCo(Ref<BattleCharacter> enemy) {
    co_await Wait(1);
    if (battleActive && enemy)
        ShowPrompt(enemy->characterName + " is silenced and can not attack!");
    co_await Wait(1);
}

}  // namespace rpg
