/*
 * Renders a loaded map into one RGBA surface in memory and writes that surface out as a PNG. Draw
 * settles which cells the picture covers, then makes the canvas and the font that the other
 * methods rely on, so it has to succeed before Save is called. Tile layers go down first and
 * objects over them, and both paths end in Fill, which alone changes canvas pixels. Tile images
 * come through ImageFor, which keeps them by path and records a fault instead of stopping, so the
 * drawing goes on past a bad image and Draw returns false at the end.
 */
#include "tools/mappreview/MapPicture.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

namespace rpg::tools {

namespace {

using tiled::Layer;
using tiled::LayerKind;

constexpr MapPicture::Pixel kBackdrop{32, 32, 40, 255};
constexpr MapPicture::Pixel kMarker{255, 225, 77, 255};

// The cells that tile layers cover, for infinite maps: left, top, right, bottom.
void ExtendBounds(const std::vector<Layer>& layers, int64_t bounds[4]) {
    for (const Layer& layer : layers) {
        // Nested layers widen the same four numbers, since the array is passed by pointer.
        // Visibility is not looked at, so a hidden tile layer still enlarges the picture.
        if (layer.kind == LayerKind::Group) ExtendBounds(layer.layers, bounds);
        if (layer.kind != LayerKind::Tiles || layer.width <= 0 || layer.height <= 0) continue;
        bounds[0] = std::min<int64_t>(bounds[0], layer.startX);
        bounds[1] = std::min<int64_t>(bounds[1], layer.startY);
        bounds[2] = std::max(bounds[2], int64_t(layer.startX) + layer.width);
        bounds[3] = std::max(bounds[3], int64_t(layer.startY) + layer.height);
    }
}

// Blends one channel; adding 127 before the division rounds to the nearest value. With over 255,
// under 32 and alpha 48 it gives (12240 + 6624 + 127) / 255 = 74, and alpha 255 gives exactly
// `over`.
uint8_t Mix(uint8_t over, uint8_t under, int alpha) {
    return uint8_t((over * alpha + under * (255 - alpha) + 127) / 255);
}

}  // namespace

MapPicture::MapPicture(const tiled::TiledMap& map, FileLocator locate, int scale)
    : map(map), locate(std::move(locate)), scale(scale) {}

bool MapPicture::Draw(const std::string& fontFile, std::vector<std::string>& out) {
    int64_t bounds[4] = {0, 0, map.width, map.height};
    // An infinite map may reach into negative cells, so its bounds come from its layers. They
    // start inside out, so that the first layer replaces all four; if they are still inside out
    // afterwards, no tile layer was found and the area becomes empty.
    if (map.infinite) {
        bounds[0] = bounds[1] = INT_MAX;
        bounds[2] = bounds[3] = INT_MIN;
        ExtendBounds(map.layers, bounds);
        if (bounds[0] > bounds[2]) bounds[0] = bounds[1] = bounds[2] = bounds[3] = 0;
    }
    left = int(bounds[0]), top = int(bounds[1]);
    // Sizes are worked out in 64 bits and checked before they are narrowed to int or any memory is
    // taken. A map 300 tiles wide with 16-pixel tiles is 19200 pixels at scale 4 and is refused,
    // but 14400 at scale 3 passes.
    int64_t width = (bounds[2] - bounds[0]) * map.tileWidth * scale;
    int64_t height = (bounds[3] - bounds[1]) * map.tileHeight * scale;
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        out.push_back(map.file + ": the picture would be " + std::to_string(width) + " x " +
                      std::to_string(height) + " pixels, more than " +
                      std::to_string(kMaxPictureSide) + " a side; lower --scale");
        return false;
    }
    // An empty map still gets a canvas of 1 x 1. RGBA32 means the bytes lie in the order r, g, b,
    // a on any machine, which the byte-wise reads and writes below depend on.
    canvas.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max<int>(int(width), 1),
                                                std::max<int>(int(height), 1), 32,
                                                SDL_PIXELFORMAT_RGBA32));
    font.reset(TTF_OpenFont(fontFile.c_str(), 5 + 3 * scale));
    if (!canvas || !font) {
        out.push_back((canvas ? fontFile : map.file) + ": " + SDL_GetError());
        return false;
    }
    Pixel backdrop = kBackdrop;
    if (map.hasBackground)
        backdrop = {uint8_t(map.background.r * 255), uint8_t(map.background.g * 255),
                    uint8_t(map.background.b * 255), 255};
    // The backdrop has alpha 255, so this replaces every pixel of the new canvas and later blends
    // have an opaque base.
    Fill(0, 0, canvas->w, canvas->h, backdrop);
    DrawTileLayers(map.layers, 1.0);
    DrawObjectLayers(map.layers);
    out.insert(out.end(), faults.begin(), faults.end());
    return faults.empty();
}

