/*
 * Forwards the selection of a row to the screen that owns it. Show stores which list and slot the
 * row stands for, and OnSelect turns that pair into a skill, item or empty-slot call on the
 * ItemListScreen.
 */
#include "Scripts/menus/ReadHilightedButton.h"

#include "Scripts/menus/ItemListScreen.h"
#include "platform/Log.h"

namespace rpg {

RPG_COMPONENT(ReadHilightedButton);

void ReadHilightedButton::Describe(ClassBuilder<ReadHilightedButton>& c) {
    c.Field("buttonValue", &ReadHilightedButton::buttonValue)
        .Field("list", &ReadHilightedButton::list);
}

void ReadHilightedButton::Show(ItemList ofList, int slot) {
    list = ofList;
    buttonValue = slot;
}

void ReadHilightedButton::OnSelect() {
    Log::Info("<color=red>Event:</color> Completed selection.");
    ItemListScreen* screen = ScreenOf(*this);
    if (!screen) return;
    if (ItemLists::OfSkills(list)) {
        screen->SkillHighlighted(list, buttonValue);
        return;
    }
    // Skill lists have returned by now; a list without slots either has nothing to show.
    if (!ItemLists::Slots(list)) return;
    HeldSlot slot = ItemLists::SlotAt(list, buttonValue);
    if (slot.held)
        screen->ItemHighlighted(list, buttonValue, slot.item);
    else
        screen->EmptySlotHighlighted(list, buttonValue, ItemLists::EmptySlotShown(list));
}

}  // namespace rpg
