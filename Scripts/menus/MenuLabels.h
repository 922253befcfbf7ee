#pragma once

#include <string>

namespace rpg {

class CharacterStatus;
class Item;

// The texts of the game menu's labels, by the formats the menu fixes.
namespace MenuLabels {
// "35 / 40": HP, SP and experience against their maximum.
std::string Fraction(int current, int maximum);
// "EXP: 85  Next: 120", the status window's experience line.
std::string Experience(int current, int next);
// "250G": the menu's gold (the shop and the inn write a small g).
std::string Gold(int gold);
// "1x Potion": what the discard prompt asks about.
std::string DiscardOne(const std::string& itemName);
// The use button's text for an item: "Equip" for a weapon or armour (also when it is a
// consumable too), "Use" for a consumable, and "" for neither, which leaves the text as it is.
std::string UseOrEquip(const Item& item);
// The experience the member needs from its level to the next; 0 past the end of its table
// (the highest level).
int ExpToNextLevel(const CharacterStatus& member);
}  // namespace MenuLabels

}  // namespace rpg
