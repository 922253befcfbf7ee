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

// The names of one binding with their default keys, in the table's order.
struct Entry {
    std::string name;
    float scale;
    std::string defaults;  // comma-separated
};

std::vector<Entry> DefaultEntries() {
    std::vector<Entry> entries;
    for (const InputBinding& binding : DefaultInputBindings()) {
        if (binding.device != InputBinding::Device::Key) continue;
        float scale = IsAxis(binding.name) ? (binding.scale < 0 ? -1.0f : 1.0f) : 1.0f;
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.name == binding.name && e.scale == scale;
        });
        if (it == entries.end()) {
            entries.push_back({binding.name, scale, binding.control});
        } else {
            it->defaults += "," + binding.control;
        }
    }
    return entries;
}

}  // namespace

bool IsAxis(const std::string& name) {
    const auto& table = DefaultInputBindings();
    return std::any_of(table.begin(), table.end(), [&name](const InputBinding& b) {
        return b.name == name && b.device == InputBinding::Device::PadAxis;
    });
}

std::string KeyBindings::PreferenceKey(const std::string& name, bool axis, float scale) {
    return "INPUT_KEY_" + name + (axis ? (scale < 0 ? "-" : "+") : "");
}

KeyBindings KeyBindings::Load(PreferenceStore& prefs) {
    KeyBindings bindings;
    for (const Entry& entry : DefaultEntries()) {
        std::string key = PreferenceKey(entry.name, IsAxis(entry.name), entry.scale);
        std::string list = entry.defaults;
        if (!prefs.HasKey(key)) {
            prefs.SetString(key, list);
        } else {
            // A value of another type reads as the fallback, which no key list can be.
            const std::string notText = "\n";
            std::string stored = prefs.GetString(key, notText);
            if (stored == notText)
                Log::Error("Preference " + key + ": expected a comma-separated list of key " +
                           "names; the default keys \"" + list + "\" are used");
            else
                list = stored;
        }
        size_t start = 0;
        while (start <= list.size()) {
            size_t comma = std::min(list.find(',', start), list.size());
            std::string keyName = Trimmed(list.substr(start, comma - start));
            start = comma + 1;
            if (keyName.empty()) continue;
            SDL_Scancode code = SDL_GetScancodeFromName(keyName.c_str());
            if (code == SDL_SCANCODE_UNKNOWN) {
                Log::Error("Preference " + key + ": \"" + keyName +
                           "\" is not a key name (expected names such as \"Return\", \"Z\" or " +
                           "\"Left\"); that key is left out");
                continue;
            }
            bindings.keys.push_back({code, entry.name, entry.scale});
        }
    }
    return bindings;
}

}  // namespace rpg
