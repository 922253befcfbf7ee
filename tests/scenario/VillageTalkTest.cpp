#include <gtest/gtest.h>

#include <string>

#include "Scripts/state/GameManager.h"
#include "Scripts/story/DialogManager.h"
#include "Scripts/world/PlayerController.h"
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
    EXPECT_EQ(TalkTo("Sign").front(), "**");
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

    for (const char* keeper : {"Shop Keeper", "Inn Keeper"}) {
        std::vector<std::string> goodBye = TalkTo(keeper);
        EXPECT_EQ(goodBye, dialogs->finalMessage) << keeper << " ends with the good-bye";
        EXPECT_FALSE(game->dialogActive || game->shopActive || game->innActive) << keeper;
    }

    EXPECT_EQ(Held("Potion"), 3);
    EXPECT_EQ(Held("Antidote"), 1);
    EXPECT_EQ(game->currentGold, 190);
    EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Logged();
}

}  // namespace rpg::test
