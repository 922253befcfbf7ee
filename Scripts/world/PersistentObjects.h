#pragma once

#include "platform/Object.h"
#include "platform/Objects.h"
#include "platform/SceneObject.h"

namespace rpg {

// Creates the persistent object of class T from its template unless T's instance exists, and
// publishes the new component at once, so that start-ups later in this frame reach it. Returns
// the new object, or nullptr when nothing was made.
template <class T>
SceneObject* CreateMissing(const Ref<SceneObject>& original) {
    if (T::instance || !original) return nullptr;
    SceneObject* made = Objects::Create(*original, original->Position(), original->Rotation());
    T::instance = made->GetComponent<T>();
    return made;
}

}  // namespace rpg
