#include "engine/PreferenceStore.h"

namespace rpg {

std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string&) {
    return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace rpg
