#include <gtest/gtest.h>

#include <string>

#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/DialogManager.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Objects.h"
#include "tests/support/ScenarioFixture.h"

namespace rpg::test {

// The Windy Meadow with Mira and Tobin: Sela joins when asked, which fills the party; her brother
// Garrick then stops the player on the grotto path and joins too, into the reserve; swapped in for
// Tobin, he stays behind at the grotto's mouth, and Tobin takes his place again.
class MeadowPartyTest : public ScenarioFixture {
  protected:
    void SetUp() override {
        Play("WindyMeadow");
        game = GameManager::instance;
        dialogs = DialogManager::instance;
        ASSERT_TRUE(game && dialogs && EventManager::instance) << Logged();
        game->characterSlots.at(1)->SetActive(true);
        game->characterSlots.at(1)->GetComponent<CharacterStatus>()->activeInParty = true;
    }

    bool BoxOpen() const { return dialogs->dialogBox->ActiveInHierarchy(); }
    SceneObject* Story(const std::string& path) const {
        return Objects::Find("Story")->FindChild(path);
    }
    // Walks up to the spot from two units below, confirms unless a dialog opened by itself, and
    // follows the dialog to its end, taking the first answer when answers are offered.
    void WalkUpTo(Vec3 at) {
        PlayerController::instance->Owner().SetPosition({at.x, at.y - 2, 0});
        Frames(2);
        WalkTo({at.x, at.y}, 40);
        if (!BoxOpen()) Press();
        ASSERT_TRUE(BoxOpen()) << Logged();
        for (int presses = 0; presses < 12 && BoxOpen(); ++presses)
            Press();
        Frames(5);
    }
    bool Active(int member) const { return game->characterSlots.at(size_t(member))->ActiveSelf(); }
    // By party slot object: the roster's order changes with a swap.
    bool Marked(int member) const {
        return game->characterSlots.at(size_t(member))
            ->GetComponent<CharacterStatus>()
            ->activeInParty;
    }
    bool Done(const std::string& event) const {
        const EventManager* events = EventManager::instance;
        for (size_t i = 0; i < events->events.size(); ++i)
            if (events->events[i] == event) return events->completedEvents.at(i);
        return false;
    }

    GameManager* game = nullptr;
    DialogManager* dialogs = nullptr;
};

TEST_F(MeadowPartyTest, SelaJoinsGarrickWaitsInReserveAndStaysBehindAtTheGrotto) {
    enum { Mira, Tobin, Sela, Garrick };
    ASSERT_FALSE(Story("Garrick Comes")->ActiveSelf()) << "Garrick comes only after Sela";
    WalkUpTo(Story("Sela")->Position());
    EXPECT_TRUE(Done("Sela Joined"));
    EXPECT_TRUE(Active(Sela) && Marked(Sela)) << "two were active: she joins them";
    EXPECT_FALSE(Story("Sela")->ActiveSelf()) << "she left the meadow with the party";
    ASSERT_TRUE(Story("Garrick Comes")->ActiveInHierarchy());

    WalkUpTo(Story("Garrick Comes/Garrick")->Position());
    EXPECT_TRUE(Done("Garrick Joined"));
    EXPECT_TRUE(Marked(Garrick));
    EXPECT_FALSE(Active(Garrick)) << "three were active: he waits in reserve";
    EXPECT_TRUE(log.Contains(Log::Level::Info, "Party is full. Garrick waits in reserve."));
    EXPECT_TRUE(Story("Grotto Watch")->ActiveInHierarchy());

    GameMenu* menu = GameMenu::instance;
    menu->OpenGameMenu();
    menu->menuCharacterSlotsB.at(1)->Click();
    menu->menuCharacterSlotsBSecondary.at(0)->Click();
    Frames(3);
    menu->CloseMenu();
    Frames(3);
    ASSERT_TRUE(Active(Garrick) && !Active(Tobin)) << "swapped in for Tobin";

    WalkUpTo(Story("Grotto Watch/Farewell")->Position());
    EXPECT_TRUE(Done("Garrick Stayed Behind"));
    EXPECT_FALSE(Active(Garrick) || Marked(Garrick)) << "he left the party";
    EXPECT_TRUE(Active(Tobin)) << "Tobin, waiting in reserve, takes his place";
    EXPECT_TRUE(log.Contains(Log::Level::Info,
                             "[PartyModifier] Promoted queued member Tobin into active party."));
    EXPECT_FALSE(Story("Grotto Watch/Farewell")->ActiveSelf());
    EXPECT_TRUE(Story("Garrick On Watch")->ActiveSelf()) << "he keeps watch at the entrance";
    EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Logged();
}

}  // namespace rpg::test
