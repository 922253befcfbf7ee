#pragma once

#include "Scripts/menus/ItemList.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace rpg {

class Item;
class SelectSkill;

// A screen whose lists are made of ItemButton, ReadHilightedButton and SelectSkill rows: the
// game menu, the shop and the battle. The screen component derives from it, and the rows inside
// its object tree find it as their nearest such ancestor. The rows apply the rules every list
// shares (which slot, empty or not, what an empty one reads); the screen shows the result.
class ItemListScreen {
  public:
    // The row of `list` at `slot` was highlighted while its slot holds an item: `item` is the
    // catalogue entry of the name, or nullptr when the catalogue does not know it.
    virtual void ItemHighlighted(ItemList list, int slot, Item* item) = 0;
    // The same for an empty slot; the details are to read `shown`.
    virtual void EmptySlotHighlighted(ItemList list, int slot, const EmptySlotText& shown) = 0;
    // The row was pressed while its slot holds an item, as above.
    virtual void ItemPressed(ItemList list, int slot, Item* item) = 0;
    virtual void EmptySlotPressed(ItemList list, int slot) = 0;
    // Skill entry `slot` of `list` was highlighted.
    virtual void SkillHighlighted(ItemList list, int slot) = 0;
    // A skill entry was pressed.
    virtual void SkillPressed(SelectSkill& entry) = 0;

  protected:
    ~ItemListScreen() = default;
};

// The screen a row serves: the nearest component up its object tree that shows item lists.
inline ItemListScreen* ScreenOf(const Component& row) {
    return row.Owner().GetComponentInParent<ItemListScreen>();
}

}  // namespace rpg
