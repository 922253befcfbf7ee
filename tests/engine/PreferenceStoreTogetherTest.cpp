/*
 * Checks CommitTogether, which runs a group of writes and commits them as one: a failed commit
 * takes the group back but leaves what was already pending. Prepare sets up the store and Writes
 * is the group; both run against an in-memory store whose commits can be made to fail and against
 * a SQLite store that has no room to write. After each failure the same store gets a commit that
 * succeeds, which shows that it stays usable.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/LogSink.h"
#include "engine/PreferenceStore.h"
#include "tests/support/TestContent.h"
#include "tests/support/WriteLimit.h"

namespace rpg::test {

namespace {

// Keeps everything in memory, and fails its commits while `failing` is set.
class FlakyStore final : public PreferenceStore {
  public:
    bool failing = false;
    bool Commit() override {
        if (failing) {
            commitFailure = "the disk is full";
            return false;
        }
        // Nothing is written anywhere, so this call alone ends the pending state; a failing commit
        // returns before it.
        MarkCommitted();
        return true;
    }
};

// The store before the writes: "kept" and "gone" committed, "pending" written but not yet.
void Prepare(PreferenceStore& store) {
    store.SetInt("kept", 1);
    store.SetString("gone", "here");
    store.Commit();
    store.SetInt("pending", 2);
}

// Overwrites, adds, deletes and writes a pending key again.
void Writes(PreferenceStore& store) {
    // Two writes to one key: undoing the group must go back to the 1 from before it, not to the 10
    // in between.
    store.SetInt("kept", 10);
    store.SetInt("kept", 11);
    store.SetFloat("new", 0.5f);
    store.DeleteKey("gone");
    // Already pending with 2, so an undo must bring back that 2 and leave it pending.
    store.SetInt("pending", 20);
}

TEST(PreferenceStoreTogetherTest, AFailedCommitUndoesTheWritesAndKeepsWhatWasPendingBefore) {
    FlakyStore store;
    Prepare(store);
    store.failing = true;
    EXPECT_FALSE(store.CommitTogether([&] { Writes(store); }));
    EXPECT_EQ(store.CommitFailure(), "the disk is full");
    EXPECT_EQ(store.GetInt("kept", 0), 1);
    EXPECT_FALSE(store.HasKey("new"));
    EXPECT_EQ(store.GetString("gone", ""), "here");
    EXPECT_EQ(store.GetInt("pending", 0), 2);
    EXPECT_EQ(store.Size(), 3u);
    EXPECT_TRUE(store.HasPendingChanges()) << "the earlier write still waits for its commit";

    store.failing = false;
    EXPECT_TRUE(store.CommitTogether([&] { Writes(store); }));
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(store.GetInt("kept", 0), 11);
    EXPECT_EQ(store.GetFloat("new", 0), 0.5f);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.Size(), 3u);
}

TEST(PreferenceStoreTogetherTest, ADeleteAllAmongTheWritesStaysPendingAfterAFailure) {
    FlakyStore store;
    Prepare(store);
    store.failing = true;
    EXPECT_FALSE(store.CommitTogether([&] {
        store.SetInt("before", 1);
        store.DeleteAll();
        store.SetInt("after", 2);
    }));
    // Here the group is not taken back: neither the prepared keys nor "before" return, and only
    // the write made after DeleteAll is left, waiting for the next commit.
    EXPECT_EQ(store.Size(), 1u);
    EXPECT_EQ(store.GetInt("after", 0), 2);
    store.failing = false;
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(store.Size(), 1u);
}

TEST(PreferenceStoreTogetherTest, OnAFullDiskTheFileAndTheStoreKeepTheOldValues) {
    TestContent dir;
    std::string path = dir.Path("prefs.db");
    LogCapture log;
    auto store = OpenSqlitePreferenceStore(path);
    Prepare(*store);
    {
        WriteLimit full;
        EXPECT_FALSE(store->CommitTogether([&] { Writes(*store); }));
    }
    EXPECT_FALSE(store->CommitFailure().empty());
    EXPECT_EQ(store->GetInt("kept", 0), 1);
    EXPECT_FALSE(store->HasKey("new"));

    // A second store on the same file sees only what was committed, so "pending", which the first
    // store still holds as 2, is absent.
    auto reopened = OpenSqlitePreferenceStore(path);
    EXPECT_EQ(reopened->GetInt("kept", 0), 1);
    EXPECT_EQ(reopened->GetString("gone", ""), "here");
    EXPECT_FALSE(reopened->HasKey("pending"));
    reopened.reset();

    EXPECT_TRUE(store->CommitTogether([&] { Writes(*store); })) << "room again";
    store.reset();
    reopened = OpenSqlitePreferenceStore(path);
    EXPECT_EQ(reopened->GetInt("kept", 0), 11);
    EXPECT_EQ(reopened->GetInt("pending", 0), 20);
    EXPECT_FALSE(reopened->HasKey("gone"));
}

}  // namespace

}  // namespace rpg::test
