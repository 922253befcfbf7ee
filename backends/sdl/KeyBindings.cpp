/*
 * Builds the key and pad button lists from the default binding table, with the preference store
 * able to override each entry. DefaultEntries groups the table's rows, StoredList fetches an
 * entry's text or stores the defaults, and Codes turns that text into SDL codes. Load runs these
 * for each entry in turn. Faulty preferences are logged and then skipped or replaced by defaults.
 */
#include "backends/sdl/KeyBindings.h"

#include <algorithm>

#include "engine/PreferenceStore.h"
#include "platform/Log.h"

namespace rpg {

namespace {

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The names of one binding with their default controls, in the table's order.
struct Entry {
    std::string name;
    int direction;  // 0 for a button
    InputDevice device;
    std::string defaults;  // comma-separated
};

// Merges rows with the same name, direction and device into one list: Return and Space on one
// button become "Return,Space". The two directions of an axis stay separate entries, since each
// has its own preference key.
std::vector<Entry> DefaultEntries() {
    std::vector<Entry> entries;
    for (const InputBinding& binding : DefaultInputBindings()) {
        if (binding.device == InputBinding::Device::PadAxis) continue;
        InputDevice device =
            binding.device == InputBinding::Device::Key ? InputDevice::Keyboard : InputDevice::Pad;
        // The scale's sign counts only for axes; a button gets 0 whatever its scale.
        int direction = IsAxis(binding.name) ? (binding.scale < 0 ? -1 : 1) : 0;
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.name == binding.name && e.direction == direction && e.device == device;
        });
        if (it == entries.end()) {
            entries.push_back({binding.name, direction, device, binding.control});
        } else {
            it->defaults += "," + binding.control;
        }
    }
    return entries;
}

// Without confirm no screen can be left, so it never ends up without a control.
bool MustKeepOne(const std::string& name) {
    return name == "RPGConfirmPC" || name == "RPGConfirmJoy";
}

// Gives -1 for an unknown name on both devices. SDL's invalid button is -1 already, but its
// unknown scancode is 0 and has to be mapped.
int ControlCode(InputDevice device, const std::string& control) {
    if (device == InputDevice::Keyboard) {
        SDL_Scancode code = SDL_GetScancodeFromName(control.c_str());
        return code == SDL_SCANCODE_UNKNOWN ? -1 : int(code);
    }
    return int(SDL_GameControllerGetButtonFromString(control.c_str()));
}

// The stored list, or the defaults where the store holds something else than a list.
std::string StoredList(PreferenceStore& prefs, const std::string& key, const Entry& entry,
                       const char* what) {
    // Only a missing key gets the defaults written. An empty text that is stored stays, and so
    // leaves its button or axis direction without a control.
    if (!prefs.HasKey(key)) {
        prefs.SetString(key, entry.defaults);
        return entry.defaults;
    }
    // A value of another type reads as the fallback, which no list can be.
    const std::string notText = "\n";
    std::string stored = prefs.GetString(key, notText);
    if (stored != notText) return stored;
    Log::Error("Preference " + key + ": expected a comma-separated list of " + what +
               "; the defaults \"" + entry.defaults + "\" are used");
    return entry.defaults;
}

std::vector<int> Codes(const std::string& key, const std::string& list, const Entry& entry) {
    std::vector<int> codes;
    size_t start = 0;
    // With "Z, X" the first pass takes "Z" and sets start to 2; the second finds no comma, takes "
    // X" up to the size of 4 and sets start to 5, which ends the loop. Moving start on before the
    // checks lets a skipped name continue without repeating itself.
    while (start <= list.size()) {
        size_t comma = std::min(list.find(',', start), list.size());
        std::string name = Trimmed(list.substr(start, comma - start));
        start = comma + 1;
        if (name.empty()) continue;
        int code = ControlCode(entry.device, name);
        if (code < 0) {
            Log::Error("Preference " + key + ": \"" + name + "\" is not a " +
                       (entry.device == InputDevice::Keyboard ? "key" : "pad button") +
                       " name (expected names such as " +
                       (entry.device == InputDevice::Keyboard ? "\"Return\", \"Z\" or \"Left\""
                                                              : "\"a\", \"start\" or \"dpleft\"") +
                       "); that control is left out");
            continue;
        }
        codes.push_back(code);
    }
    return codes;
}

}  // namespace

bool IsAxis(const std::string& name) {
    const auto& table = DefaultInputBindings();
    return std::any_of(table.begin(), table.end(), [&name](const InputBinding& b) {
        return b.name == name && b.device == InputBinding::Device::PadAxis;
    });
}

KeyBindings KeyBindings::Load(PreferenceStore& prefs) {
    KeyBindings bindings;
    for (const Entry& entry : DefaultEntries()) {
        bool keyboard = entry.device == InputDevice::Keyboard;
        const char* what = keyboard ? "key names" : "pad button names";
        std::string key = Input::BindingKey(entry.name, entry.direction, entry.device);
        std::vector<int> codes = Codes(key, StoredList(prefs, key, entry, what), entry);
        // Reached by an empty list as well as by one whose names were all rejected. Other names
        // may end up with no control.
        if (codes.empty() && MustKeepOne(entry.name)) {
            Log::Error("Preference " + key + " names no control, and confirm needs one; the " +
                       "defaults \"" + entry.defaults + "\" are used");
            codes = Codes(key, entry.defaults, entry);
        }
        // Buttons have direction 0 and so get 1, like the positive side of an axis.
        float scale = entry.direction < 0 ? -1.0f : 1.0f;
        // Nothing removes duplicates: a key listed under two names is kept once for each.
        for (int code : codes)
            (keyboard ? bindings.keys : bindings.padButtons).push_back({code, entry.name, scale});
    }
    return bindings;
}

}  // namespace rpg
