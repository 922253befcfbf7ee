#include "engine/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/PreferenceStore.h"
#include "platform/Log.h"

namespace rpg {

namespace {

namespace fs = std::filesystem;

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Describes the tables and columns, so a file made by anything but this store is recognised.
constexpr char schemaSql[] =
    "SELECT group_concat(entry, ' | ') FROM ("
    "SELECT type || ' ' || name || ' ' || tbl_name AS entry FROM sqlite_schema UNION ALL "
    "SELECT 'strict ' || strict || ' without rowid ' || wr FROM pragma_table_list "
    "WHERE schema = 'main' AND name = 'prefs' UNION ALL "
    "SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || pk "
    "FROM pragma_table_xinfo('prefs') ORDER BY entry)";

// Only what the file holds proves damage; a full disk, an I/O error, a lock, a read-only file
// or a lack of memory says nothing about a file that may be sound. ERROR stands for a schema
// this build cannot read.
bool MeansDamage(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT ||
           code == SQLITE_ERROR;
}

// "file:" URI for `file` (an absolute path) with the given query.
std::string FileUri(const std::string& file, const std::string& query) {
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}

// Runs `sql` and gives the first column of its first row as text ("" for NULL or no row).
int QueryText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* handle = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &handle, nullptr);
    Statement statement(handle);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(handle);
    const unsigned char* first = code == SQLITE_ROW ? sqlite3_column_text(handle, 0) : nullptr;
    text = first ? reinterpret_cast<const char*>(first) : "";
    return code;
}

// What the store's own table looks like through schemaSql.
const std::string& ExpectedSchema() {
    static const std::string schema = [] {
        sqlite3* handle = nullptr;
        sqlite3_open(":memory:", &handle);
        Connection reference(handle);
        std::string text;
        sqlite3_exec(handle, SqlitePrefs::tableSql, nullptr, nullptr, nullptr);
        QueryText(handle, schemaSql, text);
        return text;
    }();
    return schema;
}

struct OpenFailure {
    std::string reason;
    bool damaged = false;  // the file is not a sound store and should be moved aside
};

enum class Access {
    Write,
    Read,  // the values are read, and changes stay in memory for the run
    // Read, without the locks and the WAL index that a read-only folder or a full disk can
    // deny; another program may be writing meanwhile, so what it sees proves no damage.
    ReadUnlocked,
};

class SqlitePreferenceStore final : public PreferenceStore {
  public:
    // Null, with `failure` saying why, when the file cannot serve as the store.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, Access access,
                                                       OpenFailure& failure);
    ~SqlitePreferenceStore() override;
    bool Commit() override;

  private:
    explicit SqlitePreferenceStore(std::string path) : path(std::move(path)) {}

    bool Setup(Access access, OpenFailure& failure);
    bool TryCommit();
    void CommitBeforeClosing();
    bool Check(int code);
    bool Prepare(const char* sql, Statement& statement);
    bool Load();
    std::string CannotKeepChanges() const override;
    bool Run(sqlite3_stmt* statement);
    bool WriteChanges();
    bool BindValue(const Stored& value);

    std::string path;
    Connection db;
    Statement begin, commit, rollback, write, erase, eraseAll;
    std::string error;  // the last SQLite failure
    int errorCode = SQLITE_OK;
    bool writable = false;  // the file passed its checks and takes commits
    bool failing = false;   // the last commit failed
};

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path,
                                                                   Access access,
                                                                   OpenFailure& failure) {
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path));
    if (!store->Setup(access, failure)) return nullptr;
    return store;
}

