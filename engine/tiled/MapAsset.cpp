/*
 * Loads a Tiled map as a content asset and makes sprites and animation clips for its tiles.
 * Registration ties the asset kind to Load, which reads the map, finds the image files of its
 * tilesets and tiles, and gives no asset if there was a fault. SpriteFor and AnimationFor then
 * build their results by gid on first request and keep them, relying on the file tables that
 * FindImages filled. Load hands its faults on as one text of lines, which Find splits again.
 */
#include "engine/tiled/MapAsset.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "engine/ContentLibrary.h"
#include "engine/Engine.h"
#include "engine/tiled/MapLoader.h"

namespace rpg {

namespace {

// Clips show frames at one rate: longer frames repeat, unless that makes too many.
constexpr int kMaxClipFrames = 1000;

void Install(Engine& engine) {
    RegisterMapAssets(engine.Content());
}

[[maybe_unused]] const bool installed = RegisterEngineModule(Install);

}  // namespace

const MapAsset* MapAsset::Find(ContentLibrary& library, const std::string& name,
                               std::vector<std::string>& faults) {
    std::string error;
    const void* asset = library.Asset(assetKind, name, error);
    if (asset) return static_cast<const MapAsset*>(asset);
    // Each line becomes a fault of its own again; an empty text adds none, though the result is
    // still null.
    for (size_t start = 0; start < error.size();) {
        size_t end = error.find('\n', start);
        if (end == std::string::npos) end = error.size();
        faults.push_back(error.substr(start, end - start));
        start = end + 1;
    }
    return nullptr;
}

std::shared_ptr<const MapAsset> MapAsset::Load(ContentLibrary& library, const std::string& name,
                                               std::string& error) {
    // The content folder's file is read without looking for it first; only where that fails
    // does the lookup tell which file counts.
    auto read = [&library](const std::string& path, std::string& text) {
        std::string inContent = library.ContentPath(path);
        // Noted before the read, so the path is noted even when no file is there.
        library.NoteFile(inContent);
        if (tiled::ReadFromDisk(inContent, text)) return true;
        std::string file = library.FindFile(path);
        if (file.empty() || file == inContent) return false;
        library.NoteFile(file);
        return tiled::ReadFromDisk(file, text);
    };
    auto asset = std::make_shared<MapAsset>();
    std::vector<std::string> faults;
    // Images are looked for only once the map was read; a missing one is a fault like those of the
    // map and costs the whole asset.
    if (tiled::LoadMap(name, asset->map, faults, read)) asset->FindImages(library, faults);
    for (const std::string& fault : faults)
        error += (error.empty() ? "" : "\n") + fault;
    return faults.empty() ? asset : nullptr;
}

void MapAsset::FindImages(ContentLibrary& library, std::vector<std::string>& faults) {
    auto find = [&](const tiled::Tileset& tileset, const std::string& image) {
        std::string file = library.FindFile(image);
        if (file.empty())
            faults.push_back(map.file + ": tileset \"" + tileset.name + "\": the image \"" + image +
                             "\" is not in the content folder or the generated assets");
        return file;
    };
    for (const tiled::Tileset& tileset : map.tilesets) {
        // One entry for each tileset, left empty for a collection, keeps the indexes equal to
        // those of map.tilesets, which SpriteFor relies on.
        tilesetFiles.emplace_back();
        if (!tileset.IsCollection()) {
            if (tileset.columns <= 0)
                faults.push_back(map.file + ": tileset \"" + tileset.name +
                                 "\": expected columns, to cut the tiles from its image");
            tilesetFiles.back() = find(tileset, tileset.imagePath);
            continue;
        }
        for (const tiled::Tile& tile : tileset.tiles) {
            if (tile.imagePath.empty()) continue;
            if (tile.imageWidth <= 0 || tile.imageHeight <= 0)
                faults.push_back(map.file + ": tileset \"" + tileset.name + "\": tile " +
                                 std::to_string(tile.id) + ": expected the size of its image");
            // Keyed by gid: tile 4 of a tileset with firstGid 101 is 105.
            tileFiles[uint32_t(tileset.firstGid + tile.id)] = find(tileset, tile.imagePath);
        }
    }
}

const Sprite* MapAsset::SpriteFor(uint32_t gid) const {
    if (auto known = sprites.find(gid); known != sprites.end()) return &known->second;
    const tiled::Tileset* tileset = map.TilesetFor(gid);
    if (!tileset) return nullptr;
    int id = int(gid) - tileset->firstGid;
    Sprite sprite;
    sprite.atlas = tileset->name;
    sprite.spriteName = std::to_string(id);
    sprite.name = sprite.atlas + "#" + sprite.spriteName;
    sprite.pivot = {0, 0};  // a tile sits on its cell's bottom-left corner
    sprite.pixelsPerUnit = kPixelsPerUnit;
    if (tileset->IsCollection()) {
        const tiled::Tile* tile = tileset->FindTile(id);
        auto file = tileFiles.find(gid);
        if (!tile || file == tileFiles.end()) return nullptr;
        sprite.image = file->second;
        sprite.rect = {0, 0, tile->imageWidth, tile->imageHeight};
    } else {
        if (tileset->columns <= 0) return nullptr;
        // Tile 10 in 8 columns is column 2, row 1; with 16 pixel tiles, margin 1 and spacing 2 it
        // starts at x = 1 + 2 * 18 = 37 and y = 1 + 18 = 19. The 64-bit types let the check
        // against INT_MAX come before the narrowing.
        int64_t column = id % tileset->columns, row = id / tileset->columns;
        int64_t x = tileset->margin + column * (tileset->tileWidth + tileset->spacing);
        int64_t y = tileset->margin + row * (tileset->tileHeight + tileset->spacing);
        if (x > INT_MAX || y > INT_MAX) return nullptr;
        // TilesetFor's pointer lies in map.tilesets, so the difference is the index.
        sprite.image = tilesetFiles[size_t(tileset - map.tilesets.data())];
        sprite.rect = {int(x), int(y), tileset->tileWidth, tileset->tileHeight};
    }
    // Clips hold these pointers, so stored sprites must keep their addresses while others are
    // added.
    return &sprites.emplace(gid, std::move(sprite)).first->second;
}

const AnimationClip* MapAsset::AnimationFor(uint32_t gid) const {
    auto known = animations.find(gid);
    if (known == animations.end()) {
        // Stored even if it stays empty, so a still tile is worked out once; empty frames then
        // mean no animation.
        AnimationClip& clip = animations[gid];
        const tiled::Tileset* tileset = map.TilesetFor(gid);
        const tiled::Tile* tile =
            tileset ? tileset->FindTile(int(gid) - tileset->firstGid) : nullptr;
        static const std::vector<tiled::AnimationFrame> still;
        const std::vector<tiled::AnimationFrame>& frames = tile ? tile->animation : still;
        int step = 0;
        int64_t total = 0;
        for (const tiled::AnimationFrame& frame : frames) {
            // Finds the longest step that divides all the durations: 100 and 150 ms give 50, so
            // the frames are shown 2 and 3 times at 20 fps. gcd(0, n) is n, which makes 0 a
            // fitting start.
            step = std::gcd(step, frame.durationMs);
            total += frame.durationMs;
        }
        if (step > 0) {  // else no frame lasts: a still tile
            // With 1 and 2000 ms the step is 1 and 2001 frames would be needed. Each frame is then
            // given once, and the rate, about 1 fps, keeps the total length but not the single
            // ones.
            bool repeat = total / step <= kMaxClipFrames;
            for (const tiled::AnimationFrame& frame : frames) {
                const Sprite* sprite = SpriteFor(uint32_t(tileset->firstGid + frame.tileId));
                // A frame of 0 ms gets no place in either case.
                int repeats = repeat ? frame.durationMs / step : frame.durationMs > 0;
                for (int i = 0; i < repeats && sprite; ++i)
                    clip.frames.push_back(sprite);
            }
            if (const Sprite* own = SpriteFor(gid)) clip.name = own->name;
            clip.fps =
                repeat ? 1000.0f / float(step) : 1000.0f * float(clip.frames.size()) / float(total);
        }
        known = animations.find(gid);
    }
    return known->second.frames.empty() ? nullptr : &known->second;
}

void RegisterMapAssets(ContentLibrary& library) {
    // The loader keeps a reference to the library, which must outlive the registration. The void
    // pointer still deletes a MapAsset, as shared_ptr keeps its deleter.
    library.RegisterAssetKind(
        MapAsset::assetKind,
        [&library](const std::string& name, std::string& error) {
            return std::shared_ptr<const void>(MapAsset::Load(library, name, error));
        },
        ContentLibrary::Reloads::WithScenes);
}

}  // namespace rpg
