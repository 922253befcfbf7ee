/*
 * Takes the menu's skill screen from choosing a caster to spending SP on a target. OpenSkills
 * offers buttons for the active members, ShowSkills fills the skill entries from the chosen
 * member's skills and the battle catalogue, SkillPressed copies the pressed entry's effect into
 * the selected fields and offers targets, and UseSkill applies those fields. UseSkill takes the
 * caster and the skill from what the earlier steps stored, so ShowSkills and SkillPressed have to
 * run before it. A member is known throughout by its index in playerStats, which caster buttons,
 * target buttons and character slots share.
 */
#include <algorithm>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/battle/BattleSkill.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/MenuWidgets.h"
#include "Scripts/state/GameManager.h"

namespace rpg {

void GameMenu::DescribeSkills(ClassBuilder<GameMenu>& c) {
    c.Field("skillsWindow", &GameMenu::skillsWindow)
        .Field("charSkillsButtons", &GameMenu::charSkillsButtons)
        .Field("selectP1Skill", &GameMenu::selectP1Skill)
        .Field("skillsMenu", &GameMenu::skillsMenu)
        .Field("skillButtons", &GameMenu::skillButtons)
        .Field("skillDescription", &GameMenu::skillDescription)
        .Field("skillCharacterSlotsMenu", &GameMenu::skillCharacterSlotsMenu)
        .Field("skillCharChoice", &GameMenu::skillCharChoice)
        .Field("selectedSkillChar", &GameMenu::selectedSkillChar)
        .Field("selectedSkillPower", &GameMenu::selectedSkillPower)
        .Field("selectedSkillCost", &GameMenu::selectedSkillCost)
        .Field("revive", &GameMenu::revive)
        .Field("selectedSkillHealStatusEffects", &GameMenu::selectedSkillHealStatusEffects)
        .Field("skillSelected", &GameMenu::skillSelected);
    // SkillHighlighted and SkillPressed are not registered here; they take typed arguments and are
    // reached from code instead.
    c.Operation("OpenSkills", &GameMenu::OpenSkills)
        .Operation("ShowSkills", &GameMenu::ShowSkills)
        .Operation("UseSkill", &GameMenu::UseSkill);
}

namespace {

bool IsActive(const CharacterStatus& member) {
    return member.Owner().ActiveSelf();
}

Button* ButtonOf(const Ref<SelectSkill>& entry) {
    return entry ? entry->Owner().GetComponent<Button>() : nullptr;
}

}  // namespace

// Null when the list is empty or its first entry has no button. The first entry is taken whether
// or not it is shown.
Ref<Button> GameMenu::FirstSkillButton() const {
    return skillButtons.empty() ? Ref<Button>() : Ref<Button>(ButtonOf(skillButtons.front()));
}

void GameMenu::SetSkillEntriesInteractable(bool interactable) {
    for (const Ref<SelectSkill>& entry : skillButtons)
        if (Button* button = ButtonOf(entry)) button->SetInteractable(interactable);
}

void GameMenu::OpenSkills() {
    // Every button goes dark first, so one with no member at its index stays hidden after the loop
    // below.
    for (const Ref<Button>& button : charSkillsButtons)
        if (button) button->Owner().SetActive(false);
    SetShown(skillsWindow, true);
    if (GameManager* game = GameManager::instance) game->skillsMenu = true;
    // This adds newly active members to playerStats, which StatusChar and the loop below both
    // walk, so it has to precede them.
    UpdateMainStats();
    Focus(selectP1Skill);
    StatusChar();
    for (size_t i = 0; i < playerStats.size(); ++i) {
        Button* button = At(charSkillsButtons, i);
        const CharacterStatus* member = playerStats[i];
        if (!button || !member) continue;
        button->Owner().SetActive(IsActive(*member));
        if (Text* label = button->Owner().GetComponentInChildren<Text>(true))
            label->SetText(member->characterName);
    }
}

void GameMenu::ShowSkills(int charNumber) {
    SetShown(skillsMenu, true);
    // UseSkill looks the caster up again by this index.
    selectedSkillChar = charNumber;
    for (size_t i = 0; i < playerStats.size(); ++i)
        SetInteractable(At(charSkillsButtons, i), false);
    const CharacterStatus* caster = EntryOrNone(playerStats, charNumber);
    for (size_t i = 0; i < skillButtons.size(); ++i) {
        SelectSkill* entry = skillButtons[i];
        if (!entry) continue;
        // With three skills and eight entries, entries 0 to 2 are filled and 3 to 7 are hidden. An
        // index without a member hides them all.
        if (!caster || i >= caster->skills.size()) {
            entry->Owner().SetActive(false);
            continue;
        }
        entry->Owner().SetActive(true);
        if (Button* button = ButtonOf(entry)) button->SetInteractable(true);
        const Skill* known = caster->skills[i];
        // The entry keeps only the name; cost and effect come from the catalogue, looked up by
        // that name. A null skill still keeps its row.
        entry->skill = known ? known->skill.skillName : "";
        SetText(entry->nameText, entry->skill);
        entry->usingChar = charNumber;
        if (ReadHilightedButton* highlight = entry->Owner().GetComponent<ReadHilightedButton>())
            highlight->Show(ItemList::MenuSkills, int(i));
        if (const BattleSkill* definition = CatalogueSkill(entry->skill)) {
            entry->skillCost = definition->skillCost;
            SetText(entry->costText, std::to_string(definition->skillCost));
            // Touch play presses an entry without highlighting it first.
            TakeUse(*entry, *definition);
        }
    }
    // Focus comes last, once the entries have been shown and unlocked.
    Focus(FirstSkillButton());
}

// What using the skill does, onto its entry; the description goes with it for the details.
void GameMenu::TakeUse(SelectSkill& entry, const BattleSkill& definition) {
    // Only healing skills count as usable here; SkillPressed also lets through those that cure
    // status effects.
    entry.usableInMenu = definition.heal;
    entry.revive = definition.revive;
    entry.healStatusEffects = definition.healStatusEffects;
    entry.skillPower = definition.skillPower;
    entry.description = definition.description;
}

// The slot is the index ShowSkills handed to the highlight, so it points straight into
// skillButtons. Reports from other lists, or for a hidden entry, are dropped.
void GameMenu::SkillHighlighted(ItemList list, int slot) {
    SelectSkill* entry = EntryOrNone(skillButtons, slot);
    if (list != ItemList::MenuSkills || !IsShown(skillsMenu) || !entry ||
        !entry->Owner().ActiveInHierarchy())
        return;
    if (const BattleSkill* definition = CatalogueSkill(entry->skill)) {
        SetText(skillDescription, definition->description);
        TakeUse(*entry, *definition);
    }
}

void GameMenu::SkillPressed(SelectSkill& entry) {
    SetText(skillDescription, entry.description);
    // A skill that neither heals nor cures still shows its description, but the previous selection
    // and the targets stay untouched.
    if (!entry.usableInMenu && !entry.healStatusEffects) return;
    for (const Ref<SceneObject>& slot : skillCharacterSlots)
        SetShown(slot, false);
    for (const Ref<Button>& target : skillCharChoice)
        if (target) target->Owner().SetActive(false);
    // UseSkill works from these copies, not from the entry.
    selectedSkillPower = entry.skillPower;
    selectedSkillCost = entry.skillCost;
    selectedSkillHealStatusEffects = entry.healStatusEffects;
    revive = entry.revive;
    const GameManager* game = GameManager::instance;
    if (!game || !game->gameMenuOpen) return;
    // The entries lock while a target is being chosen.
    SetSkillEntriesInteractable(false);
    skillSelected = true;
    SetShown(skillCharacterSlotsMenu, true);
    for (size_t i = 0; i < playerStats.size(); ++i) {
        const CharacterStatus* member = playerStats[i];
        if (!member || !IsActive(*member)) continue;
        SetShown(At(skillCharacterSlots, i), true);
        if (Button* target = At(skillCharChoice, i)) target->Owner().SetActive(true);
    }
    UpdateMainStats();
    Focus(At(skillCharChoice, 0));
}

void GameMenu::UseSkill(int targetSlot) {
    const GameManager* game = GameManager::instance;
    CharacterStatus* caster = EntryOrNone(playerStats, selectedSkillChar);
    CharacterStatus* target = EntryOrNone(playerStats, targetSlot);
    if (!game || !caster || !target) return;
    // The cost must be covered even when infiniteSP is set; that flag only skips the deduction. A
    // caster with 8 SP can use a skill costing 8 and ends on 0. One at 0 HP can cast nothing, so
    // nobody revives themselves.
    if (caster->currentSP < selectedSkillCost || caster->currentHP <= 0) return;
    auto pay = [&] {
        if (!game->infiniteSP) caster->currentSP -= selectedSkillCost;
    };
    // A skill that cures status effects takes the lower path only, and restores no HP there even
    // if it also heals.
    if (!selectedSkillHealStatusEffects) {
        if (target->currentHP > 0 && target->currentHP < target->maxHP) {
            // At 80 of 100 HP, a power of 50 gives min(130, 100), so 100. A target already at full
            // HP matches neither branch and costs nothing.
            target->currentHP = std::min(target->currentHP + selectedSkillPower, target->maxHP);
            pay();
        } else if (target->currentHP == 0 && revive) {
            // A revive from the menu may raise HP above the maximum.
            target->currentHP += selectedSkillPower;
            pay();
        }
        UpdateMainStats();
        return;
    }
    // With nothing to cure no SP is spent; curing both effects at once is paid for once.
    if (!target->poisoned && !target->silenced) return;
    target->poisoned = target->silenced = false;
    pay();
    UpdateMainStats();
}

// The skill of that name in the battle's catalogue of every skill; with several, the last.
const BattleSkill* GameMenu::CatalogueSkill(const std::string& name) const {
    const BattleManager* battle = BattleManager::instance;
    return battle ? battle->FindSkill(name) : nullptr;
}

}  // namespace rpg
