#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "backends/sdl/Painter.h"
#include "backends/sdl/TextureLibrary.h"
#include "backends/sdl/WorldView.h"
#include "engine/render/DrawList.h"

namespace rpg {

// Tile layers baked into chunk textures of kChunkCells x kChunkCells cells when first seen, kept
// while the layer's revision stays and baked again when it changes. Animated cells stay out of
// the chunks and are drawn over them each frame. Chunks without a see-through pixel copy without
// blending.
class TileChunkCache {
  public:
    static constexpr int kChunkCells = 16;

    TileChunkCache(Painter& painter, TextureLibrary& atlases)
        : painter(painter), atlases(atlases) {}
    ~TileChunkCache() { Forget(); }
    TileChunkCache(const TileChunkCache&) = delete;
    TileChunkCache& operator=(const TileChunkCache&) = delete;

    // Layers missing from a frame's commands give their textures back before it draws: a layer
    // shown again registers anew.
    void KeepOnly(const std::vector<WorldCommand>& world);
    // The texture pixels a world unit of the layer's chunks.
    float PixelsPerUnit(const WorldCommand& command);
    void Draw(const WorldCommand& command, const WorldView& view, double time);
    // The renderer lost its target textures' pixels: every chunk bakes again.
    void Invalidate();
    // The renderer lost every texture.
    void Forget();

    size_t ChunkTextures() const;
    size_t OpaqueChunks() const;

  private:
    struct Chunk {
        SDL_Texture* texture = nullptr;
        bool baked = false;
        bool opaque = false;  // every pixel it copies covers what lies under it
    };
    struct Layer {
        const TileLayer* source = nullptr;
        uint64_t revision = 0;
        int columns = 0, rows = 0;
        int cellWidth = 0, cellHeight = 0;   // pixels of a cell in the chunk textures
        int marginTop = 0, marginRight = 0;  // pixels of sprites larger than their cell
        float pixelsPerUnit = 16;            // of the chunk textures' pixels
        int chunkColumns = 0, chunkRows = 0;
        std::vector<Chunk> chunks;
    };
    struct CellRange {
        int firstColumn, lastColumn, firstRow, lastRow;  // inclusive; empty when first > last
    };

    Layer& Prepare(const WorldCommand& command);
    void Bake(const Layer& layer, Chunk& chunk, int chunkColumn, int chunkRow);
    bool Opaque(int width, int height) const;
    void DrawAnimated(const TileLayer& tiles, const Layer& layer, const WorldView& view,
                      CellRange visible, double time, Color color);
    static CellRange Visible(const TileLayer& tiles, const Layer& layer, const WorldView& view);
    static void Release(Layer& layer);

    Painter& painter;
    TextureLibrary& atlases;
    // By the draw command's registration number, which a new layer never shares with a gone one.
    std::unordered_map<uint64_t, Layer> layers;
};

}  // namespace rpg
