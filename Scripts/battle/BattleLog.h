#pragma once

#include <string>

namespace rpg {

// The battle log for game makers (`rpg --battle-log`): one line per action with its numbers.
// Callers ask On() before building a line, so a run without it formats nothing.
namespace BattleLog {
bool On();
// Writes "[Battle] " + line to the platform log.
void Write(const std::string& line);
}  // namespace BattleLog

}  // namespace rpg
