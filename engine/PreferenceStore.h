#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace rpg {

// Typed values by key, cached in memory. Writes are collected and committed together: the
// engine commits at the end of every frame, Prefs::Flush commits at once.
class PreferenceStore {
  public:
    using Stored = std::variant<int, float, std::string>;

    virtual ~PreferenceStore() = default;

    void SetInt(const std::string& key, int value) { Set(key, value); }
    // NaN has no stored form, so it is refused with an error and the old value stays.
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    int GetInt(const std::string& key, int fallback) const { return Get(key, fallback); }
    float GetFloat(const std::string& key, float fallback) const { return Get(key, fallback); }
    std::string GetString(const std::string& key, const std::string& fallback) const {
        return Get(key, fallback);
    }
    bool HasKey(const std::string& key) const { return Find(key) != nullptr; }
    void DeleteKey(const std::string& key);
    // Returns how many keys it deleted.
    int DeleteKeysStartingWith(const std::string& prefix);
    void DeleteAll();
    size_t Size() const { return count; }

    // Writes every change since the last commit in one transaction. False when that failed:
    // the changes stay pending for the next commit, and CommitFailure says why.
    virtual bool Commit() = 0;
    bool HasPendingChanges() const { return clearAll || !changes.empty(); }
    const std::string& CommitFailure() const { return commitFailure; }

    // Runs `writes` and commits at once, so that what they write (a save slot) reaches the disk
    // together with the other pending changes or not at all. When that commit fails, what
    // `writes` wrote is undone in memory too, so the store reads as before, and false is
    // returned; the changes pending before stay pending. A DeleteAll among `writes` gives the
    // undoing up: everything then stays pending, as after any failed commit.
    bool CommitTogether(const std::function<void()>& writes);
    // Why commits cannot reach storage (a file that can only be read), or "" when they can. The
    // store then keeps its changes in memory for the run; CommitTogether refuses at once.
    virtual std::string CannotKeepChanges() const { return ""; }

  protected:
    struct Entry {
        std::optional<Stored> value;  // none: deleted since the last commit
        bool changed = false;         // written or deleted since the last commit
        bool remembered = false;      // its state before CommitTogether's writes is kept
    };
    using Change = std::pair<const std::string, Entry>;

    // Fills the cache from storage; nothing is marked to commit.
    void Cache(const std::string& key, Stored value);
    // The keys written or deleted since the last commit (or the DeleteAll), first change first.
    const std::vector<Change*>& Changes() const { return changes; }
    // Whether a DeleteAll comes before those changes.
    bool ClearsAll() const { return clearAll; }
    // Called by implementations once the pending changes are safely written.
    void MarkCommitted();
    std::string commitFailure;  // why the last failed commit failed

  private:
    // An entry as it was before CommitTogether's writes first touched it.
    struct Before {
        std::string key;
        std::optional<Stored> value;
        bool changed = false;
    };

    void Set(const std::string& key, Stored value);
    void MarkChanged(Change& change);
    void Remember(Change& change);
    void Undo();
    const Stored* Find(const std::string& key) const;
    template <class T>
    T Get(const std::string& key, const T& fallback) const {
        const Stored* stored = Find(key);
        const T* typed = stored ? std::get_if<T>(stored) : nullptr;
        return typed ? *typed : fallback;
    }

    std::unordered_map<std::string, Entry> entries;
    // Point into `entries`, whose elements stay put when it grows; kept between commits so
    // that a steady frame allocates nothing here.
    std::vector<Change*> changes;
    size_t count = 0;  // entries holding a value
    bool clearAll = false;
    // While CommitTogether runs its writes: the entries they touched, and how many changes were
    // pending before them.
    bool remembering = false;
    std::vector<Before> before;
    size_t changesBefore = 0;
};

// Keeps everything in memory; for tests and for runs without a preference file.
class MemoryPreferenceStore final : public PreferenceStore {
  public:
    bool Commit() override {
        MarkCommitted();
        return true;
    }
};

// Opens (or creates) the SQLite store at `path`. A damaged file (one SQLite cannot read as a
// database, or that fails its integrity check) is moved aside, the fault is logged, and the
// store starts empty. A file that cannot be written (a full disk, a read-only file or folder,
// a lock) stays where it is: its values are read if they can be, and the log says that changes
// will not be saved in this run.
std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path);

}  // namespace rpg
