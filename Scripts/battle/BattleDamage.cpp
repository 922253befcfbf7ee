// BattleManager: what a skill does to its target (cures, modifiers, damage), and poison.
#include <charconv>
#include <string>

#include "Scripts/battle/BattleLog.h"
#include "Scripts/battle/BattleManager.h"
#include "Scripts/battle/Damage.h"
#include "Scripts/common/Shown.h"
#include "Scripts/state/GameManager.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace rpg {

namespace {

// A float as the log shows it: the shortest text that reads back as the same value.
std::string Decimal(float value) {
    // to_chars writes no terminating zero, so the string is built from the range up to end. The
    // shortest form of a float fits well within 32 characters.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "?";
}

// Without a GameManager the cheat counts as off and damage applies as usual.
bool InfiniteHP() {
    const GameManager* game = GameManager::instance;
    return game && game->infiniteHP;
}

}  // namespace

float BattleManager::GetEffectiveness(const BattleCharacter& target,
                                      const BattleSkill& skill) const {
    // Damage::Against hands back its messages along with the multiplier, and they are written to
    // the log here.
    Damage::Multiplier found = Damage::Against(target.type, skill);
    for (const std::string& line : found.log)
        Log::Info(line);
    return found.multiplier;
}

// A skill takes one of three paths: a cure, which returns early; a change of modifiers, which
// costs no HP; or a hit. Nothing happens if the current battler or the target cannot be found.
void BattleManager::DealDamage(int32_t target, int32_t movePower, const BattleSkill& skill) {
    BattleCharacter* actor = CurrentBattler();
    BattleCharacter* hit = Battler(target);
    if (!actor || !hit) return;
    std::string used = actor->characterName + " used " + skill.skillName;
    if (skill.healStatusEffects) {
        // The flags and the remaining turns are cleared together, so no old duration is left
        // behind for a later silence.
        hit->poisoned = hit->silenced = false;
        hit->silenceDuration = 0;
        Log::Info(used + " to cure status effects on " + hit->characterName);
        ShowPrompt(used + " and cured status effects");
        CreateEffect(skill, *hit);
        if (BattleLog::On())
            BattleLog::Write(used + " on " + hit->characterName + ": poison and silence cured");
        return;
    }
    // Both flags may be set, and then both modifiers change by the same skillPower. Hit runs when
    // neither is set.
    if (skill.strengthModifier) ChangeModifier(*actor, *hit, movePower, skill, true);
    if (skill.defenseModifier) ChangeModifier(*actor, *hit, movePower, skill, false);
    if (!skill.strengthModifier && !skill.defenseModifier) Hit(*actor, *hit, movePower, skill);
    if (Animator* anim = hit->anim) anim->SetTrigger("Take_Damage");
    UpdateCharacterStatus();
    // The sequence outlives this call, so it gets the target's index and a Ref to the actor and no
    // references to locals.
    StartSequence(AfterHitCo(target, actor));
}

void BattleManager::ChangeModifier(BattleCharacter& actor, BattleCharacter& target,
                                   int32_t movePower, const BattleSkill& skill, bool strength) {
    // A reference, so the assignment below lands in the target's own field. The base value stays
    // untouched: strength 20 with a modifier of -5 counts as 15, and clearing the modifier after
    // the battle restores 20.
    int32_t& modifier = strength ? target.strengtModifier : target.defenseModifier;
    int32_t base = strength ? target.strength : target.defense;
    modifier = Damage::Modified(base, modifier, skill.skillPower);
    std::string used = actor.characterName + " used " + skill.skillName;
    Log::Info(used + " and lowered " + target.characterName +
              (strength ? "'s Strength by " : "'s defense by ") + std::to_string(skill.skillPower));
    ShowPrompt(used);
    CreateNumber(target, movePower, false);
    if (BattleLog::On())
        BattleLog::Write(
            used + " on " + target.characterName + ": " + (strength ? "strength" : "defence") +
            " changes by " + std::to_string(skill.skillPower) + ", modifier now " +
            std::to_string(modifier) + ", effective " + std::to_string(base + modifier));
}

