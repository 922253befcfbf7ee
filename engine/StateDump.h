#pragma once

#include <string>

namespace rpg {

class Engine;

// The running game as JSON, for scenario tests and checks: the active scene, the object tagged
// "Player" (position), and every reflected field of each component on the objects kept across
// scenes, keyed by object path and class. References appear as object paths.
std::string DumpState(const Engine& engine);

}  // namespace rpg
