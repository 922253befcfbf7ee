#include <gtest/gtest.h>

#include "tests/window/SoftwareCanvas.h"

namespace rpg::test {
namespace {

// Samples of the four quadrants of the quad sprite drawn 64 pixels wide at the screen's centre.
struct Quadrants {
    SDL_Color topLeft, topRight, bottomLeft, bottomRight;
};

void ExpectQuadrants(const SoftwareCanvas& canvas, const Quadrants& q) {
    EXPECT_TRUE(PixelIs(canvas, 624, 344, q.topLeft));
    EXPECT_TRUE(PixelIs(canvas, 656, 344, q.topRight));
    EXPECT_TRUE(PixelIs(canvas, 624, 376, q.bottomLeft));
    EXPECT_TRUE(PixelIs(canvas, 656, 376, q.bottomRight));
}

constexpr SDL_Color R = SoftwareCanvas::kRed, G = SoftwareCanvas::kGreen, B = SoftwareCanvas::kBlue,
                    Y = SoftwareCanvas::kYellow, C = SoftwareCanvas::kCyan,
                    M = SoftwareCanvas::kMagenta, K = SoftwareCanvas::kBlack;

TEST(SdlRenderer, SpritesFlipAndTurnAboutTheirPivot) {
    SoftwareCanvas canvas(1280, 720);
    struct Case {
        bool flipX, flipY;
        float rotation;  // counter-clockwise
        Quadrants expected;
    } cases[] = {
        {false, false, 0, {R, G, B, Y}}, {true, false, 0, {G, R, Y, B}},
        {false, true, 0, {B, Y, R, G}},  {false, false, 90, {G, Y, R, B}},
        {true, false, 90, {R, B, G, Y}}, {false, false, 180, {Y, B, G, R}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "flipX " << c.flipX << " flipY " << c.flipY << " rotation " << c.rotation);
        DrawList list = WorldList({0, 0});
        WorldCommand command = SpriteAt(canvas.Quad(), {0, 0});
        command.flipX = c.flipX;
        command.flipY = c.flipY;
        command.rotation = c.rotation;
        list.world.push_back(command);
        canvas.Draw(list);
        ExpectQuadrants(canvas, c.expected);
    }

    // A pivot at the bottom puts the sprite above its position.
    DrawList list = WorldList({0, 0});
    list.world.push_back(SpriteAt(canvas.Tall(), {0, 0}));
    canvas.Draw(list);
    EXPECT_TRUE(PixelIs(canvas, 640, 300, C));
    EXPECT_TRUE(PixelIs(canvas, 640, 370, K));
}

TEST(SdlRenderer, ColoursMultiplyAndTransparencyBlends) {
    SoftwareCanvas canvas(1280, 720);
    DrawList list = WorldList({0, 0});
    list.camera.background = {0, 0, 1, 1};
    WorldCommand command = SpriteAt(canvas.Solid(), {0, 0});
    command.color = {1, 1, 1, 0.5f};
    list.world.push_back(command);
    command.position = {2, 0};
    command.color = {0.5f, 1, 1, 1};
    list.world.push_back(command);
    // Solid cells copy without blending, unless they are see-through.
    GridLayer layer(1, 1);
    layer.origin = {-3.5f, 0.5f};
    layer.Set(0, 0, {&canvas.Solid(), false, false, false, nullptr});
    WorldCommand tiles = TilesOf(layer, 1);
    tiles.color = {1, 1, 1, 0.5f};
    list.world.insert(list.world.begin(), tiles);
    canvas.Draw(list);
    EXPECT_TRUE(PixelIs(canvas, 640, 360, {128, 0, 255, 255}));  // magenta half over blue
    EXPECT_TRUE(PixelIs(canvas, 768, 360, {128, 0, 255, 255}));  // magenta with half its red
    EXPECT_TRUE(PixelIs(canvas, 448, 360, {128, 0, 255, 255}));  // the cell half over blue
}

TEST(SdlRenderer, TheWorldFillsTheViewportOfTheLetterbox) {
    SoftwareCanvas canvas(1600, 720);  // wider than 16:9: bars left and right
    EXPECT_EQ(canvas.Target().Size().width, 1280);
    EXPECT_EQ(canvas.Target().Size().height, 720);
    const SDL_Color background{51, 102, 153, 255};
    DrawList list = WorldList({0, 0});
    list.camera.background = {0.2f, 0.4f, 0.6f, 1};
    list.world.push_back(SpriteAt(canvas.Quad(), {0, 0}));
    canvas.Draw(list);
    EXPECT_TRUE(PixelIs(canvas, 100, 360, K));
    EXPECT_TRUE(PixelIs(canvas, 1500, 360, K));
    EXPECT_TRUE(PixelIs(canvas, 170, 10, background));
    EXPECT_TRUE(PixelIs(canvas, 160 + 624, 344, R));

    // The right half only: the camera's own letterbox inside the window's.
    list.camera.viewport = {0.5f, 0, 0.5f, 1};
    canvas.Draw(list);
    EXPECT_TRUE(PixelIs(canvas, 170, 10, K));
    EXPECT_TRUE(PixelIs(canvas, 1430, 10, background));
    // The sprite is at the centre of the viewport, not of the window.
    EXPECT_TRUE(PixelIs(canvas, 160 + 960 - 16, 344, R));
}

// Tiled's flags: the diagonal swaps x and y, then the horizontal and vertical flips mirror.
Quadrants TiledTransform(bool flipX, bool flipY, bool diagonal) {
    SDL_Color grid[2][2] = {{R, G}, {B, Y}};
    SDL_Color out[2][2];
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            int r = flipY ? 1 - row : row, c = flipX ? 1 - column : column;
            out[row][column] = diagonal ? grid[c][r] : grid[r][c];
        }
    }
    return {out[0][0], out[0][1], out[1][0], out[1][1]};
}

