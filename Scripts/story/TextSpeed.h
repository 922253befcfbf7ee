#pragma once

namespace rpg {

// How the dialog box shows a line: at once (as it always has), or typed out.
enum class TextSpeed { Instant = 0, Slow = 1, Normal = 2, Fast = 3 };

// The player's choice, kept in the store; instant when none (or no valid one) is kept.
TextSpeed StoredTextSpeed();
void StoreTextSpeed(TextSpeed speed);

}  // namespace rpg
