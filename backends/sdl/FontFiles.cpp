/*
 * Turns font names into file paths for the text cache by looking up the engine's "font" assets.
 * The resolver keeps a reference to the engine, which must outlive it.
 */
#include "backends/sdl/FontFiles.h"

#include <string>

#include "engine/Engine.h"
#include "engine/widgets/FontAssets.h"
#include "platform/Font.h"
#include "platform/Log.h"

namespace rpg {

TextCache::FontResolver FontFiles(Engine& engine) {
    return [&engine](std::string_view name) {
        std::string fontName = name.empty() ? Font::defaultName : std::string(name);
        std::string error;
        if (const auto* font =
                static_cast<const Font*>(engine.Content().Asset("font", fontName, error)))
            return font->file;
        // Built as a plain path, without a second asset lookup that could fail too.
        std::string fallback = std::string(kSystemFontDir) + "/" + Font::defaultName + ".ttf";
        Log::Error("Font \"" + fontName + "\": " + error + "; its text is drawn with " + fallback);
        return fallback;
    };
}

}  // namespace rpg
