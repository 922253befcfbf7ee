#include <gtest/gtest.h>

#include "Scripts/story/DialogBacklog.h"
#include "Scripts/story/TextSpeed.h"
#include "Scripts/story/TypedText.h"
#include "platform/Prefs.h"
#include "tests/game/DialogFixture.h"

namespace rpg::test {

// The dialog box of the fixture typing its lines out, with a "more" arrow and a backlog.
class DialogTypingTest : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        marker = engine->CreateObject("More", dialogs->dialogBox.Get());
        typing = dialogs->dialogText->Owner().AddComponent<TypedText>();
        typing->doneMarker = marker;
        backlog = dialogs->Owner().AddComponent<DialogBacklog>();
        Frames(1);
    }
    int Visible() const { return dialogs->dialogText->visibleCharacters; }

    const std::string first = "The lantern has gone dark.";
    const std::string second = "Will you light it?";
    SceneObject* marker = nullptr;
    TypedText* typing = nullptr;
    DialogBacklog* backlog = nullptr;
};

TEST_F(DialogTypingTest, AConfirmWhileALineIsTypedShowsItWholeAndTheNextOneMovesOn) {
    for (const char* confirm : {"RPGConfirmPC", "RPGConfirmJoy", "RPGConfirmTouch"}) {
        SCOPED_TRACE(confirm);
        StoreTextSpeed(TextSpeed::Normal);
        dialogs->ShowDialogAuto({}, {first, second}, false);
        Frames(10);  // 45 a second: seven characters
        EXPECT_EQ(Shown(), first);
        EXPECT_GT(Visible(), 0);
        EXPECT_LT(Visible(), int(first.size()));
        EXPECT_FALSE(marker->ActiveSelf());

        Press(confirm);
        EXPECT_EQ(Shown(), first);
        EXPECT_EQ(Visible(), int(first.size()));
        EXPECT_TRUE(marker->ActiveSelf());

        Press(confirm);
        EXPECT_EQ(Shown(), second);
        EXPECT_LT(Visible(), int(second.size()));
        // Typed to its end, a line moves on at the first confirm.
        Frames(60);
        EXPECT_EQ(Visible(), int(second.size()));
        Press(confirm);
        EXPECT_EQ(Shown(), "(closed)");
    }
}

TEST_F(DialogTypingTest, EachSpeedTypesAtItsRateAndInstantShowsTheLineAtOnce) {
    struct Case {
        TextSpeed speed;
        int visible;  // after 29 frames; -1: the whole line, laid out as any text
        bool typing;  // still, so that a confirm shows the rest
    } cases[] = {{TextSpeed::Instant, -1, false},
                 {TextSpeed::Slow, 9, true},
                 {TextSpeed::Normal, 21, true},
                 {TextSpeed::Fast, int(first.size()), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.speed));
        StoreTextSpeed(c.speed);
        dialogs->ShowDialogAuto({}, {first, second}, false);
        Frames(29);
        EXPECT_EQ(Visible(), c.visible);
        Press();
        EXPECT_EQ(Shown(), c.typing ? first : second);
        dialogs->dialogBox->SetActive(false);
    }
    // Whatever else the store holds, lines show at once.
    Prefs::SetInt("DIALOG_TEXT_SPEED", 9);
    EXPECT_EQ(StoredTextSpeed(), TextSpeed::Instant);
}

TEST_F(DialogTypingTest, TheBacklogKeepsTheLastLinesShownWithTheirSpeakers) {
    backlog->capacity = 3;
    dialogs->ShowDialogAuto({}, {"//Elder Maren", "One.", "Two."}, true);
    Press();
    Press();
    dialogs->ShowDialogAuto({}, {"A sign creaks.", "Four."}, false);
    Press();
    EXPECT_EQ(backlog->lines, (Lines{"Two.", "A sign creaks.", "Four."}));
    EXPECT_EQ(backlog->speakers, (Lines{"Elder Maren", "", ""}));
}

}  // namespace rpg::test
