#include <gtest/gtest.h>

#include <string>

#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/DialogManager.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Image.h"
#include "platform/Objects.h"
#include "tests/support/ScenarioFixture.h"

namespace rpg::test {

// Brinecliff as the sample game ships it: the player walks up to each villager in turn and talks
// until the dialog box closes, picking the first answer wherever there is a choice.
class VillageTalkTest : public ScenarioFixture {
  protected:
    void SetUp() override {
        Play("Brinecliff");
        game = GameManager::instance;
        dialogs = DialogManager::instance;
        ASSERT_TRUE(game && dialogs && PlayerController::instance) << Logged();
    }

    bool BoxOpen() const { return dialogs->dialogBox->ActiveInHierarchy(); }

    SceneObject* Villager(const std::string& name) const {
        SceneObject* villagers = Objects::Find("Villagers");
        return villagers ? villagers->FindChild(name) : nullptr;
    }

    // Puts the player two tiles from the villager and walks towards it (up, unless told to walk
    // left or right); the dialog may start by itself, else the confirm button starts it. Then
    // confirms until the box closes and returns the lines of the last dialog shown.
    std::vector<std::string> TalkTo(const std::string& name, int walkRight = 0) {
        SceneObject* villager = Villager(name);
        EXPECT_NE(villager, nullptr) << name;
        if (!villager) return {};
        Vec3 at = villager->Position();
        const char* axis = walkRight ? "Horizontal" : "Vertical";
        float from = walkRight ? float(walkRight) : 1;
        PlayerController::instance->Owner().SetPosition(
            {at.x - (walkRight ? 2 * from : 0), at.y - (walkRight ? 0 : 2), 0});
        Frames(2);
        engine->Input().Devices().SetAxis(axis, from);
        for (int i = 0; i < 40 && !BoxOpen(); ++i)
            Frames(1);
        engine->Input().Devices().SetAxis(axis, 0);
        Frames(2);
        if (!BoxOpen()) Press();
        EXPECT_TRUE(BoxOpen()) << name << " does not talk\n" << Logged();
        for (int presses = 0; presses < 40 && BoxOpen(); ++presses)
            Press();
        EXPECT_FALSE(BoxOpen()) << name << " never stops talking";
        Frames(10);
        return dialogs->dialogLines;
    }

    int Held(const std::string& item) const {
        for (size_t i = 0; i < game->itemsHeld.size(); ++i)
            if (game->itemsHeld[i] == item) return game->numberOfItems[i];
        return 0;
    }

    GameManager* game = nullptr;
    DialogManager* dialogs = nullptr;
};

TEST_F(VillageTalkTest, EveryVillagerHasTheirSayAndTheirGiftsAddUp) {
    ASSERT_EQ(game->currentGold, 100);
    ASSERT_EQ(Held("Potion"), 2);

    TalkTo("Elder");
    EXPECT_EQ(game->currentGold, 150) << "coins for supplies";
    EXPECT_EQ(TalkTo("Sign").front(), "**0") << "the sign shows its own picture";
    TalkTo("Child", -1);
    EXPECT_EQ(Held("Potion"), 3);

    TalkTo("Fisherman", 1);
    EXPECT_EQ(game->currentGold, 150) << "no fish, no reward";
    TalkTo("Cat");
    EXPECT_EQ(Held("Fish"), 1);
    TalkTo("Fisherman", 1);
    EXPECT_EQ(Held("Fish"), 0) << "the fish went back to its owner";
    EXPECT_EQ(game->currentGold, 190);
    TalkTo("Fisherman", 1);
    EXPECT_EQ(game->currentGold, 190) << "he pays once";
    EXPECT_TRUE(Villager("Fisherman")->FindChild("Thanks")->ActiveSelf());

    TalkTo("Fortune Teller");
    EXPECT_TRUE(Villager("Fortune Teller")->FindChild("Star Vision")->ActiveSelf())
        << "the first answer shows the future";

    SceneObject* tobin = game->characterSlots.at(1);
    ASSERT_NE(tobin, nullptr);
    EXPECT_FALSE(tobin->ActiveSelf());
    TalkTo("Tobin");
    EXPECT_TRUE(tobin->ActiveSelf()) << "Tobin's party slot is active";
    EXPECT_EQ(Villager("Tobin"), nullptr) << "Tobin left the map";

    const GameMenu* menu = GameMenu::instance;
    for (auto [keeper, leave] : {std::pair{"Shop Keeper", menu->exitShopButton},
                                 std::pair{"Inn Keeper", menu->exitInnButton}}) {
        TalkTo(keeper);
        EXPECT_TRUE(game->shopActive || game->innActive) << keeper << " opens the screen";
        leave->Click();
        Frames(2);
        for (int presses = 0; presses < 10 && BoxOpen(); ++presses)
            Press();
        EXPECT_EQ(dialogs->dialogLines, dialogs->finalMessage)
            << keeper << " ends with the good-bye";
        EXPECT_FALSE(game->dialogActive || game->shopActive || game->innActive) << keeper;
    }

    EXPECT_EQ(Held("Potion"), 3);
    EXPECT_EQ(Held("Antidote"), 1);
    EXPECT_EQ(game->currentGold, 190);
    EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Logged();
}

// The same village by touch alone, as on a phone: the on-screen stick walks, the on-screen confirm
// button starts a talk, a tap on the box moves the dialog on and a tap on an answer picks it.
class VillageTouchTest : public VillageTalkTest {
  protected:
    void SetUp() override {
        mobile = true;
        VillageTalkTest::SetUp();
    }

