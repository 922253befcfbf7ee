#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Scripts/menus/Shop.h"
#include "Scripts/story/DialogHandOver.h"
#include "Scripts/story/DialogManager.h"
#include "tests/game/menus/GameMenuFixture.h"

namespace rpg::test {

// Brinecliff's shop with Hilda's goods, opened by the dialog box as her dialog's end opens it, so
// that leaving shows the good-bye. Bags are written slot by slot (the bags hold ten).
class ShopFixture : public GameMenuFixture {
  protected:
    using Slots = std::vector<std::pair<std::string, int>>;

    void SetUp() override {
        GameMenuFixture::SetUp();
        shop = Shop::instance;
        ASSERT_TRUE(shop) << Logged();
        shop->itemsForSale = {"Potion", "Ether", "Antidote", "Phoenix Feather", "Bronze Sword",
                              "Leather Armor"};
        shop->itemsForSale.resize(40);
        shop->sayGoodBye = {"Come again!"};
    }

    void OpenShop() {
        DialogHandOver keeper;
        keeper.isShop = true;
        DialogManager::instance->TakeOver(keeper);
        Frames(1);
    }
    // The lines of the good-bye while its box shows.
    std::vector<std::string> GoodBye() const {
        const DialogManager* dialogs = DialogManager::instance;
        return IsShown(dialogs->dialogBox) ? dialogs->dialogLines : std::vector<std::string>{};
    }

    static void Write(const Slots& slots, std::vector<std::string>& names,
                      std::vector<int>& amounts) {
        names.assign(10, "");
        amounts.assign(10, 0);
        for (size_t i = 0; i < slots.size(); ++i) {
            names[i] = slots[i].first;
            amounts[i] = slots[i].second;
        }
    }
    static Slots Read(const std::vector<std::string>& names, const std::vector<int>& amounts) {
        Slots held;
        for (size_t i = 0; i < names.size(); ++i)
            if (!names[i].empty()) held.emplace_back(names[i], amounts[i]);
        return held;
    }
    void SetBags(const Slots& items, const Slots& equipment) {
        Write(items, game->itemsHeld, game->numberOfItems);
        Write(equipment, game->equipItemsHeld, game->numberOfEquipItems);
    }
    Slots Items() const { return Read(game->itemsHeld, game->numberOfItems); }
    Slots Equipment() const { return Read(game->equipItemsHeld, game->numberOfEquipItems); }
    // Ten slots of other names, so that the bag is full.
    static Slots Full(Slots slots) {
        for (int i = int(slots.size()); i < 10; ++i)
            slots.emplace_back("Keepsake " + std::to_string(i), 1);
        return slots;
    }

    // The notice's text while it shows, or "".
    std::string Notice() const { return IsShown(shop->goldprompt) ? shop->promptText->text : ""; }
    static std::string TextOf(const Ref<Text>& label) { return label ? label->text : "(none)"; }
    Button* Row(const std::vector<Ref<ItemButton>>& rows, size_t i) const {
        return rows.at(i)->Owner().GetComponent<Button>();
    }

    Shop* shop = nullptr;
};

}  // namespace rpg::test
