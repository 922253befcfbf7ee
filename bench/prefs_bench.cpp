// Committing one frame of 500 preference writes through the store, against the same writes
// made with bare prepared statements on the same kind of table with the same settings.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "engine/SqlitePreferenceStore.h"

namespace rpg {

namespace {

namespace fs = std::filesystem;

constexpr int keyCount = 500;

// Gives "setting.0" to "setting.499". Both benchmarks call it before their timed loop, so building
// the strings is not measured.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < keyCount; ++i)
        keys.push_back("setting." + std::to_string(i));
    return keys;
}

// A database file of its own in a fresh folder, removed afterwards.
class BenchFile {
  public:
    explicit BenchFile(const char* name)
        : folder(fs::temp_directory_path() /
                 ("rpg-prefs-bench-" + std::to_string(getpid()) + "-" + name)) {
        // The process id keeps concurrent runs apart, but ids get reused, so a folder left by an
        // earlier run is cleared first.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~BenchFile() { fs::remove_all(folder); }
    std::string Path() const { return (folder / "prefs.db").string(); }

  private:
    fs::path folder;
};

void StoreCommit(benchmark::State& state) {
    BenchFile file("store");
    // Declared after the file, so the store is destroyed before the folder is removed.
    auto store = OpenSqlitePreferenceStore(file.Path());
    std::vector<std::string> keys = Keys();
    int frame = 0;
    for (auto _ : state) {
        // A new number each round, so every write changes the value its key held.
        ++frame;
        for (const std::string& key : keys)
            store->SetInt(key, frame);
        store->Commit();
    }
    if (store->HasPendingChanges()) state.SkipWithError("a commit failed");
}

// The statement stays null if the SQL does not compile. The persistent flag tells SQLite that it
// will be kept and reused many times; the caller finalizes it.
sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return statement;
}

// Resetting at once lets the same statement run again next time. The result is taken before the
// reset, and a statement that returns a row counts as failed.
bool Step(sqlite3_stmt* statement) {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
}

void BareSqliteCommit(benchmark::State& state) {
    BenchFile file("bare");
    sqlite3* db = nullptr;
    sqlite3_open(file.Path().c_str(), &db);
    sqlite3_exec(db, SqlitePrefs::connectionSql, nullptr, nullptr, nullptr);
    // Must come before the write statement is prepared, since SQLite compiles statements against
    // tables that already exist.
    sqlite3_exec(db, SqlitePrefs::tableSql, nullptr, nullptr, nullptr);
    sqlite3_stmt* begin = Prepare(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* write = Prepare(db, SqlitePrefs::writeSql);
    sqlite3_stmt* commit = Prepare(db, "COMMIT");
    std::vector<std::string> keys = Keys();
    int frame = 0;
    bool ok = true;
    for (auto _ : state) {
        ++frame;
        // One explicit transaction around the 500 writes; without it SQLite would commit each
        // write by itself.
        ok &= Step(begin);
        for (const std::string& key : keys) {
            // SQLITE_STATIC makes SQLite use the key's bytes without copying them, so keys must
            // stay unchanged until the step is done.
            sqlite3_bind_text(write, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(write, 2, frame);
            ok &= Step(write);
        }
        ok &= Step(commit);
    }
    if (!ok) state.SkipWithError("a bare commit failed");
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some.
    for (sqlite3_stmt* statement : {begin, write, commit})
        sqlite3_finalize(statement);
    sqlite3_close(db);
}

BENCHMARK(BareSqliteCommit)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreCommit)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then the store's times as multiples of the bare baseline's (the
// median of repetitions when there are some).
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Later runs overwrite earlier ones under the same function name. With three repetitions
        // the entry is replaced by each run, then by the median, which is reported after them.
        for (const Run& run : runs)
            if (run.aggregate_name.empty() || run.aggregate_name == "median")
                times[run.run_name.function_name] = {run.GetAdjustedRealTime(),
                                                     run.GetAdjustedCPUTime()};
    }
    void PrintRatio() const {
        auto store = times.find("StoreCommit"), bare = times.find("BareSqliteCommit");
        // A filter on the command line may have left one of the two out.
        if (store == times.end() || bare == times.end()) return;
        std::printf(
            "store / bare SQLite for %d writes: %.3fx real time, %.3fx CPU time "
            "(target: at most 1.3x)\n",
            keyCount, store->second.first / bare->second.first,
            store->second.second / bare->second.second);
    }

  private:
    std::map<std::string, std::pair<double, double>> times;  // real and CPU time
};

}  // namespace

}  // namespace rpg

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    rpg::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Only after the run, which fills the reporter's times.
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
