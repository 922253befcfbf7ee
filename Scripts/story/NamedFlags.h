#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rpg {

// The flag lists of the event, quest and chest managers: names set in the scene data, one flag
// per name at the same position. A name's number is its position; number 0 is a placeholder that
// also answers for a name not in the list, so it never counts as set.
namespace NamedFlags {

// The position of the first entry equal to `name`, or 0 after the error "<kind> <name> does not
// exist". An empty name goes to the placeholder, never to a later entry.
int32_t Number(const std::vector<std::string>& names, const std::string& name,
               const std::string& kind);
// The flag at `number`; false for the placeholder and past the end of the list.
bool IsSet(const std::vector<bool>& flags, int32_t number);
// Sets the flag at `number` (the placeholder included), growing a short list to reach it.
void Set(std::vector<bool>& flags, int32_t number, bool value);

}  // namespace NamedFlags

}  // namespace rpg
