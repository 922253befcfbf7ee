#pragma once

#include <string>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/battle/BattleTargetButton.h"
#include "Scripts/battle/RewardScreen.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/world/PlayerController.h"
#include "Scripts/world/ScreenFade.h"
#include "tests/support/ScenarioFixture.h"

namespace rpg::test {

// The Windy Meadow as it ships, played with the keys or with the touch controls: Mira walks to
// and fro in the tall grass by the village until its monsters jump out, and then fights through
// the command menus as a player would, with the keys or with taps on the buttons.
class BattleScenario : public ScenarioFixture {
  protected:
    void StartInMeadow(bool touch, uint64_t withSeed = 7) {
        mobile = touch;
        battleLog = true;
        seed = withSeed;
        Play("WindyMeadow");
        game = GameManager::instance;
        battle = BattleManager::instance;
        ASSERT_TRUE(game && battle && RewardScreen::instance && PlayerController::instance)
            << Logged();
        mira = game->characterStatus[0];
        PlayerController::instance->Owner().SetPosition({40, -29, 0});  // in "Tall Grass 1"
        Frames(2);
    }

    // Walks left and right, a second each way, until a battle starts.
    void WalkIntoAnEncounter() {
        for (int second = 0; second < 40 && !battle->battleActive; ++second) {
            float way = second % 2 ? 1.0f : -1.0f;
            if (mobile) {
                engine->Input().FingerDown(0, stick);
                engine->Input().FingerMove(0, {stick.x + 90 * way, stick.y});
            } else {
                engine->Input().Devices().SetAxis("Horizontal", way);
            }
            for (int frame = 0; frame < 60 && !battle->battleActive; ++frame)
                Frames(1);
        }
        if (mobile)
            engine->Input().FingerUp(0);
        else
            engine->Input().Devices().SetAxis("Horizontal", 0);
        Frames(2);
    }

    template <class Done>
    bool PlayUntil(Done done, int seconds) {
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame)
            Frames(1);
        return done();
    }

    // A party member may choose a command, and the screen has faded in (the fade takes the
    // taps until then).
    bool CommandReady() const {
        const BattleCharacter* current = battle->CurrentBattler();
        const ScreenFade* fade = ScreenFade::instance;
        return battle->battleActive && current && current->character && battle->CommandsOpen() &&
               IsShown(battle->battleMenu) && fade && !fade->fadeFromBlack;
    }
    // Plays on until a command may be chosen; false when the battle ended first.
    bool WaitForCommand() {
        return PlayUntil([this] { return !battle->battleActive || CommandReady(); }, 30) &&
               battle->battleActive;
    }

    // The plain attack on the first standing monster: the attack button and the first target
    // entry, pressed with the confirm key or tapped.
    void AttackTheFirstMonster() {
        if (!mobile) {
            Press();
            Press();
            return;
        }
        TapOn(*battle->attackButton);
        for (const Ref<BattleTargetButton>& target : battle->targetEnemyButtons) {
            if (!target->Owner().ActiveInHierarchy()) continue;
            TapOn(*target->Owner().GetComponent<Button>());
            return;
        }
    }
    // Attacks on every turn of the party until `done`, for at most `seconds`.
    template <class Done>
    bool FightUntil(Done done, int seconds) {
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame) {
            if (CommandReady())
                AttackTheFirstMonster();
            else
                Frames(1);
        }
        return done();
    }
    // Closes the reward screen once it takes the close button, with the key or by a tap.
    void CloseTheRewardScreen() {
        const RewardScreen& reward = *RewardScreen::instance;
        PlayUntil(
            [&] { return IsShown(reward.rewardScreen) && reward.closeButton->IsInteractable(); },
            20);
        if (mobile)
            TapOn(*reward.closeButton);
        else
            Press();
    }

    // The object the keyboard and pad selection rests on, or nullptr.
    static SceneObject* Selected() {
        const GameMenu* menu = GameMenu::instance;
        return menu && menu->es ? menu->es->Selected() : nullptr;
    }
    static bool IsSelected(const Ref<Button>& button) {
        return button && Selected() == &button->Owner();
    }
    // One step of the selection with the arrow keys.
    void Step(const std::string& axis, float way) {
        Hold(axis, way, 1);
        Frames(1);
    }

    static constexpr Vec2 stick{176, 552};  // the middle of the on-screen stick
    GameManager* game = nullptr;
    BattleManager* battle = nullptr;
    CharacterStatus* mira = nullptr;
};

}  // namespace rpg::test
