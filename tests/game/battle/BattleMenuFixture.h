/*
 * Creates the battle's menus as scene objects and stores them in the battle's own fields, so that
 * a test can drive a battle through its buttons and read the result from the screen state. SetUp
 * builds everything and runs one frame. A test then stocks the bag, changes skills or SP where it
 * needs to, and calls HeroTurn to begin. Input goes in through button presses or Cancel, and the
 * focus is read back from the selection owner held by the game menu.
 */
#pragma once

#include <string>
#include <vector>

#include "Scripts/battle/BattleTargetButton.h"
#include "Scripts/battle/SelectSkill.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/ItemButton.h"
#include "Scripts/menus/ReadHilightedButton.h"
#include "Scripts/world/ControlManager.h"
#include "platform/SelectionOwner.h"
#include "tests/game/battle/BattleFixture.h"

namespace rpg::test {

// The battle fixture with its command menus built in code (and six enemy slots): the four
// command buttons in the command menu, a skill list of four entries, six enemy target entries, an
// item list over a bag of `bagSlots` slots with its details, and the two party target entries; a
// game menu with the selection owner gives the focus. Skills: Hit (the plain attack), Cut (an
// attack skill of 10 SP), Mend (heals 30 for 5 SP), Rise (revives with 500 for 8 SP), Purge (cures
// for 4 SP) and Guard (raises defence by 3 for 3 SP); the Hero knows Cut, Mend, Rise and Purge.
class BattleMenuFixture : public BattleFixture {
  protected:
    // The base SetUp must run first, because the engine, game, battle, Hero and the Hit skill used
    // below come from it. Each menu object must also exist before its rows are created as its
    // children.
    void SetUp() override {
        BattleFixture::SetUp();
        SceneObject* menuRoot = engine->CreateObject("Game Menu");
        menu = menuRoot->AddComponent<GameMenu>();
        menu->es = menuRoot->AddComponent<SelectionOwner>();
        controls = engine->CreateObject("Controls")->AddComponent<ControlManager>();

        cut = &MakeSkill("Cut", 20);
        cut->skill.skillCost = 10;
        mend = &Support("Mend", 30, 5);
        mend->skill.heal = true;
        rise = &Support("Rise", 500, 8);
        // Rise carries both flags, so it counts as a heal as well as a revive, with 500 as the
        // amount.
        rise->skill.heal = rise->skill.revive = true;
        purge = &Support("Purge", 0, 4);
        purge->skill.healStatusEffects = true;
        // The first 3 is the power, here the defence gained, and the second is the SP cost.
        guard = &Support("Guard", 3, 3);
        guard->skill.defenseModifier = true;
        battle->skillList = {hit, cut, mend, rise, purge, guard};
        // The order decides the rows: Cut is entry 0 of the skill list, Mend entry 1. Four skills
        // fill the four rows exactly. Guard is known to the battle but not to the Hero, so a test
        // that wants it in the list must add it here itself.
        hero->skills = {cut, mend, rise, purge};

        SceneObject& root = battle->Owner();
        // Two more positions bring the enemy slots to six, one for each target entry built below.
        for (const char* name : {"E4", "E5"})
            battle->enemyPositions.push_back(engine->CreateObject(name, &root));
        battle->battleScene = engine->CreateObject("Scene", &root);
        SceneObject* scene = battle->battleScene;
        battle->battleMenu = engine->CreateObject("Commands", scene);
        battle->attackButton = CommandButton("Attack");
        battle->skillButton = CommandButton("Skills");
        battle->itemButton = CommandButton("Items");
        battle->retreatButton = CommandButton("Retreat");

        // The lists start hidden, while the command menu above stays active as created.
        battle->skillMenu = Hidden("Skills", scene);
        battle->skillDescriptionText =
            engine->CreateObject("Description", battle->skillMenu)->AddComponent<Text>();
        // Each row carries its entry, its highlight reader and its button on one object.
        // skillButtons and skillButtonsB are filled in step, so the same index means the same row
        // in both.
        for (int i = 0; i < 4; ++i) {
            SceneObject* row =
                engine->CreateObject("Skill " + std::to_string(i), battle->skillMenu);
            auto* entry = row->AddComponent<SelectSkill>();
            entry->nameText = engine->CreateObject("Name", row)->AddComponent<Text>();
            entry->costText = engine->CreateObject("Cost", row)->AddComponent<Text>();
            row->AddComponent<ReadHilightedButton>()->buttonValue = i;
            battle->skillButtons.push_back(entry);
            battle->skillButtonsB.push_back(row->AddComponent<Button>());
        }
        battle->skillButton0 = battle->skillButtonsB[0];

        battle->targetEnemyMenu = Hidden("Enemy Targets", scene);
        // The battle keeps its six focus buttons and six row objects in separately named fields.
        // Pointers to those fields let the loop below fill them by index, so both lists must stay
        // in slot order.
        std::vector<Ref<Button>*> focus = {
            &battle->targetEnemyMenuButton0, &battle->targetEnemyMenuButton1,
            &battle->targetEnemyMenuButton2, &battle->targetEnemyMenuButton3,
            &battle->targetEnemyMenuButton4, &battle->targetEnemyMenuButton5};
        std::vector<Ref<SceneObject>*> objects = {
            &battle->objTargetMenuButton0, &battle->objTargetMenuButton1,
            &battle->objTargetMenuButton2, &battle->objTargetMenuButton3,
            &battle->objTargetMenuButton4, &battle->objTargetMenuButton5};
        for (int i = 0; i < 6; ++i) {
            SceneObject* row =
                engine->CreateObject("Target " + std::to_string(i), battle->targetEnemyMenu);
            auto* target = row->AddComponent<BattleTargetButton>();
            target->targetName = engine->CreateObject("Label", row)->AddComponent<Text>();
            // Entries are pushed in enemy slot order; entry i later stands for battler i + 2,
            // after the two party members.
            battle->targetEnemyButtons.push_back(target);
            *focus[size_t(i)] = row->AddComponent<Button>();
            *objects[size_t(i)] = row;
        }

        battle->itemMenu = Hidden("Items", scene);
        battle->battleItemName = Label(battle->itemMenu, "Name");
        battle->battleItemDescription = Label(battle->itemMenu, "Description");
        battle->battleUseButtonText = Label(battle->itemMenu, "Use Label");
        battle->itemSprite =
            engine->CreateObject("Picture", battle->itemMenu)->AddComponent<Image>();
        battle->useItemButton =
            engine->CreateObject("Use", battle->itemMenu)->AddComponent<Button>();
        // Slot i has its name in one list and its amount in the other, so both must keep the same
        // length. An empty name marks a free slot, which is what Carry looks for.
        game->itemsHeld.assign(size_t(bagSlots), "");
        game->numberOfItems.assign(size_t(bagSlots), 0);
        // One row is built for each bag slot, so row i shows slot i.
        for (int i = 0; i < bagSlots; ++i) {
            SceneObject* row = engine->CreateObject("Item " + std::to_string(i), battle->itemMenu);
            auto* entry = row->AddComponent<ItemButton>();
            entry->itemName = engine->CreateObject("Name", row)->AddComponent<Text>();
            entry->itemAmount = engine->CreateObject("Amount", row)->AddComponent<Text>();
            battle->itemButtons.push_back(entry);
            battle->hilightedBattleItem.push_back(row->AddComponent<ReadHilightedButton>());
            battle->itemButtonsB.push_back(row->AddComponent<Button>());
        }
        battle->itemButton0 = battle->itemButtonsB[0];

        battle->targetCharacterMenu = Hidden("Party Targets", scene);
        for (int i = 0; i < 2; ++i) {
            SceneObject* row =
                engine->CreateObject("Member " + std::to_string(i), battle->targetCharacterMenu);
            Button* button = row->AddComponent<Button>();
            // Only the first member's button is kept, as the one that takes the focus when the
            // party choice opens. Both labels are kept for the names.
            if (i == 0) battle->targetCharacterButton1 = button;
            battle->targetCharacterName.push_back(Label(row, "Label"));
        }
        // The potion is a known item that restores 50 HP, but the bag stays empty until a test
        // calls Carry.
        potion = &MakeItem("Potion");
        potion->item = potion->affectHP = true;
        potion->amountToChange = 50;
        // Gives the new components their first frame before a test touches them.
        Frames(1);
    }