TEST(SdlRenderer, TileCellsFollowTiledFlipFlags) {
    SoftwareCanvas canvas(1280, 720);
    GridLayer layer(1, 1);
    layer.origin = {-0.5f, 0.5f};
    for (int flags = 0; flags < 8; ++flags) {
        bool flipX = flags & 1, flipY = flags & 2, diagonal = flags & 4;
        SCOPED_TRACE(testing::Message()
                     << "flipX " << flipX << " flipY " << flipY << " diagonal " << diagonal);
        layer.Set(0, 0, {&canvas.Quad(), flipX, flipY, diagonal, nullptr});
        DrawList list = WorldList({0, 0});
        list.world.push_back(TilesOf(layer, 1));
        canvas.Draw(list);
        ExpectQuadrants(canvas, TiledTransform(flipX, flipY, diagonal));
    }
}

TEST(SdlRenderer, ASteadyFrameCopiesEachChunkAndSpriteOnceAndMakesNothing) {
    SoftwareCanvas canvas(1280, 720);
    GridLayer layer(40, 40);
    for (int row = 0; row < 40; ++row)
        for (int column = 0; column < 40; ++column)
            layer.Set(column, row, {&canvas.Solid(), false, false, false, nullptr});
    // The view spans columns -2 to 18 and rows 2 to 13: five chunks across, four down. Its corner
    // is on a whole pixel of the world.
    DrawList list = WorldList({8, -8.125f});
    list.world.push_back(TilesOf(layer, 1));
    for (int i = 0; i < 3; ++i)
        list.world.push_back(SpriteAt(canvas.Quad(), {float(4 + i), -8}));
    TextStyle style;
    style.size = 20;
    list.screen.Text("Gold 120", {20, 20, 300, 40}, style);
    list.screen.Text("Level 3", {20, 60, 300, 40}, style);

    canvas.Draw(list);
    RenderCounts first = canvas.Target().Counts();
    EXPECT_EQ(first.textsRendered, 2u);
    static_assert(TileChunkCache::kChunkCells == 4, "the view's chunks below are counted for 4");
    const uint64_t chunks = 20;
    EXPECT_EQ(canvas.Target().ChunkTextures(), chunks);
    EXPECT_EQ(canvas.Target().OpaqueChunks(), chunks) << "solid cells copy without blending";
    canvas.Draw(list);
    RenderCounts second = canvas.Target().Counts();
    EXPECT_EQ(second.texturesCreated, first.texturesCreated);
    EXPECT_EQ(second.textsRendered, first.textsRendered);
    // The software renderer scales the world straight into the window's pixels.
    const uint64_t world = 1;
    EXPECT_EQ(second.copies - first.copies, chunks + 3u + world + 2u);
    // The world's copy covers the window once; the text adds its own pixels.
    uint64_t written = second.windowPixels - first.windowPixels;
    EXPECT_GE(written, 1280u * 720u);
    EXPECT_LT(written, 1280u * 720u + 2u * 300u * 40u);

    // A changed cell bakes its chunk again into the texture it already has.
    layer.Set(8, 8, {&canvas.Quad(), false, false, false, nullptr});
    canvas.Draw(list);
    EXPECT_EQ(canvas.Target().Counts().texturesCreated, first.texturesCreated);
    // Cell (8, 8) lies at world (8..9, -8..-9): window (640..704, 352..416).
    EXPECT_TRUE(PixelIs(canvas, 656, 376, R));
    EXPECT_TRUE(PixelIs(canvas, 720, 376, M));

    // A camera lost far away sees no chunk, only its background; one lost at NaN sees nothing.
    struct Lost {
        Vec2 position;
        uint64_t copies;
    } lost[] = {{{1e30f, -1e30f}, world}, {{NAN, 3}, 0}};
    for (const Lost& c : lost) {
        DrawList away = WorldList(c.position);
        away.world.push_back(TilesOf(layer, 1));
        uint64_t copies = canvas.Target().Counts().copies;
        canvas.Draw(away);
        EXPECT_EQ(canvas.Target().Counts().copies - copies, c.copies);
    }
}

