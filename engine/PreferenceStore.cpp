/*
 * Holds preference values in a hash map and lists the entries touched since the last commit. Set
 * and DeleteKey each call Remember, alter the entry, then call MarkChanged. Commit belongs to the
 * derived class, which reports success through MarkCommitted. CommitTogether switches remembering
 * on during its writes so that Undo can restore the touched entries if the commit fails.
 */
#include "engine/PreferenceStore.h"

#include <cmath>

#include "platform/Log.h"

namespace rpg {

void PreferenceStore::SetFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        Log::Error("Preference '" + key + "' cannot hold NaN; it keeps its previous value");
        return;
    }
    Set(key, value);
}

void PreferenceStore::Set(const std::string& key, Stored value) {
    Change& change = *entries.try_emplace(key).first;
    // Has to run before the value changes, or Undo would bring back the new value.
    Remember(change);
    Entry& entry = change.second;
    if (!entry.value) ++count;
    entry.value = std::move(value);
    MarkChanged(change);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    auto it = entries.find(key);
    if (it == entries.end() || !it->second.value) return;
    Remember(*it);
    // The entry stays without a value so that the next commit learns of the deletion;
    // MarkCommitted then erases it.
    it->second.value.reset();
    --count;
    MarkChanged(*it);
}

int PreferenceStore::DeleteKeysStartingWith(const std::string& prefix) {
    int deleted = 0;
    // Deleting keeps the entry until the commit, so the walk is not disturbed.
    for (Change& change : entries) {
        if (!change.second.value || !change.first.starts_with(prefix)) continue;
        DeleteKey(change.first);
        ++deleted;
    }
    return deleted;
}

void PreferenceStore::MarkChanged(Change& change) {
    if (!change.second.changed) changes.push_back(&change);
    change.second.changed = true;
}

void PreferenceStore::DeleteAll() {
    // Tells CommitTogether that the old state is gone and cannot be undone. The changes point into
    // entries, so both are cleared.
    remembering = false;
    before.clear();
    entries.clear();
    changes.clear();
    count = 0;
    clearAll = true;
}

void PreferenceStore::Cache(const std::string& key, Stored value) {
    Entry& entry = entries[key];
    if (!entry.value) ++count;
    entry.value = std::move(value);
}

void PreferenceStore::MarkCommitted() {
    for (Change* change : changes) {
        change->second.changed = false;
        if (!change->second.value) entries.erase(entries.find(change->first));
    }
    changes.clear();
    clearAll = false;
}

bool PreferenceStore::CommitTogether(const std::function<void()>& writes) {
    // Kept only in memory, a save would be lost at exit while the player believes it made.
    if (std::string reason = CannotKeepChanges(); !reason.empty()) {
        commitFailure = reason;
        return false;
    }
    remembering = true;
    before.clear();
    changesBefore = changes.size();
    writes();
    bool undoable = remembering;
    remembering = false;
    // Done before Commit, which may erase deleted entries that find would then miss.
    for (const Before& entry : before)
        entries.find(entry.key)->second.remembered = false;
    bool committed = Commit();
    if (!committed && undoable) Undo();
    before.clear();
    return committed;
}

void PreferenceStore::Remember(Change& change) {
    Entry& entry = change.second;
    if (!remembering || entry.remembered) return;
    entry.remembered = true;
    before.push_back({change.first, entry.value, entry.changed});
}

void PreferenceStore::Undo() {
    // Entries first changed by the writes were listed after the ones pending before them.
    changes.resize(changesBefore);
    for (Before& entry : before) {
        auto it = entries.find(entry.key);
        // Undoing a new key lowers the count by 1, undoing a deletion raises it by 1, and undoing
        // an overwrite leaves it alone.
        if (entry.value) ++count;
        if (it->second.value) --count;
        // No value and no pending deletion means the writes created this entry, so it is removed.
        if (!entry.value && !entry.changed) {
            entries.erase(it);
            continue;
        }
        it->second.value = std::move(entry.value);
        it->second.changed = entry.changed;
    }
}

// A key whose deletion is still uncommitted already reads as absent.
const PreferenceStore::Stored* PreferenceStore::Find(const std::string& key) const {
    auto it = entries.find(key);
    return it != entries.end() && it->second.value ? &*it->second.value : nullptr;
}

}  // namespace rpg
