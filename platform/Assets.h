#pragma once

#include <string>
#include <string_view>

#include "platform/Reflection.h"

namespace rpg {

namespace Assets {
// An asset of a kind ("sprite", "sound", "animator") by its name, loaded on first use and kept;
// nullptr with an error in the log when it is missing or broken.
const void* Find(std::string_view kind, const std::string& name);

template <class T>
const T* Find(const std::string& name) {
    return static_cast<const T*>(Find(T::assetKind, name));
}
}  // namespace Assets

// Reads an asset field's value: a name resolved through the context, or null or "" for none.
// False after a fault at the context's location.
bool AssetFromValue(const Value& v, std::string_view kind, const void*& out, ValueContext& context);

// Field conversion of a pointer to an asset type T with `static constexpr const char* assetKind`
// and a `name` member: scene files name the asset, and the name comes back out.
template <class T>
struct AssetFieldTraits {
    // Assets are shared: a copy's field points at the same one.
    static constexpr bool plainCopy = true;
    static std::string TypeName() { return std::string(T::assetKind) + " name"; }
    static Value ToValue(const T* asset) { return asset ? Value(asset->name) : Value(); }
    static bool FromValue(const Value& v, const T*& out, ValueContext& context) {
        const void* found = nullptr;
        if (!AssetFromValue(v, T::assetKind, found, context)) return false;
        out = static_cast<const T*>(found);
        return true;
    }
};

}  // namespace rpg
