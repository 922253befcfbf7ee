#pragma once

#include <string>
#include <vector>

namespace rpg {

class SlotReader;
class SlotWriter;

// The markers of a save slot: one int per id of a manager's list, 1 or 0 from the flag at the
// same position, under SaveKeys::Marker with the given kind.
namespace MarkerSlot {

void Save(int slot, const char* kind, const std::vector<std::string>& ids,
          const std::vector<bool>& flags);
// Each flag becomes true exactly when its key is there and not 0; the list takes the ids'
// length.
void Load(int slot, const char* kind, const std::vector<std::string>& ids,
          std::vector<bool>& flags);

// The same under the keys `out` and `slot` say (the suspend snapshot's).
void Write(SlotWriter& out, const char* kind, const std::vector<std::string>& ids,
           const std::vector<bool>& flags);
void Read(const SlotReader& slot, const char* kind, const std::vector<std::string>& ids,
          std::vector<bool>& flags);

}  // namespace MarkerSlot

}  // namespace rpg
