/*
 * Looks names up by a linear search and gives bounds-checked access to the flags.
 */
#include "Scripts/story/NamedFlags.h"

#include "platform/Log.h"

namespace rpg::NamedFlags {

int32_t Number(const std::vector<std::string>& names, const std::string& name,
               const std::string& kind) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name && (i == 0 || !name.empty())) return int32_t(i);
    Log::Error(kind + " " + name + " does not exist");
    return 0;
}

bool IsSet(const std::vector<bool>& flags, int32_t number) {
    // The sign is tested before the cast, so a negative number cannot turn into a huge index.
    return number > 0 && size_t(number) < flags.size() && flags[size_t(number)];
}

void Set(std::vector<bool>& flags, int32_t number, bool value) {
    if (number < 0) return;
    // With 2 flags, number 4 grows the list to 5, and the skipped flags 2 and 3 become false.
    if (size_t(number) >= flags.size()) flags.resize(size_t(number) + 1);
    flags[size_t(number)] = value;
}

}  // namespace rpg::NamedFlags
