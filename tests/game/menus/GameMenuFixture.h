/*
 * Starts the sample scene, gives tests direct access to the menu, the game state and two party
 * members, and turns what is on screen into short strings to compare. Input helpers follow the
 * `mobile` flag, so one test body can drive the keys or touch. Sounds are checked by stopping the
 * effects, acting, and then asking which effect plays.
 */
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/world/AudioManager.h"
#include "tests/support/ScenarioFixture.h"

namespace rpg::test {

// The sample game's menu in Brinecliff, with Mira and Tobin in the party. Set `mobile` before
// SetUp for touch play.
class GameMenuFixture : public ScenarioFixture {
  protected:
    void SetUp() override {
        Play("Brinecliff");
        menu = GameMenu::instance;
        game = GameManager::instance;
        ASSERT_TRUE(menu && game && AudioManager::instance) << Logged();
        // Activating slot 1 is what puts Tobin into the party.
        game->characterSlots.at(1)->SetActive(true);
        mira = game->characterStatus.at(0);
        tobin = game->characterStatus.at(1);
    }

    // Declaring Choose here hides the base class's method of that name, so the base one is called
    // with its class name. An empty reference fails the test before it is dereferenced.
    void Choose(const Ref<Button>& button) {
        ASSERT_TRUE(button);
        ScenarioFixture::Choose(*button);
    }
    void Choose(const Ref<SceneObject>& object) {
        Choose(Ref<Button>(object->GetComponent<Button>()));
    }
    void OpenMenu() {
        if (mobile)
            Choose(menu->touchMenuButton);
        else
            Press("RPGMenuPC");
    }
    // A cancel press on the keys, or the touch back button.
    void Back() {
        if (mobile)
            Choose(menu->touchBackButton);
        else
            Press("RPGCancelPC");
    }

    // Each shown window and prompt by name, in a fixed order.
    std::string Windows() const {
        // The order of this table is the order of the names in the result, with outer windows
        // before inner ones, as in "menu, skills, skill list, targets". With nothing shown the
        // result is empty.
        const std::pair<const char*, Ref<SceneObject>> panels[] = {
            {"menu", menu->menu},
            {"items", menu->itemWindow},
            {"item choice", menu->itemCharChoiceMenu},
            {"equipment", menu->equipWindow},
            {"equip choice", menu->equipCharChoiceMenu},
            {"discard", menu->discardPrompt},
            {"skills", menu->skillsWindow},
            {"skill list", menu->skillsMenu},
            {"targets", menu->skillCharacterSlotsMenu},
            {"status", menu->statusWindow},
            {"load", menu->loadGame},
            {"quit", menu->quitPrompt}};
        std::string shown;
        for (const auto& [name, panel] : panels)
            if (IsShown(panel)) shown += (shown.empty() ? "" : ", ") + std::string(name);
        return shown;
    }
    // The selected object as "Parent/Name", or "nothing".
    std::string Selected() const {
        const SceneObject* selected = menu->es->Selected();
        if (!selected) return "nothing";
        // Only the direct parent is named, and an object without one gives its bare name.
        const SceneObject* parent = selected->Parent();
        return (parent ? parent->Name() + "/" : "") + selected->Name();
    }
    bool Playing(int sound) const {
        return AudioManager::instance->sfx.at(size_t(sound))->IsPlaying();
    }
    void Silence() {
        for (auto& source : AudioManager::instance->sfx)
            source->Stop();
    }

    // Filled by SetUp once the scene runs, so a derived SetUp can use them only after calling this
    // one. The fixture does not own them.
    GameMenu* menu = nullptr;
    GameManager* game = nullptr;
    CharacterStatus* mira = nullptr;
    CharacterStatus* tobin = nullptr;
};

}  // namespace rpg::test
