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
    Entry& entry = change.second;
    if (!entry.value) ++count;
    entry.value = std::move(value);
    MarkChanged(change);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    auto it = entries.find(key);
    if (it == entries.end() || !it->second.value) return;
    it->second.value.reset();
    --count;
    MarkChanged(*it);
}

void PreferenceStore::MarkChanged(Change& change) {
    if (!change.second.changed) changes.push_back(&change);
    change.second.changed = true;
}

void PreferenceStore::DeleteAll() {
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

const PreferenceStore::Stored* PreferenceStore::Find(const std::string& key) const {
    auto it = entries.find(key);
    return it != entries.end() && it->second.value ? &*it->second.value : nullptr;
}

}  // namespace rpg
