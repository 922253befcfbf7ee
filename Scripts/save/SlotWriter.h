#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rpg {

// Writes the keys of one save slot into the store, each behind the slot's prefix ("" for the
// player's slots, SaveKeys::suspendPrefix for the suspend snapshot), and lists what it wrote.
class SlotWriter {
  public:
    explicit SlotWriter(int slot, std::string prefix = "")
        : slot(slot), prefix(std::move(prefix)) {}

    int Slot() const { return slot; }

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    // Every key written so far, without the prefix, with its type: 'i', 'f' or 's'.
    struct Written {
        char type;
        std::string key;
    };
    const std::vector<Written>& Keys() const { return written; }

  private:
    int slot;
    std::string prefix;
    std::vector<Written> written;
};

}  // namespace rpg
