#include "engine/PreferenceStore.h"

namespace rpg {

void PreferenceStore::Set(const std::string& key, Stored value) {
    values[key] = std::move(value);
    dirty.insert(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values.erase(key)) dirty.insert(key);
}

void PreferenceStore::DeleteAll() {
    values.clear();
    dirty.clear();
    clearAll = true;
}

}  // namespace rpg
