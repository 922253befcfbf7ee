#include "Scripts/save/MarkerSlot.h"

#include "Scripts/save/SaveKeys.h"
#include "Scripts/save/SlotReader.h"
#include "platform/Prefs.h"

namespace rpg::MarkerSlot {

void Save(int slot, const char* kind, const std::vector<std::string>& ids,
          const std::vector<bool>& flags) {
    for (size_t i = 0; i < ids.size(); ++i)
        Prefs::SetInt(SaveKeys::Marker(slot, kind, ids[i]), i < flags.size() && flags[i]);
}

void Load(int slot, const char* kind, const std::vector<std::string>& ids,
          std::vector<bool>& flags) {
    SlotReader reader(slot);
    flags.assign(ids.size(), false);
    for (size_t i = 0; i < ids.size(); ++i)
        flags[i] = reader.OptionalInt(SaveKeys::Marker(slot, kind, ids[i])).value_or(0) != 0;
}

}  // namespace rpg::MarkerSlot
