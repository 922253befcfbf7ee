#pragma once

#include <SDL.h>

#include <vector>

#include "backends/sdl/Painter.h"
#include "backends/sdl/WorldView.h"
#include "engine/render/DrawList.h"

namespace rpg {

// The world drawn at its own pixel size into one texture, then copied, scaled and opaque, into
// the camera's part of the window. The texture lies on the world's pixel grid with a pixel to
// spare; a camera between two of those pixels shows the edge pixels in part, so the world glides
// by window pixels instead of stepping by its own. SDL's software renderer scales pixel by pixel
// at five times the cost of a plain copy: there the texture's pixels are read back, a band of rows
// at a time, and scaled straight into the window's, each texture row widened once and written to
// every window row it covers: across, the pixels SDL's scaled copies pick; down, the row under
// each window row's middle.
class WorldCanvas {
  public:
    // Texture rows the software renderer reads back at a time.
    static constexpr int kBandRows = 16;

    struct Layout {
        int width = 0, height = 0;  // texture pixels in use
        // The texture's size: enough for any fraction, so that it holds while the camera glides.
        int textureWidth = 0, textureHeight = 0;
        WorldView view;  // how the world maps onto the texture
        // Where the window area's top-left corner lies inside texture pixel (0, 0), 0 to 1.
        float fractionX = 0, fractionY = 0;
        float scale = 1;  // window pixels a texture pixel
    };

    explicit WorldCanvas(Painter& painter) : painter(painter) {}
    ~WorldCanvas() { Forget(); }
    WorldCanvas(const WorldCanvas&) = delete;
    WorldCanvas& operator=(const WorldCanvas&) = delete;

    // Which pixel grid the texture lies on: the world's, so that the world glides, or the
    // camera's, so that what stands where the camera is meets the window's edges.
    enum class Grid { World, Camera };

    // The layout for a camera seeing `area` of the window, with the world's finest sprites at
    // `pixelsPerUnit`. A window smaller than that draws at the window's own size.
    static Layout Fit(const CameraView& camera, const SDL_Rect& area, float pixelsPerUnit,
                      Grid grid = Grid::World);

    // Makes the texture the target, made or resized first; false (logged) when SDL refuses.
    bool Begin(const Layout& layout);
    // Copies what was drawn since Begin into `area` of the window, which becomes the target.
    void CopyTo(const SDL_Rect& area);
    // The renderer lost every texture.
    void Forget();

  private:
    // The part of the texture one copy takes and where it goes along one axis.
    struct Span {
        int first = 0, count = 0;  // texture pixels
        int start = 0, end = 0;    // window pixels
    };
    // A run of window pixels that show one texture pixel.
    struct Run {
        int source = 0, count = 0;
    };
    static int Spans(float fraction, float scale, int used, int start, int length, Span out[3]);
    // False when the window's pixels cannot be reached or the texture's read: SDL then scales.
    bool ScaleIntoWindow(const SDL_Rect& area, const Span* columns, int columnCount,
                         const Span* rows, int rowCount);
    // Reads texture rows from band * kBandRows into `pixels`.
    bool ReadBand(int band);
    void PlanRuns(const Span* columns, int columnCount);
    void WidenRow(const Uint32* from, Uint32* to) const;
    // The texture, made anew when its size changes; false when SDL refuses.
    bool Fit(int width, int height);
    Uint32 Format() const;

    Painter& painter;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    Layout layout;
    bool warned = false;
    // Software only: a band of the texture's pixels read back, one of its rows as wide as the
    // window area, and the runs across that area from its left.
    std::vector<Uint32> pixels, widened;
    std::vector<Run> runs;
    // The count of every run but the first and last, when they share one and step by one pixel.
    int repeat = 0;
};

}  // namespace rpg
