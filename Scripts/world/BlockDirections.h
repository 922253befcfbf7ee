#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Reflection.h"

namespace rpg {

// The directions a block may be pushed in; stored as 0 to 6 in this order.
enum class BlockDirections : int32_t {
    left,
    right,
    up,
    down,
    left_right,
    up_down,
    left_right_up_down
};

template <>
struct EnumNames<BlockDirections> {
    static constexpr const char* name = "BlockDirections";
    static constexpr std::string_view values[] = {
        "left", "right", "up", "down", "left_right", "up_down", "left_right_up_down"};
};

}  // namespace rpg
