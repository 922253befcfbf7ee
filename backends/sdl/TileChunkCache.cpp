/*
 * Bakes the still cells of tile layers into textures of kChunk by kChunk cells and draws those in
 * place of single sprites. StackAt groups neighbouring layers that can share chunks; Covers and
 * Draw take such a stack, have Prepare bring its record up to date, find the visible cells and
 * bake missing chunks through ChunkAt. Animated cells stay out of the chunks and are drawn over
 * them each frame. Records are keyed by the creation order of the stack's lowest layer, and
 * KeepOnly advances the frame count by which unused chunks are given up.
 */
#include "backends/sdl/TileChunkCache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/TileLayer.h"
#include "platform/Log.h"

namespace rpg {

namespace {

constexpr int kChunk = TileChunkCache::kChunkCells;

// Draws a cell's sprite with the bottom-left corner of what it covers at (left, bottom), `scale`
// target pixels per sprite pixel. Tiled swaps x and y first, then mirrors: as SDL mirrors before
// it turns, a swap is a mirror and a quarter turn.
void DrawCell(Painter& painter, SDL_Texture* texture, const Sprite& sprite, const TileCell& cell,
              float left, float bottom, float scale) {
    float width = float(sprite.rect.width) * scale, height = float(sprite.rect.height) * scale;
    float coverWidth = cell.flipDiagonal ? height : width;
    float coverHeight = cell.flipDiagonal ? width : height;
    // SDL turns a copy about its centre, so the unturned target is centred on the area to be
    // covered. A 16 by 32 sprite with flipDiagonal at left 0, bottom 32 covers 32 by 16 around
    // (16, 24): the target is 16 by 32 at (8, 8), and after the quarter turn it fills x 0 to 32
    // and y 16 to 32.
    float centreX = left + coverWidth / 2, centreY = bottom - coverHeight / 2;
    SDL_FRect target{centreX - width / 2, centreY - height / 2, width, height};
    double angle = 0;
    int flip = (cell.flipX ? SDL_FLIP_HORIZONTAL : 0) | (cell.flipY ? SDL_FLIP_VERTICAL : 0);
    if (cell.flipDiagonal) {
        // With flipX alone, swapping and then mirroring x is just a clockwise quarter turn, so no
        // flip is left. With neither flip, the swap is a horizontal mirror turned by -90 degrees.
        angle = cell.flipX ? 90 : -90;
        flip = cell.flipX == cell.flipY ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    }
    painter.Copy(texture, SpriteSource(sprite), target, angle, {width / 2, height / 2},
                 SDL_RendererFlip(flip));
}

// A camera far from the map (or lost at NaN) must not overflow the cell numbers.
int WholeCells(float cells) {
    // Floor, not truncation, so that a point just left of the map is in cell -1 and not in cell 0.
    // The limit of 1e8 fits an int and leaves room for the few cells that Visible adds.
    return std::isnan(cells) ? 0 : int(std::clamp(std::floor(cells), -1e8f, 1e8f));
}

bool SameColor(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Whether `next` bakes into the same chunks as the stack's top layer `top`.
bool Stacks(const WorldCommand& top, const WorldCommand& next) {
    if (next.kind != WorldCommand::Kind::TileLayer || !next.tiles) return false;
    // The chunks are drawn on one grid with one colour, so both must agree. Alpha has to be full:
    // baked together, an upper tile hides the lower one completely, while two layers faded
    // separately would show through each other.
    const TileLayer& a = *top.tiles;
    const TileLayer& b = *next.tiles;
    // Animated cells are drawn over the chunks: nothing may lie on them.
    return top.color.a >= 1 && SameColor(top.color, next.color) && a.AnimatedCells().empty() &&
           a.Origin() == b.Origin() && a.CellSize() == b.CellSize() && a.Columns() == b.Columns() &&
           a.Rows() == b.Rows();
}

}  // namespace

TileChunkCache::Stack TileChunkCache::StackAt(const std::vector<WorldCommand>& world,
                                              size_t first) {
    // Each layer is compared with the one just below it. If the second of three layers has
    // animated cells, the first two form a stack and the third starts another, so only the top
    // layer of a stack can be animated. A command without tiles is a stack of one. The result
    // points into `world` and lasts only while that vector is unchanged.
    size_t end = first + 1;
    while (end < world.size() && world[first].tiles && Stacks(world[end - 1], world[end]))
        ++end;
    return {&world[first], end - first};
}

size_t TileChunkCache::ChunkTextures() const {
    size_t count = 0;
    for (const auto& [order, layer] : layers)
        for (const Chunk& chunk : layer.chunks)
            count += chunk.texture != nullptr;
    return count;
}

size_t TileChunkCache::OpaqueChunks() const {
    size_t count = 0;
    for (const auto& [order, layer] : layers)
        for (const Chunk& chunk : layer.chunks)
            count += chunk.texture && chunk.opaque;
    return count;
}

size_t TileChunkCache::ChunkPixels() const {
    size_t pixels = 0;
    for (const auto& [order, layer] : layers) {
        for (const Chunk& chunk : layer.chunks) {
            // These stay 0 for a chunk without a texture, which then adds nothing.
            int width = 0, height = 0;
            if (chunk.texture) SDL_QueryTexture(chunk.texture, nullptr, nullptr, &width, &height);
            pixels += size_t(width) * size_t(height);
        }
    }
    return pixels;
}

void TileChunkCache::Release(Layer& layer) {
    for (Chunk& chunk : layer.chunks)
        if (chunk.texture) SDL_DestroyTexture(chunk.texture);
    layer.chunks.clear();
}

void TileChunkCache::Forget() {
    for (auto& [order, layer] : layers)
        Release(layer);
    layers.clear();
}

// Keeps the textures and only marks their pixels as stale; ChunkAt bakes each chunk again when it
// is next needed.
void TileChunkCache::Invalidate() {
    for (auto& [order, layer] : layers)
        for (Chunk& chunk : layer.chunks)
            chunk.baked = false;
}

void TileChunkCache::KeepOnly(const std::vector<WorldCommand>& world) {
    ++frame;
    std::vector<uint64_t> drawn;
    for (size_t i = 0; i < world.size(); ++i) {
        if (world[i].kind != WorldCommand::Kind::TileLayer) continue;
        drawn.push_back(world[i].creationOrder);
        // Skips the rest of the stack, less the one that the loop adds. The grouping has to be the
        // same as for drawing: a layer that has joined the stack below it is not listed, and a
        // record it had of its own is released further down.
        i += StackAt(world, i).count - 1;
    }
    for (auto it = layers.begin(); it != layers.end();) {
        if (std::find(drawn.begin(), drawn.end(), it->first) != drawn.end()) {
            for (Chunk& chunk : it->second.chunks) {
                if (!chunk.baked || frame - chunk.lastDrawn <= kKeepFrames) continue;
                if (chunk.texture) SDL_DestroyTexture(chunk.texture);
                // Back to the unbaked state, so the chunk is baked again if it comes into view.
                // The layer's record and its other chunks stay.
                chunk = Chunk{};
            }
            ++it;
        } else {
            Release(it->second);
            it = layers.erase(it);
        }
    }
}

// Gives 0 for a command without tiles. Otherwise it may rebuild the stack's record, but it bakes
// nothing.
float TileChunkCache::PixelsPerUnit(Stack stack) {
    return stack.commands->tiles ? Prepare(stack).pixelsPerUnit : 0;
}

TileChunkCache::Layer& TileChunkCache::Prepare(Stack stack) {
    std::vector<const TileLayer*> sources;
    std::vector<uint64_t> revisions;
    for (size_t i = 0; i < stack.count; ++i) {
        sources.push_back(stack.commands[i].tiles);
        // The pointers tell whether the stack is made of the same layers, the revisions whether
        // their cells have changed. Both must match for the baked chunks to be reused.
        revisions.push_back(stack.commands[i].tiles->Revision());
    }
    auto [it, added] = layers.try_emplace(stack.commands->creationOrder);
    Layer& layer = it->second;
    if (!added && layer.sources == sources && layer.revisions == revisions) return layer;

    // The chunks' pixels follow the layers' sprites, so that baking never resamples them.
    const TileLayer& base = *sources.front();
    // The new record is built aside, because the old one's shape is needed below to decide whether
    // its textures can be kept.
    Layer fresh;
    fresh.sources = std::move(sources);
    fresh.revisions = std::move(revisions);
    fresh.columns = std::max(base.Columns(), 0);
    fresh.rows = std::max(base.Rows(), 0);
    // The first sprite found, from the bottom layer up and row by row, sets the resolution of the
    // whole stack; sprites of another resolution are scaled to it. Without one the default stays.
    const Sprite* first = nullptr;
    for (const TileLayer* tiles : fresh.sources)
        for (int row = 0; row < fresh.rows && !first; ++row)
            for (int column = 0; column < fresh.columns && !first; ++column)
                first = tiles->Cell(column, row).sprite;
    if (first) fresh.pixelsPerUnit = first->pixelsPerUnit;
    Vec2 cell = base.CellSize();
    // A cell is at least one pixel each way, as these sizes are divided by later. A cell of 1 unit
    // at 16 pixels per unit is 16 pixels.
    fresh.cellWidth = std::max(1, int(std::lround(cell.x * fresh.pixelsPerUnit)));
    fresh.cellHeight = std::max(1, int(std::lround(cell.y * fresh.pixelsPerUnit)));
    for (const TileLayer* tiles : fresh.sources) {
        for (int row = 0; row < fresh.rows; ++row) {
            for (int column = 0; column < fresh.columns; ++column) {
                const TileCell& c = tiles->Cell(column, row);
                if (!c.sprite || c.animation) continue;
                // In a stack at 16 pixels per unit, a sprite of 32 by 64 pixels at 32 per unit
                // bakes at half size, 16 by 32. In cells of 16 by 16 it then asks for a top margin
                // of 16 and no right margin.
                float scale = fresh.pixelsPerUnit / c.sprite->pixelsPerUnit;
                int width = int(std::ceil(float(c.sprite->rect.width) * scale));
                int height = int(std::ceil(float(c.sprite->rect.height) * scale));
                if (c.flipDiagonal) std::swap(width, height);
                fresh.marginRight = std::max(fresh.marginRight, width - fresh.cellWidth);
                fresh.marginTop = std::max(fresh.marginTop, height - fresh.cellHeight);
            }
        }
    }
    // Rounds up: one column past a full chunk gets a chunk of its own, and an empty map gets none.
    fresh.chunkColumns = (fresh.columns + kChunk - 1) / kChunk;
    fresh.chunkRows = (fresh.rows + kChunk - 1) / kChunk;
    bool sameShape = !added && layer.columns == fresh.columns && layer.rows == fresh.rows &&
                     layer.cellWidth == fresh.cellWidth && layer.cellHeight == fresh.cellHeight &&
                     layer.marginTop == fresh.marginTop && layer.marginRight == fresh.marginRight;
    if (sameShape) {
        // The textures fit the new cells: baking into them again makes none.
        fresh.chunks = std::move(layer.chunks);
        for (Chunk& chunk : fresh.chunks)
            chunk.baked = false;
    } else {
        // The old textures have to go before the record is overwritten, or their pointers would be
        // lost.
        Release(layer);
        fresh.chunks.resize(size_t(fresh.chunkColumns) * size_t(fresh.chunkRows));
    }
    // Assigned into the existing map slot, so `layer` still refers to the stored record when it is
    // returned.
    layer = std::move(fresh);
    return layer;
}

bool TileChunkCache::Filled(const Layer& layer, int column, int row) const {
    for (const TileLayer* tiles : layer.sources) {
        const TileCell& cell = tiles->Cell(column, row);
        // One still sprite in any layer of the stack is enough. It may have transparent pixels, so
        // a filled cell is not yet an opaque one.
        if (cell.sprite && !cell.animation) return true;
    }
    return false;
}

// Rectangles of the chunk's filled cells: runs along each row, joined with the same run below.
std::vector<SDL_Rect> TileChunkCache::Runs(const Layer& layer, const std::vector<char>& filled,
                                           int columns, int rows) {
    std::vector<SDL_Rect> runs;
    std::vector<size_t> open;  // runs that reach the row above
    for (int row = 0; row < rows; ++row) {
        std::vector<size_t> reached;
        for (int column = 0; column < columns;) {
            if (!filled[size_t(row * columns + column)]) {
                ++column;
                continue;
            }
            int start = column;
            while (column < columns && filled[size_t(row * columns + column)])
                ++column;
            SDL_Rect run{start * layer.cellWidth, row * layer.cellHeight,
                         (column - start) * layer.cellWidth, layer.cellHeight};
            // Only a run with the same left edge and width is extended, so the result stays a
            // rectangle. If cells 0 and 1 are filled in two rows, they make one run of 2 by 2
            // cells; if the second row also fills cell 2, there are two runs.
            auto above = std::find_if(open.begin(), open.end(), [&](size_t i) {
                return runs[i].x == run.x && runs[i].w == run.w;
            });
            if (above != open.end()) {
                runs[*above].h += layer.cellHeight;
                reached.push_back(*above);
            } else {
                reached.push_back(runs.size());
                runs.push_back(run);
            }
        }
        // A run not continued in this row is closed here. Were it kept open, a matching run below
        // a gap would stretch it by one row and leave its own cells out.
        open = std::move(reached);
    }
    return runs;
}

void TileChunkCache::Bake(const Layer& layer, Chunk& chunk, int chunkColumn, int chunkRow) {
    // Set before any early return, so that an empty chunk, or one whose texture cannot be made, is
    // not tried again each frame. Draw skips a baked chunk that has no texture.
    chunk.baked = true;
    chunk.opaque = false;
    chunk.runs.clear();
    int firstColumn = chunkColumn * kChunk, firstRow = chunkRow * kChunk;
    // Chunks at the right and bottom edges of the map can hold fewer cells.
    int columns = std::min(kChunk, layer.columns - firstColumn);
    int rows = std::min(kChunk, layer.rows - firstRow);
    std::vector<char> filled(size_t(columns * rows));
    size_t count = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            count += filled[size_t(row * columns + column)] =
                Filled(layer, firstColumn + column, firstRow + row);
    if (count == 0) {
        if (chunk.texture) SDL_DestroyTexture(chunk.texture);
        chunk.texture = nullptr;
        return;
    }
    // Sprites reaching past their cells are copied whole; other cells by runs, packed together.
    bool margins = layer.marginTop > 0 || layer.marginRight > 0;
    // With margins every chunk gets the full size, even one cut short by the map's edge. Without
    // them Pack replaces both values with the size its shelves need.
    int width = kChunk * layer.cellWidth + layer.marginRight;
    int height = kChunk * layer.cellHeight + layer.marginTop;
    if (!margins) chunk.runs = Pack(Runs(layer, filled, columns, rows), width, height);
    int madeWidth = 0, madeHeight = 0;
    if (chunk.texture) SDL_QueryTexture(chunk.texture, nullptr, nullptr, &madeWidth, &madeHeight);
    // A packed size depends on which cells are filled, so a kept texture may no longer fit after
    // the cells change.
    if (chunk.texture && (madeWidth != width || madeHeight != height)) {
        SDL_DestroyTexture(chunk.texture);
        chunk.texture = nullptr;
    }
    if (!chunk.texture) {
        chunk.texture = painter.CreateTexture(width, height, SDL_TEXTUREACCESS_TARGET);
        if (!chunk.texture) {
            Log::Error(std::string("Cannot make a tile chunk texture: ") + SDL_GetError());
            return;
        }
    }
    // Where each cell's bottom-left corner lies in the texture.
    std::vector<SDL_Point> corners(filled.size());
    // The layout for a chunk with margins: the cells keep their places, moved down by the top
    // margin so that tall sprites of the first row have room. With cells 16 high and a margin of
    // 16, the first row's bottom is at 32.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            corners[size_t(row * columns + column)] = {
                column * layer.cellWidth, layer.marginTop + (row + 1) * layer.cellHeight};
    // For packed runs each cell's corner moves along with its run. With 16 pixel cells, a run
    // placed at (32, 0) and packed at (0, 0) puts the corner of its first cell at (0, 16) in place
    // of (32, 16).
    for (const CellRun& run : chunk.runs)
        for (int y = run.place.y; y < run.place.y + run.place.h; y += layer.cellHeight)
            for (int x = run.place.x; x < run.place.x + run.place.w; x += layer.cellWidth)
                corners[size_t(y / layer.cellHeight * columns + x / layer.cellWidth)] = {
                    run.source.x + x - run.place.x,
                    run.source.y + y - run.place.y + layer.cellHeight};
    SDL_Texture* previous = painter.Target();
    painter.SetTarget(chunk.texture);
    // A reused texture still holds its old pixels, and cells without a sprite must end up
    // transparent.
    painter.Clear({0, 0, 0, 0});
    // Layer by layer from the bottom, rows from the top, so that a tall sprite covers the cell
    // above it as it would unbaked.
    for (const TileLayer* tiles : layer.sources) {
        for (int row = firstRow; row < firstRow + rows; ++row) {
            for (int column = firstColumn; column < firstColumn + columns; ++column) {
                const TileCell& cell = tiles->Cell(column, row);
                if (!cell.sprite || cell.animation) continue;
                SDL_Texture* atlas = atlases.Find(cell.sprite->image);
                if (!atlas) continue;
                // The atlas is shared with other drawing that may have left a colour on it. Chunks
                // are baked uncoloured, as Draw applies the command's colour to the whole chunk.
                ModulateTexture(atlas, 1, 1, 1, 1);
                SDL_Point corner =
                    corners[size_t((row - firstRow) * columns + (column - firstColumn))];
                DrawCell(painter, atlas, *cell.sprite, cell, float(corner.x), float(corner.y),
                         layer.pixelsPerUnit / cell.sprite->pixelsPerUnit);
            }
        }
    }
    // Has to come before the target is restored, as Opaque reads from the current one. With all
    // cells filled, the runs join into a single one packed at (0, 0), so dropping it leaves a
    // layout that Draw can copy as a whole.
    if (!margins && count == filled.size()) {
        chunk.opaque = Opaque(columns * layer.cellWidth, rows * layer.cellHeight);
        if (chunk.opaque) chunk.runs.clear();
    }
    painter.SetTarget(previous);
}

// Shelves of runs, left to right and top down, as narrow as the chunk: the texture then holds the
// filled cells only. `width` and `height` become the texture's.
std::vector<TileChunkCache::CellRun> TileChunkCache::Pack(const std::vector<SDL_Rect>& places,
                                                          int& width, int& height) {
    std::vector<CellRun> runs;
    // `width` comes in as the limit of a shelf and goes out as the widest shelf used. With a limit
    // of 128, runs of 96 by 16, 48 by 32 and 32 by 16 go to (0, 0), (0, 16) and (48, 16), and the
    // texture is 96 by 48.
    int shelfWidth = width, x = 0, y = 0, shelfHeight = 0;
    width = 0;
    for (const SDL_Rect& place : places) {
        if (x > 0 && x + place.w > shelfWidth) {
            y += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        runs.push_back({place, {x, y}});
        x += place.w;
        width = std::max(width, x);
        shelfHeight = std::max(shelfHeight, place.h);
    }
    height = y + shelfHeight;
    return runs;
}

// Reads the target's pixels back once, when baked: cheaper than guessing from the sprites.
bool TileChunkCache::Opaque(int width, int height) const {
    std::vector<Uint32> pixels(size_t(width) * size_t(height));
    SDL_Rect area{0, 0, width, height};
    // A failed read counts as not opaque: the chunk is then blended as usual and does not count as
    // covering.
    if (SDL_RenderReadPixels(painter.Renderer(), &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             width * 4) != 0)
        return false;
    return std::all_of(pixels.begin(), pixels.end(),
                       [](Uint32 pixel) { return (pixel >> 24) == 0xff; });
}

TileChunkCache::CellRange TileChunkCache::Visible(const TileLayer& tiles, const Layer& layer,
                                                  const WorldView& view) {
    Vec2 origin = tiles.Origin(), cell = tiles.CellSize();
    // Columns grow to the right with x, while rows grow downwards as world y falls. The callers
    // have made sure that the cell size is above zero.
    auto columnAt = [&](float x) { return WholeCells((x - origin.x) / cell.x); };
    auto rowAt = [&](float y) { return WholeCells((origin.y - y) / cell.y); };
    // Sprites larger than their cell reach up and right from cells below and left of the view.
    int reachColumns = (layer.marginRight + layer.cellWidth - 1) / layer.cellWidth;
    // Rounded up to whole cells: a top margin of 17 pixels over cells of 16 reaches two rows.
    int reachRows = (layer.marginTop + layer.cellHeight - 1) / layer.cellHeight;
    CellRange range;
    // The range is widened to the left and downwards only, since larger sprites reach right and up
    // out of their cells. When the view misses the map, a first index ends up past its last one,
    // which the callers take as nothing to draw.
    range.firstColumn = std::max(columnAt(view.left) - reachColumns, 0);
    range.lastColumn = std::min(columnAt(view.Right()), layer.columns - 1);
    range.firstRow = std::max(rowAt(view.top), 0);
    range.lastRow = std::min(rowAt(view.Bottom()) + reachRows, layer.rows - 1);
    return range;
}

SDL_FRect TileChunkCache::Cells(const TileLayer& tiles, const WorldView& view, int column, int row,
                                int endColumn, int endRow) {
    Vec2 origin = tiles.Origin(), cell = tiles.CellSize();
    // Edges are rounded, not sizes, so neighbouring chunks share the same edge with no gap or
    // overlap. Cells 10.4 window pixels wide have edges at 0, 10, 21 and 31, and so widths of 10,
    // 11 and 10.
    auto edgeX = [&](int c) {
        return std::round(view.ToWindow({origin.x + float(c) * cell.x, 0}).x);
    };
    auto edgeY = [&](int r) {
        return std::round(view.ToWindow({0, origin.y - float(r) * cell.y}).y);
    };
    float left = edgeX(column), top = edgeY(row);
    return {left, top, edgeX(endColumn) - left, edgeY(endRow) - top};
}

TileChunkCache::Chunk& TileChunkCache::ChunkAt(Layer& layer, int chunkColumn, int chunkRow) {
    Chunk& chunk =
        layer.chunks[size_t(chunkRow) * size_t(layer.chunkColumns) + size_t(chunkColumn)];
    // Baking switches the render target and puts the previous one back, so this may be called in
    // the middle of drawing.
    if (!chunk.baked) Bake(layer, chunk, chunkColumn, chunkRow);
    return chunk;
}

// True only when opaque chunks fill the whole view. It may bake chunks to find out, and Draw then
// uses them as they are. A stack with margins gives false, as Bake marks none of its chunks
// opaque.
bool TileChunkCache::Covers(Stack stack, const WorldView& view) {
    const WorldCommand& command = *stack.commands;
    if (!command.tiles || command.color.a < 1) return false;
    const TileLayer& tiles = *command.tiles;
    Vec2 cell = tiles.CellSize();
    // Written as a negated test so that a NaN size is refused as well.
    if (!(cell.x > 0 && cell.y > 0)) return false;
    Layer& layer = Prepare(stack);
    CellRange visible = Visible(tiles, layer, view);
    if (visible.firstColumn > visible.lastColumn || visible.firstRow > visible.lastRow)
        return false;
    SDL_FRect cells = Cells(tiles, view, visible.firstColumn, visible.firstRow,
                            visible.lastColumn + 1, visible.lastRow + 1);
    if (cells.x > view.x || cells.y > view.y || cells.x + cells.w < view.x + view.width ||
        cells.y + cells.h < view.y + view.height)
        return false;
    for (int chunkRow = visible.firstRow / kChunk; chunkRow <= visible.lastRow / kChunk; ++chunkRow)
        for (int chunkColumn = visible.firstColumn / kChunk;
             chunkColumn <= visible.lastColumn / kChunk; ++chunkColumn)
            if (!ChunkAt(layer, chunkColumn, chunkRow).opaque) return false;
    return true;
}

void TileChunkCache::Draw(Stack stack, const WorldView& view, double time) {
    const WorldCommand& command = *stack.commands;
    if (!command.tiles) return;
    const TileLayer& tiles = *command.tiles;
    Vec2 cell = tiles.CellSize();
    if (!(cell.x > 0 && cell.y > 0) || command.color.a <= 0) return;
    Layer& layer = Prepare(stack);
    CellRange visible = Visible(tiles, layer, view);
    if (visible.firstColumn > visible.lastColumn || visible.firstRow > visible.lastRow) return;

    SDL_FRect shown{view.x, view.y, view.width, view.height};
    for (int chunkRow = visible.firstRow / kChunk; chunkRow <= visible.lastRow / kChunk;
         ++chunkRow) {
        for (int chunkColumn = visible.firstColumn / kChunk;
             chunkColumn <= visible.lastColumn / kChunk; ++chunkColumn) {
            Chunk& chunk = ChunkAt(layer, chunkColumn, chunkRow);
            // Set for empty chunks too, so KeepOnly does not reset them and have their cells
            // examined again while they are in view.
            chunk.lastDrawn = frame;
            if (!chunk.texture) continue;
            int firstColumn = chunkColumn * kChunk, firstRow = chunkRow * kChunk;
            int columns = std::min(kChunk, layer.columns - firstColumn);
            int rows = std::min(kChunk, layer.rows - firstRow);
            SDL_FRect area =
                Cells(tiles, view, firstColumn, firstRow, firstColumn + columns, firstRow + rows);
            // Window pixels per baked pixel, taken from the rounded area so that the chunk fills
            // it exactly: two 16 pixel columns over 33 window pixels give 33/32.
            float pixelX = area.w / float(columns * layer.cellWidth);
            float pixelY = area.h / float(rows * layer.cellHeight);
            ModulateTexture(chunk.texture, command.color.r, command.color.g, command.color.b,
                            command.color.a);
            // Blending can be left out only when neither the pixels nor the colour let anything
            // through. The blend mode stays with the texture, so it is set either way.
            bool cover = chunk.opaque && command.color.a >= 1;
            SDL_SetTextureBlendMode(chunk.texture,
                                    cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            if (!chunk.runs.empty()) {
                for (const CellRun& run : chunk.runs) {
                    const SDL_Rect& place = run.place;
                    // `place` is where the run belongs in the chunk and `source` where it was
                    // packed, so the target comes from the first and the pixels from the second.
                    SDL_FRect target{area.x + float(place.x) * pixelX,
                                     area.y + float(place.y) * pixelY, float(place.w) * pixelX,
                                     float(place.h) * pixelY};
                    if (SDL_HasIntersectionF(&target, &shown))
                        painter.Copy(chunk.texture, {run.source.x, run.source.y, place.w, place.h},
                                     target);
                }
                continue;
            }
            float marginRight = std::round(float(layer.marginRight) * pixelX);
            float marginTop = std::round(float(layer.marginTop) * pixelY);
            // Only the part that holds cells and margins is copied, as a chunk at the map's edge
            // leaves the rest of its texture empty. The target grows up and to the right by the
            // scaled margins, which keeps the cells themselves on `area`.
            SDL_Rect source{0, 0, columns * layer.cellWidth + layer.marginRight,
                            rows * layer.cellHeight + layer.marginTop};
            SDL_FRect target{area.x, area.y - marginTop, area.w + marginRight, area.h + marginTop};
            painter.Copy(chunk.texture, source, target);
        }
    }
    // Lower layers of a stack have no animated cells, so drawing those of the top one after all
    // the chunks keeps the order right.
    const WorldCommand& top = stack.commands[stack.count - 1];
    DrawAnimated(*top.tiles, layer, view, visible, time, top.color);
}

void TileChunkCache::DrawAnimated(const TileLayer& tiles, const Layer& layer, const WorldView& view,
                                  CellRange visible, double time, Color color) {
    Vec2 origin = tiles.Origin(), cell = tiles.CellSize();
    float worldPerPixel = cell.x / float(layer.cellWidth);
    for (CellIndex index : tiles.AnimatedCells()) {
        // The visible range was widened by the margins of the still sprites alone.
        if (index.column < visible.firstColumn || index.column > visible.lastColumn ||
            index.row < visible.firstRow || index.row > visible.lastRow)
            continue;
        const TileCell& c = tiles.Cell(index.column, index.row);
        const Sprite* sprite = c.animation ? c.animation->FrameAt(time) : c.sprite;
        if (!sprite) continue;
        SDL_Texture* atlas = atlases.Find(sprite->image);
        if (!atlas) continue;
        ModulateTexture(atlas, color.r, color.g, color.b, color.a);
        Vec2 corner = view.ToWindow(
            {origin.x + float(index.column) * cell.x, origin.y - float(index.row + 1) * cell.y});
        // Baked pixels per sprite pixel, times world units per baked pixel, times the view's
        // scale. For a stack at 16 pixels per unit with cells of 1 unit, a sprite at 32 per unit
        // and a view scale of 48, that is 0.5 / 16 * 48 = 1.5.
        float scale = layer.pixelsPerUnit / sprite->pixelsPerUnit * worldPerPixel * view.scale;
        DrawCell(painter, atlas, *sprite, c, corner.x, corner.y, scale);
    }
}

}  // namespace rpg
