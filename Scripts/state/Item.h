#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/Sprite.h"

namespace rpg {

// The definition of one consumable item or piece of equipment, on an object named after it.
// Bags, equipment slots and saves refer to it by `itemName`.
class Item : public Component {
  public:
    bool item = false;                  // a consumable, held in the consumables bag
    bool battleStatusModifier = false;  // raises a battler's modifiers; a consumable too
    bool healStatusEffects = false;     // cures poison and silence
    bool revive = false;                // with affectHP: only for a member at 0 HP
    bool offense = false;               // a weapon, held in the equipment bag
    bool defense = false;               // armour, held in the equipment bag
    std::string animationTrigger = "Attack";
    std::string itemName;
    std::string description;
    int price = 0;
    int sellPrice = 0;
    bool keyItem = false;  // the story needs it (a key, a quest's item): no shop buys it
    const Sprite* itemSprite = nullptr;  // shown with the description
    bool affectHP = false;
    bool affectMP = false;
    bool raiseAgility = false;
    bool raiseOffense = false;
    bool raiseDefense = false;
    bool raiseExp = false;
    int amountToChange = 0;
    int offenseStrength = 0;  // weapon power, or attack modifier of a battle status item
    int defenseStrength = 0;  // armour power, or defence modifier of a battle status item

    // From the game menu, on the member at that index of the menu's member list; the menu's
    // activeItem is this item during the call.
    void Use(int charToUseOn);
    // In battle, on the battler at that index of the battle's active battlers.
    void UseBattleItem(int charToUseOn);

    static void Describe(ClassBuilder<Item>& c);

  private:
    struct UseSteps;
    void RestoreVitals(int& hp, int maxHP, int& sp, int maxSP, UseSteps& steps) const;
    void PutOn(std::string& equipped, int& power, int itemPower, bool noteSwap,
               UseSteps& steps) const;
};

}  // namespace rpg
