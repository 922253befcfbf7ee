#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/SceneObject.h"

namespace rpg {

class Component;

// Making, finding and removing scene objects in the running game.
namespace Objects {

// A new empty, active object at the top of the scene (or under a parent).
SceneObject* CreateEmpty(std::string name, SceneObject* parent = nullptr);
// A copy of an object tree (usually a template's root) at a world position and z-rotation,
// named "<name>(Clone)"; references inside the tree point into the copy.
SceneObject* Create(const SceneObject& original, Vec3 position, float rotation = 0,
                    SceneObject* parent = nullptr);
// A template's root by its name ("Player", "items/Potion"), loaded on first use; nullptr and an
// error in the log when it does not exist or is broken. Hold it in a Ref to keep it past the next
// scene's loading: one that nothing refers to goes then, and loads again when next asked for.
const SceneObject* Template(const std::string& name);

// Removal happens at the end of the frame (or after `delay` seconds).
void Destroy(SceneObject* object, float delay = 0);
void Destroy(Component* component);

// The first active object with that name, or nullptr.
SceneObject* Find(std::string_view name);
// Active components of a class in creation order, on objects of scenes (never templates).
std::vector<Component*> FindComponentsOfType(bool (*matches)(const Component*));

template <class T>
std::vector<T*> FindAll() {
    std::vector<T*> found;
    for (Component* c : FindComponentsOfType(
             [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }))
        found.push_back(static_cast<T*>(c));
    return found;
}
template <class T>
T* FindFirst() {
    auto all = FindAll<T>();
    return all.empty() ? nullptr : all.front();
}

}  // namespace Objects

// Scenes load by name at the end of the frame that asked for them (asked between frames, at the
// end of the next one). A scene that does not exist or whose content is broken is refused there:
// the log names its faults and the current scene goes on as it was, so that whoever asked runs on
// into the next frame, where Refused tells it to undo what it began for the change (a fade to
// black, a stopped player): a sequence that awaits NextFrame() after Load asks at the right time.
namespace Scenes {
void Load(std::string name);
const std::string& ActiveName();
// Whether the game has a scene of that name (a plain name, no folders).
bool Exists(const std::string& name);
// True during the one frame after a load of that scene was refused.
bool Refused(const std::string& name);
}  // namespace Scenes

}  // namespace rpg
