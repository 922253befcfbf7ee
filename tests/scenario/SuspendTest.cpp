/*
 * Sends the game to the background, starts a new engine over the same SQLite file and checks what
 * the title offers and what a resume brings back. PlayAWhile changes the running game and notes
 * where the player stands, and Missing compares a later game with that, so it has to run second.
 * The preference file is what links one launch to the next. Further tests cover the cases where a
 * snapshot is not kept, is dropped or cannot be read.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <string>

#include "Scripts/save/SaveSlot.h"
#include "Scripts/save/Snapshot.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/ChestManager.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/story/QuestManager.h"
#include "Scripts/world/PlayerController.h"
#include "Scripts/world/TitleScreen.h"
#include "platform/Button.h"
#include "platform/Objects.h"
#include "platform/Prefs.h"
#include "platform/SelectionOwner.h"
#include "tests/support/ScenarioFixture.h"

namespace rpg::test {

// The sample game sent to the background in Brinecliff, as a phone's home button does, and
// launched again over the same preference file: the title offers Resume, which goes on from
// where the player stood.
class SuspendTest : public ScenarioFixture {
  protected:
    // A new engine over the preference file, as the next launch of the app.
    void Launch(const std::string& scene) {
        // Using the same path each time is what lets a launch find the snapshot of the one before.
        // The store is set before Play, so the scene starts over it.
        store = OpenSqlitePreferenceStore(files.Path("prefs.db"));
        Play(scene);
    }
    // The list of contents stands for the whole snapshot here; leftover keys without it do not
    // count as stored.
    static bool Stored() { return Prefs::HasKey("Suspend_Contents"); }
    // Every key of the file that is not the snapshot's, with its value: the player's saves.
    std::string OtherKeys() const {
        // Reads the file through a connection of its own, so the listing holds what has been
        // written to the file and not merely what the game has in memory.
        sqlite3* db = nullptr;
        sqlite3_open(files.Path("prefs.db").c_str(), &db);
        sqlite3_stmt* rows = nullptr;
        // quote() writes each value as an SQL literal, so the text '2' and the number 2 stay
        // different and a NULL comes back as readable text. The fixed order lets two listings be
        // compared as plain strings.
        sqlite3_prepare_v2(db,
                           "SELECT key, quote(value) FROM prefs WHERE key NOT LIKE 'Suspend_%' "
                           "AND key != 'AUDIO_MUTED' ORDER BY key",
                           -1, &rows, nullptr);
        std::string listing;
        while (sqlite3_step(rows) == SQLITE_ROW)
            listing += std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) +
                       "=" + reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)) + "\n";
        sqlite3_finalize(rows);
        sqlite3_close(db);
        return listing;
    }

    // A game in Brinecliff that differs from a fresh one in every part the snapshot keeps.
    void PlayAWhile() {
        // Missing checks for these same literals, so a value changed here has to be changed there
        // too.
        GameManager& game = *GameManager::instance;
        game.currentGold = 321;
        game.easy = game.normal = false;
        game.hard = game.infiniteSP = true;
        game.loadedSaveId = 2;
        game.itemsHeld[3] = "Ether";
        game.numberOfItems[3] = 3;
        game.characterSlots[1]->SetActive(true);
        game.characterStatus[0]->level = 3;
        game.characterStatus[0]->currentHP = 41;
        EventManager::instance->MarkEventComplete("Elder Asked For Help");
        QuestManager::instance->MarkQuestStarted("Relight the Lantern");
        ChestManager::instance->MarkChestOpened("village_gold");
        PlayerController::instance->areaTransitionName = "From Meadow";
        PlayerController::instance->Owner().SetPosition({12.5f, 2.3f, 0});  // by the chest's road
        Frames(2);
        ASSERT_TRUE(WalkTo({11.5f, 2.3f}));  // west: the player faces left
        Frames(5);
        // Noted after the walk has settled, so it is the spot actually reached, which need not be
        // exactly 11.5.
        placed = PlayerController::instance->Owner().Position();
    }
    // What PlayAWhile did, as the game now holds it; "" when all of it is there.
    std::string Missing() const {
        // Collects one line for each part that differs instead of stopping at the first, so a
        // failure lists them all. Tests also use it the other way round: a result that is not
        // empty proves that another game is running.
        std::string missing;
        auto check = [&](bool there, const char* what) {
            if (!there) missing += std::string(what) + "\n";
        };
        const GameManager& game = *GameManager::instance;
        const PlayerController& player = *PlayerController::instance;
        check(Scenes::ActiveName() == "Brinecliff", "the scene");
        // The body's step may round the last bit; the state dump's check compares all of them.
        Vec3 off = player.Owner().Position() - placed;
        // The three offsets are added up: 0.00005 on x alone passes, 0.001 does not.
        check(std::abs(off.x) + std::abs(off.y) + std::abs(off.z) < 1e-4f, "the place");
        check(player.facingLeft, "the facing");
        check(player.areaTransitionName == "From Meadow", "the exit last taken");
        check(game.currentGold == 321 && game.itemsHeld[3] == "Ether" && game.numberOfItems[3] == 3,
              "the gold and the bag");
        check(game.hard && !game.normal && game.infiniteSP && game.loadedSaveId == 2,
              "the difficulty, the cheats and the slot last loaded");
        check(game.characterSlots[1]->ActiveSelf() && game.characterStatus[0]->level == 3 &&
                  game.characterStatus[0]->currentHP == 41,
              "the party");
        check(EventManager::instance->CheckIfComplete("Elder Asked For Help") &&
                  QuestManager::instance->CheckIfStarted("Relight the Lantern") &&
                  ChestManager::instance->CheckIfOpened("village_gold"),
              "the story's marks");
        return missing;
    }

    // The title's main menu, opened from the prompt by a confirm or a tap.
    void OpenMainMenu() {
        if (mobile)
            Tap(640, 360);
        else
            Press();
        Frames(2);
    }
    // The title's Resume button while it is shown.
    static Button* ResumeButton() {
        // Null also when a parent of the button is hidden, so the main menu has to be open before
        // this is asked. It needs a scene with a TitleScreen in it.
        Button* resume = Objects::FindFirst<TitleScreen>()->resumeBtn;
        return resume && resume->Owner().ActiveInHierarchy() ? resume : nullptr;
    }
    static std::string Selected() {
        SceneObject* selected = Objects::FindFirst<SelectionOwner>()->Selected();
        return selected ? selected->Name() : "";
    }
    // Frames until the scene is there, at most `frames`; false when it never came.
    bool ReachScene(const std::string& scene, int frames = 240) {
        // The name is checked before each frame, so this returns true almost at once when the
        // scene is already the active one. After arrival three more frames run and the name is
        // checked again, so a scene that is left within them counts as not reached.
        for (int i = 0; i < frames && Scenes::ActiveName() != scene; ++i)
            Frames(1);
        Frames(3);
        return Scenes::ActiveName() == scene;
    }
    // A game sent to the background in Brinecliff, and the title of the next launch.
    void SuspendAndRelaunch() {
        // The stored snapshot is checked before the relaunch, so that a missing Resume later on
        // points to the title and not to the suspend.
        Launch("Brinecliff");
        PlayAWhile();
        engine->EnterBackground();
        ASSERT_TRUE(Stored()) << Logged();
        Launch("Title");
    }

    // One folder for the whole test, shared by all its launches; each test gets a new fixture
    // object and so its own.
    TestContent files;
    Vec3 placed;
};

// Only the test of a full resume runs for both keys and touch; the TEST_F tests below take no
// parameter.
class SuspendByDevice : public SuspendTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SuspendByDevice, ResumeGoesOnWhereThePlayerStoodAndTouchesNoSlot) {
    mobile = GetParam();
    Launch("Brinecliff");
    std::string failure;
    // The slot is written before PlayAWhile, so it holds a different game from the one suspended.
    // If the suspend wrote to the slot, the listing of the other keys would change.
    ASSERT_TRUE(SaveSlot::Write(2, failure)) << failure;
    PlayAWhile();
    // Taken right before the suspend and compared twice: once the snapshot is written, and again
    // after the resume has used it up.
    std::string saves = OtherKeys();
    engine->EnterBackground();
    EXPECT_TRUE(log.Contains(Log::Level::Info, "Suspend snapshot written: Brinecliff")) << Logged();
    EXPECT_EQ(OtherKeys(), saves) << "the slot and \"Saved\" are the player's";

    Launch("Title");
    OpenMainMenu();
    Button* resume = ResumeButton();
    ASSERT_NE(resume, nullptr) << "the main menu offers Resume\n" << Logged();
    EXPECT_EQ(Selected(), mobile ? "" : "Resume") << "focused first on keys and pads only";
    if (mobile)
        TapOn(*resume);
    else
        Press();
    ASSERT_TRUE(ReachScene("Brinecliff")) << Logged();
    EXPECT_EQ(Missing(), "");
    EXPECT_FALSE(Stored()) << "a resumed snapshot is used up";
    EXPECT_EQ(OtherKeys(), saves);
    EXPECT_EQ(log.Count(Log::Level::Warning), 0u) << Logged();
}

INSTANTIATE_TEST_SUITE_P(KeysAndTouch, SuspendByDevice, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Keys"; });

TEST_F(SuspendTest, NoSnapshotIsKeptWhileAScreenWithAnEndToComeIsOpen) {
    // Each flag is paired with the reason the log must give; three of them share one reason.
    const std::pair<bool GameManager::*, const char*> screens[] = {
        {&GameManager::battleActive, "a battle is under way"},
        {&GameManager::dialogActive, "a dialog, shop or inn is open"},
        {&GameManager::shopActive, "a dialog, shop or inn is open"},
        {&GameManager::innActive, "a dialog, shop or inn is open"},
    };
    for (const auto& [screen, why] : screens) {
        SCOPED_TRACE(why);
        Launch("Brinecliff");
        std::string failure;
        // An older snapshot is put there first. Without it, finding nothing stored would not show
        // that the suspend removes what no longer matches the game.
        ASSERT_TRUE(Snapshot::Write(failure)) << "an older snapshot: " << failure;
        // Sets just the flag through the member pointer; no battle or shop is really started.
        GameManager::instance.Get()->*screen = true;
        engine->EnterBackground();
        EXPECT_TRUE(log.Contains(Log::Level::Info, std::string("No suspend snapshot: ") + why))
            << Logged();
        EXPECT_FALSE(Stored()) << "an older snapshot would not be this game";
    }
}

TEST_F(SuspendTest, TheTitleKeepsItsOfferThroughABackgroundAndPlayComingBackDropsIt) {
    SuspendAndRelaunch();
    // No game is in play on the title, so going to the background and back must neither replace
    // the waiting snapshot nor drop it.
    engine->EnterBackground();
    engine->EnterForeground();
    Frames(1);
    OpenMainMenu();
    EXPECT_NE(ResumeButton(), nullptr) << "not resumed yet, it is still offered";

    // The same round trip from a running game: here the snapshot is written, and dropped once the
    // game comes back.
    Launch("Brinecliff");
    engine->EnterBackground();
    ASSERT_TRUE(Stored());
    engine->EnterForeground();
    Frames(1);
    EXPECT_FALSE(Stored()) << "back in play, the game goes on from here";
    PlayAWhile();
    EXPECT_EQ(Missing(), "") << "and plays on";
}

TEST_F(SuspendTest, ANewGameOrALoadedSlotSetsTheSnapshotAside) {
    // The title's methods are called directly, so the test does not depend on the panels between
    // the main menu and the choice.
    const std::pair<const char*, std::function<void(TitleScreen&)>> choices[] = {
        {"new game", [](TitleScreen& title) { title.NewGame(1); }},
        {"a slot", [](TitleScreen& title) { title.Continue(2); }},
    };
    for (const auto& [choice, choose] : choices) {
        SCOPED_TRACE(choice);
        Launch("Brinecliff");
        std::string failure;
        // Gives Continue(2) a slot to load. It is written before the suspended game gets its
        // changes, so loading it must not bring them back.
        ASSERT_TRUE(SaveSlot::Write(2, failure)) << failure;
        SuspendAndRelaunch();
        OpenMainMenu();
        choose(*Objects::FindFirst<TitleScreen>());
        ASSERT_TRUE(ReachScene("Brinecliff")) << Logged();
        EXPECT_FALSE(Stored());
        // Both choices lead to Brinecliff, as a resume would, so the scene's name proves nothing;
        // the absent changes do.
        EXPECT_NE(Missing(), "") << "the game is not the suspended one";
    }
}

// A snapshot the store damaged, another version wrote or someone edited: set aside with a
// warning, and the title plays on as without one.
TEST_F(SuspendTest, ADamagedSnapshotIsSetAsideWithAWarningAndTheTitleWorks) {
    // Each damage is paired with the end of the warning it must cause: a value of another type, a
    // missing value, an unknown scene, an unreadable list of contents and no list at all.
    const std::pair<std::function<void()>, const char*> damages[] = {
        {[] { Prefs::SetString("Suspend_Player_Position_x_Slot0", "far"); },
         "'Suspend_Player_Position_x_Slot0' holds another type"},
        {[] { Prefs::DeleteKey("Suspend_Gold_Slot0"); }, "'Suspend_Gold_Slot0' is missing"},
        {[] { Prefs::SetString("Suspend_Current_Scene_Slot0", "Atlantis"); },
         "the game has no scene \"Atlantis\""},
        {[] { Prefs::SetString("Suspend_Contents", "everything"); },
         "its list of contents is damaged at \"everything\""},
        {[] { Prefs::DeleteKey("Suspend_Contents"); }, "its list of contents is missing"},
    };
    for (const auto& [damage, why] : damages) {
        SCOPED_TRACE(why);
        SuspendAndRelaunch();
        // Done with the title already running, and the log is cleared afterwards, so the warning
        // has to come from opening the main menu.
        damage();
        log.Clear();
        OpenMainMenu();
        EXPECT_EQ(ResumeButton(), nullptr);
        std::string warning = std::string("The suspend snapshot cannot be resumed: ") + why;
        EXPECT_TRUE(log.Contains(Log::Level::Warning, warning)) << Logged();
        // The call returns how many keys it removed, so 0 means none were left. Stored() would not
        // do here, because the last case deletes the very key it looks at.
        EXPECT_EQ(Prefs::DeleteKeysStartingWith("Suspend_"), 0) << "every key of it went";
        EXPECT_EQ(Selected(), "NewGame");
        Press();  // the difficulty panel, on Normal
        Press();
        EXPECT_TRUE(ReachScene("Brinecliff")) << "a new game starts\n" << Logged();
    }
}

TEST_F(SuspendTest, ASnapshotSpoiledOnTheWayToTheLoadingSceneLeadsBackToTheTitle) {
    SuspendAndRelaunch();
    OpenMainMenu();
    // Resume has the focus when the main menu opens, so a plain confirm takes it.
    Press();
    ASSERT_TRUE(ReachScene("Loading", 10));
    // The title has accepted the snapshot by now, so this failure can only be found when the
    // loading scene reads it again.
    Prefs::DeleteKey("Suspend_Gold_Slot0");
    ASSERT_TRUE(ReachScene("Title")) << Logged();
    // An error here, where the title's own check gives a warning: the player had already chosen to
    // resume.
    EXPECT_TRUE(
        log.Contains(Log::Level::Error,
                     "The suspend snapshot cannot be resumed: 'Suspend_Gold_Slot0' is missing"));
    EXPECT_FALSE(Stored());
    OpenMainMenu();
    EXPECT_EQ(ResumeButton(), nullptr);
}

}  // namespace rpg::test