    // For these skills the power is the amount healed, revived with or added. The caller still has
    // to set the flag that says which kind of skill it is.
    Skill& Support(const std::string& name, int power, int cost) {
        Skill& made = MakeSkill(name, power);
        made.skill.skillCost = cost;
        return made;
    }
    // Registers a bare item with the game. The caller sets its kind flags through the returned
    // reference, which is good only as long as the engine that holds the object.
    Item& MakeItem(const std::string& name) {
        SceneObject* object = engine->CreateObject(name);
        auto* made = object->AddComponent<Item>();
        made->itemName = name;
        game->existingItems.push_back(made);
        return *made;
    }
    // Fills the first free slot and never merges stacks, so carrying the same item twice takes two
    // slots. With a full bag nothing is stored and no failure is reported.
    void Carry(const std::string& name, int amount) {
        for (size_t i = 0; i < game->itemsHeld.size(); ++i) {
            if (!game->itemsHeld[i].empty()) continue;
            game->itemsHeld[i] = name;
            game->numberOfItems[i] = amount;
            return;
        }
    }
    // Needs battleMenu to be set already, since the button becomes its child.
    Ref<Button> CommandButton(const std::string& name) {
        return engine->CreateObject(name, battle->battleMenu)->AddComponent<Button>();
    }
    SceneObject* Hidden(const std::string& name, SceneObject* parent) {
        SceneObject* made = engine->CreateObject(name, parent);
        made->SetActive(false);
        return made;
    }

    // A battle against these enemies; the Hero (the fastest) has the first turn.
    void HeroTurn(const std::vector<std::string>& enemies) {
        Begin(enemies);
        // Battler 0 is the Hero. A failed assertion leaves only this helper, and the calling test
        // goes on.
        ASSERT_EQ(Current(), 0);
    }
    // A cancel button pressed for one frame: the keyboard's, or the touch back button's.
    void Cancel(bool touch = false) {
        InputSystem::Layer& layer = touch ? engine->Input().Virtual() : engine->Input().Devices();
        const char* button = touch ? "RPGCancelTouch" : "RPGCancelPC";
        layer.SetButton(button, true);
        // The press is held for one frame so that the menus see it. The frame after the release
        // lets the next Cancel count as a new press.
        Frames(1);
        layer.SetButton(button, false);
        Frames(1);
    }
    // False for an unset button and also when nothing is selected.
    bool Selected(const Ref<Button>& button) const {
        return button && menu->es->Selected() == &button->Owner();
    }
    SceneObject* Selection() const { return menu->es->Selected(); }
    SelectSkill& SkillEntry(int i) const { return *battle->skillButtons[size_t(i)]; }

    int bagSlots = 12;
    GameMenu* menu = nullptr;
    // Its mobile flag switches a test to touch play, where opening a menu leaves nothing selected.
    ControlManager* controls = nullptr;
    Skill *cut = nullptr, *mend = nullptr, *rise = nullptr, *purge = nullptr, *guard = nullptr;
    Item* potion = nullptr;
};

}  // namespace rpg::test