TEST(SdlRenderer, ACameraBetweenTheWorldsPixelsGlidesByWindowPixels) {
    SoftwareCanvas canvas(1280, 720);
    // 16 window pixels a pixel of the 4-pixel-a-unit world: each 1/64 of a unit is one of them.
    for (int step = 0; step <= 20; ++step) {
        SCOPED_TRACE(testing::Message() << "camera " << step << "/64 to the right");
        DrawList list = WorldList({float(step) / 64, 0});
        list.world.push_back(SpriteAt(canvas.Quad(), {0, 0}));
        canvas.Draw(list);
        EXPECT_TRUE(PixelIs(canvas, 608 - step - 1, 350, K));
        EXPECT_TRUE(PixelIs(canvas, 608 - step, 350, R));
        EXPECT_TRUE(PixelIs(canvas, 671 - step, 350, G));
        EXPECT_TRUE(PixelIs(canvas, 672 - step, 350, K));
    }
}

TEST(SdlRenderer, ABackdropAtTheCameraMeetsTheWindowsEdgesBetweenTheWorldsPixels) {
    SoftwareCanvas canvas(1280, 720);
    // A battle screen: the solid sprite stretched over the whole view, where the camera is, a
    // tenth of a unit (0.4 of the world's pixels) off the world's grid.
    DrawList list = WorldList({0.1f, 0.1f});
    list.camera.background = {0, 0, 1, 1};
    WorldCommand backdrop = SpriteAt(canvas.Solid(), list.camera.position);
    backdrop.scale = {20, 11.25f};
    list.world.push_back(backdrop);
    canvas.Draw(list);
    for (SDL_Point corner :
         {SDL_Point{0, 0}, SDL_Point{1279, 0}, SDL_Point{0, 719}, SDL_Point{1279, 719}})
        EXPECT_TRUE(PixelIs(canvas, corner.x, corner.y, M)) << "the background shows through";
}

