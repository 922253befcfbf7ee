#pragma once

#include <vector>

namespace rpg {

// Entry `index` of a table set in scene data, or an empty value when the table is too short:
// a short table never reads out of bounds.
template <class T>
T EntryOrNone(const std::vector<T>& table, int index) {
    return index >= 0 && size_t(index) < table.size() ? table[size_t(index)] : T{};
}

}  // namespace rpg
