/*
 * Draws the world into a texture whose pixels are no smaller than the window's, then enlarges that
 * texture onto an area of the window. Fit turns a camera and an area into a Layout; Begin stores
 * it, makes the texture match and turns the painter to it; the world is drawn; CopyTo turns the
 * painter back to the window and copies. The copy is cut into at most three spans each way, so
 * that a camera between two texture pixels shows part of one at the edges. With a software
 * renderer the rows are widened here and written straight into the window's pixels, with the
 * painter's copies as the fallback.
 */
#include "backends/sdl/WorldCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>

#include "platform/Log.h"

namespace rpg {

namespace {

// Slack for sizes that are whole numbers up to rounding.
constexpr double kSlack = 1e-3;

// The window's pixels go to the display next, most of them unread by us: written past the
// caches where the processor can, as SDL's plain copies do.
void StreamRow(const Uint32* from, Uint32* to, int count) {
    int i = 0;
#if defined(__SSE2__)
    // Streaming stores need a 16-byte aligned address, so single pixels are copied until the
    // target reaches one.
    for (; i < count && (reinterpret_cast<uintptr_t>(to + i) & 15) != 0; ++i)
        to[i] = from[i];
    for (; i + 4 <= count; i += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
#endif
    // The last one to three pixels, or the whole row without SSE2.
    std::memcpy(to + i, from + i, size_t(count - i) * sizeof(Uint32));
}

// Streamed stores are weakly ordered: the fence completes them before whatever is stored to the
// window's pixels afterwards.
void StreamDone() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

using Pixels4 = Uint32 __attribute__((vector_size(16)));

// Each pixel four times over, four pixels at once.
Uint32* Quadruple(const Uint32* from, int pixels, Uint32* to) {
    int i = 0;
    for (; i + 4 <= pixels; i += 4, to += 16) {
        Pixels4 four;
        std::memcpy(&four, from + i, sizeof four);
        Pixels4 out[4] = {__builtin_shufflevector(four, four, 0, 0, 0, 0),
                          __builtin_shufflevector(four, four, 1, 1, 1, 1),
                          __builtin_shufflevector(four, four, 2, 2, 2, 2),
                          __builtin_shufflevector(four, four, 3, 3, 3, 3)};
        std::memcpy(to, out, sizeof out);
    }
    for (; i < pixels; ++i)
        to = std::fill_n(to, 4, from[i]);
    // Just past the last pixel written, where the caller goes on filling.
    return to;
}

}  // namespace

// Works in texture pixels, with rows counted downwards while the world's y points up. An area of
// 1280 x 720 with a half height of 5.625 has 64 window pixels a unit; at 16 texture pixels a unit
// the scale is 4 and the view 320 x 180 pixels.
WorldCanvas::Layout WorldCanvas::Fit(const CameraView& camera, const SDL_Rect& area,
                                     float pixelsPerUnit, Grid grid) {
    Layout layout;
    double windowPerUnit = double(area.h) / (2.0 * double(camera.halfHeight));
    // Never finer than the window, so the scale does not fall below 1; zero or less asks for the
    // window's own resolution.
    double perUnit =
        pixelsPerUnit > 0 ? std::min(double(pixelsPerUnit), windowPerUnit) : windowPerUnit;
    double scale = windowPerUnit / perUnit;
    double left = (double(camera.position.x) - double(area.w) / windowPerUnit / 2) * perUnit;
    double down = -(double(camera.position.y) + double(camera.halfHeight)) * perUnit;
    bool world = grid == Grid::World;
    // On the world's grid the texture starts at a whole pixel and the rest becomes the fraction
    // that CopyTo shifts by: a left edge at 10.25 gives column 10 and fraction 0.25. Otherwise the
    // texture starts exactly at the view's corner and the fraction is 0.
    double firstColumn = world ? std::floor(left) : left;
    double firstRow = world ? std::floor(down) : down;
    layout.fractionX = float(left - firstColumn);
    layout.fractionY = float(down - firstRow);
    layout.scale = float(scale);
    // The pixels in use grow by one when the fraction cuts a pixel: 320 + 0.25 needs 321. Without
    // the slack, a quotient a hair above 320 would do so too.
    layout.width = int(std::ceil(double(area.w) / scale + layout.fractionX - kSlack));
    layout.height = int(std::ceil(double(area.h) / scale + layout.fractionY - kSlack));
    // Leaves the fraction out and adds one pixel for it, so the size stays the same while the
    // camera scrolls and the texture is not made anew.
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
    // The software renderer then copies the chunks' pixels, of that format, plainly; and the
    // window shares its colour channels.
    if (painter.Software()) return SDL_PIXELFORMAT_ARGB8888;
    SDL_Window* window = SDL_RenderGetWindow(painter.Renderer());
    SDL_RendererInfo info;
    if (!window || SDL_GetRendererInfo(painter.Renderer(), &info) != 0)
        return SDL_PIXELFORMAT_ARGB8888;
    // The window's own format if the renderer lists it for textures, else ARGB8888.
    Uint32 format = SDL_GetWindowPixelFormat(window);
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == format) return format;
    return SDL_PIXELFORMAT_ARGB8888;
}

// Keeps a texture of the right size. After a failure the sizes are 0 and the texture null, so the
// next call tries again, but the error is logged once.
bool WorldCanvas::Fit(int width, int height) {
    if (texture && width == textureWidth && height == textureHeight) return true;
    if (texture) SDL_DestroyTexture(texture);
    texture = painter.CreateTexture(width, height, SDL_TEXTUREACCESS_TARGET, Format());
    textureWidth = texture ? width : 0;
    textureHeight = texture ? height : 0;
    if (!texture) {
        if (!warned)
            Log::Error(std::string("Cannot make the world's texture: ") + SDL_GetError() +
                       "; the world is not drawn");
        warned = true;
        return false;
    }
    // The world's copy replaces what lies under it, whatever alpha its pixels hold.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return true;
}

// On false the painter's target is unchanged and there is nothing to draw into.
bool WorldCanvas::Begin(const Layout& newLayout) {
    layout = newLayout;
    if (!Fit(std::max(layout.textureWidth, layout.width),
             std::max(layout.textureHeight, layout.height)))
        return false;
    painter.SetTarget(texture);
    return true;
}

// Fraction 0.25, scale 4, 321 pixels used and a length of 1280 from 0 give three spans: pixel 0 on
// 0 to 3, pixels 1 to 319 on 3 to 1279, pixel 320 on 1279 to 1280. Neighbours share a rounded
// edge, so no gap or overlap appears.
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
        // Drops empty spans, which also keeps PlanRuns and the row loop from dividing by zero.
        if (pixels > 0 && to > from) out[count++] = {first, pixels, from, to};
    };
    if (firstWhole == 1) add(0, 1, start, edge(1));
    add(firstWhole, pastWhole - firstWhole, edge(firstWhole), edge(pastWhole));
    if (pastWhole < used) add(pastWhole, 1, edge(pastWhole), end);
    return count;
}