TEST(SdlRenderer, LayersOfOneGridBakeAsOneStackAndSparseChunksCopyTheirCellsOnly) {
    SoftwareCanvas canvas(1280, 720);
    GridLayer ground(16, 16), path(16, 16), water(16, 16);
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            ground.Set(column, row, {&canvas.Solid(), false, false, false, nullptr});
    // A run of three cells and a 2x2 block: a cell row's run joins the one below in its chunk.
    for (int column = 2; column < 5; ++column)
        path.Set(column, 2, {&canvas.Quad(), false, false, false, nullptr});
    for (int row = 5; row < 7; ++row)
        for (int column = 6; column < 8; ++column)
            path.Set(column, row, {&canvas.Quad(), false, false, false, nullptr});
    // An animated cell under the path's: it must not be drawn over it.
    AnimationClip ripple;
    ripple.frames = {&canvas.Tall()};
    water.Set(6, 5, {&canvas.Tall(), false, false, false, &ripple});
    water.animated = {{6, 5}};
    // Sixteen chunks of the ground in view; the path's cells lie in three: its run of three cells
    // parts at the fourth column.
    static_assert(TileChunkCache::kChunkCells == 4, "the chunks below are counted for 4");
    DrawList list = WorldList({8, -8.125f});
    WorldCommand ground1 = TilesOf(ground, 1), path2 = TilesOf(path, 2), water3 = TilesOf(water, 3);

    struct Case {
        const char* what;
        std::vector<WorldCommand> layers;
        size_t chunks, opaque;
        uint64_t copies;  // into the world
        SDL_Color cell;   // of the path at (6, 5)
    } cases[] = {
        {"ground and path bake into one stack of opaque chunks", {ground1, path2}, 16, 16, 16, R},
        {"the path alone copies its runs", {path2}, 3, 0, 3, R},
        {"a tinted path bakes on its own", {ground1, path2}, 16 + 3, 16, 16 + 3, {128, 0, 0, 255}},
        // Its animated cell, then the path's three runs.
        {"an animated layer tops its own stack", {water3, path2}, 3, 0, 1 + 3, R},
    };
    cases[2].layers[1].color = {0.5f, 1, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoftwareCanvas fresh(1280, 720);
        list.world = c.layers;
        fresh.Draw(list);
        EXPECT_EQ(fresh.Target().ChunkTextures(), c.chunks);
        EXPECT_EQ(fresh.Target().OpaqueChunks(), c.opaque);
        uint64_t before = fresh.Target().Counts().copies;
        fresh.Draw(list);
        EXPECT_EQ(fresh.Target().Counts().copies - before, c.copies + 1) << "and the world's";
        // Cell (6, 5) lies at window (640 - 2 * 64, 352 - 3 * 64): its red quarter at (528, 176).
        EXPECT_TRUE(PixelIs(fresh, 528, 176, c.cell)) << "the path's cell on top";
    }
}

TEST(SdlRenderer, ASparseChunksTextureHoldsItsFilledCellsOnly) {
    SoftwareCanvas canvas(1280, 720);
    GridLayer layer(16, 16);
    // A run of two cells and one below it, apart: two runs on one shelf, 4 pixels a cell.
    layer.Set(1, 1, {&canvas.Quad(), false, false, false, nullptr});
    layer.Set(2, 1, {&canvas.Quad(), false, false, false, nullptr});
    layer.Set(0, 3, {&canvas.Solid(), false, false, false, nullptr});
    DrawList list = WorldList({1, -1});
    list.world.push_back(TilesOf(layer, 1));
    canvas.Draw(list);
    EXPECT_EQ(canvas.Target().ChunkTextures(), 1u);
    EXPECT_EQ(canvas.Target().ChunkPixels(), 3u * 4u * 4u);
    // Cell (2, 1) at world (2..3, -1..-2): window (704..768, 360..424), its quarters in place.
    EXPECT_TRUE(PixelIs(canvas, 720, 376, R));
    EXPECT_TRUE(PixelIs(canvas, 752, 376, G));
    EXPECT_TRUE(PixelIs(canvas, 720, 408, B));
    EXPECT_TRUE(PixelIs(canvas, 752, 408, Y));
    // Cell (0, 3) at world (0..1, -3..-4): window (576..640, 488..552).
    EXPECT_TRUE(PixelIs(canvas, 600, 520, M));
}

