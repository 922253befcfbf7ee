#pragma once

#include <vector>

#include "Scripts/state/CharacterStatus.h"
#include "Scripts/state/Item.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/SelectionOwner.h"
#include "platform/Text.h"

namespace rpg {

// The in-game menu. Item use and the bags act on its activeItem and its member list.
class GameMenu : public Component {
  public:
    static inline Ref<GameMenu> instance;

    std::vector<Ref<CharacterStatus>> playerStats;  // the members the menu shows, by slot
    Ref<Item> activeItem;       // the item whose details are shown and which use and discard act on
    Ref<Button> buyItemButton;  // locked while a purchase is being added
    // The on-screen touch controls, shown only in touch play.
    Ref<SceneObject> touchMenuButton;
    Ref<SceneObject> touchBackButton;
    Ref<SceneObject> touchConfirmButton;
    Ref<SceneObject> touchController;  // the stick
    Ref<SceneObject> gotItemMessage;   // the found-item notice

    Ref<SceneObject> menu;         // the whole menu
    Ref<Text> gotItemMessageText;  // the found-item notice's text, set before it shows
    Ref<Button> btn;               // where the next SelectFirstButton puts the selection
    Ref<Button> saveButton;        // the save menu's first button
    Ref<Button> closeButtonSave;   // the save menu's close button
    Ref<SelectionOwner> es;

    void OnStart() override;

    // Rebuild the item and equipment lists after the bags changed.
    void ShowItems();
    void ShowEquipItems();
    // Restores the item windows after a successful use.
    void CompleteUseItem();
    // The menu button, the stick and the confirm button together; the back button has its own
    // times.
    void ShowTouchControls(bool show);
    // Gives the keyboard and pad selection to btn.
    void SelectFirstButton();

    static void Describe(ClassBuilder<GameMenu>& c);
};

}  // namespace rpg