void WorldCanvas::CopyTo(const SDL_Rect& area) {
    // Comes before the check, so the painter is back on the window even without a texture.
    painter.SetTarget(nullptr);
    if (!texture) return;
    Span columns[3], rows[3];
    int columnCount = Spans(layout.fractionX, layout.scale, layout.width, area.x, area.w, columns);
    int rowCount = Spans(layout.fractionY, layout.scale, layout.height, area.y, area.h, rows);
    if (painter.Software() && ScaleIntoWindow(area, columns, columnCount, rows, rowCount)) return;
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

// False leaves the whole area to the painter's copies, which also overwrite any rows written
// before a failed read.
bool WorldCanvas::ScaleIntoWindow(const SDL_Rect& area, const Span* columns, int columnCount,
                                  const Span* rows, int rowCount) {
    SDL_Surface* window = painter.WindowPixels();
    if (!window || area.x < 0 || area.y < 0 || area.x + area.w > window->w ||
        area.y + area.h > window->h)
        return false;
    PlanRuns(columns, columnCount);
    auto* base = static_cast<Uint8*>(window->pixels);
    widened.resize(size_t(area.w));
    int widenedRow = -1, band = -1;
    bool read = true;
    for (int row = 0; row < rowCount && read; ++row) {
        const Span& y = rows[row];
        int length = y.end - y.start;
        for (int line = 0; line < length && read; ++line) {
            // The texture row under the window row's middle.
            int from = y.first + (2 * line + 1) * y.count / (2 * length);
            // Source rows never go back as the window rows advance, so each band is read once and
            // each texture row widened once.
            if (from / kBandRows != band) {
                band = from / kBandRows;
                read = ReadBand(band);
                if (!read) break;
            }
            if (from != widenedRow) {
                WidenRow(pixels.data() + size_t(from % kBandRows) * size_t(layout.width),
                         widened.data());
                widenedRow = from;
            }
            StreamRow(widened.data(),
                      reinterpret_cast<Uint32*>(base + ptrdiff_t(y.start + line) * window->pitch) +
                          area.x,
                      area.w);
        }
    }
    // Needed after a failed read as well, since rows may already have been streamed.
    StreamDone();
    if (read) painter.CountDirectCopy({float(area.x), float(area.y), float(area.w), float(area.h)});
    return read;
}

bool WorldCanvas::ReadBand(int band) {
    SDL_Rect rows{0, band * kBandRows, layout.width,
                  std::min(kBandRows, layout.height - band * kBandRows)};
    pixels.resize(size_t(layout.width) * size_t(kBandRows));
    // Pixels are read from the current target, so the texture is set for the read and the window
    // put back after it.
    painter.SetTarget(texture);
    // As they are: the window shares their colour channels.
    bool read = SDL_RenderReadPixels(painter.Renderer(), &rows, SDL_PIXELFORMAT_ARGB8888,
                                     pixels.data(), layout.width * 4) == 0;
    painter.SetTarget(nullptr);
    return read;
}

// Works out once, for all rows, how many window pixels each texture column fills. A span of 319
// pixels over 1276 steps by 0.25 from 0.125, giving runs of 4.
void WorldCanvas::PlanRuns(const Span* columns, int columnCount) {
    runs.clear();
    for (int column = 0; column < columnCount; ++column) {
        const Span& x = columns[column];
        // As SDL's scaler steps: in 16.16 fixed point, from the middle of the first pixel.
        int width = x.end - x.start;
        Uint64 step = (Uint64(x.count) << 16) / Uint64(width);
        Uint64 at = step / 2;
        for (int i = 0; i < width; ++i, at += step) {
            int source = x.first + int(at >> 16);
            if (!runs.empty() && runs.back().source == source)
                ++runs.back().count;
            else
                runs.push_back({source, 1});
        }
    }
    // The first and last runs may be cut short and are left out of the test. The inner ones must
    // be equally long and of consecutive sources, because Quadruple reads its pixels in a row.
    repeat = runs.size() > 2 ? runs[1].count : 0;
    for (size_t i = 2; i + 1 < runs.size() && repeat > 0; ++i)
        if (runs[i].count != repeat || runs[i].source != runs[i - 1].source + 1) repeat = 0;
}

void WorldCanvas::WidenRow(const Uint32* from, Uint32* to) const {
    size_t first = 0, end = runs.size();
    // The window four times the texture's size: the common case, a tight loop.
    if (repeat == 4) {
        to = std::fill_n(to, runs[0].count, from[runs[0].source]);
        to = Quadruple(from + runs[1].source, int(runs.size()) - 2, to);
        // Leaves the last run, of whatever length, to the general loop below.
        first = end - 1;
    }
    for (size_t i = first; i < end; ++i)
        to = std::fill_n(to, runs[i].count, from[runs[i].source]);
}

// With the texture null and the sizes 0, a second call does nothing and the next Begin makes a new
// texture.
void WorldCanvas::Forget() {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    textureWidth = textureHeight = 0;
}

}  // namespace rpg
