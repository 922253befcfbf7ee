#pragma once

#include "backends/sdl/TextCache.h"

namespace rpg {

class Engine;

// Font names to files through the engine's "font" assets; a name that has none is reported and
// drawn with the default font.
TextCache::FontResolver FontFiles(Engine& engine);

}  // namespace rpg