TEST(SdlRenderer, ChunksLongOutOfSightGiveTheirTexturesBackAndLayersGoneAtOnce) {
    SoftwareCanvas canvas(1280, 720);
    GridLayer layer(64, 64);
    for (int row = 0; row < 64; ++row)
        for (int column = 0; column < 64; ++column)
            layer.Set(column, row, {&canvas.Solid(), false, false, false, nullptr});
    auto draw = [&](Vec2 camera, uint64_t frames) {
        DrawList list = WorldList(camera);
        list.world.push_back(TilesOf(layer, 1));
        for (uint64_t i = 0; i < frames; ++i)
            canvas.Draw(list);
    };
    draw({8, -8.125f}, 1);
    size_t near = canvas.Target().ChunkTextures();
    // Far away, the first chunks stay for a while, then go.
    draw({48, -48.125f}, 1);
    size_t far = canvas.Target().ChunkTextures() - near;
    draw({48, -48.125f}, TileChunkCache::kKeepFrames - 1);
    EXPECT_EQ(canvas.Target().ChunkTextures(), near + far);
    draw({48, -48.125f}, 1);
    EXPECT_EQ(canvas.Target().ChunkTextures(), far);
    // A frame without the layer: all of them at once.
    canvas.Draw(WorldList({48, -48.125f}));
    EXPECT_EQ(canvas.Target().ChunkTextures(), 0u);
}

TEST(SdlRenderer, AnAtlasLongUndrawnGivesItsTextureBackAndLoadsAgainWhenDrawn) {
    SoftwareCanvas canvas(1280, 720);
    DrawList shown = WorldList({0, 0});
    shown.world.push_back(SpriteAt(canvas.Quad(), {0, 0}));
    const DrawList empty = WorldList({0, 0});
    canvas.Draw(shown);
    EXPECT_EQ(canvas.Target().AtlasTextures(), 1u);
    for (uint64_t i = 0; i < TextureLibrary::kKeepFrames - 1; ++i)
        canvas.Draw(empty);
    EXPECT_EQ(canvas.Target().AtlasTextures(), 1u);
    canvas.Draw(empty);
    EXPECT_EQ(canvas.Target().AtlasTextures(), 0u);
    canvas.Draw(shown);
    EXPECT_EQ(canvas.Target().AtlasTextures(), 1u);
    ExpectQuadrants(canvas, {R, G, B, Y});
}

