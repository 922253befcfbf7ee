#include "Scripts/menus/PartyManager.h"

#include "Scripts/battle/BattleManager.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/MenuWidgets.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/Party.h"

namespace rpg {

RPG_COMPONENT(PartyManager);

void PartyManager::Describe(ClassBuilder<PartyManager>& c) {
    c.Field("selectedIndex", &PartyManager::selectedIndex)
        .Field("swapIndex", &PartyManager::swapIndex)
        .Field("selected", &PartyManager::selected);
    c.Operation("SelectPartyMember", &PartyManager::SelectPartyMember)
        .Operation("SwapPartyMember", &PartyManager::SwapPartyMember);
}

namespace {

// The portrait of a party slot in the menu's main view.
Ref<Image> Portrait(int slot) {
    const GameMenu* menu = GameMenu::instance;
    if (!menu || slot < 1) return nullptr;
    if (slot <= Party::MaxActivePartyMembers) return At(menu->charImage, size_t(slot - 1));
    return At(menu->charImageSecondary, size_t(slot - Party::MaxActivePartyMembers - 1));
}

}  // namespace

void PartyManager::SelectPartyMember() {
    if (selectedIndex < 1) return;
    if (Image* portrait = Portrait(selectedIndex)) portrait->SetColor({0, 1, 0, 1});
    selected = true;
}

void PartyManager::SwapPartyMember() {
    if (const GameMenu* menu = GameMenu::instance)
        for (const auto* portraits : {&menu->charImage, &menu->charImageSecondary})
            for (const Ref<Image>& portrait : *portraits)
                if (Image* image = portrait) image->SetColor({1, 1, 1, 1});
    if (GameManager* game = GameManager::instance) {
        int a = Party::RosterIndexOfSlot(game->characterStatus, selectedIndex);
        int b = Party::RosterIndexOfSlot(game->characterStatus, swapIndex);
        if (a >= 0 && b >= 0) {
            SceneObject& first = game->characterStatus[size_t(a)]->Owner();
            SceneObject& second = game->characterStatus[size_t(b)]->Owner();
            SwapCharacterStatus(game->characterStatus, a, b);
            // The battle pairs each template with the roster entry of its place. The templates
            // keep their own flags: one switched off would make its member's battler inactive.
            if (BattleManager* battle = BattleManager::instance)
                SwapCharacterPrefab(battle->characterPrefabs, a, b);
            // An active member and a reserve member trade places; two of a kind only reorder.
            bool firstActive = first.ActiveSelf();
            if (firstActive != second.ActiveSelf()) {
                first.SetActive(!firstActive);
                second.SetActive(firstActive);
            }
        }
    }
    selected = false;
    selectedIndex = 0;
    swapIndex = 0;
    StartSequence(RestartMenuCo());
}

// Closed and opened again at the end of the frame, so that every slot shows the new order.
Sequence PartyManager::RestartMenuCo() {
    if (GameMenu* menu = GameMenu::instance) menu->CloseMenu();
    co_await EndOfFrame();
    if (GameMenu* menu = GameMenu::instance) menu->OpenGameMenu();
    // A member active for the first time starts in the next frame, and only then has its
    // experience table to show.
    co_await NextFrame();
    if (GameMenu* menu = GameMenu::instance; menu && IsShown(menu->menu)) menu->UpdateMainStats();
}

}  // namespace rpg
