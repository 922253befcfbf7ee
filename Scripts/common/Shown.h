#pragma once

#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/SceneObject.h"

namespace rpg {

// Null-safe showing and hiding of the objects and buttons that screens refer to: a reference the
// scene data left empty is simply skipped.

// Activates or deactivates the object itself.
inline void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object) o->SetActive(shown);
}

// The object is active and so are all its parents.
inline bool IsShown(const Ref<SceneObject>& object) {
    return object && object->ActiveInHierarchy();
}

// The object's own flag is set, whatever its parents.
inline bool IsShownSelf(const Ref<SceneObject>& object) {
    return object && object->ActiveSelf();
}

inline void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (Button* b = button) b->SetInteractable(interactable);
}

}  // namespace rpg
