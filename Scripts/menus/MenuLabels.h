#pragma once

#include <string>

namespace rpg {

class CharacterStatus;
class Item;

// The texts of the labels of the game menu, the shop and the inn, by the formats they fix.
namespace MenuLabels {
// "35 / 40": HP, SP and experience against their maximum.
std::string Fraction(int current, int maximum);
// "EXP: 85  Next: 120", the status window's experience line.
std::string Experience(int current, int next);
// "250G": the menu's gold (the shop and the inn write a small g).
std::string Gold(int gold);
// "70g": the gold of the shop and the inn.
std::string SmallGold(int gold);
// "Potion - 50g": an entry of a shop's lists, at the price it is bought or sold for.
std::string PricedEntry(const std::string& itemName, int price);
// "Buy for 50g?" and "Sell for 10g?": the shop's prompts.
std::string BuyFor(int price);
std::string SellFor(int price);
// "Do you want to stay for 30g?": the inn's question.
std::string StayFor(int price);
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
