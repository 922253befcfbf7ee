#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/LogSink.h"
#include "engine/PreferenceStore.h"
#include "tests/support/TestContent.h"

namespace rpg::test {

// A second, bare connection to the same file, to look behind the store or to get in its way.
class RawDatabase {
  public:
    explicit RawDatabase(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK) << path;
    }
    ~RawDatabase() { sqlite3_close(db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Exec(const std::string& sql) {
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(db);
    }
    // The first column of the first row, as text.
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string text = "(no row)";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        else
            text = std::string("(error) ") + sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        return text;
    }

  private:
    sqlite3* db = nullptr;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class PreferenceStoreTest : public ::testing::Test {
  protected:
    PreferenceStoreTest() { Reopen(); }

    PreferenceStore& Reopen() {
        store.reset();
        store = OpenSqlitePreferenceStore(path);
        return *store;
    }
    // Files next to the store that a damaged store was moved to (not their journals).
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
            std::string name = entry.path().filename().string();
            bool journal = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("prefs.db.damaged-") && !journal)
                names.push_back(entry.path().string());
        }
        return names;
    }
    std::string Faults() const { return log.Text(); }

    TestContent dir;
    // In a folder that does not exist yet: opening creates it.
    std::string path = dir.Path("saves/prefs.db");
    LogCapture log;
    std::unique_ptr<PreferenceStore> store;
};

}  // namespace rpg::test
