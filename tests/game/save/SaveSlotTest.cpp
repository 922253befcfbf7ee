/*
 * Saves a played world into a slot of the preference store, loads it back and checks what
 * survives. StartWorld builds a fresh world, Play changes it, and Differences names the parts that
 * do not match the played state, so an empty text means full agreement. Between SaveSlot::Write
 * and SaveSlot::Read the tests start a new world, spoil values by hand or edit single keys through
 * Prefs, so that a match can only come from the slot.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "Scripts/save/SaveSlot.h"
#include "platform/Prefs.h"
#include "tests/game/save/SaveFixture.h"
#include "tests/support/BuildPaths.h"

namespace rpg::test {

namespace {

// Every row of a preference file as "key type", sorted by key.
std::string Listing(const std::string& path) {
    // The typeof column gives SQLite's storage class, so a number stored as text changes the
    // listing even when it prints the same. Sorting by key keeps the order of writing out of the
    // result.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, typeof(value) FROM prefs ORDER BY key", -1, &rows,
                       nullptr);
    std::string listing;
    // The column pointers last only until the next step, so both texts are copied into the listing
    // within the loop.
    while (sqlite3_step(rows) == SQLITE_ROW)
        listing += std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) + " " +
                   reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)) + "\n";
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return listing;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

class SaveSlotTest : public SaveFixture {
  protected:
    std::string path = content.Path("prefs.db");
};

TEST_F(SaveSlotTest, ASavedSlotHoldsExactlyTheKeysAndTypesOfTheListing) {
    StartWorld(OpenSqlitePreferenceStore(path));
    Play();
    std::string failure;
    ASSERT_TRUE(SaveSlot::Write(2, failure)) << failure;
    // Drops the engine before Listing opens the file through a connection of its own.
    engine.reset();
    // Compares whole texts: an added key, a lost key or a changed type fails, while the stored
    // values play no part.
    EXPECT_EQ(Listing(path), ReadText(SourceDir() + "/tests/game/save/SlotKeys.golden"));
}

TEST_F(SaveSlotTest, EveryFieldComesBackAfterTheProcessRestarts) {
    // The child has its own memory, so the file at path is all that can carry the save over to the
    // parent.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        StartWorld(OpenSqlitePreferenceStore(path));
        Play();
        std::string failure;
        // Leaves at once without running the parent's test reporting or exit handlers a second
        // time. The exit status is the child's only answer: 0 for a written slot, 1 for a failure.
        _exit(SaveSlot::Write(3, failure) ? 0 : 1);
    }
    int status = 0;
    // Waits for the child to end, so the file is complete before the parent opens it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the saving process failed";

    StartWorld(OpenSqlitePreferenceStore(path));
    // Without this check the last comparison could pass on a world that already matched before
    // reading.
    ASSERT_NE(Differences(), "") << "a fresh world differs";
    SaveSlot::Read(3);
    EXPECT_EQ(Differences(), "");
    EXPECT_TRUE(log.Contains(Log::Level::Info, "Game loaded from slot 3"));
    EXPECT_EQ(log.Count(Log::Level::Warning), 0u) << Faults();
}

TEST_F(SaveSlotTest, ReadingASlotRestoresItWholeOrNotAtAll) {
    StartWorld();
    Play();
    std::string failure;
    ASSERT_TRUE(SaveSlot::Write(4, failure));
    StartWorld();
    // The empty scene name alone makes Read refuse the slot, and the gold stays at the 100 of a
    // fresh world.
    Prefs::SetString("Current_Scene_Slot4", "");
    SaveSlot::Read(4);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "No scene name found for the given save slot 4. "
                                                "Make sure the game was saved properly."));
    EXPECT_EQ(game->currentGold, 100) << "nothing changes";

    StartWorld();
    Play();
    ASSERT_TRUE(SaveSlot::Write(4, failure));
    // Spoils a value in each area, from gold and bag to quests, chests and events, so Read must
    // put back every one of them.
    game->currentGold = 1;
    mira->level = 1;
    game->itemsHeld[0] = "";
    player->Owner().SetPosition({});
    quests->MarkQuestNotStarted("The Lost Net");
    chests->ClearOpenedChests();
    events->ClearCompletedEvents();
    SaveSlot::Read(4);
    EXPECT_EQ(Differences(), "");
}

// A save from before the reserve kept no party marks: its active members are the party.
TEST_F(SaveSlotTest, ASaveWithoutPartyMarksTakesItsActiveMembersForTheParty) {
    StartWorld();
    tobin->activeInParty = true;
    Prefs::SetString("Current_Scene_Slot1", "Harbour");
    // Mira's 1 turns her mark on, Tobin's 0 turns off the mark set above, and Sela has no key at
    // all.
    Prefs::SetInt("Player_Mira_Slot1_active", 1);
    Prefs::SetInt("Player_Tobin_Slot1_active", 0);
    SaveSlot::Read(1);
    EXPECT_TRUE(mira->activeInParty);
    EXPECT_FALSE(tobin->activeInParty);
    EXPECT_FALSE(sela->activeInParty) << "no stored record leaves the mark alone";
}

TEST_F(SaveSlotTest, SkillsTakeTheStoredCountAndTheLastCatalogueEntryOfEachName) {
    // Each case gives the skills held before reading, the stored count and keys, and the list
    // expected after. A count of 3 with no key for index 1 yields "Slash", "(none)", "Heal"; a
    // count of 1 cuts three held skills down to one; the unknown "Gust" leaves "Rally" in place
    // and logs a warning that names its key.
    const struct {
        const char* what;
        std::vector<std::string> held;
        int count;
        std::vector<std::string> stored;  // "" for no key
        std::vector<std::string> loaded;
        bool lastHeal = false;
        bool warned = false;
    } cases[] = {
        {"a longer list, a gap left empty", {"Slash"}, 3, {"Slash", "", "Heal"},
         {"Slash", "(none)", "Heal"}, true},
        {"a shorter list keeps its first entries", {"Slash", "Rally", "Quake"}, 1, {"Fireball"},
         {"Fireball"}},
        {"a name the game does not have keeps what was there", {"Slash", "Rally"}, 2,
         {"Slash", "Gust"}, {"Slash", "Rally"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartWorld();
        log.Clear();
        mira->skills.clear();
        for (const std::string& name : c.held)
            mira->skills.push_back(SkillNamed(name));
        Prefs::SetString("Current_Scene_Slot1", "Harbour");
        Prefs::SetInt("Player_Mira_Slot1_SkillCount", c.count);
        for (size_t i = 0; i < c.stored.size(); ++i)
            if (!c.stored[i].empty())
                Prefs::SetString("Player_Mira_Slot1_Skill_" + std::to_string(i), c.stored[i]);
        SaveSlot::Read(1);
        EXPECT_EQ(SkillNames(*mira), c.loaded);
        if (c.lastHeal) {
            // The name cannot tell entries called "Heal" apart, so the entry itself is compared.
            EXPECT_EQ(mira->skills.back().Get(), catalogue[4].Get());
        }
        EXPECT_EQ(log.Contains(Log::Level::Warning, "Player_Mira_Slot1_Skill_1"), c.warned)
            << Faults();
    }
}

TEST_F(SaveSlotTest, ASecondSaveWithFewerSkillsLeavesTheOldKeyUnread) {
    StartWorld();
    std::string failure;
    ASSERT_TRUE(SaveSlot::Write(1, failure));
    // The second save counts two skills and does not delete the key of index 2, which still says
    // "Heal".
    tobin->skills.pop_back();
    ASSERT_TRUE(SaveSlot::Write(1, failure));
    EXPECT_EQ(Prefs::GetString("Player_Tobin_Slot1_Skill_2", ""), "Heal");
    // Three wrong skills make Read both replace the entries and shorten the list to the stored
    // two.
    tobin->skills = {SkillNamed("Quake"), SkillNamed("Quake"), SkillNamed("Quake")};
    SaveSlot::Read(1);
    EXPECT_EQ(SkillNames(*tobin), (std::vector<std::string>{"Fireball", "Heal"}));
}

TEST_F(SaveSlotTest, ASlotSavedFromTheGameMenuLeavesChestsAndEventsUnmarked) {
    StartWorld();
    Play();
    std::string failure;
    ASSERT_TRUE(Prefs::WriteTogether(
        [this] {
            game->SaveData(1);
            quests->SaveQuestData(1);
        },
        failure));
    // Marked after the save, so Read has to clear them: the slot holds no chest or event marks,
    // and both lists end up false throughout.
    chests->MarkChestOpened("c1");
    events->MarkEventComplete("Gate Opened");
    SaveSlot::Read(1);
    EXPECT_EQ(Differences(), "events\nchests\n");
    EXPECT_EQ(chests->openedChests, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(events->completedEvents, (std::vector<bool>{false, false, false}));
}

}  // namespace rpg::test
