#pragma once

#include <optional>
#include <string>

namespace rpg {

// Reads the keys of one save slot, which may be damaged (written by an older game, or edited):
// a key that is missing or holds another type is reported with one warning naming the slot and
// the key, and the value it would have set stays as it was. Keys are looked up behind the
// slot's prefix (see SlotWriter); `name` is what the warnings call it ("Save slot N" if none).
class SlotReader {
  public:
    explicit SlotReader(int slot, std::string prefix = "", std::string name = "");

    int Slot() const { return slot; }

    // Empty after the warning when the key is missing or holds another type.
    std::optional<int> Int(const std::string& key) const;
    std::optional<float> Float(const std::string& key) const;
    std::optional<std::string> String(const std::string& key) const;
    // A key that may be missing (markers of an id added later, skills of empty places): missing
    // is no fault, another type is.
    std::optional<int> OptionalInt(const std::string& key) const;
    std::optional<std::string> OptionalString(const std::string& key) const;

    // The type stored under the key, silently: 'i', 'f', 's', or 0 when it is missing.
    char Holds(const std::string& key) const;

    // Reads into `field`, which keeps its value when the key is of no use.
    void Read(const std::string& key, int& field) const;
    void Read(const std::string& key, float& field) const;
    void Read(const std::string& key, std::string& field) const;
    // An int stored as 1 or 0.
    void Read(const std::string& key, bool& field) const;

    // One warning about a key this slot cannot use.
    void Warn(const std::string& key, const std::string& problem) const;

  private:
    int slot;
    std::string prefix;
    std::string name;
};

}  // namespace rpg
