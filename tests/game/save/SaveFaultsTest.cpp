/*
 * Puts saving and loading through three kinds of trouble: a slot with one bad key, a disk that
 * takes no more writes, and a process killed among its saves. The tests work on an SQLite file.
 * Two of them use Play to make a known game and Differences to name what did not come back, and
 * call StartWorld again on the same path to stand for a restart. The kill test instead forks a
 * child that saves numbered games without end, and the parent reads the file once the child is
 * dead.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "Scripts/save/Save.h"
#include "Scripts/save/SaveSlot.h"
#include "platform/Prefs.h"
#include "tests/game/save/SaveFixture.h"
#include "tests/support/WriteLimit.h"

namespace rpg::test {

class SaveFaultsTest : public SaveFixture {
  protected:
    // The child's endless saves: slots 1 and 2 by turns, every value of a save made from its
    // number, counting on from what the slots hold. After the first one it writes a byte to
    // `saving`, so that a slow machine's start-up does not use up the time before the kill.
    [[noreturn]] void SaveUntilKilled(int saving) {
        StartWorld(OpenSqlitePreferenceStore(path));
        // Starting above the higher of the two slots keeps the numbers growing from round to
        // round, which lets the parent notice a lost save. With 6 in slot 1 and 5 in slot 2, the
        // next save is 7 and goes to slot 2.
        int from = std::max(Prefs::GetInt("Gold_Slot1", 0), Prefs::GetInt("Gold_Slot2", 0));
        for (int number = from + 1;; ++number) {
            game->currentGold = number;
            mira->level = number;
            game->numberOfItems[0] = number;
            player->Owner().SetPosition({float(number), 0, 0});
            // Saves of one slot alternate the marker, so that an old marker shows.
            events->completedEvents[2] = number / 2 % 2;
            std::string failure;
            // Slot 1 gets the even numbers and slot 2 the odd ones, so within a slot number / 2
            // goes up by one each time: saves 2, 4 and 6 carry the markers 1, 0 and 1. _exit skips
            // the exit handlers and stream buffers inherited from the parent, and shows the parent
            // an exit instead of a signal.
            if (!SaveSlot::Write(1 + number % 2, failure)) _exit(1);
            if (number == from + 1 && write(saving, "s", 1) != 1) _exit(1);
        }
    }

    // Kept across StartWorld calls, so that a second world finds what the first one saved.
    std::string path = content.Path("prefs.db");
};

// A played game saved to slot 1, one key damaged, the game started again and the slot loaded:
// everything else comes back, the damaged value stays as the fresh game had it, and one warning
// names the key.
TEST_F(SaveFaultsTest, ADamagedSlotLoadsWhatItCanWithOneWarningPerKeyItCannotUse) {
    // The cases cover values of the wrong type, a missing one, numbers out of range and names the
    // game does not know. The party count of 9 costs a warning but no value, so its list of
    // differences is empty.
    const struct {
        const char* key;
        std::function<void(const std::string&)> damage;
        // Compared as a whole, so a second group that failed to load would fail the case.
        std::string differences;  // what stays as the fresh game had it
        std::string warning;
    } cases[] = {
        {"Gold_Slot1", [](const std::string& k) { Prefs::SetString(k, "lots"); }, "gold\n",
         "holds a string, not an int"},
        {"Player_Mira_Slot1_Level", [](const std::string& k) { Prefs::DeleteKey(k); },
         "Mira's numbers\n", "is missing"},
        {"Player_Position_y_Slot1", [](const std::string& k) { Prefs::SetInt(k, 4); },
         "position\n", "holds an int, not a float"},
        {"Player_Mira_Slot1_EquippedWpn", [](const std::string& k) { Prefs::SetFloat(k, 1); },
         "Mira's equipment\n", "holds a float, not a string"},
        {"SaveSlot_1_EventMarker_Bell Rung", [](const std::string& k) { Prefs::SetString(k, "1"); },
         "events\n", "holds a string, not an int"},
        {"Player_Tobin_Slot1_SkillCount", [](const std::string& k) { Prefs::SetInt(k, -2); },
         "Tobin's skills\n", "holds -2, no skill count"},
        {"Player_Mira_Slot1_Skill_2", [](const std::string& k) { Prefs::SetString(k, "Meteor"); },
         "Mira's skills\n", "names a skill the game does not have"},
        {"ItemInInventory_Slot1_0", [](const std::string& k) { Prefs::SetString(k, "Elixir"); },
         "consumables\n", "names an item the game does not have (\"Elixir\"); it is kept"},
        {"Total_PartyMembers_Slot1", [](const std::string& k) { Prefs::SetInt(k, 9); }, "",
         "counts 9 party members, the game has 3"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case gets its own file, so no damage carries over to the next.
        path = content.Path("case" + std::to_string(n++) + ".db");
        StartWorld(OpenSqlitePreferenceStore(path));
        Play();
        std::string failure;
        ASSERT_TRUE(SaveSlot::Write(1, failure));
        c.damage(c.key);
        // The argument of StartWorld opens the new store before the old engine is dropped, so the
        // damage has to be written out by now and cannot be left to the old engine's end.
        Prefs::Flush();
        StartWorld(OpenSqlitePreferenceStore(path));
        // Leaves only the messages of Read to be counted.
        log.Clear();
        SaveSlot::Read(1);
        EXPECT_EQ(Differences(), c.differences);
        EXPECT_EQ(log.Count(Log::Level::Warning), 1u) << Faults();
        EXPECT_TRUE(log.Contains(Log::Level::Warning, "Save slot 1: '" + std::string(c.key) +
                                                          "' " + c.warning))
            << Faults();
        EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Faults();
    }
}

TEST_F(SaveFaultsTest, AFullDiskKeepsTheOldSlotAndTellsThePlayer) {
    StartWorld(OpenSqlitePreferenceStore(path));
    SceneObject* menu = engine->CreateObject("Save Menu");
    Save* save = menu->AddComponent<Save>();
    save->saving = engine->CreateObject("Saving", menu);
    save->saving->SetActive(false);
    save->savingText = save->saving->AddComponent<Text>();
    Play();
    save->currentSaveId = 1;
    // This save succeeds and puts Play's values into slot 1, among them gold 345. They are the old
    // slot that the later checks look for.
    save->SaveGame();
    EXPECT_EQ(save->savingText->text, "Saving");

    // Both values now differ from the saved ones and belong to different keys, so a half-written
    // save would show.
    game->currentGold = 999;
    mira->level = 9;
    {
        // Lives in a block of its own, so that it spans this one SaveGame.
        WriteLimit full;
        save->SaveGame();
    }
    EXPECT_TRUE(save->saving->ActiveSelf());
    EXPECT_EQ(save->savingText->text, "Could not save: disk I/O error");
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Save slot 1 was not saved")) << Faults();
    EXPECT_EQ(Prefs::GetInt("Gold_Slot1", 0), 345) << "the slot in memory is the old one";
    Frames(121);
    EXPECT_FALSE(save->saving->ActiveSelf());

    // The new world starts with fresh values, so a match with Play's can only come from the file.
    StartWorld(OpenSqlitePreferenceStore(path));
    SaveSlot::Read(1);
    EXPECT_EQ(Differences(), "") << "the slot on disk is the old one";
}

namespace {

// The number a whole slot was saved from; -1 when its keys do not agree, 0 when it was never
// saved.
int SavedNumber(const PreferenceStore& store, int slot) {
    std::string n = std::to_string(slot);
    if (!store.HasKey("Gold_Slot" + n)) return 0;
    // Saved numbers start at 1, so a missing key, read as -1, disagrees just as a wrong value
    // does. Number 6 needs level 6, amount 6, x 6 and marker 6 / 2 % 2 = 1; a level of 4 beside
    // gold 6 gives -1.
    int number = store.GetInt("Gold_Slot" + n, -1);
    bool whole = store.GetInt("Player_Mira_Slot" + n + "_Level", -1) == number &&
                 store.GetInt("ItemAmountInInventory_Slot" + n + "_0", -1) == number &&
                 store.GetFloat("Player_Position_x_Slot" + n, -1) == float(number) &&
                 store.GetInt("SaveSlot_" + n + "_EventMarker_Bell Rung", -1) == number / 2 % 2;
    return whole ? number : -1;
}

}  // namespace

TEST_F(SaveFaultsTest, ASaverKilledAtAnyMomentLeavesEachSlotWhollyOldOrWhollyNew) {
    // The fixed seed repeats the same pauses of up to 40 ms in each run, though the point of a
    // save they hit still depends on the machine.
    std::mt19937 random(20260103);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 40000);
    // The number found in the previous round, indexed by slot.
    int last[3] = {0, 0, 0};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int saving[2];
        ASSERT_EQ(pipe(saving), 0);
        pid_t child = fork();
        ASSERT_NE(child, -1);
        // The child never comes back from this call, so it runs none of the parent's checks. It
        // opens the database itself, because an SQLite connection must not be carried across a
        // fork.
        if (child == 0) SaveUntilKilled(saving[1]);
        // With the parent's copy of the write end closed, a child that dies before its first save
        // ends the read with 0 bytes instead of leaving the parent waiting.
        close(saving[1]);
        char first = 0;
        ASSERT_EQ(read(saving[0], &first, 1), 1) << "the saver's first save failed";
        close(saving[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Once the child has ended, its file locks are gone and its last write is over, so the
        // file can be examined.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself";

        // Local to the round, so it is closed before the next fork.
        auto store = OpenSqlitePreferenceStore(path);
        for (int slot : {1, 2}) {
            int number = SavedNumber(*store, slot);
            ASSERT_GE(number, 0) << "slot " << slot << " mixes two saves";
            EXPECT_GE(number, last[slot]) << "slot " << slot << " lost a save";
            last[slot] = number;
        }
    }
    EXPECT_GT(last[1] + last[2], 0) << "nothing was ever saved";
    EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Faults();
}

}  // namespace rpg::test
