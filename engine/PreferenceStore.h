#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>

namespace rpg {

// Typed values by key, cached in memory. Writes are collected and committed together: the
// engine commits at the end of every frame, Prefs::Flush commits at once.
class PreferenceStore {
public:
    using Stored = std::variant<int, float, std::string>;

    virtual ~PreferenceStore() = default;

    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    int GetInt(const std::string& key, int fallback) const { return Get(key, fallback); }
    float GetFloat(const std::string& key, float fallback) const { return Get(key, fallback); }
    std::string GetString(const std::string& key, const std::string& fallback) const {
        return Get(key, fallback);
    }
    bool HasKey(const std::string& key) const { return values.count(key) > 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    size_t Size() const { return values.size(); }

    // Writes every change since the last commit in one transaction.
    virtual void Commit() = 0;
    bool HasPendingChanges() const { return clearAll || !dirty.empty(); }

protected:
    void Set(const std::string& key, Stored value);
    template <class T>
    T Get(const std::string& key, const T& fallback) const {
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        const T* stored = std::get_if<T>(&it->second);
        return stored ? *stored : fallback;
    }
    // Called by implementations once the pending changes are safely written.
    void MarkCommitted() {
        dirty.clear();
        clearAll = false;
    }

    std::unordered_map<std::string, Stored> values;
    std::set<std::string> dirty;  // keys written or deleted since the last commit
    bool clearAll = false;        // DeleteAll since the last commit
};

// Keeps everything in memory; for tests and for runs without a preference file.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    void Commit() override { MarkCommitted(); }
};

// Opens (or creates) the SQLite store at `path`. A file that cannot be opened or fails its
// integrity check is moved aside, the fault is logged, and the store starts empty.
std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path);

}  // namespace rpg
