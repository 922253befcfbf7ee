#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/tiled/TiledMap.h"
#include "platform/Sprite.h"

namespace rpg {

class ContentLibrary;

// A Tiled map of the content folder (asset kind "tiled map", named by its path there, such as
// "maps/village.tmx"), with a sprite for every tile its layers use and a clip for every animated
// one. Its files and tileset images are looked for in the content folder, then in the generated
// assets. Tile maps made from its layers share their cells, and hold it while they do.
class MapAsset : public std::enable_shared_from_this<MapAsset> {
  public:
    static constexpr const char* assetKind = "tiled map";
    // One world unit is this many pixels, as for sprites.
    static constexpr float kPixelsPerUnit = 16;

    tiled::TiledMap map;

    // Made on first use; nullptr for a gid in no tileset (or without an animation).
    const Sprite* SpriteFor(uint32_t gid) const;
    const AnimationClip* AnimationFor(uint32_t gid) const;

    // The map named so in the library, or nullptr with its faults in `faults`.
    static const MapAsset* Find(ContentLibrary& library, const std::string& name,
                                std::vector<std::string>& faults);

  private:
    // Loads the map; nullptr with every fault, one a line, in `error`.
    static std::shared_ptr<const MapAsset> Load(ContentLibrary& library, const std::string& name,
                                                std::string& error);
    friend void RegisterMapAssets(ContentLibrary& library);
    // Finds every tileset image and checks that tiles can be cut from it.
    void FindImages(ContentLibrary& library, std::vector<std::string>& faults);

    std::vector<std::string> tilesetFiles;                // by tileset, for whole-sheet tilesets
    std::unordered_map<uint32_t, std::string> tileFiles;  // by gid, for image collections
    mutable std::unordered_map<uint32_t, Sprite> sprites;
    mutable std::unordered_map<uint32_t, AnimationClip> animations;  // no frames: none
};

// Registers the asset kind "tiled map".
void RegisterMapAssets(ContentLibrary& library);

}  // namespace rpg
