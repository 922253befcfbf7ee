/*
 * Follows a new game from the title through the opening cut scene to the first quest, once with
 * the keys and once by touch. SetUp leaves each test a few frames into the opening, with the
 * player still held. The first test checks the scene stage by stage, while the others run through
 * it with PlayThroughTheOpening and look at what comes later. The event "Opening Seen" marks the
 * end of the opening, so both the waiting loops and the check after a load depend on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/menus/GameMenu.h"
#include "Scripts/save/Save.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/DialogManager.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/story/QuestEntryUI.h"
#include "Scripts/world/AudioManager.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Button.h"
#include "platform/Objects.h"
#include "platform/SpriteRenderer.h"
#include "tests/support/ScenarioFixture.h"

namespace rpg::test {

// A new game by keys and by touch: Brinecliff's opening shows the dark lighthouse while the
// elder speaks, with the player held and hidden, and hands over to the square; it plays once,
// not again on coming back nor after a load. Then the elder's quest shows in the journal.
class OpeningTest : public ScenarioFixture, public ::testing::WithParamInterface<bool> {
  protected:
    // The input mode and the wish to see the opening are set first, before the title is played and
    // the new game started.
    void SetUp() override {
        mobile = GetParam();
        playOpening = true;
        Play("Title");
        StartNewGame();
        ASSERT_EQ(Scenes::ActiveName(), "Brinecliff") << Logged();
        game = GameManager::instance;
        Frames(2);
    }

    static Vec3 PlayerAt() { return PlayerController::instance->Owner().Position(); }
    static SortingLayer PlayerLayer() {
        return PlayerController::instance->Owner()
            .GetComponentInChildren<SpriteRenderer>(true)
            ->sortingLayer;
    }
    // A scene without a Story object, or a story without an opening, counts as not showing it, so
    // this can be asked in whichever scene is active.
    static bool OpeningShown() {
        SceneObject* story = Objects::Find("Story");
        SceneObject* opening = story ? story->FindChild("Opening") : nullptr;
        return opening && opening->ActiveInHierarchy();
    }
    static bool TouchShown() { return GameMenu::instance->touchController->ActiveSelf(); }
    static bool Playing(int track) { return AudioManager::instance->IsPlaying(track); }
    // Walks down for a third of a second by keys or stick and tells how far the player went.
    float Stroll() {
        // Touch play moves the stick through the virtual layer and the keys through the device
        // layer; the rest of the walk is the same.
        InputSystem::Layer& controls =
            mobile ? engine->Input().Virtual() : engine->Input().Devices();
        Vec3 from = PlayerAt();
        controls.SetAxis("Vertical", -1);
        Frames(20);
        // The axis keeps its value until it is set back, so without this the player would go on
        // walking in the checks that follow.
        controls.SetAxis("Vertical", 0);
        Frames(1);
        return std::abs(PlayerAt().y - from.y);
    }
    bool JournalOpen() const { return game->questJournalActive; }
    // By touch the on-screen journal button opens it and its close button, which stands in
    // for the hidden on-screen controls, closes it.
    void ToggleJournal() {
        // The button is picked by whether the journal is open at this moment, so two calls in a
        // row open and close it. The key does both jobs by itself.
        SceneObject* button = JournalOpen()
                                  ? Objects::Find("QuestJournal")->FindChild("Panel/Window/Close")
                                  : GameMenu::instance->touchMenuButton->FindChild("Journal");
        if (mobile)
            TapOn(*button->GetComponent<Button>());
        else
            Press("RPGQuestJournal");
    }
    void PlayThroughTheOpening() {
        // Waits at most 180 frames, which is three seconds at the 20 frames to a third of a second
        // used by Stroll, so a silent elder fails the test instead of hanging it.
        for (int i = 0; i < 180 && !game->dialogActive; ++i)
            Frames(1);
        ASSERT_TRUE(game->dialogActive) << "the elder never spoke\n" << Logged();
        ASSERT_TRUE(TalkThrough());
        for (int i = 0; i < 180 && !EventManager::instance->CheckIfComplete("Opening Seen"); ++i)
            Frames(1);
        Frames(2);
    }

    GameManager* game = nullptr;
};

// Walks through the opening by hand instead of calling PlayThroughTheOpening, because it has to
// look at the state between the steps: before the elder speaks, after the talk while the screen
// fades, and after the handover.
TEST_P(OpeningTest, TheOpeningHoldsThePlayerOverTheDarkLighthouseThenHandsOverToTheSquare) {
    EXPECT_TRUE(OpeningShown());
    EXPECT_TRUE(game->cutSceneActive);
    EXPECT_EQ(PlayerLayer(), SortingLayer::Default) << "hidden beneath the map";
    EXPECT_EQ(PlayerAt(), (Vec3{12.5f, 12.8f, 0})) << "where the camera shows the lighthouse";
    EXPECT_TRUE(Playing(4) && !Playing(1)) << "the lighthouse tune, not the village's";
    EXPECT_FALSE(TouchShown());
    EXPECT_EQ(Stroll(), 0) << "held";
    Press("RPGQuestJournal");
    EXPECT_FALSE(JournalOpen()) << "the cut scene keeps the journal shut";

    for (int i = 0; i < 180 && !game->dialogActive; ++i)
        Frames(1);
    ASSERT_TRUE(game->dialogActive);
    EXPECT_EQ(DialogManager::instance->nameText->text, "Elder Maren");
    EXPECT_EQ(DialogManager::instance->dialogText->text,
              "Seven nights now, Mira. Seven nights the lighthouse has stood dark above "
              "Brinecliff.");
    ASSERT_TRUE(TalkThrough());
    Frames(10);
    EXPECT_TRUE(game->cutSceneActive) << "still the cut scene while the screen fades";
    EXPECT_EQ(Stroll(), 0);
    // The end of the talk is not the end of the cut scene, so the loop waits for the event before
    // the square is checked.
    for (int i = 0; i < 180 && !EventManager::instance->CheckIfComplete("Opening Seen"); ++i)
        Frames(1);
    Frames(2);

    EXPECT_FALSE(OpeningShown());
    EXPECT_FALSE(game->cutSceneActive);
    EXPECT_EQ(PlayerAt(), (Vec3{3, 1, 0})) << "in the square, beside the elder";
    EXPECT_EQ(PlayerLayer(), SortingLayer::Player);
    EXPECT_TRUE(Playing(1) && !Playing(4)) << "the village's own tune again";
    EXPECT_EQ(TouchShown(), mobile);
    EXPECT_GT(Stroll(), 0.5f) << "free to walk";
    EXPECT_EQ(log.Count(Log::Level::Warning) + log.Count(Log::Level::Error), 0u) << Logged();
}

// Covers two ways back into Brinecliff: a plain change of scene, where the event is still
// remembered, and a load, where it has to come from the save.
TEST_P(OpeningTest, ItPlaysOnceNotOnComingBackNorAfterALoad) {
    PlayThroughTheOpening();
    Scenes::Load("WindyMeadow");
    Frames(5);
    Scenes::Load("Brinecliff");
    Frames(5);
    EXPECT_FALSE(OpeningShown()) << "coming back";
    EXPECT_FALSE(game->cutSceneActive);

    // A spot well away from x = 3, where the opening leaves the player, so finding x = 10 after
    // the load shows that the saved position was used.
    PlayerController::instance->Owner().SetPosition({10, -0.4f, 0});
    Frames(2);
    Save::instance->currentSaveId = 2;
    Save::instance->SaveGame();
    // With the events forgotten in memory, only the slot saved just above can tell the game that
    // the opening has been seen. Clearing them before the save would store the loss instead.
    EventManager::instance->ClearCompletedEvents();  // as a game over forgets them
    // The same slot as the one saved to, and set before the Loading scene starts.
    game->loadedSaveId = 2;
    Scenes::Load("Loading");
    for (int i = 0; i < 120 && Scenes::ActiveName() != "Brinecliff"; ++i)
        Frames(1);
    ASSERT_EQ(Scenes::ActiveName(), "Brinecliff");
    Frames(5);
    EXPECT_FALSE(OpeningShown()) << "after a load";
    EXPECT_NEAR(PlayerAt().x, 10, 0.01f);
}

TEST_P(OpeningTest, TheElderStartsTheQuestThatTheJournalThenLists) {
    PlayThroughTheOpening();
    ToggleJournal();
    ASSERT_TRUE(JournalOpen());
    EXPECT_FALSE(PlayerController::instance->canMove);
    // The reference is kept while the journal closes and opens again, so the Rows object must stay
    // the same one; only its children may change.
    SceneObject& rows = *Objects::Find("QuestJournal")->FindChild("Panel/Window/List/Rows");
    EXPECT_TRUE(rows.Children().empty()) << "no quest started yet";
    ToggleJournal();
    EXPECT_FALSE(JournalOpen());

    // The elder stands just to the right and speaks as soon as the player steps up.
    InputSystem::Layer& controls = mobile ? engine->Input().Virtual() : engine->Input().Devices();
    controls.SetAxis("Horizontal", 1);
    // Pushes right until the dialog starts, for at most 40 frames. The axis is released before the
    // talk so that no movement is left over when it ends.
    for (int i = 0; i < 40 && !game->dialogActive; ++i)
        Frames(1);
    controls.SetAxis("Horizontal", 0);
    ASSERT_TRUE(TalkThrough()) << Logged();
    Frames(40);

    ToggleJournal();
    ASSERT_TRUE(JournalOpen());
    // One frame passes between opening the journal and counting its rows.
    Frames(1);
    ASSERT_EQ(rows.Children().size(), 1u);
    const auto& entry = *rows.Children()[0]->GetComponent<QuestEntryUI>();
    EXPECT_EQ(entry.questNameText->text, "Relight the Lantern");
    EXPECT_EQ(entry.questStatusText->text, "");
    if (mobile)
        TapOn(*Objects::Find("QuestJournal")
                   ->FindChild("Panel/Window/Close")
                   ->GetComponent<Button>());
    else
        ToggleJournal();
    EXPECT_FALSE(JournalOpen());
    EXPECT_TRUE(PlayerController::instance->canMove);
}

// Bool() gives false and then true, so each test runs as "Keys" first and as "Touch" second.
INSTANTIATE_TEST_SUITE_P(KeysAndTouch, OpeningTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Keys"; });

}  // namespace rpg::test