bool MapPicture::Save(const std::string& path, std::string& error) const {
    // Through a temporary file, so that a failed run leaves no half picture behind.
    std::string temporary = path + ".part";
    // The temporary file lies beside the target, so the rename stays within one folder and the
    // final name appears only once the PNG is complete.
    if (IMG_SavePNG(canvas.get(), temporary.c_str()) != 0) {
        error = path + ": " + SDL_GetError();
        return false;
    }
    std::error_code failed;
    std::filesystem::rename(temporary, path, failed);
    if (failed) error = path + ": " + failed.message();
    return !failed;
}

void MapPicture::DrawTileLayers(const std::vector<Layer>& layers, double opacity) {
    for (const Layer& layer : layers) {
        if (!layer.visible) continue;
        // Opacities multiply down the tree: a layer at 0.5 inside a group at 0.5 is drawn at 0.25.
        // A hidden group is skipped above together with everything in it.
        double seen = opacity * layer.opacity;
        if (layer.kind == LayerKind::Group) DrawTileLayers(layer.layers, seen);
        if (layer.kind != LayerKind::Tiles) continue;
        // Cells are stored row by row, and x and y are the map cell of the first one. The array
        // must hold at least width * height cells, as the index is not checked.
        auto draw = [&](int x, int y, int width, int height,
                        const std::vector<tiled::Cell>& cells) {
            for (int row = 0; row < height; ++row)
                for (int column = 0; column < width; ++column)
                    DrawTile(layer, x + column, y + row, cells[size_t(row) * width + column], seen);
        };
        // A layer keeps its cells either in one block or in chunks, each with its own position;
        // the block is used only when there are no chunks.
        if (layer.chunks.empty())
            draw(layer.startX, layer.startY, layer.width, layer.height, layer.cells);
        for (const tiled::Chunk& chunk : layer.chunks)
            draw(chunk.x, chunk.y, chunk.width, chunk.height, chunk.cells);
    }
}

void MapPicture::DrawObjectLayers(const std::vector<Layer>& layers) {
    for (const Layer& layer : layers) {
        if (!layer.visible) continue;
        // Group and layer opacity play no part here, so markers keep full strength even over faded
        // layers.
        if (layer.kind == LayerKind::Group) DrawObjectLayers(layer.layers);
        if (layer.kind != LayerKind::Objects) continue;
        for (const tiled::MapObject& object : layer.objects)
            if (object.visible) DrawObject(object, layer.totalOffset);
    }
}

