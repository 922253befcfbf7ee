// The preference store against full disks, failing reads, locks and read-only files: saves
// live there, so it must lose nothing and say whatever it cannot do.
#include <algorithm>
#include <functional>

#include "tests/engine/PreferenceStoreFixture.h"
#include "tests/support/SmallDisk.h"

namespace rpg::test {

namespace {

namespace fs = std::filesystem;

uintmax_t WalSize(const std::string& path) {
    std::error_code error;
    uintmax_t size = fs::file_size(path + "-wal", error);
    return error ? 0 : size;
}

struct ObstacleCase {
    const char* name;
    // Makes commits to the store at `path`, on `disk`, fail; what it returns clears the way.
    std::function<std::function<void()>(const std::string& path, SmallDisk& disk)> block;
};

TEST_F(PreferenceStoreTest, AFailedCommitWritesNothingIsLoggedEachTimeAndKeepsItsChanges) {
    const ObstacleCase cases[] = {
        {"another connection holds the write lock",
         [](const std::string& file, SmallDisk&) {
             auto other = std::make_shared<RawDatabase>(file);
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
        EXPECT_EQ(RawDatabase(path).Text("SELECT group_concat(key || '=' || value) FROM prefs"),
                  "a=1,b=2");

        clear();
        store->Commit();
        EXPECT_FALSE(store->HasPendingChanges());
        EXPECT_TRUE(log.Contains(Log::Level::Info, "again")) << Faults();
        Reopen();
        EXPECT_EQ(store->Size(), 2u);
        EXPECT_EQ(store->GetInt("a", 0), 10);
        EXPECT_EQ(store->GetInt("c", 0), 3);
        store.reset();
    }
}

TEST_F(PreferenceStoreTest, OnADiskWithLittleRoomTheWalStaysSmallAndEveryFrameIsSaved) {
    SmallDisk disk(fs::path(path).parent_path().string(), 1 << 20);
    Reopen();
    uintmax_t largestWal = 0;
    for (int frame = 1; frame <= 1500; ++frame) {
        store->SetInt("frame", frame);
        store->Commit();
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

}  // namespace

}  // namespace rpg::test
