#pragma once

#include <string>
#include <vector>

#include "engine/ContentLibrary.h"

namespace rpg {

class SceneObject;

// What the content checker holds marked fields to (see FieldMarks), beyond what loading checks.

// A fault for every required field left unset in the components of a tree from `file`.
void CheckRequiredFields(const SceneObject& root, const std::string& file,
                         std::vector<std::string>& faults);

// A fault for every scene name that names no scene file, and for every index past the shortest
// list of its name; a negative index stands for none.
void CheckMarkedValues(const std::vector<MarkedValue>& values, const ContentLibrary& content,
                       std::vector<std::string>& faults);

}  // namespace rpg
