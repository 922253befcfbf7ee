/*
 * Reads typed values from the store without trusting what is there. Each lookup puts the prefix
 * before the key, checks that the key exists, then finds out its type by probing before it takes
 * the value. The Read overloads sit on top of the typed getters and assign only when a value came
 * back, so a bad key leaves its field alone.
 */
#include "Scripts/save/SlotReader.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace rpg {

namespace {

// The store answers a read of another type with the fallback, so two fallbacks tell the types.
bool HoldsInt(const std::string& key) {
    // A stored int 7 answers 7 both times, so the two agree; a float or string answers 0 and then
    // 1. A missing key looks the same as a wrong type, so callers check HasKey first.
    return Prefs::GetInt(key, 0) == Prefs::GetInt(key, 1);
}
bool HoldsFloat(const std::string& key) {
    return Prefs::GetFloat(key, 0) == Prefs::GetFloat(key, 1);
}
bool HoldsString(const std::string& key) {
    return Prefs::GetString(key, "") == Prefs::GetString(key, "-");
}

const char* TypeOf(const std::string& key) {
    if (HoldsInt(key)) return "an int";
    if (HoldsFloat(key)) return "a float";
    // Reached by elimination, so the key must be known to exist.
    return "a string";
}

}  // namespace

SlotReader::SlotReader(int slot, std::string prefix, std::string name)
    : slot(slot),
      prefix(std::move(prefix)),
      name(name.empty() ? "Save slot " + std::to_string(slot) : std::move(name)) {}

char SlotReader::Holds(const std::string& key) const {
    std::string stored = prefix + key;
    if (!Prefs::HasKey(stored)) return 0;
    // The same elimination applies here: whatever is neither int nor float counts as a string.
    return HoldsInt(stored) ? 'i' : HoldsFloat(stored) ? 'f' : 's';
}

void SlotReader::Warn(const std::string& key, const std::string& problem) const {
    // The key is shown with its prefix, exactly as it is stored.
    Log::Warning(name + ": '" + prefix + key + "' " + problem);
}

std::optional<int> SlotReader::OptionalInt(const std::string& key) const {
    std::string stored = prefix + key;
    if (!Prefs::HasKey(stored)) return std::nullopt;
    if (HoldsInt(stored)) return Prefs::GetInt(stored, 0);
    Warn(key, std::string("holds ") + TypeOf(stored) + ", not an int; left as it was");
    return std::nullopt;
}

std::optional<std::string> SlotReader::OptionalString(const std::string& key) const {
    std::string stored = prefix + key;
    if (!Prefs::HasKey(stored)) return std::nullopt;
    if (HoldsString(stored)) return Prefs::GetString(stored, "");
    Warn(key, std::string("holds ") + TypeOf(stored) + ", not a string; left as it was");
    return std::nullopt;
}

std::optional<int> SlotReader::Int(const std::string& key) const {
    // Only the missing case is reported here. OptionalInt then returns empty for it without a word
    // and reports a wrong type itself, so either fault gives one warning.
    if (!Prefs::HasKey(prefix + key)) Warn(key, "is missing; left as it was");
    return OptionalInt(key);
}

std::optional<std::string> SlotReader::String(const std::string& key) const {
    if (!Prefs::HasKey(prefix + key)) Warn(key, "is missing; left as it was");
    return OptionalString(key);
}

std::optional<float> SlotReader::Float(const std::string& key) const {
    std::string stored = prefix + key;
    if (!Prefs::HasKey(stored)) {
        Warn(key, "is missing; left as it was");
        return std::nullopt;
    }
    // Floats have no optional form, so both faults are handled here. A stored int is refused too,
    // not converted.
    if (HoldsFloat(stored)) return Prefs::GetFloat(stored, 0);
    Warn(key, std::string("holds ") + TypeOf(stored) + ", not a float; left as it was");
    return std::nullopt;
}

void SlotReader::Read(const std::string& key, int& field) const {
    if (std::optional<int> value = Int(key)) field = *value;
}

void SlotReader::Read(const std::string& key, float& field) const {
    if (std::optional<float> value = Float(key)) field = *value;
}

void SlotReader::Read(const std::string& key, std::string& field) const {
    if (std::optional<std::string> value = String(key)) field = std::move(*value);
}

void SlotReader::Read(const std::string& key, bool& field) const {
    // Only 1 counts as true: a stored 0 or 2 sets the field to false, while a missing key leaves
    // it unchanged.
    if (std::optional<int> value = Int(key)) field = *value == 1;
}

}  // namespace rpg
