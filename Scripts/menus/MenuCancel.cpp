/*
 * Decides, from a snapshot of the menu's windows, whether one step back applies; it changes
 * nothing itself.
 */
#include "Scripts/menus/MenuCancel.h"

namespace rpg {

bool Applies(MenuCancel rule, const MenuWindows& w) {
    switch (rule) {
        case MenuCancel::CloseMenu:
            return !(w.itemWindow || w.equipWindow || w.skillsWindow || w.statusWindow ||
                     w.loadGame || w.quitPrompt || w.saveMenu || w.overlay);
        case MenuCancel::CloseQuitPrompt:
            return w.quitPrompt;
        case MenuCancel::CloseLoadPanel:
            return w.loadGame;
        case MenuCancel::CloseStatus:
            return w.statusWindow;
        case MenuCancel::CloseSkills:
            return w.firstSkillCharacterOpen && !w.skillSelected;
        case MenuCancel::BackToSkillCharacters:
            // Also holds on the character choice, so it must be tried after CloseSkills and counts
            // on that step having closed the skills window.
            return w.skillsWindow && !w.skillSelected;
        case MenuCancel::BackToSkillList:
            return w.skillSelected;
        case MenuCancel::CloseItemWindow:
            // With only itemWindow and useItemOpen true this is false and BackToItemList applies
            // instead; being tried earlier, this rule cannot also close the window on the same
            // press.
            return w.itemWindow && !w.useItemOpen && !w.itemCharChoice;
        case MenuCancel::CloseEquipWindow:
            return w.equipWindow && !w.useEquipOpen && !w.equipCharChoice;
        case MenuCancel::LeaveItemChoice:
            return w.itemCharChoice;
        case MenuCancel::BackToItemList:
            return w.itemWindow && w.useItemOpen;
        case MenuCancel::BackToEquipList:
            return w.equipWindow && w.useEquipOpen;
        case MenuCancel::LeaveEquipChoice:
            return w.equipCharChoice;
        case MenuCancel::LeaveDiscardPrompt:
            return w.discardPrompt;
    }
    return false;
}

}  // namespace rpg
