/*
 * Plays the inn's menu through a paid night, a refusal for lack of gold and the cancel key,
 * checking gold, health, selection, sound, fade and good-bye text. SetUp wears out the whole
 * roster so that a restored value shows, OpenInn enters through the dialog box, and the tests then
 * press buttons or call the inn directly. The inn, the dialog box and the screen fade are shared
 * instances, so each check depends on the steps before it and on the time passed with Seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/common/Sound.h"
#include "Scripts/menus/Inn.h"
#include "Scripts/story/DialogHandOver.h"
#include "Scripts/story/DialogManager.h"
#include "Scripts/world/ScreenFade.h"
#include "tests/game/menus/GameMenuFixture.h"

namespace rpg::test {

// Bram's inn in Brinecliff at 30 gold a night, opened by the dialog box as his dialog's end opens
// it. Mira and Tobin (poisoned) are in the party, Garrick waits in reserve and Sela is not in the
// party; all four are worn out.
class InnTest : public GameMenuFixture {
  protected:
    void SetUp() override {
        GameMenuFixture::SetUp();
        inn = Inn::instance;
        dialogs = DialogManager::instance;
        // A fatal assertion returns from SetUp at once, so the lines below never dereference a
        // missing instance.
        ASSERT_TRUE(inn && dialogs) << Logged();
        inn->sayGoodBye = {"Sleep tight!"};
        game->characterStatus.at(3)->activeInParty = true;
        // The loop takes in the whole roster, not just the party, so that AllRested can tell
        // whether the night reached everyone.
        for (CharacterStatus* member : game->characterStatus) {
            member->currentHP = 1;
            member->currentSP = 0;
        }
        tobin->poisoned = true;
    }

    void OpenInn() {
        DialogHandOver keeper;
        keeper.isInn = true;
        keeper.innPrice = 30;
        dialogs->TakeOver(keeper);
        Frames(1);
    }
    // Lines count only while the box shows; text left in a hidden box reads as empty.
    std::vector<std::string> GoodBye() const {
        return IsShown(dialogs->dialogBox) ? dialogs->dialogLines : std::vector<std::string>{};
    }
    bool AllRested() const {
        for (const CharacterStatus* member : game->characterStatus)
            if (member->currentHP != member->maxHP || member->currentSP != member->maxSP)
                return false;
        return true;
    }
    // Counts 60 frames to the second. Adding 0.5 before the cast rounds to the nearest frame, so
    // 1.6 seconds give 96 even if the float product falls just short.
    void Seconds(float seconds) { Frames(int(seconds * 60 + 0.5f)); }

    Inn* inn = nullptr;
    DialogManager* dialogs = nullptr;
};

TEST_F(InnTest, ANightRestoresTheWholeRosterBehindAThreeAndAHalfSecondFade) {
    game->currentGold = 30;
    OpenInn();
    EXPECT_TRUE(game->innActive && game->gameMenuOpen);
    EXPECT_EQ(inn->goldText->text, "30g");
    EXPECT_EQ(Selected(), "Menu/Stay");
    Press("RPGConfirmPC");
    EXPECT_EQ(inn->innPromtText->text, "Do you want to stay for 30g?");
    EXPECT_EQ(Selected(), "Question/No");

    // Yes is reached through the parent of No, so the two must stay siblings in the scene.
    Choose(menu->noInnButton->Owner().Parent()->FindChild("Yes")->GetComponent<Button>());
    EXPECT_EQ(game->currentGold, 0) << "gold equal to the price is enough";
    EXPECT_TRUE(AllRested()) << "reserve and outsiders too";
    EXPECT_TRUE(tobin->poisoned) << "a night does not cure poison";
    EXPECT_FALSE(IsShown(inn->innMenu));
    EXPECT_TRUE(ScreenFade::instance->fadeToBlack);
    Silence();
    // The three waits add up to 3.5 seconds: the rest sound is due by 1.5, the fade back by 2.5
    // with no good-bye yet, and the good-bye by 3.5.
    Seconds(1.5f);
    EXPECT_TRUE(Playing(Sounds::InnRest));
    Seconds(1);
    EXPECT_TRUE(ScreenFade::instance->fadeFromBlack);
    EXPECT_TRUE(GoodBye().empty());
    Seconds(1);
    EXPECT_EQ(GoodBye(), std::vector<std::string>{"Sleep tight!"});
    EXPECT_FALSE(game->innActive || game->gameMenuOpen);
    EXPECT_FALSE(dialogs->isInn);
    EXPECT_FALSE(inn->stay);
    EXPECT_FALSE(dialogs->justStarted) << "after a rest no press waits to be swallowed";
}

TEST_F(InnTest, ShortOfGoldTheInnSaysSoAndStaysOpen) {
    // One gold below the price of 30, the nearest amount that must be refused.
    game->currentGold = 29;
    OpenInn();
    inn->OpenInnPrompt();
    inn->Stay();
    EXPECT_TRUE(IsShown(inn->prompt));
    EXPECT_EQ(inn->goldPrompt->text, "Not enough gold!");
    EXPECT_EQ(game->currentGold, 29);
    EXPECT_EQ(mira->currentHP, 1) << "nothing restored";
    EXPECT_FALSE(inn->stay);
    EXPECT_TRUE(IsShown(inn->innMenu));
    EXPECT_FALSE(IsShown(inn->innPrompt));
    EXPECT_EQ(Selected(), "Menu/Stay");
    Seconds(1.6f);
    EXPECT_FALSE(IsShown(inn->prompt));

    Choose(menu->exitInnButton);
    EXPECT_EQ(GoodBye(), std::vector<std::string>{"Sleep tight!"})
        << "the exit press's release does not pass the line";
    EXPECT_FALSE(game->innActive || game->gameMenuOpen);
}

TEST_F(InnTest, CancelNeverLeavesTheInnAndEndsOnTheStayButton) {
    OpenInn();
    Press("RPGConfirmPC");
    ASSERT_TRUE(IsShown(inn->innPrompt));
    Silence();
    Press("RPGCancelPC");
    EXPECT_TRUE(Playing(Sounds::Refused));
    EXPECT_FALSE(IsShown(inn->innPrompt));
    EXPECT_EQ(Selected(), "Menu/Stay");
    // With the question already closed, this second cancel has only the inn itself to act on, and
    // must leave it open.
    Press("RPGCancelPC");
    EXPECT_TRUE(IsShown(inn->innMenu));
    EXPECT_TRUE(game->innActive);
    EXPECT_EQ(Selected(), "Menu/Stay");
    EXPECT_TRUE(GoodBye().empty());
}

}  // namespace rpg::test
