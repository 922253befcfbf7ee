// BattleManager: a cancel button steps back one menu.
#include "Scripts/battle/BattleManager.h"
#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/common/Sound.h"
#include "Scripts/state/GameManager.h"

namespace rpg {

// Runs at the top of each frame's OnUpdate. The character choice alone does not open the gate: one
// of the item, enemy target or skill menus must be showing as well.
void BattleManager::HandleCancel() {
    if (!IsShown(itemMenu) && !IsShown(targetEnemyMenu) && !IsShown(skillMenu)) return;
    if (!GameButtons::CancelPressedOrTouched()) return;
    const GameManager* game = GameManager::instance;
    bool dialogOpen = game && game->dialogActive;
    // The innermost menu goes first, so one press closes the character choice and leaves the list
    // under it open.
    if (IsShown(targetCharacterMenu)) {
        PlaySound(Sounds::Refused);
        SetShown(targetCharacterMenu, false);
        if (IsShown(skillMenu)) {
            // Back in the skill list, which the command menu does not share the screen with.
            Focus(skillButton0);
            SetSkillEntriesInteractable(true);
            return;
        }
        ShowItems();
        if (!dialogOpen) SetShown(battleMenu, true);
        return;
    }
    PlaySound(Sounds::Refused);
    Focus(attackButton);
    SetShown(itemMenu, false);
    SetCommandButtonsInteractable(true);
    // The cost goes back to the battler and is then zeroed, so backing out of two menus refunds it
    // once: with SP 12 and skillCost 5, the first press gives 17 and the second adds 0.
    if (BattleCharacter* current = CurrentBattler()) current->currentSP += skillCost;
    skillCost = 0;
    UpdateCharacterStatus();
    if (!IsShown(targetEnemyMenu)) {
        if (!dialogOpen) {
            SetShown(skillMenu, false);
            SetShown(battleMenu, true);
        }
        return;
    }
    SetShown(targetEnemyMenu, false);
    if (IsShown(skillMenu)) {
        SetSkillEntriesInteractable(true);
        Focus(skillButton0);
    } else if (!dialogOpen) {
        SetShown(battleMenu, true);
        Focus(attackButton);
    }
}

}  // namespace rpg
