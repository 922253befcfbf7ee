/*
 * Builds a complete battle screen in code and gives tests short ways to steer and inspect it.
 * SetUp wires up the party, templates, slots and labels but starts no battle; a test first adjusts
 * members or templates, then calls Begin, which creates the battlers from them. The helpers that
 * take or return a battler index work only after that. Time moves only when a test runs frames.
 */
#pragma once

#include <string>
#include <vector>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/DialogManager.h"
#include "platform/Objects.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

// A battle screen built in code: the game state with two party members (Hero, agility 10, and
// Mage, agility 5), a battle controller with their battler templates, three enemy templates
// (Slime, Bat, Wolf), two party and four enemy slots, a two-slot status panel and a prompt line.
// The battle log is on, so that tests can count what the battle did.
class BattleFixture : public EngineFixture {
  protected:
    // Can run more than once in a test, provided the engine is reset first: it starts a new engine
    // and assigns every pointer below anew.
    void SetUp() override {
        battleLog = true;
        content.Write("scenes/Lost.json", R"({"objects": []})");
        Start();
        SceneObject* state = engine->CreateObject("Game");
        game = state->AddComponent<GameManager>();
        game->normal = true;
        hero = Member("Hero", 10);
        mage = Member("Mage", 5);

        SceneObject* root = engine->CreateObject("Battle");
        battle = root->AddComponent<BattleManager>();
        battle->gameOverScene = "Lost";
        // Has to exist before the templates, because Template puts it in each battler's skill
        // list.
        hit = &MakeSkill("Hit", 10);
        battle->skillList = {hit};
        for (const char* name : {"P0", "P1"})
            battle->characterPositions.push_back(engine->CreateObject(name, root));
        for (const char* name : {"E0", "E1", "E2", "E3"})
            battle->enemyPositions.push_back(engine->CreateObject(name, root));
        // The names must equal the members' names, by which the two are matched. Agility 0 and 50
        // HP differ from the members' values, so a battler that kept its template's numbers would
        // show up in the turn order and HP checks.
        battle->characterPrefabs = {&Template("Hero", true, 0), &Template("Mage", true, 0)};
        // No agility here equals another or a party member's, so the turn order has no ties: 12,
        // 10, 7, 5, 3.
        battle->enemyPrefabs = {&Template("Slime", false, 7), &Template("Bat", false, 12),
                                &Template("Wolf", false, 3)};
        for (int i = 0; i < 2; ++i) {
            SceneObject* slot = engine->CreateObject("Slot " + std::to_string(i), root);
            battle->CharacterSlot.push_back(slot);
            battle->characterName.push_back(Label(slot, "Name"));
            battle->characterHP.push_back(Label(slot, "HP"));
            battle->characterSP.push_back(Label(slot, "SP"));
            battle->characterLevel.push_back(Label(slot, "Level"));
            battle->poison.push_back(engine->CreateObject("Poison", slot));
            battle->currentTurnIndicator.push_back(engine->CreateObject("Turn", slot));
        }
        SceneObject* prompt = engine->CreateObject("Prompt", root);
        battle->battlePrompts = prompt->AddComponent<BattleNotification>();
        battle->battlePrompts->awakeTime = 1;
        battle->battlePrompts->notificationText = prompt->AddComponent<Text>();
        Frames(1);
    }

    // Needs `game` to be set, since the member becomes a child of its object. The order of calls
    // decides the party indices: Hero 0, Mage 1.
    CharacterStatus* Member(const std::string& name, int agility) {
        SceneObject* object = engine->CreateObject(name, &game->Owner());
        auto* member = object->AddComponent<CharacterStatus>();
        member->characterName = name;
        member->maxHP = member->currentHP = 100;
        member->maxSP = member->currentSP = 20;
        member->agility = agility;
        member->strength = member->defence = 10;
        member->skills = {};
        game->characterStatus.push_back(member);
        return member;
    }

    // A battler template of fixed values: 50 HP, strength and defence 10, no critical hits.
    BattleCharacter& Template(const std::string& name, bool character, int agility) {
        SceneObject* root = engine->CreateHeld(name, nullptr);
        auto* battler = root->AddComponent<BattleCharacter>();
        battler->character = character;
        battler->characterName = name;
        battler->agility = agility;
        battler->currentHp = battler->maxHP = 50;
        battler->strength = battler->defense = 10;
        // Equal to the plain values above, so a battler has the same numbers whichever set is
        // read.
        battler->maxHpNormal = 50;
        battler->strengthNormal = battler->defenseNormal = 10;
        battler->skills = {hit};
        engine->MakeTemplate(*root);
        return *battler;
    }

    Skill& MakeSkill(const std::string& name, int power) {
        auto* holder = engine->CreateObject(name)->AddComponent<Skill>();
        holder->skill.skillName = name;
        holder->skill.skillPower = power;
        return *holder;
    }

    Ref<Text> Label(SceneObject* slot, const std::string& name) {
        return engine->CreateObject(name, slot)->AddComponent<Text>();
    }

    // A dialog box of one text line, closed.
    DialogManager& Dialogs() {
        // The manager sits on the root and only the box is switched off, so the manager stays
        // active while the dialog is closed.
        SceneObject* root = engine->CreateObject("Dialog");
        auto* dialogs = root->AddComponent<DialogManager>();
        dialogs->dialogBox = engine->CreateObject("Box", root);
        dialogs->dialogBox->SetActive(false);
        dialogs->dialogText = engine->CreateObject("Text", root)->AddComponent<Text>();
        return *dialogs;
    }

    // Sets up a battle against these enemies (by slot) and runs its first frame.
    void Begin(const std::vector<std::string>& enemies, bool cannotFlee = false) {
        // An empty name leaves its slot free and a name without a template adds no battler.
        battle->BattleStart(enemies, cannotFlee);
        Frames(1);
    }
    // The active party comes first, then the enemies in slot order. The list is emptied when a
    // battle has ended, so take no battler from it after that.
    BattleCharacter& At(int index) const { return *battle->activeBattlers[size_t(index)]; }
    // `currentTurn` is a place in the turn order, not a battler index: with order {3, 0, 2, 1} and
    // place 1, the result is battler 0.
    int Current() const { return battle->turnOrder[size_t(battle->currentTurn)]; }
    // Makes battler `index` the current one.
    void TurnOf(int index) {
        // Moves the place only and runs none of the steps of passing a turn. An index that is not
        // in the order changes nothing.
        for (size_t i = 0; i < battle->turnOrder.size(); ++i)
            if (battle->turnOrder[i] == index) battle->currentTurn = int32_t(i);
    }
    // Counts matching lines, so a text found twice in one line counts once.
    size_t Logged(const std::string& text) const {
        size_t count = 0;
        for (const LogLine& line : log.Lines())
            if (line.text.find(text) != std::string::npos) ++count;
        return count;
    }
    // Rounds to the nearest frame at 60 a second: 0.45 gives 27 frames.
    void Seconds(float seconds) { Frames(int(seconds * 60 + 0.5f)); }

    GameManager* game = nullptr;
    CharacterStatus* hero = nullptr;
    CharacterStatus* mage = nullptr;
    BattleManager* battle = nullptr;
    Skill* hit = nullptr;
};

}  // namespace rpg::test
