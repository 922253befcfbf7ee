/*
 * Picks and carries out one action for the party member whose turn it is. Decide looks over the
 * battlers once, noting who is fallen, weakest or poisoned and which enemy to strike, then meets
 * the first need it has the means for: revive, heal, restore SP, cure, and otherwise attack.
 * Choose returns that decision and leaves the battle as it is, while Act carries it out through
 * the menus. Both name the target by its index in activeBattlers.
 */
#include "tools/battleodds/PartyPolicy.h"

#include <vector>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/battle/BattleTargetButton.h"
#include "Scripts/battle/Damage.h"
#include "Scripts/battle/SelectSkill.h"
#include "Scripts/battle/SupportSkills.h"
#include "Scripts/menus/ItemButton.h"
#include "Scripts/state/GameManager.h"

namespace rpg {

namespace {

using Choice = PartyPolicy::Choice;

// A battler without maximum HP counts as full, which avoids a division by zero.
float Share(const BattleCharacter& battler) {
    return battler.maxHP > 0 ? float(battler.currentHp) / float(battler.maxHP) : 1.0f;
}

// The first slot holding the item, or -1 when the bag lacks it or there is no game.
int SlotOf(const std::string& item) {
    const GameManager* game = GameManager::instance;
    for (size_t i = 0; game && i < game->itemsHeld.size(); ++i)
        if (game->itemsHeld[i] == item) return int(i);
    return -1;
}

// Tells whether the member could use the skill now, by SP and silence. That it has the skill at
// all is up to the callers, which go through its own list.
bool Knows(const BattleCharacter& member, const BattleSkill& skill) {
    return member.currentSP >= skill.skillCost && !member.silenced;
}

// The member's support skill of this kind that it can pay, or nullptr.
const BattleSkill* SupportOf(const BattleCharacter& member, SupportSkills::Kind kind,
                             bool revives) {
    // The first match in the member's order wins, not the strongest or the cheapest.
    for (const Ref<Skill>& held : member.skills)
        if (held && SupportSkills::KindOf(held->skill) == kind && held->skill.revive == revives &&
            Knows(member, held->skill))
            return &held->skill;
    return nullptr;
}

// What a skill is worth against an enemy: its power by the element, for every enemy it hits.
float Worth(const BattleSkill& skill, const BattleCharacter& enemy, int standing) {
    // Against three enemies, a skill of power 20 that hits all is worth 60 and beats a single hit
    // of 50 at the same multiplier. The multiplier is that of the one enemy passed in, taken for
    // the others as well.
    float hits = skill.attackAll ? float(standing) : 1.0f;
    return float(skill.skillPower) * Damage::Against(enemy.type, skill).multiplier * hits;
}

Choice Decide(const BattleManager& battle, const PartyPolicy& policy) {
    const BattleCharacter& actor = *battle.CurrentBattler();
    const BattleCharacter* weakest = nullptr;
    const BattleCharacter* fallen = nullptr;
    const BattleCharacter* ailing = nullptr;
    const BattleCharacter* prey = nullptr;
    int standing = 0;
    auto index = [&](const BattleCharacter* b) {
        for (size_t i = 0; i < battle.activeBattlers.size(); ++i)
            if (battle.activeBattlers[i].Get() == b) return int(i);
        return -1;
    };
    for (const Ref<BattleCharacter>& entry : battle.activeBattlers) {
        const BattleCharacter* b = entry;
        if (!b) continue;
        if (b->character) {
            // The first fallen member is kept. Among those standing, need goes by share and not by
            // points: 30 of 100 comes before 20 of 40.
            if (b->currentHp <= 0)
                fallen = fallen ? fallen : b;
            else if (!weakest || Share(*b) < Share(*weakest))
                weakest = b;
            if (b->currentHp > 0 && b->poisoned) ailing = b;
        } else if (b->currentHp > 0) {
            ++standing;
            // Prey is the enemy with the fewest HP in points, so that it falls soonest; on a tie
            // the earlier one stays.
            if (!prey || b->currentHp < prey->currentHp) prey = b;
        }
    }
    // Without a skill or a feather to revive with, the choice falls through to the needs below.
    if (fallen) {
        if (policy.skills)
            if (const BattleSkill* raise = SupportOf(actor, SupportSkills::Kind::Heal, true))
                return {raise->skillName, "", index(fallen)};
        if (policy.items && SlotOf("Phoenix Feather") >= 0)
            return {"", "Phoenix Feather", index(fallen)};
    }
    // With lowHP at 0.4, a member at 39 of 100 is healed and one at 40 is not. A skill is tried
    // before the potions, and the stronger potion before the weaker.
    if (weakest && Share(*weakest) < policy.lowHP) {
        if (policy.skills)
            if (const BattleSkill* heal = SupportOf(actor, SupportSkills::Kind::Heal, false))
                return {heal->skillName, "", index(weakest)};
        for (const char* potion : {"Hi-Potion", "Potion"})
            if (policy.items && SlotOf(potion) >= 0) return {"", potion, index(weakest)};
    }
    // A caster nearly out of SP drinks an ether rather than falling back on the plain attack.
    if (policy.skills && policy.items && actor.maxSP > 0 && actor.currentSP * 4 < actor.maxSP &&
        SlotOf("Ether") >= 0)
        return {"", "Ether", index(&actor)};
    if (ailing && policy.skills)
        if (const BattleSkill* cure = SupportOf(actor, SupportSkills::Kind::Cure, false))
            return {cure->skillName, "", index(ailing)};
    Choice attack{"", "", index(prey)};
    if (!policy.skills || !prey) return attack;
    // The plain attack sets the mark with a single hit. A skill has to beat it outright, so a tie
    // spends no SP.
    float best = Worth(*battle.FindSkill("Attack"), *prey, 1);
    for (const Ref<Skill>& held : actor.skills) {
        // Skills that change strength or defence are passed over, since Worth measures only power.
        if (!held || !Knows(actor, held->skill) ||
            SupportSkills::KindOf(held->skill) != SupportSkills::Kind::Attack ||
            held->skill.strengthModifier || held->skill.defenseModifier)
            continue;
        float worth = Worth(held->skill, *prey, standing);
        if (worth > best) {
            best = worth;
            attack.skill = held->skill.skillName;
        }
    }
    return attack;
}

}  // namespace

Choice PartyPolicy::Choose(const BattleManager& battle) const {
    return Decide(battle, *this);
}

std::string PartyPolicy::Act(BattleManager& battle) const {
    Choice choice = Choose(battle);
    const BattleCharacter* target = battle.activeBattlers[size_t(choice.target)];
    std::string on = " on " + target->characterName;
    if (!choice.item.empty()) {
        battle.ShowItems();
        // The item buttons are indexed by bag slot. Decide has just found the item there, so the
        // slot isn't -1.
        battle.itemButtons[size_t(SlotOf(choice.item))]->Press();
        battle.OpenItemCharChoice();
        battle.UseItem(choice.target);
        return choice.item + on;
    }
    std::string name = choice.skill.empty() ? "Attack" : choice.skill;
    if (choice.skill.empty()) {
        battle.OpenTargetEnemyMenu("Attack");
    } else {
        battle.OpenSkillMenu();
        for (const Ref<SelectSkill>& entry : battle.skillButtons)
            if (entry && entry->Owner().ActiveSelf() && entry->skill == choice.skill)
                entry->Press();
    }
    // A skill aimed at a party member is confirmed through UseItem, the same call that items use.
    if (target->character) {
        battle.UseItem(choice.target);
        return name + on;
    }
    // The button is matched by the battler index it stands for, not by its place in the list.
    for (const Ref<BattleTargetButton>& entry : battle.targetEnemyButtons)
        if (entry && entry->Owner().ActiveSelf() && entry->activeBattlerTarget == choice.target)
            entry->Press();
    return name + on;
}

}  // namespace rpg