void MapPicture::DrawTile(const Layer& layer, int column, int row, tiled::Cell cell,
                          double opacity) {
    const tiled::Tileset* tileset = cell.Empty() ? nullptr : map.TilesetFor(cell.gid);
    if (!tileset) return;
    // Tile ids count from the tileset's first gid: gid 110 in a tileset that starts at 101 is tile
    // 9.
    int id = int(cell.gid) - tileset->firstGid;
    SDL_Surface* image = ImageFor(*tileset, id);
    if (!image) return;
    // Where in its image the tile is cut from.
    int64_t fromX = 0, fromY = 0;
    int width = image->w, height = image->h;
    if (!tileset->IsCollection()) {
        // Without columns a tile cannot be located, and the remainder and division below would
        // divide by zero.
        if (tileset->columns <= 0) return;
        // With margin 1, spacing 2, tiles of 16 x 16 and 8 columns, tile 10 is in column 2, row 1,
        // so it starts at x = 1 + 2 * 18 = 37 and y = 1 + 18 = 19.
        fromX = tileset->margin +
                int64_t(id % tileset->columns) * (tileset->tileWidth + tileset->spacing);
        fromY = tileset->margin +
                int64_t(id / tileset->columns) * (tileset->tileHeight + tileset->spacing);
        width = tileset->tileWidth, height = tileset->tileHeight;
    }
    if (fromX >= image->w || fromY >= image->h) return;
    // A diagonal flip swaps the axes, so a 16 x 32 tile covers 32 x 16 on the map.
    int drawnWidth = cell.flipDiagonal ? height : width;
    int drawnHeight = cell.flipDiagonal ? width : height;
    // A tile stands on its cell's bottom-left corner; only its part on the picture is drawn.
    double x = std::floor((double(column) - left) * map.tileWidth + layer.totalOffset.x);
    // A 32-pixel tile in the top row of a map with 16-pixel cells gets y = 16 - 32 = -16, so the
    // loop below starts at its row 16.
    double y =
        std::floor((double(row) - top + 1) * map.tileHeight - drawnHeight + layer.totalOffset.y);
    int pictureWidth = canvas->w / scale, pictureHeight = canvas->h / scale;
    // This test is made on doubles, because converting one that is out of int's range is
    // undefined; past it, the casts below get values near the picture.
    if (x >= pictureWidth || y >= pictureHeight || x + drawnWidth <= 0 || y + drawnHeight <= 0)
        return;
    int atX = int(x), atY = int(y);
    const auto* pixels = static_cast<const uint8_t*>(image->pixels);
    for (int v = std::max(0, -atY); v < std::min(drawnHeight, pictureHeight - atY); ++v) {
        for (int u = std::max(0, -atX); u < std::min(drawnWidth, pictureWidth - atX); ++u) {
            // Tiled turns a tile about its diagonal first, then mirrors it; undo that.
            int mirroredU = cell.flipHorizontal ? drawnWidth - 1 - u : u;
            int mirroredV = cell.flipVertical ? drawnHeight - 1 - v : v;
            // After a diagonal flip, the drawn column picks the source row and the other way
            // round. For a 16 x 16 tile flipped diagonally and horizontally, the drawn pixel (0,
            // 0) comes from source (0, 15), which is a clockwise quarter turn.
            int64_t sourceX = fromX + (cell.flipDiagonal ? mirroredV : mirroredU);
            int64_t sourceY = fromY + (cell.flipDiagonal ? mirroredU : mirroredV);
            // An image may end in the middle of a tile; the part beyond it stays undrawn rather
            // than being read from outside the pixels.
            if (sourceX < 0 || sourceY < 0 || sourceX >= image->w || sourceY >= image->h) continue;
            const uint8_t* p = pixels + sourceY * image->pitch + 4 * sourceX;
            Fill((atX + u) * scale, (atY + v) * scale, scale, scale,
                 {p[0], p[1], p[2], uint8_t(p[3] * opacity + 0.5)});
        }
    }
}

void MapPicture::DrawObject(const tiled::MapObject& object, tiled::Point offset) {
    double x0 = object.x, y0 = object.y, x1 = object.x + object.width,
           y1 = object.y + object.height;
    // A tile object's y is its bottom edge, while other shapes hang down from theirs.
    if (object.shape == tiled::Shape::Tile) y0 -= object.height, y1 -= object.height;
    // Points are relative to the object's position and may lie on any side of it, so the box grows
    // both ways.
    for (const tiled::Point& point : object.points) {
        x0 = std::min(x0, object.x + point.x), x1 = std::max(x1, object.x + point.x);
        y0 = std::min(y0, object.y + point.y), y1 = std::max(y1, object.y + point.y);
    }
    // In the picture's pixels, kept near it so that far objects cannot overflow.
    auto place = [this](double at, double origin) {
        return int(
            std::clamp((at - origin) * scale, -2.0 * kMaxPictureSide, 2.0 * kMaxPictureSide));
    };
    // The layer offset is taken from the origin, which moves the object by that much. With left
    // -4, 16-pixel tiles, no offset and scale 2, an object at x = 8 lands at (8 + 64) * 2 = 144.
    double originX = left * double(map.tileWidth) - offset.x;
    double originY = top * double(map.tileHeight) - offset.y;
    int x = place(x0, originX), y = place(y0, originY);
    int width = place(x1, originX) - x, height = place(y1, originY) - y;
    if (width <= 0 && height <= 0) {
        // A point: a small square around it.
        int half = 2 * scale;
        x -= half, y -= half, width = height = 2 * half;
    }
    int thickness = std::max(1, scale - 1);
    Fill(x, y, width, height, {kMarker.r, kMarker.g, kMarker.b, 48});
    // A flat line has one side of zero, so each side is raised to the outline's thickness to keep
    // it visible.
    Outline(x, y, std::max(width, thickness), std::max(height, thickness), thickness, kMarker);
    if (!object.name.empty()) DrawName(object.name, x + thickness + 1, y + thickness + 1);
}

