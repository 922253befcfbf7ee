/*
 * Checks that the SQLite preference store gives back exactly what was written, survives damaged,
 * locked and unusable files, and never leaves half a frame on disk. The fixture holds one store on
 * a file in a test folder. Tests write to it, call Commit and then Reopen, which closes the store
 * before opening a new one, so later reads come from the file and not from memory. RawDatabase is
 * a second connection that looks at the rows directly or gets in the way. Log lines are part of
 * the result: expected trouble must be reported, and a clean run must stay silent.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "engine/Engine.h"
#include "engine/SqlitePreferenceStore.h"
#include "platform/Prefs.h"
#include "tests/engine/PreferenceStoreFixture.h"

namespace rpg::test {

namespace {

namespace fs = std::filesystem;

// The value's type is part of the expectation: 3.0f and 3 are different cases.
struct TypedCase {
    std::string key;
    PreferenceStore::Stored value;
};

// The variant holds one alternative at a time, so exactly one of the three setters runs.
void Write(PreferenceStore& store, const TypedCase& c) {
    if (const int* number = std::get_if<int>(&c.value)) store.SetInt(c.key, *number);
    if (const float* amount = std::get_if<float>(&c.value)) store.SetFloat(c.key, *amount);
    if (const std::string* text = std::get_if<std::string>(&c.value)) store.SetString(c.key, *text);
}

// Reads the key through all three getters. Only the one of the stored type may return the value
// and the other two must return their fallback, so the string "42" read as an int has to give -7.
// The fallbacks must differ from the values in the cases, or a wrong conversion could pass unseen.
void ExpectHolds(const PreferenceStore& store, const TypedCase& c) {
    SCOPED_TRACE(c.key);
    const int intFallback = -7;
    const float floatFallback = -7.5f;
    const std::string stringFallback = "fallback";
    int asInt = store.GetInt(c.key, intFallback);
    float asFloat = store.GetFloat(c.key, floatFallback);
    std::string asString = store.GetString(c.key, stringFallback);
    if (const int* number = std::get_if<int>(&c.value)) {
        EXPECT_EQ(asInt, *number);
    } else {
        EXPECT_EQ(asInt, intFallback);
    }
    if (const float* amount = std::get_if<float>(&c.value)) {
        // Compares bits because == treats -0.0f and 0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(asFloat), std::bit_cast<uint32_t>(*amount)) << asFloat;
    } else {
        EXPECT_EQ(asFloat, floatFallback);
    }
    if (const std::string* text = std::get_if<std::string>(&c.value)) {
        EXPECT_EQ(asString, *text);
    } else {
        EXPECT_EQ(asString, stringFallback);
    }
}

TEST_F(PreferenceStoreTest, ValuesKeepTheirExactTypeAndBitsAcrossReopen) {
    // The text with a NUL gives its length, 6 + 1 + 5 = 12, since a string built from the bare
    // literal would end at the NUL. A store that measured text the same way would bring back only
    // "before".
    const std::vector<TypedCase> cases = {
        {"int zero", 0},
        {"int min", INT_MIN},
        {"int max", INT_MAX},
        {"float whole", 3.0f},  // must not come back as an int
        {"float tenth", 0.1f},
        {"float negative zero", -0.0f},
        {"float max", FLT_MAX},
        {"float tiny", std::numeric_limits<float>::denorm_min()},
        {"float infinity", -std::numeric_limits<float>::infinity()},
        {"string empty", std::string()},
        {"string digits", std::string("42")},  // must not come back as an int
        {"string unicode", std::string("Grüße ✓ 勇者")},
        {"string with NUL", std::string("before\0after", 12)},
        {"string long", std::string(100000, 'x')},
    };
    // The first round of checks runs before the commit and covers values that are only pending;
    // the round after Reopen covers the file.
    for (const TypedCase& c : cases)
        Write(*store, c);
    for (const TypedCase& c : cases)
        ExpectHolds(*store, c);
    store->Commit();
    EXPECT_FALSE(store->HasPendingChanges());

    Reopen();
    EXPECT_EQ(store->Size(), cases.size());
    for (const TypedCase& c : cases)
        ExpectHolds(*store, c);
    EXPECT_TRUE(log.Lines().empty()) << Faults();
}

TEST_F(PreferenceStoreTest, KeysAreDataNeverSql) {
    // Quotes, statement ends and parameter marks would break or change a statement put together
    // from text. The keys "a\0b" and "a" would fall into one row if a key were cut at its NUL, and
    // the size below would be one short.
    const std::vector<std::string> keys = {
        "'); DROP TABLE prefs; --", "\"quoted\" and 'single'",
        "?1 :name @x $y",           "",
        std::string("a\0b", 3),     "a",
        std::string(10000, 'k'),
    };
    for (size_t i = 0; i < keys.size(); ++i)
        store->SetString(keys[i], "'; DELETE FROM prefs; --" + keys[i]);
    store->Commit();

    Reopen();
    EXPECT_EQ(store->Size(), keys.size());
    for (const std::string& key : keys)
        EXPECT_EQ(store->GetString(key, "missing"), "'; DELETE FROM prefs; --" + key);
    // Counts through a separate connection, so the table is shown to exist with a row for each key
    // without relying on the store's own reading.
    EXPECT_EQ(RawDatabase(path).Text("SELECT count(*) FROM prefs"), std::to_string(keys.size()));
}

TEST_F(PreferenceStoreTest, DeletesReachTheFile) {
    store->SetInt("kept", 1);
    store->SetInt("deleted", 2);
    store->SetInt("deleted then written", 3);
    store->Commit();
    // The keys now come from the file, so the deletes have to remove committed rows and not just
    // pending writes.
    Reopen();
    store->DeleteKey("deleted");
    store->DeleteKey("deleted then written");
    // A delete and a write of one key fall into the same commit. The later call must win, so the
    // row ends up as 4. Deleting a key that never existed must do no harm.
    store->SetInt("deleted then written", 4);
    store->DeleteKey("never written");
    store->Commit();

    Reopen();
    EXPECT_EQ(store->Size(), 2u);
    EXPECT_EQ(store->GetInt("kept", 0), 1);
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_EQ(store->GetInt("deleted then written", 0), 4);
}

// A kind of record kept under a prefix of its own goes whole, cached and committed alike.
TEST_F(PreferenceStoreTest, DeletingByPrefixTakesExactlyTheKeysThatStartWithIt) {
    // The last three must survive: "Suspend" lacks the underscore, "Saved" only shares a first
    // letter, and "x_Suspend_c" has the prefix in the middle.
    for (const char* key : {"Suspend_a", "Suspend_b", "Suspend", "Saved", "x_Suspend_c"})
        store->SetInt(key, 1);
    store->Commit();
    Reopen();
    store->SetString("Suspend_written this frame", "new");
    // Two rows from the file and one that is still pending make 3.
    EXPECT_EQ(store->DeleteKeysStartingWith("Suspend_"), 3);
    EXPECT_EQ(store->DeleteKeysStartingWith("Suspend_"), 0) << "nothing is left to delete";
    store->Commit();

    Reopen();
    EXPECT_EQ(store->Size(), 3u);
    for (const char* key : {"Suspend", "Saved", "x_Suspend_c"})
        EXPECT_TRUE(store->HasKey(key)) << key;
}

TEST_F(PreferenceStoreTest, DeleteAllThenWritesInOneFrameLeaveOnlyTheNewWrites) {
    for (const char* key : {"a", "b", "c"})
        store->SetInt(key, 1);
    store->Commit();
    Reopen();
    // Still pending when DeleteAll comes, so the reset has to drop it along with the committed
    // rows. Writes after the reset count as new, including "b", which existed before.
    store->SetInt("written before the reset", 1);
    store->DeleteAll();
    store->SetInt("b", 2);
    store->SetString("d", "new");
    store->Commit();

    Reopen();
    EXPECT_EQ(store->Size(), 2u);
    EXPECT_EQ(store->GetInt("b", 0), 2);
    EXPECT_EQ(store->GetString("d", ""), "new");
}

// SQLite stores a NaN as NULL, which would lose both the value and its type. The setter refuses it
// at once, logs an error for each try and leaves nothing pending.
TEST_F(PreferenceStoreTest, NanIsRefusedAndTheOldValueStays) {
    store->SetFloat("volume", 0.5f);
    store->Commit();
    store->SetFloat("volume", std::nanf(""));
    store->SetFloat("fresh", std::nanf(""));
    EXPECT_EQ(log.Count(Log::Level::Error), 2u) << Faults();
    EXPECT_FALSE(store->HasPendingChanges());
    Reopen();
    EXPECT_EQ(store->GetFloat("volume", 0), 0.5f);
    EXPECT_FALSE(store->HasKey("fresh"));
}

TEST_F(PreferenceStoreTest, RowsOfOtherTypesAreReportedAndLeftInTheFile) {
    store->SetInt("good", 1);
    store->Commit();
    // The store is closed while the other connection adds rows, so they are met when the file is
    // opened again.
    store.reset();
    {
        RawDatabase other(path);
        // A blob matches none of the three types, and 12345678901 is an integer beyond the int
        // maximum of 2147483647.
        other.Exec("INSERT INTO prefs VALUES ('blob', x'00ff'), ('wide', 12345678901)");
    }
    Reopen();
    EXPECT_EQ(store->Size(), 1u);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "'blob'")) << Faults();
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "'wide'")) << Faults();
    store->SetInt("good", 2);
    store->Commit();
    // The store counts one key but the file keeps three rows: a commit must not remove the rows it
    // could not read.
    EXPECT_EQ(RawDatabase(path).Text("SELECT count(*) FROM prefs"), "3");
}

// make puts a file at the path that the store must refuse to use; the test then opens a store
// there.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

TEST_F(PreferenceStoreTest, ADamagedFileIsMovedAsideWithAWarningAndAFreshStoreTakesItsPlace) {
    const DamageCase cases[] = {
        {"garbage",
         [](const std::string& file) {
             // Plain text, 300 times 24 bytes, with nothing of a database in it.
             std::string bytes;
             for (int i = 0; i < 300; ++i)
                 bytes += "this is not a database. ";
             WriteFile(file, bytes);
         }},
        {"truncated",
         [](const std::string& file) {
             // Starts from a real store with more than 60000 bytes of values, so the cut falls
             // among its data and the header at the front stays intact. The store is closed first,
             // so the file is not in use while it is cut.
             auto full = OpenSqlitePreferenceStore(file);
             for (int i = 0; i < 300; ++i)
                 full->SetString("key" + std::to_string(i), std::string(200, 'v'));
             full->Commit();
             full.reset();
             std::string bytes = ReadFile(file);
             WriteFile(file, bytes.substr(0, bytes.size() / 2));
         }},
        {"not strict",
         [](const std::string& file) {
             // The table has the right name but is not STRICT and its value column has no type, so
             // the name alone must not be enough to accept it.
             RawDatabase(file).Exec(
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES "
                 "('a', 1)");
         }},
        {"another program's table",
         [](const std::string& file) {
             // A sound database that belongs to something else: it has to be moved whole, not
             // filled with a prefs table.
             RawDatabase(file).Exec("CREATE TABLE scores (name TEXT, points INTEGER)");
         }},
        {"an added trigger",
         [](const std::string& file) {
             // The table is made with the store's own statement, so only the trigger gives the
             // file away. If it were accepted, each inserted row would be deleted again.
             RawDatabase(file).Exec(std::string(SqlitePrefs::tableSql) +
                                    "; CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE "
                                    "FROM prefs; END");
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, because MovedAside lists the folder of the path and would
        // otherwise count the files of earlier cases too.
        TestContent caseDir;
        path = caseDir.Path("prefs.db");
        c.make(path);
        // Taken before the store opens the file, to show that moving it aside changed none of its
        // bytes.
        std::string bytes = ReadFile(path);
        log.Clear();

        Reopen();
        EXPECT_EQ(store->Size(), 0u);
        std::vector<std::string> moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadFile(moved[0]), bytes);
        EXPECT_TRUE(log.Contains(Log::Level::Warning, path)) << Faults();
        EXPECT_TRUE(log.Contains(Log::Level::Warning, moved[0])) << Faults();
        EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Faults();

        store->SetInt("after", 1);
        store->Commit();
        // The fresh store must be accepted the next time: still one file moved aside and still the
        // single warning from the first opening.
        Reopen();
        EXPECT_EQ(store->GetInt("after", 0), 1);
        EXPECT_EQ(MovedAside().size(), 1u);
        EXPECT_EQ(log.Count(Log::Level::Warning), 1u) << Faults();
        // Closes the store before caseDir goes out of scope with the folder that holds its file.
        store.reset();
    }
}

// The two rounds follow each other at once, so a name made from the time alone could be the same
// for both. The contents differ from the first byte, 'f' against 's', so two equal files would
// mean that one was lost.
TEST_F(PreferenceStoreTest, DamageAgainInTheSameSecondNeverOverwritesTheFirstMovedFile) {
    store.reset();
    for (const char* bytes : {"first garbage", "second garbage"}) {
        WriteFile(path, std::string(4096, bytes[0]) + bytes);
        Reopen();
        store.reset();
    }
    std::vector<std::string> moved = MovedAside();
    ASSERT_EQ(moved.size(), 2u) << Faults();
    EXPECT_NE(ReadFile(moved[0]), ReadFile(moved[1]));
}

TEST_F(PreferenceStoreTest, AFileInUseIsLeftAloneAndTheRunGoesOnInMemory) {
    store->SetInt("saved", 1);
    store->Commit();
    store.reset();
    RawDatabase other(path);
    // In exclusive locking mode SQLite keeps the lock after the transaction ends, so the COMMIT
    // does not let go of the file. It stays locked until this connection closes at the end of the
    // test.
    other.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT");

    Reopen();
    EXPECT_TRUE(log.Contains(Log::Level::Error, path)) << Faults();
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(store->GetInt("saved", 0), 1) << "what the file holds is read all the same";
    store->SetInt("saved", 2);
    store->Commit();
    // The new value holds for this run only; the other connection still sees 1 in the file.
    EXPECT_EQ(store->GetInt("saved", 0), 2);
    EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'saved'"), "1");
    // A save kept only in memory would be gone at exit: it is refused with its reason.
    EXPECT_FALSE(store->CommitTogether([&] { store->SetInt("slot", 1); }));
    EXPECT_FALSE(store->HasKey("slot"));
    EXPECT_EQ(store->CommitFailure(), "the preference file can only be read");
}

TEST_F(PreferenceStoreTest, AnUnusablePlaceFallsBackToMemoryWithAnError) {
    // A file bears the name of the folder, so the folder cannot be created and the store cannot be
    // opened inside it.
    WriteFile(dir.Path("blocker"), "a file where a folder should be");
    path = dir.Path("blocker/prefs.db");
    log.Clear();
    Reopen();
    EXPECT_TRUE(log.Contains(Log::Level::Error, path)) << Faults();
    store->SetString("name", "kept in memory");
    store->Commit();
    // A commit in memory counts as done, so the changes do not stay pending for the rest of the
    // run.
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(store->GetString("name", ""), "kept in memory");
}

TEST_F(PreferenceStoreTest, TheFrameCommitsWhatItWrote) {
    EngineSettings settings;
    // The engine gets a store of its own on the same file, next to the fixture's. Prefs writes to
    // the engine's store, and each Reopen shows what has reached the file: nothing before the
    // frame has run, 12 after it.
    settings.prefs = OpenSqlitePreferenceStore(path);
    Engine engine(std::move(settings));
    Prefs::SetInt("coins", 12);
    EXPECT_EQ(Reopen().GetInt("coins", 0), 0);
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(Reopen().GetInt("coins", 0), 12);
}

// The child's endless frames: every key, and the string, hold the frame number.
[[noreturn]] void WriteFramesUntilKilled(const std::string& path, int keyCount) {
    auto store = OpenSqlitePreferenceStore(path);
    // Goes on from the last committed frame, so the numbers rise across rounds and the parent can
    // notice a lost one.
    for (int frame = store->GetInt("k0", 0) + 1;; ++frame) {
        for (int i = 0; i < keyCount; ++i)
            store->SetInt("k" + std::to_string(i), frame);
        store->SetString("frame", std::to_string(frame));
        store->Commit();
        // Changes still pending after Commit mean that it failed. _exit skips the exit handlers
        // and buffers copied from the parent, which must not run twice.
        if (store->HasPendingChanges()) _exit(1);  // the parent reports a writer that stopped
    }
}

TEST_F(PreferenceStoreTest, AWriterKilledAtAnyMomentLeavesExactlyOneWholeFrame) {
    constexpr int keyCount = 300;
    // An SQLite connection must not be carried across a fork, so the parent closes its own before
    // each one.
    store.reset();
    // A fixed seed repeats the same pauses in each run, though where the kill lands still depends
    // on the machine's timing.
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 30000);
    int lastFrame = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t child = fork();
        ASSERT_NE(child, -1);
        // The child never returns from this call, so the checks below run in the parent only.
        if (child == 0) WriteFramesUntilKilled(path, keyCount);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, and its file locks with it, before the file is
        // opened here.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        EXPECT_EQ(RawDatabase(path).Text("PRAGMA integrity_check"), "ok");
        Reopen();
        int frame = store->GetInt("k0", 0);
        // Equal is allowed, as a child may be killed before its first commit. Less would mean that
        // a frame already seen in the file had vanished.
        EXPECT_GE(frame, lastFrame) << "a committed frame was lost";
        EXPECT_EQ(store->GetString("frame", "0"), std::to_string(frame));
        // The 300 numbered keys and the "frame" string make 301. Any other count besides 0 means
        // that part of a frame got through.
        EXPECT_EQ(store->Size(), frame ? keyCount + 1u : 0u);
        // Before the first commit every key is missing and reads as frame 0.
        for (int i = 0; i < keyCount; ++i)
            ASSERT_EQ(store->GetInt("k" + std::to_string(i), 0), frame) << "k" << i;
        store.reset();
        lastFrame = frame;
    }
    // Without this, 40 rounds of children killed too early would pass with nothing written.
    EXPECT_GT(lastFrame, 0) << "no frame was ever committed";
    EXPECT_TRUE(log.Lines().empty()) << Faults();
    EXPECT_TRUE(MovedAside().empty());
}

}  // namespace

}  // namespace rpg::test
