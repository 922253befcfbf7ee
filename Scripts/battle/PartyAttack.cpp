// BattleManager: the party's attack sequence, for the plain attack and attack skills.
#include "Scripts/battle/BattleManager.h"
#include "Scripts/common/Shown.h"
#include "platform/Log.h"

namespace rpg {

// Checks that a party member may still act, then hands over to the sequence. The turn number goes
// along by value, so the sequence can tell after each wait whether its turn is still the running
// one.
void BattleManager::PlayerAttack(std::string moveName, int32_t selectedTarget) {
    const BattleCharacter* current = CurrentBattler();
    if (!battleActive || !current || !current->character || turnTaken == turn) return;
    StartSequence(AttackCo(std::move(moveName), selectedTarget, turn));
}

Sequence BattleManager::AttackCo(std::string moveName, int32_t selectedTarget, uint64_t ofTurn) {
    // The SP taken for the skill is spent now.
    skillCost = 0;
    // From here on PlayerAttack, UseItem and ShowItems refuse until the turn number changes.
    TakeTurn();
    SetShown(targetEnemyMenu, false);
    SetShown(skillMenu, false);
    co_await Wait(0.5f);
    if (!StillTurn(ofTurn)) co_return;
    BattleCharacter* target = Battler(selectedTarget);
    const Skill* found = nullptr;
    bool attackAll = false;
    for (const Ref<Skill>& entry : skillList) {
        if (!entry || entry->skill.skillName != moveName) continue;
        if (!attackAll && target) CreateEffect(entry->skill, *target);
        // With several entries of one name, the last gives the power and animation, while one
        // entry with attackAll is enough to hit the whole side.
        found = entry;
        attackAll = attackAll || entry->skill.attackAll;
    }
    // A bad name or target is only logged; the waits and NextTurn below still run, so the battle
    // moves on.
    if (!found || !target) {
        Log::Error("[BattleManager] No attack \"" + moveName + "\" in skillList, or no battler " +
                       std::to_string(selectedTarget) + " to aim it at",
                   this);
    } else {
        const BattleSkill& skill = found->skill;
        if (attackAll) {
            // The target decides the side: aimed at an enemy, the attack reaches the standing
            // enemies and passes over the party and the fallen.
            bool party = target->character;
            for (size_t i = 0; i < activeBattlers.size(); ++i) {
                BattleCharacter* other = activeBattlers[i];
                if (!other || other->character != party || other->currentHp <= 0) continue;
                CreateEffect(skill, *other);
                DealDamage(int32_t(i), skill.skillPower, skill);
            }
        }
        if (BattleCharacter* actor = CurrentBattler(); actor && actor->anim)
            actor->anim->SetTrigger(skill.animationTrigger);
        if (!attackAll) {
            DealDamage(selectedTarget, skill.skillPower, skill);
            target->CheckForEvents();
        }
    }
    co_await Wait(1);
    if (!StillTurn(ofTurn)) co_return;
    // Looked up afresh, since a pointer taken before the wait could be stale by now.
    if (BattleCharacter* actor = CurrentBattler(); actor && actor->anim)
        actor->anim->SetTrigger("Battle_idle");
    SetShown(battleMenu, false);
    NextTurn();
}

}  // namespace rpg
