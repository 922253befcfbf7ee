// BattleManager: items and support skills used on party members, and the item sequence.
#include <string>

#include "Scripts/battle/BattleLog.h"
#include "Scripts/battle/BattleManager.h"
#include "Scripts/battle/SupportSkills.h"
#include "Scripts/common/Shown.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/TableEntry.h"
#include "platform/Log.h"

namespace rpg {

namespace {

const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

// 3 gives "+3"; -2 gives "-2", as to_string brings its own minus, and 0 stays "0".
std::string Signed(int32_t value) {
    return (value > 0 ? "+" : "") + std::to_string(value);
}

// "HP 40, SP 12, poisoned, strength +3": a battler's numbers as the battle log compares them.
std::string Vitals(const BattleCharacter& battler) {
    return "HP " + std::to_string(battler.currentHp) + ", SP " + std::to_string(battler.currentSP) +
           (battler.poisoned ? ", poisoned" : "") + (battler.silenced ? ", silenced" : "") +
           (battler.strengtModifier ? ", strength " + Signed(battler.strengtModifier) : "") +
           (battler.defenseModifier ? ", defence " + Signed(battler.defenseModifier) : "");
}

// Copies the battler into the plain values SupportSkills works on. The list is positional, so its
// order must follow the fields of SupportSkills::Target.
SupportSkills::Target TargetOf(const BattleCharacter& battler) {
    return {battler.currentHp, battler.maxHP,           battler.poisoned, battler.silenced,
            battler.strength,  battler.strengtModifier, battler.defense,  battler.defenseModifier};
}

// The way back from TargetOf. Only what a skill may change is written; maximum HP and the base
// strength and defence are inputs and stay untouched on the battler.
void Store(const SupportSkills::Target& changed, BattleCharacter& battler) {
    battler.currentHp = changed.hp;
    battler.poisoned = changed.poisoned;
    battler.silenced = changed.silenced;
    battler.strengtModifier = changed.strengthModifier;
    battler.defenseModifier = changed.defenseModifier;
}

}  // namespace

// Marks the turn as used by storing its number, so nothing needs resetting: once turn changes, the
// two differ again and the next battler may act.
void BattleManager::TakeTurn() {
    turnTaken = turn;
    SetCommandButtonsInteractable(false);
}

// Applies the chosen item or support skill to one battler and, if it took effect, spends the turn
// and starts ItemCo. The open skill menu selects the skill path. Each refusal returns before
// TakeTurn, so the player can still choose something else.
void BattleManager::UseItem(int32_t selectChar) {
    BattleCharacter* actor = CurrentBattler();
    BattleCharacter* target = Battler(selectChar);
    if (!battleActive || !actor || !actor->character || !target || turnTaken == turn) return;
    // ItemCo reads its target from this field, so it must be set before either sequence starts.
    selectCharForItem = selectChar;
    if (IsShown(skillMenu)) {
        SetShown(targetEnemyMenu, false);
        if (!UseSupportSkill(selectChar)) return;
        TakeTurn();
        // The null item goes with the skill path, where ItemCo takes name and effects from
        // selectedSkill instead.
        StartSequence(ItemCo(nullptr, true, turn));
        return;
    }
    const GameManager* game = GameManager::instance;
    // A local reference keeps the log and the sequence on the item that was used, whatever happens
    // to activeItem meanwhile.
    Ref<Item> item = activeItem;
    // Only an item still in the bag can be used.
    if (!item || !game || !game->HasItem(item->itemName)) return;
    // Must be read before the item acts, or the log would compare the new numbers with themselves.
    std::string before = BattleLog::On() ? Vitals(*target) : "";
    item->UseBattleItem(selectChar);
    SetShown(battleMenu, false);
    // Unlocks the commands for the case that the item is refused just below; when it worked,
    // TakeTurn locks them again.
    SetCommandButtonsInteractable(true);
    // Tested only after UseBattleItem has run. False means the turn is not spent, and neither the
    // log nor the sequence follows.
    if (!usable) return;
    if (BattleLog::On())
        BattleLog::Write(actor->characterName + " used " + item->itemName + " on " +
                         target->characterName + ": " + before + " -> " + Vitals(*target));
    TakeTurn();
    StartSequence(ItemCo(item, false, turn));
    if (SpriteRenderer* sprite = target->spriteRenderer) sprite->SetSprite(target->aliveSprite);
    // Cleared after each successful use, so that this item's success does not count for the next
    // one.
    usable = false;
}

// Applies the selected skill to the chosen member, or to the whole party, and charges its SP.
// False means no SP was taken and the turn stays open. UseItem has already checked that the actor
// and the chosen battler exist, so both are used here without a null test.
bool BattleManager::UseSupportSkill(int32_t selectChar) {
    BattleCharacter* actor = CurrentBattler();
    BattleCharacter* chosen = Battler(selectChar);
    const BattleSkill* known = FindSkill(selectedSkill);
    if (!known) {
        Log::Error("[BattleManager] No skill \"" + selectedSkill + "\" in skillList", this);
        return false;
    }
    if (actor->currentSP < selectedSkillCost || actor->currentHp <= 0) return false;
    // The values the skill list chose the skill with.
    BattleSkill skill = *known;
    // These overrides go into a copy; the entry in skillList keeps its own values for later uses.
    skill.skillPower = selectedSkillPower;
    skill.healStatusEffects = healStatusEffect;
    skill.revive = revive;
    std::string before = BattleLog::On() ? Vitals(*chosen) : "";
    SupportSkills::Result result = SupportSkills::Result::Refused;
    // Only party members are considered, so a single-target skill aimed at an enemy reaches nobody
    // and stays Refused.
    for (const Ref<BattleCharacter>& entry : activeBattlers) {
        BattleCharacter* member = entry;
        if (!member || !member->character || (member != chosen && !skill.attackAll)) continue;
        SupportSkills::Target changed = TargetOf(*member);
        // Apply works on the plain copy, and Combined folds each member's outcome into one result
        // for the whole use.
        result = SupportSkills::Combined(result, SupportSkills::Apply(skill, changed));
        Store(changed, *member);
    }
    if (result == SupportSkills::Result::Refused) return false;
    // The cost is taken once, however many members were reached. A skill that was accepted but
    // changed nothing is free, yet still returns true and so uses up the turn.
    if (result == SupportSkills::Result::Changed) actor->currentSP -= selectedSkillCost;
    if (BattleLog::On())
        BattleLog::Write(actor->characterName + " used " + selectedSkill + " on " +
                         (skill.attackAll ? "the party" : chosen->characterName) + ": " +
                         (result == SupportSkills::Result::Changed
                              ? "pays " + std::to_string(selectedSkillCost) + " SP; "
                              : "no change, pays nothing; ") +
                         before + " -> " + Vitals(*chosen));
    UpdateCharacterStatus();
    return true;
}

// Shows what UseItem has already applied, then ends the turn; it changes no HP or SP itself. Actor
// and target are fetched before the first wait, because selectCharForItem may be set anew later,
// and are tested again after it.
Sequence BattleManager::ItemCo(Ref<Item> item, bool supportSkill, uint64_t ofTurn) {
    Ref<BattleCharacter> actor = CurrentBattler();
    Ref<BattleCharacter> target = Battler(selectCharForItem);
    if (supportSkill) {
        CloseItemCharChoice();
        SetShown(skillMenu, false);
    }
    UpdateCharacterStatus();
    co_await Wait(1);
    if (!StillTurn(ofTurn) || !actor || !target) co_return;
    if (!supportSkill) {
        if (const Item* used = item) {
            // An item that modifies stats shows the sum of both strengths: offence 3 and defence 2
            // pop up as 5. Other items show amountToChange.
            CreateNumber(*target,
                         used->battleStatusModifier ? used->offenseStrength + used->defenseStrength
                                                    : used->amountToChange,
                         false);
            if (Animator* anim = actor->anim) anim->SetTrigger(used->animationTrigger);
            ShowPrompt(actor->characterName + " used " + used->Owner().Name());
        }
    } else {
        BattleCharacter* current = CurrentBattler();
        Log::Info(std::string("activeBattlers null? ") + TrueOrFalse(false));
        Log::Info("currentTurn: " + std::to_string(currentTurn));
        Log::Info("turnOrder value: " + std::to_string(EntryOrNone(turnOrder, currentTurn)));
        Log::Info(std::string("battler null? ") + TrueOrFalse(current == nullptr));
        Log::Info(std::string("anim null? ") + TrueOrFalse(!current || !current->anim));
        Log::Info(std::string("activeItem null? ") + TrueOrFalse(!activeItem));
        const BattleSkill* skill = FindSkill(selectedSkill);
        // A skill that is no longer found counts as single-target, so the prompt names the target.
        bool all = skill && skill->attackAll;
        ShowPrompt(actor->characterName + " used " + selectedSkill + " on " +
                   (all ? "the party" : target->characterName));
        // A skill for the whole party shows on every member it reached.
        for (const Ref<BattleCharacter>& entry : activeBattlers) {
            const BattleCharacter* member = entry;
            if (!member || !member->character) continue;
            // The chosen member is shown even at 0 HP; the others only when the skill covers the
            // party and they are standing.
            if (member != target.Get() && !(all && member->currentHp > 0))
                continue;
            for (const Ref<Skill>& listed : skillList)
                if (listed && listed->skill.skillName == selectedSkill)
                    CreateEffect(listed->skill, *member);
            // Skills that heal status effects have no amount to show, so only their effect
            // appears.
            if (!healStatusEffect) CreateNumber(*member, selectedSkillPower, false);
        }
    }
    co_await Wait(1);
    // If the battle has moved on during the wait, another NextTurn would skip somebody's turn.
    if (StillTurn(ofTurn)) NextTurn();
}

}  // namespace rpg