    // The middle of an on-screen widget, in canvas pixels.
    static Vec2 Middle(const SceneObject* widget) {
        Rect rect = widget->GetComponent<Image>()->ScreenRect();
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    // A tap on an on-screen widget, and a few frames before the next one, as fingers take.
    void TapOn(const SceneObject* widget) {
        Vec2 at = Middle(widget);
        Tap(at.x, at.y);
        Frames(6);
    }

    // As TalkTo, by touch: puts the player two tiles from the villager and pushes the stick
    // towards it until the dialog opens by itself or 40 frames have passed; the finger stays down
    // a few frames more, then goes. If nothing opened, a tap on the on-screen confirm button
    // starts the talk. Then taps the box until it closes, and the first answer whenever answers
    // are offered; returns the lines that showed, one per tap.
    std::vector<std::string> TalkByTouch(const std::string& name, int walkRight = 0) {
        SceneObject* villager = Villager(name);
        EXPECT_NE(villager, nullptr) << name;
        if (!villager) return {};
        Vec3 at = villager->Position();
        Vec2 towards = walkRight ? Vec2{float(walkRight), 0} : Vec2{0, 1};
        PlayerController::instance->Owner().SetPosition(
            {at.x - 2 * towards.x, at.y - 2 * towards.y, 0});
        Frames(2);
        SceneObject* stick = GameMenu::instance->touchController;
        EXPECT_TRUE(stick->ActiveInHierarchy()) << "the stick shows before talking to " << name;
        // Canvas pixels run down, the world up; pushed up, the finger ends over the box.
        Vec2 centre = Middle(stick);
        engine->Input().FingerDown(1, centre);
        engine->Input().FingerMove(1, {centre.x + 60 * towards.x, centre.y - 60 * towards.y});
        for (int i = 0; i < 40 && !BoxOpen(); ++i)
            Frames(1);
        Frames(3);
        engine->Input().FingerUp(1);
        Frames(2);
        if (!BoxOpen()) TapOn(GameMenu::instance->touchConfirmButton);
        EXPECT_TRUE(BoxOpen()) << name << " does not talk\n" << Logged();
        std::vector<std::string> shown;
        for (int taps = 0; taps < 40 && BoxOpen(); ++taps) {
            SceneObject* choices = dialogs->dialogChoices;
            if (choices->ActiveSelf() && !choices->Children().empty()) {
                TapOn(choices->Children().front());
                continue;
            }
            shown.push_back(dialogs->dialogText->text);
            TapOn(dialogs->dialogBox);
        }
        EXPECT_FALSE(BoxOpen()) << name << " never stops talking";
        Frames(10);
        return shown;
    }
};

TEST_F(VillageTouchTest, TapsOnTheBoxAndTheAnswersCarryEveryTalkThrough) {
    std::vector<std::string> elder = TalkByTouch("Elder");
    ASSERT_FALSE(elder.empty());
    EXPECT_EQ(elder.front(), "Mira! Thank the tides, you're here.")
        << "the finger that walked in does not skip the first line";
    EXPECT_EQ(elder.size(), 5u) << "one tap, one line";
    EXPECT_EQ(game->currentGold, 150);

    TalkByTouch("Child", -1);
    EXPECT_EQ(Held("Potion"), 3) << "Pip, by the on-screen confirm button";

    TalkByTouch("Fortune Teller");
    EXPECT_TRUE(Villager("Fortune Teller")->FindChild("Star Vision")->ActiveSelf())
        << "the first answer, tapped";

    GameMenu* menu = GameMenu::instance;
    for (const Ref<SceneObject>& control :
         {menu->touchController, menu->touchConfirmButton, menu->touchMenuButton})
        EXPECT_TRUE(control->ActiveSelf()) << control->Name() << " is back after the talks";
    EXPECT_FALSE(game->dialogActive);
    EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Logged();
}

}  // namespace rpg::test
