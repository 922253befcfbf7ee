#pragma once

namespace rpg {

// What the game menu's cancel and back rules look at.
struct MenuWindows {
    bool itemWindow = false, equipWindow = false, skillsWindow = false, statusWindow = false;
    bool loadGame = false, quitPrompt = false;
    // The save point's menu, which is no window of ours.
    bool saveMenu = false;
    // The settings or the backlog, over the menu: they take their cancel press themselves.
    bool overlay = false;
    // The skills window's first character button is interactable: no skill list is shown.
    bool firstSkillCharacterOpen = false;
    // The skill target choice is shown.
    bool skillSelected = false;
    // The use button of the item (equipment) window is interactable: an entry was pressed.
    bool useItemOpen = false, useEquipOpen = false;
    bool itemCharChoice = false, equipCharChoice = false, discardPrompt = false;
};

// One step back through the menu's windows. A cancel press, and the touch back button, try the
// rules in the order of kMenuCancelRules, each on the windows as the steps before it left them,
// and take every one that applies.
enum class MenuCancel {
    CloseMenu,  // no window shown
    CloseQuitPrompt,
    CloseLoadPanel,
    CloseStatus,
    CloseSkills,            // from the skills window's character choice
    BackToSkillCharacters,  // from the skill list
    BackToSkillList,        // from the skill target choice
    CloseItemWindow,        // from the item list
    CloseEquipWindow,       // from the equipment list
    LeaveItemChoice,        // from the item character choice, back to the list
    BackToItemList,         // from a pressed item entry
    BackToEquipList,        // from a pressed equipment entry
    LeaveEquipChoice,       // from the equipment character choice, back to the list
    LeaveDiscardPrompt,
};

inline constexpr MenuCancel kMenuCancelRules[] = {
    MenuCancel::CloseMenu,        MenuCancel::CloseQuitPrompt,   MenuCancel::CloseLoadPanel,
    MenuCancel::CloseStatus,      MenuCancel::CloseSkills,       MenuCancel::BackToSkillCharacters,
    MenuCancel::BackToSkillList,  MenuCancel::CloseItemWindow,   MenuCancel::CloseEquipWindow,
    MenuCancel::LeaveItemChoice,  MenuCancel::BackToItemList,    MenuCancel::BackToEquipList,
    MenuCancel::LeaveEquipChoice, MenuCancel::LeaveDiscardPrompt};

// Whether the rule applies to these windows. The back button ignores the save menu: it passes
// windows whose saveMenu is false.
bool Applies(MenuCancel rule, const MenuWindows& windows);

}  // namespace rpg
