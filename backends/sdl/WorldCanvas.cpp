#include "backends/sdl/WorldCanvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace rpg {

namespace {

// Slack for sizes that are whole numbers up to rounding.
constexpr double kSlack = 1e-3;

}  // namespace

WorldCanvas::Layout WorldCanvas::Fit(const CameraView& camera, const SDL_Rect& area,
                                     float pixelsPerUnit, Grid grid) {
    Layout layout;
    double windowPerUnit = double(area.h) / (2.0 * double(camera.halfHeight));
    double perUnit =
        pixelsPerUnit > 0 ? std::min(double(pixelsPerUnit), windowPerUnit) : windowPerUnit;
    double scale = windowPerUnit / perUnit;
    double left = (double(camera.position.x) - double(area.w) / windowPerUnit / 2) * perUnit;
    double down = -(double(camera.position.y) + double(camera.halfHeight)) * perUnit;
    bool world = grid == Grid::World;
    double firstColumn = world ? std::floor(left) : left;
    double firstRow = world ? std::floor(down) : down;
    layout.fractionX = float(left - firstColumn);
    layout.fractionY = float(down - firstRow);
    layout.scale = float(scale);
    layout.width = int(std::ceil(double(area.w) / scale + layout.fractionX - kSlack));
    layout.height = int(std::ceil(double(area.h) / scale + layout.fractionY - kSlack));
    layout.textureWidth = int(std::ceil(double(area.w) / scale - kSlack)) + 1;
    layout.textureHeight = int(std::ceil(double(area.h) / scale - kSlack)) + 1;
    layout.view.width = float(layout.width);
    layout.view.height = float(layout.height);
    layout.view.scale = float(perUnit);
    layout.view.left = float(firstColumn / perUnit);
    layout.view.top = float(-firstRow / perUnit);
    return layout;
}

Uint32 WorldCanvas::Format() const {
    // The window's own format lets the software renderer scale without converting.
    SDL_Window* window = SDL_RenderGetWindow(painter.Renderer());
    SDL_RendererInfo info;
    if (!window || SDL_GetRendererInfo(painter.Renderer(), &info) != 0)
        return SDL_PIXELFORMAT_ARGB8888;
    Uint32 format = SDL_GetWindowPixelFormat(window);
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == format) return format;
    return SDL_PIXELFORMAT_ARGB8888;
}

bool WorldCanvas::Fit(SDL_Texture*& made, int& madeWidth, int& madeHeight, int width, int height) {
    if (made && width == madeWidth && height == madeHeight) return true;
    if (made) SDL_DestroyTexture(made);
    made = painter.CreateTexture(width, height, SDL_TEXTUREACCESS_TARGET, Format());
    madeWidth = made ? width : 0;
    madeHeight = made ? height : 0;
    if (!made) {
        if (!warned)
            Log::Error(std::string("Cannot make the world's texture: ") + SDL_GetError() +
                       "; the world is not drawn");
        warned = true;
        return false;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
    return true;
}

bool WorldCanvas::Begin(const Layout& newLayout) {
    layout = newLayout;
    if (!Fit(texture, textureWidth, textureHeight, std::max(layout.textureWidth, layout.width),
             std::max(layout.textureHeight, layout.height)))
        return false;
    painter.SetTarget(texture);
    return true;
}

int WorldCanvas::Spans(float fraction, float scale, int used, int start, int length, Span out[3]) {
    int end = start + length;
    auto edge = [&](int pixel) {
        return std::clamp(start + int(std::lround((float(pixel) - fraction) * scale)), start, end);
    };
    // Texture pixels wholly inside the area, then the ones it cuts at either end.
    int firstWhole = fraction > 0 ? 1 : 0;
    int pastWhole =
        std::max(firstWhole, std::min(used, int(std::floor(double(length) / double(scale) +
                                                           double(fraction) + kSlack))));
    int count = 0;
    auto add = [&](int first, int pixels, int from, int to) {
        if (pixels > 0 && to > from) out[count++] = {first, pixels, from, to};
    };
    if (firstWhole == 1) add(0, 1, start, edge(1));
    add(firstWhole, pastWhole - firstWhole, edge(firstWhole), edge(pastWhole));
    if (pastWhole < used) add(pastWhole, 1, edge(pastWhole), end);
    return count;
}

void WorldCanvas::CopyTo(const SDL_Rect& area) {
    painter.SetTarget(nullptr);
    if (!texture) return;
    Span columns[3], rows[3];
    int columnCount = Spans(layout.fractionX, layout.scale, layout.width, area.x, area.w, columns);
    int rowCount = Spans(layout.fractionY, layout.scale, layout.height, area.y, area.h, rows);
    if (painter.Software()) {
        CopyByRows(area, columns, columnCount, rows, rowCount);
        return;
    }
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            const Span& x = columns[column];
            const Span& y = rows[row];
            painter.Copy(
                texture, {x.first, y.first, x.count, y.count},
                {float(x.start), float(y.start), float(x.end - x.start), float(y.end - y.start)});
        }
    }
}

void WorldCanvas::CopyByRows(const SDL_Rect& area, const Span* columns, int columnCount,
                             const Span* rows, int rowCount) {
    if (!Fit(strip, stripWidth, stripHeight, area.w, kBandRows)) return;
    int band = -1;
    for (int row = 0; row < rowCount; ++row) {
        const Span& y = rows[row];
        int length = y.end - y.start;
        for (int line = 0; line < length; ++line) {
            // The texture row under the window row's middle, as a scaled copy would take it.
            int from = y.first + (2 * line + 1) * y.count / (2 * length);
            if (from / kBandRows != band) {
                band = from / kBandRows;
                ScaleAcross(area, columns, columnCount, band);
            }
            painter.Copy(strip, {0, from - band * kBandRows, area.w, 1},
                         {float(area.x), float(y.start + line), float(area.w), 1});
        }
    }
}

void WorldCanvas::ScaleAcross(const SDL_Rect& area, const Span* columns, int columnCount,
                              int band) {
    int first = band * kBandRows;
    int count = std::min(kBandRows, layout.height - first);
    painter.SetTarget(strip);
    for (int column = 0; column < columnCount; ++column) {
        const Span& x = columns[column];
        painter.Copy(texture, {x.first, first, x.count, count},
                     {float(x.start - area.x), 0, float(x.end - x.start), float(count)});
    }
    painter.SetTarget(nullptr);
}

void WorldCanvas::Forget() {
    for (SDL_Texture** made : {&texture, &strip})
        if (*made) SDL_DestroyTexture(*made);
    texture = strip = nullptr;
    textureWidth = textureHeight = stripWidth = stripHeight = 0;
}

}  // namespace rpg
