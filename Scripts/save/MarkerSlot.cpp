/*
 * Stores a list of flags as one number per id and reads them back; Save and Load only wrap Write
 * and Read for a plain slot number.
 */
#include "Scripts/save/MarkerSlot.h"

#include "Scripts/save/SaveKeys.h"
#include "Scripts/save/SlotReader.h"
#include "Scripts/save/SlotWriter.h"

namespace rpg::MarkerSlot {

void Save(int slot, const char* kind, const std::vector<std::string>& ids,
          const std::vector<bool>& flags) {
    SlotWriter out(slot);
    Write(out, kind, ids, flags);
}

void Load(int slot, const char* kind, const std::vector<std::string>& ids,
          std::vector<bool>& flags) {
    Read(SlotReader(slot), kind, ids, flags);
}

void Write(SlotWriter& out, const char* kind, const std::vector<std::string>& ids,
           const std::vector<bool>& flags) {
    // A flag list shorter than the ids counts as false at the end: three ids with the flags true,
    // false store 1, 0, 0.
    for (size_t i = 0; i < ids.size(); ++i)
        out.SetInt(SaveKeys::Marker(out.Slot(), kind, ids[i]), i < flags.size() && flags[i]);
}

void Read(const SlotReader& slot, const char* kind, const std::vector<std::string>& ids,
          std::vector<bool>& flags) {
    // Clears the old flags first, so none survives from the game played before.
    flags.assign(ids.size(), false);
    for (size_t i = 0; i < ids.size(); ++i)
        flags[i] = slot.OptionalInt(SaveKeys::Marker(slot.Slot(), kind, ids[i])).value_or(0) != 0;
}

}  // namespace rpg::MarkerSlot