bool SqlitePreferenceStore::Setup(Access access, OpenFailure& failure) {
    const bool proves = access != Access::ReadUnlocked;  // whether a fault seen proves damage
    auto fail = [&](const std::string& doing) {
        failure = {doing + ": " + error, proves && MeansDamage(errorCode)};
        return false;
    };
    // An immutable file is read with no locks, no WAL and no WAL index.
    std::string name = access == Access::ReadUnlocked ? FileUri(path, "immutable=1") : path;
    int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX |
                (access == Access::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                         : SQLITE_OPEN_READONLY);
    sqlite3* handle = nullptr;
    int opened = sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
    db.reset(handle);
    if (!Check(opened)) return fail("opening it");
    // SQLite opens a file it may not write read-only, without a word.
    if (access == Access::Write && sqlite3_db_readonly(handle, "main") == 1) {
        failure = {"the file is read-only", false};
        return false;
    }
    // Until the file has passed its checks, closing must not fold its WAL into it.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Opening may wait for another writer briefly; a frame's commit never waits (it retries).
    if (access == Access::Write) sqlite3_busy_timeout(handle, 500);

    // integrity_check, not quick_check: for a few hundred rows the full check is cheap at
    // start-up, and unlike quick_check it also proves every key unique.
    std::string verdict;
    if (!Check(QueryText(handle, "PRAGMA integrity_check", verdict))) return fail("reading it");
    if (verdict != "ok") {
        failure = {"integrity check: " + verdict, proves};
        return false;
    }
    std::string schema;
    if (!Check(QueryText(handle, schemaSql, schema))) return fail("reading its tables");
    if (!schema.empty() && schema != ExpectedSchema()) {
        failure = {"unexpected tables: " + schema, proves};
        return false;
    }
    if (access != Access::Write) {
        if (!schema.empty() && !Load()) return fail("reading its rows");
        db.reset();
        return true;
    }

    if (!Check(sqlite3_exec(handle, SqlitePrefs::connectionSql, nullptr, nullptr, nullptr)))
        return fail("setting it up");
    std::string journal;
    if (QueryText(handle, "PRAGMA journal_mode", journal) == SQLITE_ROW && journal != "wal")
        Log::Warning("Preference file " + path + " runs in journal mode '" + journal +
                     "' instead of WAL; its commits are still atomic");
    if (!Check(sqlite3_exec(handle, SqlitePrefs::tableSql, nullptr, nullptr, nullptr)))
        return fail("creating its table");
    if (!Prepare("BEGIN IMMEDIATE", begin) || !Prepare("COMMIT", commit) ||
        !Prepare("ROLLBACK", rollback) || !Prepare(SqlitePrefs::writeSql, write) ||
        !Prepare("DELETE FROM prefs WHERE key = ?1", erase) ||
        !Prepare("DELETE FROM prefs", eraseAll))
        return fail("preparing its statements");
    if (!Load()) return fail("reading its rows");
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(handle, 0);
    writable = true;
    return true;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (!writable) return;
    if (HasPendingChanges()) CommitBeforeClosing();
    // Leaves an empty WAL even when another connection keeps the file open.
    sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

// The last commit gets a moment more: a lock or a full disk may clear meanwhile.
void SqlitePreferenceStore::CommitBeforeClosing() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(1);
    sqlite3_busy_timeout(db.get(), 100);
    while (!TryCommit()) {
        if (Clock::now() >= deadline) {
            Log::Error("The last changes to preferences were not saved: could not write them to " +
                       path + " before closing (" + error + ")");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool SqlitePreferenceStore::Check(int code) {
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return true;
    errorCode = code;
    error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
    return false;
}

bool SqlitePreferenceStore::Prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* handle = nullptr;
    int code = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr);
    statement.reset(handle);
    return Check(code);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// The value in `column` as the C++ type its SQLite type stands for; none for any other value.
std::optional<PreferenceStore::Stored> ColumnValue(sqlite3_stmt* statement, int column) {
    // The type is read before the value, as reading a value may convert it.
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 number = sqlite3_column_int64(statement, column);
            if (number < INT_MIN || number > INT_MAX) return std::nullopt;
            return static_cast<int>(number);
        }
        case SQLITE_FLOAT:
            return static_cast<float>(sqlite3_column_double(statement, column));
        case SQLITE_TEXT:
            return ColumnText(statement, column);
        default:
            return std::nullopt;
    }
}

bool SqlitePreferenceStore::Load() {
    Statement select;
    if (!Prepare("SELECT key, value FROM prefs", select)) return false;
    int code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        if (std::optional<Stored> value = ColumnValue(select.get(), 1))
            Cache(key, std::move(*value));
        else
            Log::Warning("Preference file " + path + ": key '" + key +
                         "' holds a value that is not a 32-bit int, float or string; ignored");
    }
    return Check(code);
}

std::string SqlitePreferenceStore::CannotKeepChanges() const {
    return writable ? "" : "the preference file can only be read";
}

bool SqlitePreferenceStore::Commit() {
    if (!HasPendingChanges() || TryCommit()) return true;
    Log::Error("Could not save preferences to " + path + ": " + error +
               "; the changes are kept and tried again at the next commit");
    commitFailure = error;
    return false;
}

