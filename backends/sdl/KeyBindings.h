#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/InputSystem.h"

namespace rpg {

class PreferenceStore;

// The keyboard's part of the binding table, read from the preference store so that players can
// remap: a button's keys under "INPUT_KEY_<name>", an axis's under "INPUT_KEY_<name>+" and
// "INPUT_KEY_<name>-", each a comma-separated list of SDL key names ("Return,Space,Z"). Missing
// entries are written with the defaults. Names that are axes are those a pad axis feeds.
class KeyBindings {
  public:
    struct Key {
        SDL_Scancode code;
        std::string name;  // of the button or axis
        float scale;       // +1 or -1 for an axis, 1 for a button
    };

    static KeyBindings Load(PreferenceStore& prefs);

    const std::vector<Key>& Keys() const { return keys; }

  private:
    static std::string PreferenceKey(const std::string& name, bool axis, float scale);

    std::vector<Key> keys;
};

// Whether a name of the binding table is an axis.
bool IsAxis(const std::string& name);

}  // namespace rpg