void BattleManager::Hit(BattleCharacter& actor, BattleCharacter& target, int32_t movePower,
                        const BattleSkill& skill) {
    float effectiveness = GetEffectiveness(target, skill);
    // Base, equipment and modifier are summed for each side: strength 20, weapon 8 and modifier -5
    // give 23.
    int32_t strength = actor.strength + actor.weaponStrength + actor.strengtModifier;
    int32_t defence = target.defense + target.armorStrength + target.defenseModifier;
    // Varies each hit by up to a tenth either way, so the same attack does not always deal the
    // same damage.
    float spread = Random::Range(0.9f, 1.1f);
    float raw = Damage::Raw(strength, defence, movePower, spread);
    // Effectiveness enters here and a critical doubles the result afterwards, so raw holds
    // neither. The log line below shows both values, as raw(damage).
    int32_t damage = Damage::Rounded(effectiveness, raw);
    int32_t roll = Random::Range(1, 101);
    bool critical = Damage::IsCritical(roll, actor.critical);
    if (critical) damage = Damage::Doubled(damage);
    Log::Info(std::string(critical ? "Critical Hit" : "No Critical Hit") + ": Value " +
              std::to_string(roll) + " at critical rate: " + std::to_string(actor.critical));

    std::string used = actor.characterName + " used " + skill.skillName;
    std::string dealing =
        used + " and is dealing " + Decimal(raw) + "(" + std::to_string(damage) + ") damage";
    // There is no separate chance for poison or silence: a skill that carries one inflicts it with
    // every hit.
    if (skill.canPoison) {
        target.poisoned = true;
        Log::Info(dealing + " + poison effect to " + target.characterName);
        ShowPrompt(used + " and inflicted poison");
    }
    if (skill.canSilence) {
        target.silenced = true;
        // The duration replaces what was left and does not add to it: a target with 1 turn to go,
        // hit by a 3-turn silence, has 3.
        target.silenceDuration = skill.duration;
        if (!target.character) SetShown(target.silenceUi, true);
        std::string turns =
            " and inflicted silence for " + std::to_string(skill.duration) + " turns";
        Log::Info(used + turns + " on " + target.characterName);
        ShowPrompt(used + turns);
    }
    // The plain prompt is kept for skills without a status effect, since it would overwrite the
    // longer text set above. For a skill with both effects, the silence text is the one that
    // stays.
    if (!skill.canPoison && !skill.canSilence) {
        Log::Info(dealing + " to " + target.characterName);
        ShowPrompt(used);
    }

    int32_t before = target.currentHp;
    // Infinite HP shields the party but not the enemies, and the number shown is still the
    // computed damage. HP may drop below 0 here, for example 12 - 20 = -8; UpdateBattle later
    // raises it to 0.
    if (!target.character || !InfiniteHP()) target.currentHp -= damage;
    if (!target.character)
        if (ValueBar* bar = target.HPBar) bar->SetValue(float(target.currentHp));
    CreateNumber(target, damage, critical);
    Log::Info("Now");
    if (BattleLog::On())
        BattleLog::Write(
            used + " on " + target.characterName + ": strength " + std::to_string(strength) +
            ", defence " + std::to_string(defence) + ", power " + std::to_string(movePower) +
            ", spread " + Decimal(spread) + ", element x" + Decimal(effectiveness) +
            (critical ? ", critical" : ", not critical") + " (roll " + std::to_string(roll) +
            " against " + std::to_string(actor.critical) + "), " + std::to_string(damage) +
            " damage" + (skill.canPoison ? ", poisoned" : "") +
            (skill.canSilence ? ", silenced for " + std::to_string(skill.duration) + " turns"
                              : "") +
            "; HP " + std::to_string(before) + " -> " + std::to_string(target.currentHp));
}

// Both go back to standing, unless they fell meanwhile: a fallen battler stays down.
Sequence BattleManager::AfterHitCo(int32_t target, Ref<BattleCharacter> actor) {
    // Looked up before the wait, because the battle may end and empty activeBattlers during that
    // second. Both battlers are tested again afterwards.
    Ref<BattleCharacter> hit = Battler(target);
    co_await Wait(1);
    for (const Ref<BattleCharacter>& battler : {hit, actor})
        if (battler && battler->currentHp > 0 && battler->anim)
            battler->anim->SetTrigger("Battle_idle");
}

Sequence BattleManager::PoisonCo(uint64_t ofTurn) {
    // Closes the commands for the length of the wait, so the player cannot act before the poison
    // has struck.
    SetCommandButtonsInteractable(false);
    co_await Wait(1);
    // If the turn passed on during the wait, the damage would strike whoever is current now, so
    // the sequence gives up.
    if (!StillTurn(ofTurn)) co_return;
    // Kept from before UpdateBattle, which may move currentTurn; the marker to hide later belongs
    // to this battler.
    int32_t index = turnOrder[size_t(currentTurn)];
    BattleCharacter* poisoned = CurrentBattler();
    if (!poisoned) co_return;
    // A party member under infinite HP takes 0 but still gets the number, the animation and the
    // prompt.
    int32_t damage = poisoned->character && InfiniteHP() ? 0 : Damage::Poison(poisoned->maxHP);
    int32_t before = poisoned->currentHp;
    poisoned->currentHp -= damage;
    CreateNumber(*poisoned, damage, false);
    if (Animator* anim = poisoned->anim) anim->SetTrigger("Take_Damage");
    ShowPrompt(poisoned->characterName + " takes poison damage!");
    if (BattleLog::On())
        BattleLog::Write(poisoned->characterName + " takes " + std::to_string(damage) +
                         " poison damage; HP " + std::to_string(before) + " -> " +
                         std::to_string(poisoned->currentHp));
    // Has to follow the HP change and precede the checks below: it can end the battle, and it
    // steps currentTurn past a battler that has fallen.
    UpdateBattle();
    UpdateCharacterStatus();
    if (!battleActive) co_return;
    if (CurrentBattler() != poisoned) {
        // It fell at the start of its own turn: the turn passes as any other turn does.
        ReopenCommands();
        // The saved index is needed because currentTurn already points at the next battler.
        SetTurnMarker(index, false);
        // BeginTurn and not NextTurn, which would advance currentTurn a second time and skip a
        // battler.
        BeginTurn();
        co_return;
    }
    // On an enemy's turn the commands stay closed.
    if (poisoned->character) {
        SetCommandButtonsInteractable(true);
        Focus(attackButton);
    }
}

}  // namespace rpg
