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
// while the layers' revisions stay and baked again when one changes. Consecutive tile layers of
// one grid and one opaque colour bake as one stack, which the world then copies once. Animated
// cells stay out of the chunks and are drawn over them each frame, so only a stack's top layer
// may have them. A chunk without a see-through pixel copies without blending; another copies
// only the runs of cells that hold something. A chunk out of sight for kKeepFrames frames gives
// its texture back, so that the textures follow the view, not the map.
class TileChunkCache {
  public:
    // Small, so that the chunks in view hold few pixels beyond it: a few more copies a frame
    // buy half the chunks' memory.
    static constexpr int kChunkCells = 4;
    static constexpr uint64_t kKeepFrames = 120;

    // Consecutive tile commands of the world that bake as one.
    struct Stack {
        const WorldCommand* commands = nullptr;
        size_t count = 0;
    };
    // The stack that starts with world[first], a tile command: that one at least.
    static Stack StackAt(const std::vector<WorldCommand>& world, size_t first);

    TileChunkCache(Painter& painter, TextureLibrary& atlases)
        : painter(painter), atlases(atlases) {}
    ~TileChunkCache() { Forget(); }
    TileChunkCache(const TileChunkCache&) = delete;
    TileChunkCache& operator=(const TileChunkCache&) = delete;

    // Called before a frame draws: stacks missing from its commands give their textures back (a
    // layer shown again registers anew), and so do chunks long out of sight.
    void KeepOnly(const std::vector<WorldCommand>& world);
    // The texture pixels a world unit of the stack's chunks.
    float PixelsPerUnit(Stack stack);
    void Draw(Stack stack, const WorldView& view, double time);
    // Whether the stack's chunks, baked first where they are not, hide all of the view under
    // opaque pixels.
    bool Covers(Stack stack, const WorldView& view);
    // The renderer lost its target textures' pixels: every chunk bakes again.
    void Invalidate();
    // The renderer lost every texture.
    void Forget();

    size_t ChunkTextures() const;
    size_t OpaqueChunks() const;
    // The pixels of every chunk texture.
    size_t ChunkPixels() const;

  private:
    // Filled cells of a chunk: where they lie in it and where their pixels are in its texture.
    struct CellRun {
        SDL_Rect place;  // in the chunk's pixels
        SDL_Point source;
    };
    struct Chunk {
        SDL_Texture* texture = nullptr;
        bool baked = false;
        uint64_t lastDrawn = 0;     // the frame
        bool opaque = false;        // every pixel it copies covers what lies under it
        std::vector<CellRun> runs;  // else: the cells that hold something
    };
    struct Layer {
        std::vector<const TileLayer*> sources;  // from the bottom up
        std::vector<uint64_t> revisions;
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

    Layer& Prepare(Stack stack);
    void Bake(const Layer& layer, Chunk& chunk, int chunkColumn, int chunkRow);
    bool Filled(const Layer& layer, int column, int row) const;
    static std::vector<SDL_Rect> Runs(const Layer& layer, const std::vector<char>& filled,
                                      int columns, int rows);
    static std::vector<CellRun> Pack(const std::vector<SDL_Rect>& places, int& width, int& height);
    bool Opaque(int width, int height) const;
    void DrawAnimated(const TileLayer& tiles, const Layer& layer, const WorldView& view,
                      CellRange visible, double time, Color color);
    static CellRange Visible(const TileLayer& tiles, const Layer& layer, const WorldView& view);
    // Where the cells from (column, row) up to (end column, end row) lie in the view, on whole
    // pixels shared with the neighbours', so that chunks leave no seams.
    static SDL_FRect Cells(const TileLayer& tiles, const WorldView& view, int column, int row,
                           int endColumn, int endRow);
    Chunk& ChunkAt(Layer& layer, int chunkColumn, int chunkRow);
    static void Release(Layer& layer);

    Painter& painter;
    TextureLibrary& atlases;
    // By the registration number of the stack's first command, which a new layer never shares
    // with a gone one.
    std::unordered_map<uint64_t, Layer> layers;
    uint64_t frame = 0;
};

}  // namespace rpg
