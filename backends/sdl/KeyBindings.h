#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/InputSystem.h"

namespace rpg {

class PreferenceStore;

// The keyboard's and the pad buttons' part of the binding table, read from the preference store
// so that players can remap: a button's keys under "INPUT_KEY_<name>", an axis's under
// "INPUT_KEY_<name>+" and "INPUT_KEY_<name>-", each a comma-separated list of SDL key names
// ("Return,Space,Z"); pad buttons likewise under "INPUT_PAD_..." with SDL's pad button names
// ("a", "dpleft"). Missing entries are written with the defaults. Names that are axes are those
// a pad axis feeds; the pad's sticks are not remapped.
class KeyBindings {
  public:
    struct Key {
        int code;          // an SDL_Scancode, or an SDL_GameControllerButton in PadButtons
        std::string name;  // of the button or axis
        float scale;       // +1 or -1 for an axis, 1 for a button
    };

    static KeyBindings Load(PreferenceStore& prefs);

    const std::vector<Key>& Keys() const { return keys; }
    const std::vector<Key>& PadButtons() const { return padButtons; }

  private:
    std::vector<Key> keys, padButtons;
};

// Whether a name of the binding table is an axis.
bool IsAxis(const std::string& name);

}  // namespace rpg
