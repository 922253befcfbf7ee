/*
 * Plays dialogs through simulated confirm presses and compares what the player would then see: the
 * text, speaker name, portrait, choice buttons and notices, together with the flags that hold the
 * player. Where a table of cases runs in one engine, its loop first puts the box, the controls and
 * the texts back to a known state, so that a case does not inherit the result of the one before.
 * The first press opens the box and later ones advance it; whether the release of an opening press
 * counts is a rule of its own here. The later tests follow a dialog past its last line into
 * choices, hooks, a shop or inn, and the delayed item notice.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/DialogFixture.h"

namespace rpg::test {

namespace {

// PortraitShown() tells these apart by address, and the dialogs hold pointers to them, so they
// live at namespace scope and outlast each test.
const Sprite faces[3] = {Named("portraits#a"), Named("portraits#b"), Named("portraits#c")};

}  // namespace

class DialogTest : public DialogFixture {
  protected:
    // The portraits are set and the player stands at the speaker before Begin(), so a test starts
    // with the box still closed and one press away from "One".
    void SetUp() override {
        DialogFixture::SetUp();
        sage = &Talker("Sage", {"One", "Two", "Three"});
        sage->dialog->portraits = {&faces[0], &faces[1], &faces[2]};
        Enter(*sage);
        Begin();
    }

    // Which portrait the box shows, -1 for none.
    int PortraitShown() const {
        const Image& portrait = *dialogs->portrait;
        // Tested before the sprite, since a hidden image can still hold one: alpha 0 with faces[1]
        // set gives -1, not 1.
        if (portrait.color.a == 0) return -1;
        for (int i = 0; i < 3; ++i)
            if (portrait.sprite == &faces[i]) return i;
        // A visible image with a foreign sprite gives a value that no case expects, so it fails
        // instead of passing as hidden.
        return -2;
    }

    DialogStarter* sage = nullptr;
};

// One press has to run through the leading marker lines up to the first text. With "**0", "**1",
// "Hm." both markers are used up and portrait 1 remains. Portraits count from 0, so "**3" is
// already one past a list of three.
TEST_F(DialogTest, MarkerLinesSetTheNameAndPortraitOfTheTextLineTheyLeadTo) {
    const struct {
        const char* what;
        Lines lines;
        std::string text, name;
        int portrait;
        // Empty demands that no warning at all is logged, not merely that none is looked for.
        std::string warning = {};
        bool portraits = true;  // the dialog has its three portraits, or none
    } cases[] = {
        {"a name, a portrait and a text", {"//Elder", "**1", "Welcome."}, "Welcome.", "Elder", 1},
        {"a portrait line before the name line shows the name line as text",
         {"**1", "//Elder", "Welcome."},
         "//Elder",
         "Before",
         1},
        {"every name marker goes", {"//Old //Ned", "Ahoy."}, "Ahoy.", "Old Ned", 2},
        {"a bare portrait marker hides the portrait",
         {"**", "Who's there?"},
         "Who's there?",
         "Before",
         -1},
        {"of two portrait lines the later wins", {"**0", "**1", "Hm."}, "Hm.", "Before", 1},
        {"without markers the name and portrait stay", {"Line"}, "Line", "Before", 2},
        {"line breaks stay in the text", {"One\nTwo"}, "One\nTwo", "Before", 2},
        {"a portrait past the list is hidden with a warning",
         {"**3", "Hm."},
         "Hm.",
         "Before",
         -1,
         "the dialog of \"Sage\": portrait \"3\" is not one of its 3 portraits"},
        {"a portrait that is no number is hidden with a warning",
         {"**one", "Hm."},
         "Hm.",
         "Before",
         -1,
         "portrait \"one\" is not one of its 3 portraits"},
        {"a name line as the last line ends the dialog at once",
         {"//Elder"},
         "(closed)",
         "Elder",
         2,
         "the dialog of \"Sage\" ends with a name or portrait line"},
        {"without portraits a line that starts with the marker is text",
         {"**Psst!** over here.", "Then this."},
         "**Psst!** over here.",
         "Before",
         2,
         "",
         false},
        {"without portraits a bare marker after a name is text too",
         {"//Cat", "**"},
         "**",
         "Cat",
         2,
         "",
         false},
    };
    for (const auto& c : cases) {
        // An earlier case can leave its box open; closed by hand, the press below opens the new
        // lines instead of advancing the old ones.
        dialogs->dialogBox->SetActive(false);
        // The start values double as a sign of "untouched": a result of "Before" or portrait 2
        // means that the dialog left the name or the portrait alone.
        dialogs->nameText->text = "Before";
        dialogs->portrait->SetColor({1, 1, 1, 1});
        dialogs->portrait->SetSprite(&faces[2]);
        log.Clear();
        sage->dialog->lines = c.lines;
        sage->dialog->portraits.clear();
        if (c.portraits) sage->dialog->portraits = {&faces[0], &faces[1], &faces[2]};
        Press();
        // For the lone line "//Elder" this reads "(closed)", yet the name line has been applied by
        // then, so the next check still expects "Elder".
        EXPECT_EQ(Shown(), c.text) << c.what;
        EXPECT_EQ(dialogs->nameText->text, c.name) << c.what;
        EXPECT_EQ(PortraitShown(), c.portrait) << c.what;
        if (c.warning.empty())
            EXPECT_EQ(log.Count(Log::Level::Warning), 0u) << c.what << "\n" << Faults();
        else
            EXPECT_TRUE(log.Contains(Log::Level::Warning, c.warning)) << c.what << "\n" << Faults();
    }
}

// The text shown tells how many releases counted. After one further press "Two" means that it
// advanced the dialog, and "One" that it was swallowed.
TEST_F(DialogTest, TheReleaseOfThePressThatOpenedTheBoxIsSwallowed) {
    const struct {
        const char* what;
        // Runs after the resets in the loop, so a setting made here, such as mobile, holds for its
        // own case.
        std::function<void()> open;
        int presses;
        std::string shown;
    } cases[] = {
        {"a confirm press opens the box; its release stays on the first line", [this] { Press(); },
         0, "One"},
        {"then the next press advances", [this] { Press(); }, 1, "Two"},
        {"a touch confirm opens it alike", [this] { Press("RPGConfirmTouch"); }, 1, "Two"},
        {"a dialog that opened by itself advances on the first release",
         [this] {
             // The player has already entered the speaker's range in SetUp(), so one frame opens
             // the dialog without a press.
             sage->activateOnEnter = true;
             Frames(1);
         },
         1, "Two"},
        {"a shop keeper's good-bye swallows the release of the exit press",
         [this] {
             dialogs->SayGoodBye({"One", "Two"}, true);
         },
         1, "One"},
        {"an inn good-bye without a stay does too",
         [this] {
             // This case and the next differ in the last argument alone: with true one release is
             // swallowed, with false none is.
             dialogs->SayGoodByeInn({"One", "Two"}, true, true);
         },
         1, "One"},
        {"an inn good-bye after a rest has no press to swallow",
         [this] {
             dialogs->SayGoodByeInn({"One", "Two"}, true, false);
         },
         1, "Two"},
        {"with touch controls no good-bye swallows a release",
         [this] {
             controls->mobile = true;
             dialogs->SayGoodBye({"One", "Two"}, true);
         },
         1, "Two"},
    };
    for (const auto& c : cases) {
        // Settings must not leak from case to case: mobile left at true would turn off the very
        // swallowing that the good-bye cases test.
        dialogs->dialogBox->SetActive(false);
        controls->mobile = false;
        sage->activateOnEnter = false;
        c.open();
        // The button is the same however the box was opened, so the touch case also shows that
        // another button may advance the dialog.
        for (int i = 0; i < c.presses; ++i)
            Press("RPGConfirmJoy");
        EXPECT_EQ(Shown(), c.shown) << c.what;
        EXPECT_TRUE(game->dialogActive) << c.what;
    }
}

TEST_F(DialogTest, PastTheLastLineTheChoicesWaitWithTheFirstOneSelected) {
    auto* picked = engine->CreateObject("Picked")->AddComponent<Recorder>();
    for (int i = 0; i < 2; ++i) {
        DialogChoices choice{i == 0 ? "Yes" : "No", {}};
        // The number identifies the choice: "Yes" sends 10 and "No" sends 11, while the 0 set in
        // each round means that no hook has run.
        choice.choiceEvent.calls = {HookCall{&picked->Owner(), "Recorder", "SetNumber", i + 10}};
        sage->dialogChoices.push_back(choice);
    }
    sage->dialog->lines = {"Shall I?"};
    Frames(1);
    const struct {
        const char* what;
        bool touch;
        std::string pick;  // a confirm button, or "tap"
        int hookNumber;
    } cases[] = {
        {"keyboard: confirm picks the selected first choice", false, "RPGConfirmPC", 10},
        {"touch: nothing is selected and a tap picks", true, "tap", 11},
    };
    for (const auto& c : cases) {
        controls->mobile = c.touch;
        picked->number = 0;
        // A selection left over from the keyboard round would make the touch round fail, which
        // expects none.
        selection->ClearSelection();
        // The first press opens the box at its single line; the second goes past that line and
        // brings up the choices.
        Press();
        Press();
        // An assertion that ends the test, because the buttons are indexed further down and a
        // missing one would be read out of bounds.
        ASSERT_EQ(ChoiceButtons().size(), 2u) << c.what;
        Press("RPGConfirmTouch");
        ASSERT_EQ(ChoiceButtons().size(), 2u) << c.what << ": a further release adds no buttons";
        EXPECT_EQ(Shown(), "Shall I?") << c.what << ": the box stays open";
        EXPECT_TRUE(dialogs->dialogChoices->ActiveSelf()) << c.what;
        for (int i = 0; i < 2; ++i) {
            SceneObject* button = ChoiceButtons()[size_t(i)];
            EXPECT_EQ(button->GetComponentInChildren<Text>()->text, i == 0 ? "Yes" : "No");
            EXPECT_EQ(button->GetComponent<DialogChoiceButton>()->index, i);
        }
        EXPECT_EQ(selection->Selected(), c.touch ? nullptr : ChoiceButtons()[0]) << c.what;
        // The tap goes to the second button and the confirm to the selected first one, so the two
        // ways of picking yield different numbers.
        if (c.pick == "tap")
            ChoiceButtons()[1]->GetComponent<Button>()->Click();
        else
            Press(c.pick);
        // Leaves a frame in which the confirm that made the pick could also reopen the dialog,
        // which the check below rules out.
        Frames(1);
        EXPECT_EQ(picked->number, c.hookNumber) << c.what;
        EXPECT_EQ(Shown(), "(closed)") << c.what << ": the pick does not open the dialog again";
        EXPECT_TRUE(ChoiceButtons().empty()) << c.what;
        EXPECT_FALSE(dialogs->dialogChoices->ActiveSelf()) << c.what;
        EXPECT_FALSE(game->dialogActive) << c.what;
    }
}

// Which steps of the end each way of closing takes, seen with touch controls: the found-item
// notice, the touch controls coming back, the choice's hook, the dialog flag and the new member.
TEST_F(DialogTest, TheEndOfADialogTakesTheStepsOfItsForm) {
    auto* picked = engine->CreateObject("Picked")->AddComponent<Recorder>();
    DialogChoices choice{"Sure", {}};
    choice.choiceEvent.calls = {HookCall{&picked->Owner(), "Recorder", "SetNumber", 7}};
    controls->mobile = true;
    sage->addNewPartyMember = true;
    sage->itemToReceive = Find("Potion");
    const struct {
        const char* what;
        Lines lines;
        bool withChoice;
        bool touchControls, hookRan, dialogActive;
    } cases[] = {
        {"the last line passed", {"Hello"}, false, true, false, false},
        {"a choice picked", {"Hello"}, true, true, true, false},
        {"no lines at all: nothing shows and the flag is left alone",
         {},
         false,
         false,
         false,
         true},
    };
    for (const auto& c : cases) {
        // Three free slots in both bags, so that the potion finds room in each round.
        SetBag(Slots(3), Slots(3));
        // Hidden beforehand, as the member is below, so that finding them active afterwards proves
        // that the end of the dialog did it.
        menu->ShowTouchControls(false);
        member->Owner().SetActive(false);
        picked->number = 0;
        sage->dialog->lines = c.lines;
        sage->dialogChoices =
            c.withChoice ? std::vector<DialogChoices>{choice} : std::vector<DialogChoices>{};
        // Without lines the flag starts as true and must still be true at the end, which tells
        // "left alone" from "cleared".
        game->dialogActive = c.lines.empty();
        sage->activateOnEnter = sage->receiveItem = true;
        Frames(1);
        if (!c.lines.empty()) {
            EXPECT_EQ(Shown(), "Hello") << c.what;
            // The dialog opened by itself, so no release is swallowed and this one press passes
            // "Hello". With a choice it brings up the button instead of closing the box.
            Press("RPGConfirmTouch");
            if (c.withChoice) ChoiceButtons()[0]->GetComponent<Button>()->Click();
        }
        EXPECT_FALSE(BoxOpen()) << c.what;
        EXPECT_EQ(menu->touchController->ActiveSelf(), c.touchControls) << c.what;
        EXPECT_EQ(picked->number, c.hookRan ? 7 : 0) << c.what;
        EXPECT_EQ(game->dialogActive, c.dialogActive) << c.what;
        EXPECT_TRUE(member->Owner().ActiveSelf()) << c.what << ": the member joined";
        EXPECT_TRUE(member->activeInParty) << c.what;
        // The notice appears half a second after the end, so 0.6 s is just late enough to see it.
        Wait(0.6f);
        EXPECT_EQ(Notice(), "You found a Potion!") << c.what;
        // Outlasts the notice, which stays for two and a half seconds, so that the next round
        // cannot read the old one.
        Wait(3);
    }
}

TEST_F(DialogTest, AShopWithoutItsScreenHandsStraightBackToTheKeepersGoodBye) {
    shop->shopMenu = nullptr;
    sage->isShop = true;
    sage->dialog->lines = {"Have a look!"};
    sage->dialog->closingMessage = {"Come again!"};
    // The first press shows the keeper's line; the second passes it and tries to open the shop,
    // which falls through to the closing message.
    Press();
    Press();
    EXPECT_EQ(Shown(), "Come again!");
    EXPECT_FALSE(dialogs->isShop);
    EXPECT_FALSE(game->shopActive);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "[Shop] No shopMenu is set"));
    Press();
    Press();
    EXPECT_EQ(Shown(), "(closed)");
    EXPECT_FALSE(game->dialogActive);
    // The flag has to be down again, or the last press could not bring back the keeper's first
    // line.
    EXPECT_FALSE(dialogs->dontOpenDialogAgain) << "the keeper can be talked to again";
    Press();
    EXPECT_EQ(Shown(), "Have a look!");
}

TEST_F(DialogTest, AKeeperWithoutGoodByeLinesLetsThePlayerGoAtOnce) {
    inn->innMenu = nullptr;
    sage->isInn = true;
    sage->dialog->lines = {"A bed for the night?"};
    // The return of the touch controls is checked at the end, so the test runs in touch mode.
    controls->mobile = true;
    Press("RPGConfirmTouch");
    Press("RPGConfirmTouch");
    EXPECT_EQ(Shown(), "(closed)");
    EXPECT_FALSE(game->dialogActive);
    EXPECT_FALSE(dialogs->isInn);
    EXPECT_FALSE(dialogs->dontOpenDialogAgain);
    EXPECT_TRUE(menu->touchController->ActiveSelf()) << "the touch controls are back";
}

// Starts the sequence directly, without a dialog. The notice is due from 0.5 s to 3.0 s, and the
// moments lie 0.1 s on either side of both edges.
TEST_F(DialogTest, TheFoundItemNoticeShowsHalfASecondLateForTwoAndAHalf) {
    menu->gotItemMessageText->text = "You found a Potion!";
    dialogs->StartSequence(dialogs->gotItemMessageCo());
    const struct {
        float at;
        bool shown;
    } moments[] = {{0.4f, false}, {0.6f, true}, {2.9f, true}, {3.1f, false}};
    float now = 0;
    for (const auto& m : moments) {
        // Runs just the frames since the last moment, at 60 a second: 24 up to 0.4 s, then 12 more
        // up to 0.6 s. The cast can drop a frame, which the 0.1 s margins absorb.
        Frames(int((m.at - now) * 60));
        now = m.at;
        EXPECT_EQ(menu->gotItemMessage->ActiveSelf(), m.shown) << "at " << m.at << " s";
    }
}

}  // namespace rpg::test
