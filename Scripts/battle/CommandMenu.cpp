// BattleManager: the command buttons, the skill list, the enemy target list and retreat.
#include <array>
#include <string>

#include "Scripts/battle/BattleLog.h"
#include "Scripts/battle/BattleManager.h"
#include "Scripts/battle/BattleTargetButton.h"
#include "Scripts/battle/SelectSkill.h"
#include "Scripts/battle/SupportSkills.h"
#include "Scripts/common/Shown.h"
#include "Scripts/common/Sound.h"
#include "Scripts/menus/MenuWidgets.h"
#include "Scripts/menus/ReadHilightedButton.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/TableEntry.h"
#include "platform/Random.h"

namespace rpg {

namespace {

// With no game manager, skills cost their normal SP.
bool InfiniteSP() {
    const GameManager* game = GameManager::instance;
    return game && game->infiniteSP;
}

}  // namespace

void BattleManager::PlayButtonSound(int32_t buttonSound) {
    PlaySound(buttonSound);
}

// The scan runs to the end, so the last of several skills with one name wins, as it does in
// FillSkillEntry. The result points into the listed Skill and is null when no name matches.
const BattleSkill* BattleManager::FindSkill(const std::string& name) const {
    const BattleSkill* found = nullptr;
    for (const Ref<Skill>& entry : skillList)
        if (entry && entry->skill.skillName == name) found = &entry->skill;
    return found;
}

// Buttons and entries are matched by index. The spared entry is found by its label's text, so the
// label must hold the skill name exactly; an empty `except` spares none.
void BattleManager::SetSkillEntriesInteractable(bool interactable, const std::string& except) {
    for (size_t i = 0; i < skillButtonsB.size(); ++i) {
        const SelectSkill* entry = EntryOrNone(skillButtons, int(i));
        const Text* name = entry ? entry->nameText.Get() : nullptr;
        bool spared = !except.empty() && name && name->text == except;
        SetInteractable(skillButtonsB[i], interactable || spared);
    }
}

void BattleManager::OpenSkillMenu() {
    const BattleCharacter* current = CurrentBattler();
    // Once turnTaken equals turn, this turn's action is spent. The other command handlers make the
    // same test, so a late press can't act twice.
    if (!battleActive || !current || !current->character || turnTaken == turn) return;
    // A silenced member gets only the prompt: the command menu stays as it was and the turn isn't
    // used up.
    if (current->silenced) {
        ShowPrompt(current->characterName + " is silenced and can not use skills");
        return;
    }
    // An earlier skill choice may have left all entries but one disabled, so they are enabled
    // again first.
    SetSkillEntriesInteractable(true);
    SetShown(battleMenu, false);
    SetShown(skillMenu, true);
    for (size_t i = 0; i < skillButtons.size(); ++i) {
        SelectSkill* entry = skillButtons[i];
        if (!entry) continue;
        // Entry i stands for the battler's skill i, and entries past its last skill are hidden.
        const Skill* known = EntryOrNone(current->skills, int(i));
        entry->Owner().SetActive(known != nullptr);
        if (!known) continue;
        if (auto* highlight = entry->Owner().GetComponent<ReadHilightedButton>())
            highlight->Show(ItemList::BattleSkills, int(i));
        entry->skill = known->skill.skillName;
        SetText(entry->nameText, entry->skill);
        // Cost and description come from the manager's list, matched by name. A skill missing
        // there leaves the entry with the cost and description of whatever it showed before.
        for (const Ref<Skill>& listed : skillList) {
            if (!listed || listed->skill.skillName != entry->skill) continue;
            entry->skillCost = listed->skill.skillCost;
            SetText(entry->costText, std::to_string(entry->skillCost));
            entry->description = listed->skill.description;
        }
    }
    Focus(skillButton0);
}

// Copies the listed skill's data into the entry, which SkillPressed then reads. If the name isn't
// listed, nothing changes and the older values remain.
void BattleManager::FillSkillEntry(SelectSkill& entry) const {
    for (const Ref<Skill>& listed : skillList) {
        if (!listed || listed->skill.skillName != entry.skill) continue;
        const BattleSkill& skill = listed->skill;
        SetText(skillDescriptionText, skill.description);
        entry.usableInMenu = skill.heal;
        entry.revive = skill.revive;
        entry.healStatusEffects = skill.healStatusEffects;
        entry.skillCost = skill.skillCost;
        entry.skillPower = skill.skillPower;
        entry.usingChar = EntryOrNone(turnOrder, currentTurn);
    }
}

// Highlights from other item lists, or from a hidden menu or entry, are dropped so they can't
// overwrite the description on screen.
void BattleManager::SkillHighlighted(ItemList list, int slot) {
    SelectSkill* shown = EntryOrNone(skillButtons, slot);
    if (list == ItemList::BattleSkills && IsShown(skillMenu) && shown &&
        shown->Owner().ActiveInHierarchy())
        FillSkillEntry(*shown);
}

// The entry is filled here as well, since a tap presses an entry that was never highlighted.
void BattleManager::SkillPressed(SelectSkill& entry) {
    BattleCharacter* current = CurrentBattler();
    if (!current || !current->character || turnTaken == turn) return;
    FillSkillEntry(entry);
    const BattleSkill* skill = FindSkill(entry.skill);
    // A name that FindSkill can't resolve is handled as an attack; only a skill known to be of
    // another kind goes on to the party choice.
    if (!skill || SupportSkills::KindOf(*skill) == SupportSkills::Kind::Attack) {
        if (current->currentSP < entry.skillCost) {
            ShowPrompt("Not Enough SP!");
            SetShown(skillMenu, false);
            Focus(attackButton);
            return;
        }
        OpenTargetEnemyMenu(entry.skill);
        // SP is taken when the target list opens, before an enemy is picked. skillCost keeps the
        // amount really taken: a cost of 4 from 10 SP leaves 6 and records 4, while infinite SP
        // leaves 10 and records 0.
        int32_t taken = InfiniteSP() ? 0 : entry.skillCost;
        current->currentSP -= taken;
        skillCost = taken;
        UpdateCharacterStatus();
        return;
    }
    OpenItemCharChoice();
    // This branch takes no SP itself; it stores the cost, power and effects for use once a party
    // member is chosen.
    selectedSkillCost = entry.skillCost;
    selectedSkillPower = entry.skillPower;
    selectedSkill = entry.skill;
    healStatusEffect = entry.healStatusEffects;
    revive = entry.revive;
    SetShown(targetEnemyMenu, false);
    // Another entry pressed now would start a second choice over this one.
    SetSkillEntriesInteractable(false, entry.skill);
}

void BattleManager::OpenTargetEnemyMenu(std::string attackName) {
    const BattleCharacter* current = CurrentBattler();
    if (!battleActive || !current || !current->character || turnTaken == turn) return;
    // With the skill list closed, the call came from the command menu, so its other commands are
    // disabled while a target is picked.
    if (!IsShown(skillMenu))
        for (const Ref<Button>& button : {skillButton, itemButton, retreatButton})
            SetInteractable(button, false);
    SetSkillEntriesInteractable(false, attackName);
    SetShown(targetEnemyMenu, true);
    SetShown(battleMenu, false);
    std::vector<int32_t> enemies;
    // Fallen enemies are collected too, so the others keep their entry and number: when the first
    // of three falls, the second is still number 2.
    for (size_t i = 0; i < activeBattlers.size(); ++i)
        if (const BattleCharacter* b = activeBattlers[i]; b && !b->character)
            enemies.push_back(int32_t(i));
    for (size_t i = 0; i < targetEnemyButtons.size(); ++i) {
        BattleTargetButton* entry = targetEnemyButtons[i];
        if (!entry) continue;
        int32_t index = EntryOrNone(enemies, int(i));
        // The size test keeps an entry beyond the last enemy from resolving to some battler
        // through a default index.
        const BattleCharacter* enemy = i < enemies.size() ? Battler(index) : nullptr;
        bool standing = enemy && enemy->currentHp > 0;
        entry->Owner().SetActive(standing);
        if (standing) entry->Aim(attackName, index, *enemy, int(i) + 1);
    }
    const std::array<std::pair<Ref<Button>, Ref<SceneObject>>, 6> entries{{
        {targetEnemyMenuButton0, objTargetMenuButton0},
        {targetEnemyMenuButton1, objTargetMenuButton1},
        {targetEnemyMenuButton2, objTargetMenuButton2},
        {targetEnemyMenuButton3, objTargetMenuButton3},
        {targetEnemyMenuButton4, objTargetMenuButton4},
        {targetEnemyMenuButton5, objTargetMenuButton5},
    }};
    // Focus goes to the first visible entry, which skips fallen enemies; with none visible it is
    // cleared.
    for (const auto& [button, object] : entries) {
        if (!IsShown(object)) continue;
        Focus(button);
        return;
    }
    ClearFocus();
}

void BattleManager::Retreat() {
    const BattleCharacter* current = CurrentBattler();
    if (!battleActive || !current || !current->character || turnTaken == turn) return;
    if (noRetreat) {
        ShowPrompt("Retreat is impossible!");
        return;
    }
    // The upper end is excluded, so rolls run from 0 to 99: a retreatRate of 30 escapes on 0 to
    // 29, 0 never escapes and 100 always does.
    int32_t roll = Random::Range(0, 100);
    bool escaped = roll < retreatRate;
    if (BattleLog::On())
        BattleLog::Write(current->characterName + " tries to retreat: roll " +
                         std::to_string(roll) + " against " + std::to_string(retreatRate) +
                         (escaped ? ", the party escapes" : ", failed"));
    // Either outcome uses up the turn, so this comes before the result is acted on.
    TakeTurn();
    if (escaped) {
        // Set before the sequence starts, so the flag is already up when EndOfBattleCo first runs.
        retreating = true;
        StartSequence(EndOfBattleCo());
        return;
    }
    NextTurn();
    ShowPrompt("Retreat failed!");
}

}  // namespace rpg
