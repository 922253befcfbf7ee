/*
 * Turns a press on a list row into a call on the screen that owns it. Show stores the list and
 * slot, and Press looks up the slot's content through them.
 */
#include "Scripts/menus/ItemButton.h"

#include "Scripts/common/Sound.h"
#include "Scripts/menus/ItemListScreen.h"

namespace rpg {

RPG_COMPONENT(ItemButton);

void ItemButton::Describe(ClassBuilder<ItemButton>& c) {
    c.Field("itemName", &ItemButton::itemName)
        .Field("itemAmount", &ItemButton::itemAmount)
        .Field("buttonValue", &ItemButton::buttonValue)
        .Field("list", &ItemButton::list);
    c.Operation("Press", &ItemButton::Press);
}

void ItemButton::Show(ItemList ofList, int slot, const std::string& name,
                      const std::string& amount) {
    list = ofList;
    buttonValue = slot;
    if (Text* label = itemName) label->SetText(name);
    if (Text* label = itemAmount) label->SetText(amount);
}

void ItemButton::Press() {
    ItemListScreen* screen = ScreenOf(*this);
    // Skill lists and None have no slots, so such a row stays silent.
    if (!screen || !ItemLists::Slots(list)) return;
    PlaySound(Sounds::Cursor);
    // Read at press time rather than kept from Show, so a bag changed since then is seen as it is
    // now.
    HeldSlot slot = ItemLists::SlotAt(list, buttonValue);
    if (slot.held)
        screen->ItemPressed(list, buttonValue, slot.item);
    else
        screen->EmptySlotPressed(list, buttonValue);
}

}  // namespace rpg