void MapPicture::DrawName(const std::string& name, int x, int y) {
    Surface rendered(TTF_RenderUTF8_Blended(font.get(), name.c_str(), {255, 255, 255, 255}),
                     SDL_FreeSurface);
    // The conversion runs before reset frees the old surface, and it gives the glyphs the same
    // byte order as the canvas.
    if (rendered)
        rendered.reset(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rendered) return;
    Fill(x - 1, y, rendered->w + 2, rendered->h, {0, 0, 0, 150});
    const auto* pixels = static_cast<const uint8_t*>(rendered->pixels);
    for (int v = 0; v < rendered->h; ++v)
        for (int u = 0; u < rendered->w; ++u) {
            const uint8_t* p = pixels + size_t(v) * rendered->pitch + 4 * size_t(u);
            Fill(x + u, y + v, 1, 1, {p[0], p[1], p[2], p[3]});
        }
}

void MapPicture::Fill(int x, int y, int width, int height, Pixel colour) {
    if (colour.a == 0) return;
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // Clipping leaves x1 <= x0 or y1 <= y0 for a rectangle that is off the picture or has no size,
    // and the loops then do nothing.
    int x1 = std::min(x + width, canvas->w), y1 = std::min(y + height, canvas->h);
    for (int row = y0; row < y1; ++row) {
        auto* p = static_cast<uint8_t*>(canvas->pixels) + size_t(row) * canvas->pitch + 4 * x0;
        for (int column = x0; column < x1; ++column, p += 4) {
            p[0] = Mix(colour.r, p[0], colour.a);
            p[1] = Mix(colour.g, p[1], colour.a);
            p[2] = Mix(colour.b, p[2], colour.a);
            p[3] = 255;
        }
    }
}

void MapPicture::Outline(int x, int y, int width, int height, int thickness, Pixel colour) {
    Fill(x, y, width, thickness, colour);
    Fill(x, y + height - thickness, width, thickness, colour);
    // The side strips leave out the corners that the top and bottom strips cover. In a box lower
    // than two thicknesses their height is zero or negative, and Fill draws nothing.
    Fill(x, y + thickness, thickness, height - 2 * thickness, colour);
    Fill(x + width - thickness, y + thickness, thickness, height - 2 * thickness, colour);
}

SDL_Surface* MapPicture::ImageFor(const tiled::Tileset& tileset, int tileId) {
    std::string path = tileset.imagePath;
    if (tileset.IsCollection()) {
        const tiled::Tile* tile = tileset.FindTile(tileId);
        if (tile) path = tile->imagePath;
    }
    // Failed images are kept as null entries too, so a bad path is tried and reported once, not
    // for each tile that uses it. The map owns the surfaces; callers only borrow them.
    auto known = images.find(path);
    if (known != images.end()) return known->second.get();
    std::string file = locate(path);
    Surface loaded(file.empty() ? nullptr : IMG_Load(file.c_str()), SDL_FreeSurface);
    if (loaded) loaded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!loaded)
        faults.push_back(map.file + ": tileset \"" + tileset.name + "\": the image \"" + path +
                         "\" " + (file.empty() ? "is not there" : "does not load: ") +
                         (file.empty() ? "" : SDL_GetError()));
    return images.emplace(path, std::move(loaded)).first->second.get();
}

}  // namespace rpg::tools
