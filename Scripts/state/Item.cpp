#include "Scripts/state/Item.h"

#include <algorithm>
#include <functional>

#include "Scripts/battle/BattleItemHost.h"
#include "Scripts/common/Sound.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/CharacterStatus.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/TableEntry.h"
#include "platform/Log.h"

namespace rpg {

RPG_COMPONENT(Item);

void Item::Describe(ClassBuilder<Item>& c) {
    c.Field("item", &Item::item)
        .Field("battleStatusModifier", &Item::battleStatusModifier)
        .Field("healStatusEffects", &Item::healStatusEffects)
        .Field("revive", &Item::revive)
        .Field("offense", &Item::offense)
        .Field("defense", &Item::defense)
        .Field("animationTrigger", &Item::animationTrigger)
        .Field("itemName", &Item::itemName)
        .Field("description", &Item::description)
        .Field("price", &Item::price)
        .Field("sellPrice", &Item::sellPrice)
        .Field("keyItem", &Item::keyItem)
        .Field("itemSprite", &Item::itemSprite)
        .Field("affectHP", &Item::affectHP)
        .Field("affectMP", &Item::affectMP)
        .Field("raiseAgility", &Item::raiseAgility)
        .Field("raiseOffense", &Item::raiseOffense)
        .Field("raiseDefense", &Item::raiseDefense)
        .Field("raiseExp", &Item::raiseExp)
        .Field("amountToChange", &Item::amountToChange)
        .Field("offenseStrength", &Item::offenseStrength)
        .Field("defenseStrength", &Item::defenseStrength);
    c.Operation("Use", &Item::Use);
    c.Operation("UseBattleItem", &Item::UseBattleItem);
}

namespace {

void RemoveUnit(const std::string& name) {
    if (GameManager* game = GameManager::instance) game->RemoveItem(name);
}

}  // namespace

// One use of the item: every effect that takes place goes through Apply and uses one unit of
// the item, with its sound; where the item is used (menu or battle) decides what taking effect
// means and what follows a used unit.
struct Item::UseSteps {
    const std::string& unit;
    std::function<void()> takeEffect;
    std::function<void()> usedUp;
    bool tookEffect = false;
    bool refused = false;

    // unitFirst: the unit leaves the bags before the change, not after it.
    void Apply(const std::function<void()>& change, bool unitFirst = false) {
        takeEffect();
        tookEffect = true;
        if (unitFirst) RemoveUnit(unit);
        change();
        if (!unitFirst) RemoveUnit(unit);
        PlaySound(Sounds::ItemUsed);
        usedUp();
    }
    void Refuse() {
        PlaySound(Sounds::Refused);
        refused = true;
    }
};

// A healing item never lowers HP or SP, so a target already at (or above) its maximum is refused.
void Item::RestoreVitals(int& hp, int maxHP, int& sp, int maxSP, UseSteps& steps) const {
    if (affectHP && !revive) {
        if (hp < 1 || hp >= maxHP)
            steps.Refuse();
        else
            steps.Apply([&] { hp = std::min(hp + amountToChange, maxHP); });
    }
    if (affectHP && revive) {
        if (hp != 0)
            steps.Refuse();
        else
            steps.Apply([&] { hp = std::min(amountToChange, maxHP); });
    }
    if (affectMP) {
        if (hp >= 1) {
            if (sp >= maxSP)
                steps.Refuse();
            else
                steps.Apply([&] { sp = std::min(sp + amountToChange, maxSP); });
        }
        if (hp == 0) steps.Refuse();
    }
}

// The piece taken off goes back into the bag, or, where the bag is full, into the slot that this
// piece's last unit frees; a piece that finds no place stays on the member rather than vanish.
void Item::PutOn(std::string& equipped, int& power, int itemPower, bool noteSwap,
                 UseSteps& steps) const {
    auto putOn = [&] {
        equipped = itemName;
        power = itemPower;
    };
    if (equipped.empty()) {
        steps.Apply(putOn);
        return;
    }
    GameManager* game = GameManager::instance;
    const std::string takenOff = equipped;
    if (game && game->EquipItem(takenOff)) {
        if (noteSwap) Log::Info("here");
        steps.Apply(putOn);
    } else if (game && game->GetItemDetails(takenOff) && game->IsLastEquipUnit(itemName)) {
        steps.Apply(
            [&] {
                if (!game->EquipItem(takenOff)) return;
                if (noteSwap) Log::Info("here");
                putOn();
            },
            true);
    } else {
        steps.Refuse();
    }
}

void Item::Use(int charToUseOn) {
    GameMenu* menu = GameMenu::instance;
    CharacterStatus* member = menu ? EntryOrNone(menu->playerStats, charToUseOn).Get() : nullptr;
    if (!member) return;
    UseSteps steps{itemName, [] {}, [menu] { menu->CompleteUseItem(); }};
    if (item) {
        if (healStatusEffects && (member->poisoned || member->silenced))
            steps.Apply([member] { member->poisoned = member->silenced = false; });
        RestoreVitals(member->currentHP, member->maxHP, member->currentSP, member->maxSP, steps);
    }
    if (offense)
        PutOn(member->equippedOffenseItem, member->offenseStrength, offenseStrength, true, steps);
    if (defense)
        PutOn(member->equippedDefenseItem, member->defenseStrength, defenseStrength, false, steps);
    if (raiseAgility) steps.Apply([&] { member->agility += amountToChange; });
    if (raiseOffense) steps.Apply([&] { member->strength += amountToChange; });
    if (raiseDefense) steps.Apply([&] { member->defence += amountToChange; });
    if (raiseExp) steps.Apply([&] { member->AddExp(amountToChange); });
}

void Item::UseBattleItem(int charToUseOn) {
    GameManager* game = GameManager::instance;
    BattleItemHost* battle = BattleItemHost::current;
    if (!game || !game->battleActive || !battle) return;
    BattleCharacter* target = battle->ItemTarget(charToUseOn);
    if (!target) return;
    UseSteps steps{itemName, [battle] { battle->ItemTakesEffect(); },
                   [battle] { battle->ItemUsedUp(); }};
    if (item)
        RestoreVitals(target->currentHp, target->maxHP, target->currentSP, target->maxSP, steps);
    if (battleStatusModifier) {
        steps.Apply([&] {
            target->strengtModifier += offenseStrength;
            target->defenseModifier += defenseStrength;
        });
    }
    if (healStatusEffects) {
        if (target->poisoned || target->silenced)
            steps.Apply([target] { target->poisoned = target->silenced = false; });
    } else if (!steps.tookEffect && !steps.refused) {
        // An item that did nothing says so once; a use that took effect ends on its own sound.
        steps.Refuse();
    }
}

}  // namespace rpg