TEST(SdlRenderer, TheSoftwareRenderersOwnWritesShowWhatSdlsDrawingShows) {
    // It scales the world, blends steady images and blends fills straight into the window's
    // pixels; a renderer that cannot reach them leaves all to SDL. SDL's own blender rounds
    // differently off x86, by two units at most. (At a scale that is no whole number, SDL's scaled
    // copies pick their rows a little differently.)
#if defined(__x86_64__) || defined(__i386__)
    const int tolerance = 0;
#else
    const int tolerance = 2;
#endif
    struct Case {
        int width, height;
        Vec2 camera;
    } cases[] = {
        {1280, 720, {8, -8.125f}},     // four window pixels a world pixel, on the world's grid
        {1280, 720, {8.3f, -8.2f}},    // between its pixels
        {1600, 720, {8.1f, -8.125f}},  // in a letterbox
        {640, 360, {8, -8}},          {1920, 1080, {8.3f, -8.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " camera " << c.camera.x
                                        << ", " << c.camera.y);
        SoftwareCanvas direct(c.width, c.height), sdl(c.width, c.height, false);
        GridLayer ground(24, 24);
        for (int row = 0; row < 24; ++row)
            for (int column = 0; column < 24; ++column)
                ground.Set(column, row,
                           {(row + column) % 5 ? &direct.Solid() : &direct.Quad(), false, false,
                            false, nullptr});
        DrawList list = WorldList(c.camera);
        list.world.push_back(TilesOf(ground, 1));
        list.world.push_back(SpriteAt(direct.Quad(), c.camera));
        // Scaled and faded, over the world and off the window's edge; tinted; clipped.
        list.screen.Image(&direct.Glass(), {40, 400, 240, 240}, {1, 1, 1, 0.7f}, {});
        list.screen.Image(&direct.Glass(), {1200, 600, 120, 120}, {1, 1, 1, 1}, {});
        list.screen.Image(&direct.Frame(), {900, 60, 120, 120}, {0.5f, 1, 1, 1}, {});
        list.screen.PushClip({600, 300, 50, 50});
        list.screen.Image(&direct.Glass(), {580, 280, 100, 100}, {1, 0.5f, 1, 0.9f}, {});
        list.screen.PopClip();
        list.screen.Rectangle({0, 0, 1280, 720}, {0.1f, 0, 0.2f, 0.3f});  // a fade
        // The second frame makes the steady images, the third draws them as made.
        for (int frame = 0; frame < 3; ++frame) {
            direct.Draw(list);
            sdl.Draw(list);
        }
        EXPECT_EQ(direct.Differences(sdl, tolerance), 0);
    }
}

TEST(SdlRenderer, AGroundThatHidesTheViewLeavesNoPixelOfAnEarlierFrame) {
    SoftwareCanvas canvas(1280, 720);
    const SDL_Color background{51, 102, 153, 255};
    GridLayer ground(40, 40);
    for (int row = 0; row < 40; ++row)
        for (int column = 0; column < 40; ++column)
            ground.Set(column, row, {&canvas.Solid(), false, false, false, nullptr});
    DrawList list = WorldList({12, -8.125f});
    list.camera.background = {0.2f, 0.4f, 0.6f, 1};
    list.world.push_back(TilesOf(ground, 1));
    canvas.Draw(list);
    EXPECT_EQ(canvas.CountOtherThan({0, 0, 1280, 720}, M), 0);
    // A cell gone: the background shows through it, not the cell drawn before. Cell (8, 8) lies
    // at window (384..448, 352..416).
    ground.Set(8, 8, {});
    canvas.Draw(list);
    EXPECT_TRUE(PixelIs(canvas, 410, 380, background));
    EXPECT_TRUE(PixelIs(canvas, 370, 380, M));
    // Past the map's edge, the same.
    ground.Set(8, 8, {&canvas.Solid(), false, false, false, nullptr});
    canvas.Draw(list);
    list.camera.position = {1, -8.125f};
    canvas.Draw(list);
    EXPECT_TRUE(PixelIs(canvas, 100, 380, background));
    EXPECT_TRUE(PixelIs(canvas, 900, 380, M));
}

TEST(SdlRenderer, SpritesTallerThanTheirCellReachIntoTheChunkAbove) {
    SoftwareCanvas canvas(1280, 720);
    GridLayer layer(1, 20);
    const int row = TileChunkCache::kChunkCells;  // the first row of chunk 1
    layer.Set(0, row, {&canvas.Tall(), false, false, false, nullptr});
    DrawList list = WorldList({0.5f, -float(row)});
    list.world.push_back(TilesOf(layer, 1));
    canvas.Draw(list);
    EXPECT_EQ(canvas.Target().OpaqueChunks(), 0u) << "a sprite reaching past its cell";
    EXPECT_TRUE(PixelIs(canvas, 640, 392, C));  // its own cell
    EXPECT_TRUE(PixelIs(canvas, 640, 328, C));  // the cell above, in chunk 0
    EXPECT_TRUE(PixelIs(canvas, 640, 264, K));

    // Its cell below the view, the part above still shows.
    list.camera.position = {0.5f, 6.125f - float(row)};
    canvas.Draw(list);
    EXPECT_TRUE(PixelIs(canvas, 640, 700, C));
}

TEST(SdlRenderer, ScreenImagesSliceFillAndClip) {
    SoftwareCanvas canvas(1280, 720);
    DrawList list;
    ImageStyle sliced;
    sliced.borders = {2, 2, 2, 2};
    list.screen.Image(&canvas.Frame(), {100, 100, 60, 60}, {}, sliced);
    ImageStyle half;
    half.fill = FillMethod::Horizontal;
    half.fillAmount = 0.5f;
    list.screen.Image(&canvas.Quad(), {300, 100, 100, 100}, {}, half);
    list.screen.Rectangle({500, 100, 50, 50}, {1, 1, 1, 0.5f});
    list.screen.PushClip({600, 100, 25, 50});
    list.screen.Rectangle({600, 100, 50, 50}, {1, 1, 1, 1});
    list.screen.PopClip();
    canvas.Draw(list);

    EXPECT_TRUE(PixelIs(canvas, 101, 101, M));  // corners keep their two pixels
    EXPECT_TRUE(PixelIs(canvas, 103, 130, C));  // the middle stretches
    EXPECT_TRUE(PixelIs(canvas, 158, 130, M));
    EXPECT_TRUE(PixelIs(canvas, 130, 158, M));
    EXPECT_TRUE(PixelIs(canvas, 320, 120, R));
    EXPECT_TRUE(PixelIs(canvas, 380, 120, K));  // beyond the fill
    EXPECT_TRUE(PixelIs(canvas, 520, 120, {128, 128, 128, 255}));
    EXPECT_TRUE(PixelIs(canvas, 610, 120, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelIs(canvas, 640, 120, K));  // clipped
}

TEST(SdlRenderer, TextScalesWithTheCanvasAndRendersOnceAcrossColours) {
    SoftwareCanvas canvas(640, 360);  // half the canvas: text at half size
    DrawList list;
    TextStyle style;
    style.size = 40;
    list.screen.Text("Hello", {100, 300, 600, 60}, style);
    canvas.Draw(list);
    int inside = canvas.CountOtherThan({50, 150, 300, 30}, K);
    EXPECT_GT(inside, 50);
    EXPECT_EQ(canvas.CountOtherThan({0, 0, 640, 150}, K), 0);
    EXPECT_EQ(canvas.CountOtherThan({0, 181, 640, 179}, K), 0);

    // Another colour is a modulation of the same texture.
    uint64_t rendered = canvas.Target().Counts().textsRendered;
    list.screen.Clear();
    style.color = {1, 0, 0, 1};
    list.screen.Text("Hello", {100, 300, 600, 60}, style);
    canvas.Draw(list);
    EXPECT_EQ(canvas.Target().Counts().textsRendered, rendered);
    int red = 0;
    for (int y = 150; y < 180; ++y)
        for (int x = 50; x < 350; ++x)
            red += canvas.Pixel(x, y).r > 200 && canvas.Pixel(x, y).g < 50;
    EXPECT_GT(red, 20);

    // Unused for a while, it goes.
    EXPECT_EQ(canvas.Target().CachedTexts(), 1u);
    DrawList empty;
    for (uint64_t i = 0; i < TextCache::kKeepFrames + 61; ++i)
        canvas.Draw(empty);
    EXPECT_EQ(canvas.Target().CachedTexts(), 0u);
}

TEST(SdlRenderer, TextTypedOutBreaksItsLinesWhereTheWholeTextWillAndKeepsOnlyItsLastPart) {
    const std::string whole = "aaaa bbbb cccccc";
    TextStyle style;
    style.size = 40;
    style.wrapWidth = 300;
    auto draw = [&](SoftwareCanvas& canvas, int visible) {
        DrawList list;
        style.visibleLength = visible;
        list.screen.Text(whole, {100, 100, 300, 200}, style);
        canvas.Draw(list);
    };
    SoftwareCanvas full(1280, 720), part(1280, 720);
    draw(full, int(whole.size()));
    draw(part, int(whole.find('c')) + 1);  // "aaaa bbbb c": would fit on the first line alone
    EXPECT_GT(part.CountOtherThan({100, 150, 300, 60}, K), 0) << "the c is on the second line";
    int strays = 0;
    for (int y = 100; y < 300; ++y)
        for (int x = 100; x < 400; ++x)
            strays += !PixelIs(part, x, y, K) && PixelIs(full, x, y, K);
    EXPECT_EQ(strays, 0);

    for (int visible = 1; visible <= int(whole.size()); ++visible)
        draw(part, visible);
    EXPECT_LE(part.Target().CachedTexts(), 3u);
}

}  // namespace
}  // namespace rpg::test
