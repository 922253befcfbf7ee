/*
 * Builds a small game world for tests and translates its bags into lists that can be compared in
 * one expression. SetUp() puts the manager, shop and menu on one object, fills the catalogue
 * through Define() and leaves both bags free. It runs no frame, so a test can still change lists,
 * bags or settings before Begin() lets the components start. SetBag() and the two readers convert
 * between pairs and the parallel name and amount vectors that the manager keeps.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/Shop.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/Item.h"
#include "Scripts/world/PlayerController.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

// The contents of one bag, slot by slot: name and amount.
using Slots = std::vector<std::pair<std::string, int>>;

// Which bags an item belongs to.
enum Marks { Consumable = 1, Weapon = 2, Armour = 4, BattleStatus = 8 };

// The game state with its shop, menu and player, a small catalogue and two bags of three slots.
class GameFixture : public EngineFixture {
  protected:
    // The order matters: the engine has to run before objects are created, and the manager has to
    // exist before Define() can add to its catalogue.
    void SetUp() override {
        Start();
        SceneObject* state = engine->CreateObject("Game");
        game = state->AddComponent<GameManager>();
        shop = state->AddComponent<Shop>();
        menu = state->AddComponent<GameMenu>();
        menu->buyItemButton = engine->CreateObject("Buy")->AddComponent<Button>();
        player = engine->CreateObject("Player")->AddComponent<PlayerController>();
        for (const auto& [name, marks] :
             std::vector<std::pair<std::string, int>>{{"Potion", Consumable},
                                                      {"Ether", Consumable},
                                                      {"Old Key", Consumable},
                                                      {"Antidote", Consumable},
                                                      {"War Tonic", BattleStatus},
                                                      {"Bronze Sword", Weapon},
                                                      {"Iron Sword", Weapon},
                                                      {"Leather Armor", Armour},
                                                      {"Throwing Axe", Consumable | Weapon}})
            Define(name, marks);
        // Slots(3) holds three pairs of an empty name and 0, which is how a free slot looks.
        SetBag(Slots(3), Slots(3));
    }

    // Runs the first frame, in which every component starts.
    void Begin() { Frames(1); }

    // Each bit of marks sets one field, and bits can be combined: Consumable | Weapon is 3, which
    // marks the item for both bags. Names are not checked for duplicates, so a second call with
    // the same name adds a second entry.
    Item& Define(const std::string& name, int marks) {
        Item* item = engine->CreateObject(name)->AddComponent<Item>();
        item->itemName = name;
        item->item = marks & Consumable;
        item->offense = marks & Weapon;
        item->defense = marks & Armour;
        item->battleStatusModifier = marks & BattleStatus;
        game->existingItems.push_back(item);
        return *item;
    }
    // Asks the manager's own lookup rather than a list kept here, so tests and game code agree on
    // what a name refers to.
    Item* Find(const std::string& name) const { return game->GetItemDetails(name); }

    // Replaces both bags completely, including their size: a list of four pairs makes a bag of
    // four slots.
    void SetBag(const Slots& items, const Slots& equipment) {
        Write(items, game->itemsHeld, game->numberOfItems);
        Write(equipment, game->equipItemsHeld, game->numberOfEquipItems);
    }
    Slots Items() const { return Read(game->itemsHeld, game->numberOfItems); }
    Slots EquipItems() const { return Read(game->equipItemsHeld, game->numberOfEquipItems); }

    GameManager* game = nullptr;
    Shop* shop = nullptr;
    GameMenu* menu = nullptr;
    PlayerController* player = nullptr;

  private:
    // Fills both vectors from the same pairs, so they end up equally long and index i means the
    // same slot in each.
    static void Write(const Slots& slots, std::vector<std::string>& names,
                      std::vector<int>& amounts) {
        names.clear();
        amounts.clear();
        for (const auto& [name, amount] : slots) {
            names.push_back(name);
            amounts.push_back(amount);
        }
    }
    static Slots Read(const std::vector<std::string>& names, const std::vector<int>& amounts) {
        Slots slots;
        // The names decide the length. A slot without an amount reads as -999, so vectors that
        // have drifted apart show up as a mismatch instead of a read out of bounds.
        for (size_t i = 0; i < names.size(); ++i)
            slots.emplace_back(names[i], i < amounts.size() ? amounts[i] : -999);
        return slots;
    }
};

}  // namespace rpg::test
