#pragma once

#include <string>

namespace rpg {

// Every component class the game knows, with its fields (name and type) and the operations hooks
// can call, as Markdown: the reference for people writing scenes and templates.
std::string ClassReference();

}  // namespace rpg
