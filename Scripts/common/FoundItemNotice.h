#pragma once

#include <string>

#include "platform/Sequence.h"

namespace rpg {

// The game menu's found-item notice, shown by gifts, chests, quests and item checks.
namespace FoundItemNotice {

inline constexpr int noSound = -1;

// The notice's text; set before the notice shows.
void SetText(const std::string& text);
// Waits half a second, plays sound effect `sound` (unless noSound), shows the notice for two and
// a half seconds and hides it. Run it on the component that starts it.
Sequence Show(int sound = noSound);

}  // namespace FoundItemNotice

}  // namespace rpg