bool SqlitePreferenceStore::TryCommit() {
    // A store that could only be read said so when it opened; its changes live in memory.
    if (!writable) {
        MarkCommitted();
        return true;
    }
    if (Run(begin.get()) && WriteChanges() && Run(commit.get())) {
        if (failing) Log::Info("Saved preferences to " + path + " again");
        failing = false;
        MarkCommitted();
        return true;
    }
    failing = true;
    std::string failure = error;
    if (!sqlite3_get_autocommit(db.get())) Run(rollback.get());
    error = failure;  // why the commit failed, whatever the rollback said
    return false;
}

bool SqlitePreferenceStore::Run(sqlite3_stmt* statement) {
    bool done = Check(sqlite3_step(statement));
    sqlite3_reset(statement);
    return done;
}

bool SqlitePreferenceStore::WriteChanges() {
    if (ClearsAll() && !Run(eraseAll.get())) return false;
    for (const Change* change : Changes()) {
        const std::string& key = change->first;
        const std::optional<Stored>& value = change->second.value;
        sqlite3_stmt* statement = value ? write.get() : erase.get();
        if (!Check(sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC,
                                       SQLITE_UTF8)))
            return false;
        if (value && !BindValue(*value)) return false;
        if (!Run(statement)) return false;
    }
    return true;
}

bool SqlitePreferenceStore::BindValue(const Stored& value) {
    sqlite3_stmt* statement = write.get();
    if (const int* number = std::get_if<int>(&value))
        return Check(sqlite3_bind_int(statement, 2, *number));
    if (const float* amount = std::get_if<float>(&value))
        return Check(sqlite3_bind_double(statement, 2, *amount));
    const std::string& text = std::get<std::string>(value);
    return Check(
        sqlite3_bind_text64(statement, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames the file and its journals to `<file>.damaged-<UTC time>`, never over an earlier one.
std::optional<std::string> MoveAside(const std::string& file, std::string& why) {
    std::string base = file + ".damaged-" + UtcStamp();
    std::string aside = base;
    std::error_code error;
    for (int n = 2; fs::exists(aside, error); ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, error);
    // A journal left behind would be replayed into the fresh store, so it must move too.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (!error && fs::exists(file + suffix, error))
            fs::rename(file + suffix, aside + suffix, error);
    if (!error) return aside;
    why = error.message();
    return std::nullopt;
}

std::unique_ptr<PreferenceStore> InMemoryAfter(const std::string& problem) {
    Log::Error(problem + "; preferences will not be saved in this run");
    return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace

std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path) {
    std::error_code error;
    // Absolute, so that SQLite never reads the name as a "file:" URI.
    std::string file = fs::absolute(path, error).string();
    if (error) return InMemoryAfter("Could not locate preference file " + path);
    fs::create_directories(fs::path(file).parent_path(), error);  // a failure shows when opening

    OpenFailure failure;
    if (auto store = SqlitePreferenceStore::Open(file, Access::Write, failure)) return store;
    if (!failure.damaged) {
        std::string writing = failure.reason;
        auto store = SqlitePreferenceStore::Open(file, Access::Read, failure);
        if (!store && !failure.damaged)
            store = SqlitePreferenceStore::Open(file, Access::ReadUnlocked, failure);
        if (store) {
            size_t count = store->Size();
            Log::Error("Preference file " + file + " cannot be written (" + writing + "); read its " +
                       std::to_string(count) + (count == 1 ? " value" : " values") +
                       ", but changes in this run will not be saved");
            return store;
        }
        if (!failure.damaged)
            return InMemoryAfter("Could not open preference file " + file + " for writing (" +
                                 writing + ") nor for reading (" + failure.reason + ")");
    }
    std::string problem = "Could not open preference file " + file + " (" + failure.reason + ")";
    // Only a file is moved aside: a folder at that path is no damaged store.
    if (!fs::is_regular_file(file, error)) return InMemoryAfter(problem);
    std::string why;
    std::optional<std::string> aside = MoveAside(file, why);
    if (!aside) return InMemoryAfter(problem + " nor move it aside (" + why + ")");
    Log::Warning("Preference file " + file + " is damaged (" + failure.reason + "); moved it to " +
                 *aside + " and started an empty store");
    if (auto store = SqlitePreferenceStore::Open(file, Access::Write, failure)) return store;
    return InMemoryAfter("Could not create preference file " + file + " (" + failure.reason + ")");
}

}  // namespace rpg
