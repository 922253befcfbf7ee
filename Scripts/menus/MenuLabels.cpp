/*
 * Builds label texts from plain values and writes to no label itself.
 */
#include "Scripts/menus/MenuLabels.h"

#include "Scripts/state/CharacterStatus.h"
#include "Scripts/state/Item.h"
#include "Scripts/state/TableEntry.h"

namespace rpg::MenuLabels {

std::string Fraction(int current, int maximum) {
    return std::to_string(current) + " / " + std::to_string(maximum);
}

std::string Experience(int current, int next) {
    return "EXP: " + std::to_string(current) + "  Next: " + std::to_string(next);
}

std::string Gold(int gold) {
    return std::to_string(gold) + "G";
}

// The four price texts below all go through this, so changing the suffix here changes them
// together.
std::string SmallGold(int gold) {
    return std::to_string(gold) + "g";
}

std::string PricedEntry(const std::string& itemName, int price) {
    return itemName + " - " + SmallGold(price);
}

std::string BuyFor(int price) {
    return "Buy for " + SmallGold(price) + "?";
}

std::string SellFor(int price) {
    return "Sell for " + SmallGold(price) + "?";
}

std::string StayFor(int price) {
    return "Do you want to stay for " + SmallGold(price) + "?";
}

std::string DiscardOne(const std::string& itemName) {
    return "1x " + itemName;
}

std::string UseOrEquip(const Item& item) {
    // Tested before the consumable flag, so an item with offense 0, defense 5 and the flag set
    // reads "Equip".
    if (item.offense || item.defense) return "Equip";
    return item.item ? "Use" : "";
}

int ExpToNextLevel(const CharacterStatus& member) {
    // The level is the index itself: level 3 reads entry 3, the fourth in the table.
    return EntryOrNone(member.eXPToNextLevel, member.level);
}

}  // namespace rpg::MenuLabels
