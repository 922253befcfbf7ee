// The preference store against full disks, failing reads, locks and read-only files: saves
// live there, so it must lose nothing and say whatever it cannot do.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

#include "tests/engine/PreferenceStoreFixture.h"
#include "tests/support/SmallDisk.h"

namespace rpg::test {

namespace {

namespace fs = std::filesystem;

// Gives 0 when there is no WAL, since a missing file is reported through `error` and not thrown.
uintmax_t WalSize(const std::string& path) {
    std::error_code error;
    uintmax_t size = fs::file_size(path + "-wal", error);
    return error ? 0 : size;
}

// One way to make commits fail, together with its own undo, so the test can lift the obstacle
// without knowing what it was.
struct ObstacleCase {
    const char* name;
    // Makes commits to the store at `path`, on `disk`, fail; what it returns clears the way.
    std::function<std::function<void()>(const std::string& path, SmallDisk& disk)> block;
};

// Each case commits a=1 and b=2, sets up its obstacle, then tries twice to commit a delete-all and
// two writes. The store must go on answering with the new values while the file keeps the old
// ones, and one commit after the obstacle is gone must save everything held back.
TEST_F(PreferenceStoreTest, AFailedCommitWritesNothingIsLoggedEachTimeAndKeepsItsChanges) {
    const ObstacleCase cases[] = {
        {"another connection holds the write lock",
         [](const std::string& file, SmallDisk&) {
             // Shared, because a std::function needs a copyable lambda and the returned undo has
             // to keep this connection, and with it the lock, alive after the lambda ends.
             auto other = std::make_shared<RawDatabase>(file);
             // BEGIN IMMEDIATE takes SQLite's write lock at once and not at the first write, so
             // the store's commits are shut out from here on.
             other->Exec("BEGIN IMMEDIATE");
             return std::function<void()>([other] { other->Exec("ROLLBACK"); });
         }},
        {"the disk is full",
         [](const std::string&, SmallDisk& disk) {
             disk.SetFree(0);
             return std::function<void()>([&disk] { disk.SetFree(1 << 20); });
         }},
    };
    for (const ObstacleCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestContent caseDir;
        path = caseDir.Path("prefs.db");
        SmallDisk disk(caseDir.Dir(), 1 << 30);
        Reopen();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->Commit();
        // The error count below starts from here, so it covers the two blocked commits and not the
        // set-up.
        log.Clear();
        std::function<void()> clear = c.block(path, disk);

        store->DeleteAll();
        store->SetInt("a", 10);
        store->SetInt("c", 3);
        store->Commit();
        store->Commit();
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_EQ(store->GetInt("a", 0), 10);
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(log.Count(Log::Level::Error), 2u) << "every failed commit is logged\n"
                                                    << Faults();
        EXPECT_TRUE(log.Contains(Log::Level::Error, path)) << Faults();
        // A connection of its own reads what the file holds. If the delete-all and the writes were
        // not one transaction, a part of them could show here.
        EXPECT_EQ(RawDatabase(path).Text("SELECT group_concat(key || '=' || value) FROM prefs"),
                  "a=1,b=2");

        clear();
        store->Commit();
        EXPECT_FALSE(store->HasPendingChanges());
        EXPECT_TRUE(log.Contains(Log::Level::Info, "again")) << Faults();
        Reopen();
        // The delete-all took "b", and "a" and "c" were written after it, which makes 2.
        EXPECT_EQ(store->Size(), 2u);
        EXPECT_EQ(store->GetInt("a", 0), 10);
        EXPECT_EQ(store->GetInt("c", 0), 3);
        // `store` belongs to the fixture and would outlive this turn, so it is closed while its
        // disk and folder still exist.
        store.reset();
    }
}

TEST_F(PreferenceStoreTest, OnADiskWithLittleRoomTheWalStaysSmallAndEveryFrameIsSaved) {
    SmallDisk disk(fs::path(path).parent_path().string(), 1 << 20);
    Reopen();
    uintmax_t largestWal = 0;
    // Each commit adds at least one page to the WAL. Even with SQLite's smallest page of 512
    // bytes, 1500 commits would pass 750 KiB, so staying within 300 KiB means that the WAL is
    // emptied and used again along the way.
    for (int frame = 1; frame <= 1500; ++frame) {
        store->SetInt("frame", frame);
        store->Commit();
        // Checked in every turn, because the next successful commit would save the newer value and
        // hide a failure.
        ASSERT_FALSE(store->HasPendingChanges()) << "frame " << frame << "\n" << Faults();
        largestWal = std::max(largestWal, WalSize(path));
    }
    EXPECT_LE(largestWal, 300u * 1024);
    store.reset();
    EXPECT_EQ(WalSize(path), 0u) << "closing leaves no WAL behind";

    Reopen();
    EXPECT_EQ(store->GetInt("frame", 0), 1500);
    store->SetInt("frame", 1501);
    store->Commit();
    EXPECT_FALSE(store->HasPendingChanges()) << "the next start saves too\n" << Faults();
    EXPECT_TRUE(log.Lines().empty()) << Faults();
}

// Trouble that is already there when the store opens, unlike the obstacles above, which arrive
// between two commits.
struct StartUpTrouble {
    const char* name;
    std::function<void(SmallDisk& disk)> make;
    bool readable;  // whether the stored values can still be read
};

// A store opened in trouble still takes writes and reports them as committed, although nothing
// reaches the file. The single error at the start is what tells of the loss, so later commits add
// none, and the file must come through unchanged.
TEST_F(PreferenceStoreTest, TroubleAtStartUpThatIsNoDamageLeavesTheFileWhereItIs) {
    const StartUpTrouble cases[] = {
        {"a full disk", [](SmallDisk& disk) { disk.SetFree(0); }, true},
        {"reads that fail", [](SmallDisk& disk) { disk.FailReads(true); }, false},
    };
    for (const StartUpTrouble& c : cases) {
        SCOPED_TRACE(c.name);
        TestContent caseDir;
        path = caseDir.Path("prefs.db");
        Reopen();
        store->SetInt("coins", 12);
        store->Commit();
        store.reset();
        // Kept to compare byte for byte, which also catches a file that was rewritten with the
        // same values.
        std::string bytes = ReadFile(path);
        log.Clear();
        {
            SmallDisk disk(caseDir.Dir(), 1 << 30);
            c.make(disk);
            Reopen();
            EXPECT_TRUE(MovedAside().empty());
            // Where reads fail, the stored 12 cannot be had and the caller's default of 0 comes
            // back.
            EXPECT_EQ(store->GetInt("coins", 0), c.readable ? 12 : 0);
            EXPECT_TRUE(log.Contains(Log::Level::Error, path)) << Faults();
            EXPECT_TRUE(log.Contains(Log::Level::Error, "will not be saved")) << Faults();
            store->SetInt("coins", 13);
            store->Commit();
            EXPECT_FALSE(store->HasPendingChanges());
            EXPECT_EQ(log.Count(Log::Level::Error), 1u) << "said once, at the start\n"
                                                        << Faults();
            // Closed before `disk` goes, so that closing happens under the trouble too and the
            // comparison below covers it.
            store.reset();
        }
        EXPECT_TRUE(ReadFile(path) == bytes) << "the file was changed";
        EXPECT_EQ(Reopen().GetInt("coins", 0), 12) << "the store is whole once the trouble ends";
        store.reset();
    }
}

// Runs `body` in a child process that file permissions bind (as root, it takes the ids of
// "nobody" first) and gives what `body` returned; none, with the reason in `why`, when the
// child could not give up root. Nothing may have a database open across the fork.
std::optional<std::string> RunUnprivileged(const std::function<std::string()>& body,
                                           std::string& why) {
    // Differs from the 0 and 1 that the child exits with otherwise, so the parent can tell a
    // reason to skip from a failure.
    constexpr int cannotDropRoot = 3;
    int pipeEnds[2];
    pid_t child = pipe(pipeEnds) == 0 ? fork() : -1;
    if (child == -1) {
        ADD_FAILURE() << "could not start a child: " << std::strerror(errno);
        return std::string();
    }
    if (child == 0) {
        close(pipeEnds[0]);
        constexpr uid_t nobody = 65534;
        // The order matters: once the user id is given up, the process may no longer change its
        // groups, so setuid comes last.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
            std::string reason = std::strerror(errno);
            if (write(pipeEnds[1], reason.data(), reason.size()) < 0) _exit(1);
            _exit(cannotDropRoot);
        }
        std::string text = body();
        // _exit leaves out the exit handlers and buffers inherited from the parent, which would
        // otherwise run or be flushed a second time. A short write counts as a failure, since the
        // parent would judge a cut-off text.
        _exit(write(pipeEnds[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 1);
    }
    // The parent's copy of the write end has to go, or the read loop below would never see the end
    // of the pipe and would wait forever.
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    // Read to the end before waiting for the child: with more text than the pipe holds, the child
    // would block in write while the parent blocked in waitpid.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == cannotDropRoot) {
        why = "cannot take the ids of nobody: " + text;
        return std::nullopt;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed: " << text;
    return text;
}

// Folder and file have separate modes because SQLite keeps its journal or WAL beside the database:
// a writable file in a folder that allows no new files is still trouble.
struct ReadOnlyCase {
    const char* name;
    const char* file;
    mode_t folderMode;
    mode_t fileMode;
};

TEST_F(PreferenceStoreTest, AReadOnlyFileOrFolderIsReadAndSaysThatChangesWillNotBeSaved) {
    // The third folder name holds ?, #, % and &, which have a meaning in a SQLite file URI; a path
    // put into one without escaping would lead to another file.
    const ReadOnlyCase cases[] = {
        {"a read-only file", "prefs.db", 0777, 0444},
        {"a read-only folder", "prefs.db", 0555, 0666},
        {"a read-only folder whose name has URI signs", "saves ?#%41 &=/prefs.db", 0555, 0666},
    };
    for (const ReadOnlyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestContent caseDir;
        path = caseDir.Path(c.file);
        std::string folder = fs::path(path).parent_path().string();
        Reopen();
        store->SetInt("coins", 12);
        store->SetString("name", "Ada");
        store->Commit();
        store.reset();
        std::string bytes = ReadFile(path);
        chmod(path.c_str(), c.fileMode);
        chmod(folder.c_str(), c.folderMode);

        std::string why;
        // The child has its own copy of memory, so neither its log nor a failed expectation would
        // reach the parent. It therefore packs what it saw into one line, with the log after it,
        // and the parent judges that text.
        std::optional<std::string> report = RunUnprivileged(
            [&] {
                log.Clear();
                auto readOnly = OpenSqlitePreferenceStore(path);
                std::string seen = readOnly->GetString("name", "?") + " " +
                                   std::to_string(readOnly->GetInt("coins", 0));
                readOnly->SetInt("coins", 13);
                readOnly->Commit();
                // Committed twice to show that the error count stays at 1 however often a change
                // is made and committed.
                readOnly->Commit();
                seen += readOnly->HasPendingChanges() ? ", pending" : ", committed";
                bool said = log.Contains(Log::Level::Error, path) &&
                            log.Contains(Log::Level::Error, "will not be saved");
                return seen + ", errors " + std::to_string(log.Count(Log::Level::Error)) +
                       (said ? ", said" : ", not said") + "\n" + Faults();
            },
            why);
        // Put back before GTEST_SKIP can leave the test, so that the files can be removed in
        // either outcome.
        chmod(folder.c_str(), 0755);
        chmod(path.c_str(), 0644);
        if (!report) GTEST_SKIP() << "needs a user that file permissions bind: " << why;
        EXPECT_TRUE(report->starts_with("Ada 12, committed, errors 1, said\n")) << *report;
        EXPECT_TRUE(ReadFile(path) == bytes) << "the file was changed";
        EXPECT_TRUE(MovedAside().empty());
    }
}

// The change to 2 is still pending at closing. If the lock ends in time, closing saves it and the
// log says so; if the lock holds, closing gives up, reports the loss and the file keeps 1.
TEST_F(PreferenceStoreTest, AChangeLeftUnsavedAtClosingIsRetriedBrieflyAndItsLossIsSaid) {
    for (bool lockEndsSoon : {true, false}) {
        SCOPED_TRACE(lockEndsSoon ? "the lock ends while the store closes" : "the lock holds");
        TestContent caseDir;
        path = caseDir.Path("prefs.db");
        Reopen();
        store->SetInt("coins", 1);
        store->Commit();
        RawDatabase other(path);
        other.Exec("BEGIN IMMEDIATE");
        store->SetInt("coins", 2);
        store->Commit();
        ASSERT_TRUE(store->HasPendingChanges());
        log.Clear();

        // This thread is busy inside reset() while the store retries, so a helper has to end the
        // lock. Its 200 ms must stay shorter than the time for which closing keeps trying.
        std::thread unlock;
        if (lockEndsSoon)
            unlock = std::thread([&other] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                other.Exec("ROLLBACK");
            });
        store.reset();
        // The join keeps `other` alive until the helper is done with it. In the other case the
        // lock ends only now, after the store has given up.
        if (unlock.joinable())
            unlock.join();
        else
            other.Exec("ROLLBACK");

        if (lockEndsSoon) {
            EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Faults();
            EXPECT_TRUE(log.Contains(Log::Level::Info, "again")) << Faults();
        } else {
            EXPECT_TRUE(log.Contains(Log::Level::Error, path)) << Faults();
            EXPECT_TRUE(log.Contains(Log::Level::Error, "were not saved")) << Faults();
        }
        EXPECT_EQ(Reopen().GetInt("coins", 0), lockEndsSoon ? 2 : 1);
        store.reset();
    }
}

}  // namespace

}  // namespace rpg::test
