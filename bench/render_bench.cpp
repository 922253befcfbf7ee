// Our renderer's frame of a 100x100 map in three layers, 200 sprites and four lines of text,
// against a bare SDL loop that makes the same copies (the layers' chunks baked together, the
// world at its own pixel size, read back and scaled straight into the window's pixels); and a
// whole frame of the sample game's village, sprites and touch controls included, against the
// floor of any frame: one copy of a full 1280x720 texture and a present. All draw with the same
// software renderer, of SDL's dummy video driver unless SDL_VIDEODRIVER names another.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "backends/sdl/FontFiles.h"
#include "backends/sdl/SdlRenderer.h"
#include "bench/Interleaved.h"
#include "engine/Engine.h"
#include "engine/LogSink.h"
#include "engine/render/Atlas.h"
#include "engine/render/RenderSystem.h"
#include "engine/widgets/FontAssets.h"
#include "tests/window/GridLayer.h"

namespace rpg {

namespace {

using test::GridLayer;

constexpr int kMapSize = 100, kSprites = 200, kChunk = TileChunkCache::kChunkCells;
// The world's pixels in view, and the window pixels of one of them.
constexpr int kWorldWidth = 320, kWorldHeight = 180, kScale = 4;
constexpr const char* kLines[] = {"The lantern flickers.", "Mira  Lv 12  HP 140/180",
                                  "Tobin  Lv 11  HP 96/150", "Gold 1280"};

std::string AssetDir() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return (exe.parent_path().parent_path() / "assets").string();
}

std::shared_ptr<const Atlas> LoadAtlas(const std::string& name) {
    std::string error;
    auto atlas = Atlas::Load(name, AssetDir() + "/art/" + name + ".atlas.json", error);
    if (!atlas) {
        std::fprintf(stderr, "render_bench: %s (build the rpg_assets target first)\n",
                     error.c_str());
        std::exit(1);
    }
    return atlas;
}

// SDL and a 1280x720 window with the software renderer, for as long as the program runs.
class SoftwareWindow {
  public:
    SoftwareWindow() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // As the game's software renderer: presented by itself, not through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Init(SDL_INIT_VIDEO);
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
        window = SDL_CreateWindow("bench", 0, 0, 1280, 720, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "render_bench: no software renderer: %s\n", SDL_GetError());
            std::exit(1);
        }
    }
    ~SoftwareWindow() {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

SoftwareWindow& TheWindow() {
    static SoftwareWindow window;
    return window;
}

// The window, the scene's draw list and both ways of drawing it.
class Scene {
  public:
    Scene() : renderer(TheWindow().renderer) {
        tiles = LoadAtlas("tiles");
        characters = LoadAtlas("characters");
        BuildList();
        ours = std::make_unique<SdlRenderer>(renderer, [](std::string_view) {
            return std::string(kSystemFontDir) + "/DejaVuSans.ttf";
        });
        ours->Render(list);  // bakes the chunks and renders the text once
        BuildBare();
    }
    ~Scene() {
        ours.reset();
        for (SDL_Texture* texture : bareTextures)
            SDL_DestroyTexture(texture);
    }

    void Ours() {
        ours->Render(list);
        SDL_RenderFlush(renderer);
    }

    void Bare() {
        SDL_SetRenderTarget(renderer, world);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const BareCopy& copy : worldCopies)
            SDL_RenderCopyF(renderer, copy.texture, &copy.source, &copy.target);
        // Read back; each row widened into the window's pixels, then copied down the rows below.
        SDL_Surface* window = SDL_GetWindowSurface(TheWindow().window);
        SDL_Rect used{0, 0, kWorldWidth, kWorldHeight};
        SDL_RenderReadPixels(renderer, &used, window->format->format, worldPixels.data(),
                             kWorldWidth * 4);
        SDL_SetRenderTarget(renderer, nullptr);
        for (int y = 0; y < kWorldHeight; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(window->pixels) +
                                                  y * kScale * window->pitch);
            const Uint32* from = &worldPixels[size_t(y) * kWorldWidth];
            for (int x = 0; x < kWorldWidth; ++x)
                std::fill_n(row + x * kScale, kScale, from[x]);
            for (int copy = 1; copy < kScale; ++copy)
                std::memcpy(reinterpret_cast<Uint8*>(row) + copy * window->pitch, row,
                            kWorldWidth * kScale * 4);
        }
        for (const BareCopy& copy : windowCopies)
            SDL_RenderCopyF(renderer, copy.texture, &copy.source, &copy.target);
        SDL_RenderFlush(renderer);
    }

    const RenderCounts& Counts() const { return ours->Counts(); }

  private:
    struct BareCopy {
        SDL_Texture* texture;
        SDL_Rect source;
        SDL_FRect target;
    };

    void BuildList() {
        std::mt19937 random(7);
        const Sprite* ground[] = {tiles->FindSprite("grass_0"), tiles->FindSprite("grass_1"),
                                  tiles->FindSprite("grass_2"), tiles->FindSprite("grass_3")};
        const Sprite* flowers = tiles->FindSprite("flowers_red");
        const Sprite* path = tiles->FindSprite("path");
        for (int i = 0; i < 3; ++i)
            layers.emplace_back(kMapSize, kMapSize);
        for (int row = 0; row < kMapSize; ++row) {
            for (int column = 0; column < kMapSize; ++column) {
                layers[0].Set(column, row, {ground[random() % 4], false, false, false, nullptr});
                if (random() % 5 == 0)
                    layers[1].Set(column, row, {flowers, false, false, false, nullptr});
                if (random() % 10 == 0)
                    layers[2].Set(column, row, {path, false, false, false, nullptr});
            }
        }
        list.camera.present = true;
        list.camera.position = {50, -50};
        list.camera.halfHeight = 5.625f;
        for (size_t i = 0; i < layers.size(); ++i) {
            WorldCommand command;
            command.kind = WorldCommand::Kind::TileLayer;
            command.tiles = &layers[i];
            command.creationOrder = i + 1;
            list.world.push_back(command);
        }
        std::uniform_real_distribution<float> x(41, 59), y(-55, -45);
        for (int i = 0; i < kSprites; ++i) {
            WorldCommand command;
            command.sprite = &characters->sprites[size_t(i) % characters->sprites.size()];
            command.position = {x(random), y(random)};
            list.world.push_back(command);
        }
        TextStyle style;
        style.size = 28;
        for (int i = 0; i < 4; ++i)
            list.screen.Text(kLines[i], {40, 40 + 40 * float(i), 600, 40}, style);
    }

    // The same pictures, made once: the layers' chunks baked together as ours stacks them, the
    // world at its own 16 pixels a unit, sprites and text where ours puts them.
    void BuildBare() {
        const float left = 50 - 10, top = -50 + 5.625f;  // on whole pixels of the world
        Uint32 format = SDL_GetWindowPixelFormat(TheWindow().window);
        world = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, kWorldWidth + 1,
                                  kWorldHeight + 1);
        bareTextures.push_back(world);
        worldPixels.resize(size_t(kWorldWidth) * kWorldHeight);
        for (int chunkRow = int(-top) / kChunk; chunkRow <= int(5.625f + 50) / kChunk; ++chunkRow) {
            for (int chunkColumn = int(left) / kChunk; chunkColumn <= int(left + 20) / kChunk;
                 ++chunkColumn) {
                SDL_Texture* texture =
                    SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      kChunk * 16, kChunk * 16);
                SDL_SetRenderTarget(renderer, texture);
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
                SDL_RenderClear(renderer);
                for (GridLayer& layer : layers) {
                    for (int row = 0; row < kChunk; ++row) {
                        for (int column = 0; column < kChunk; ++column) {
                            const Sprite* sprite =
                                layer.Cell(chunkColumn * kChunk + column, chunkRow * kChunk + row)
                                    .sprite;
                            if (!sprite) continue;
                            SDL_Rect source{sprite->rect.x, sprite->rect.y, 16, 16};
                            SDL_Rect target{column * 16, row * 16, 16, 16};
                            SDL_RenderCopy(renderer, Texture(sprite->image), &source, &target);
                        }
                    }
                }
                SDL_SetRenderTarget(renderer, nullptr);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);  // the ground fills it
                bareTextures.push_back(texture);
                SDL_FRect target{(float(chunkColumn * kChunk) - left) * 16,
                                 (top + float(chunkRow * kChunk)) * 16, kChunk * 16, kChunk * 16};
                worldCopies.push_back({texture, {0, 0, kChunk * 16, kChunk * 16}, target});
            }
        }
        for (size_t i = layers.size(); i < list.world.size(); ++i) {
            const WorldCommand& command = list.world[i];
            const Sprite& sprite = *command.sprite;
            float width = float(sprite.rect.width), height = float(sprite.rect.height);
            SDL_FRect target{
                std::round((command.position.x - left) * 16 - sprite.pivot.x * width),
                std::round((top - command.position.y) * 16 - (1 - sprite.pivot.y) * height), width,
                height};
            worldCopies.push_back({Texture(sprite.image), SpriteSource(sprite), target});
        }
        TTF_Font* font =
            TTF_OpenFont((std::string(kSystemFontDir) + "/DejaVuSans.ttf").c_str(), 28);
        for (int i = 0; i < 4; ++i) {
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended_Wrapped(font, kLines[i], {255, 255, 255, 255}, 0);
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
            bareTextures.push_back(texture);
            windowCopies.push_back(
                {texture,
                 {0, 0, surface->w, surface->h},
                 {40, 40 + 40 * float(i), float(surface->w), float(surface->h)}});
            SDL_FreeSurface(surface);
        }
        TTF_CloseFont(font);
    }

    SDL_Texture* Texture(const std::string& image) {
        auto it = atlasTextures.find(image);
        if (it != atlasTextures.end()) return it->second;
        SDL_Texture* texture = IMG_LoadTexture(renderer, image.c_str());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        bareTextures.push_back(texture);
        return atlasTextures[image] = texture;
    }

    SDL_Renderer* renderer;
    std::shared_ptr<const Atlas> tiles, characters;
    std::vector<GridLayer> layers;
    DrawList list;
    std::unique_ptr<SdlRenderer> ours;
    std::map<std::string, SDL_Texture*> atlasTextures;
    std::vector<SDL_Texture*> bareTextures;
    std::vector<BareCopy> worldCopies, windowCopies;
    SDL_Texture* world = nullptr;
    std::vector<Uint32> worldPixels;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BareFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state)
        scene.Bare();
}

void OurFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    RenderCounts before = scene.Counts();
    for (auto _ : state)
        scene.Ours();
    RenderCounts after = scene.Counts();
    state.counters["copies"] = double(after.copies - before.copies) / double(state.iterations());
    state.counters["textures"] = double(after.texturesCreated - before.texturesCreated);
}

// Both draw in turn, so that a busy machine slows them alike; "ratio" is ours over the bare
// loop's (target: at most 1.25).
void OursOverBare(benchmark::State& state) {
    Scene& scene = TheScene();
    bench::Interleaved(
        state, [&scene] { scene.Ours(); }, [&scene] { scene.Bare(); });
}

// Brinecliff as the game shows it, with the on-screen touch controls, a couple of seconds in.
class Village {
  public:
    Village() : renderer(TheWindow().renderer) {
        EngineSettings settings;
        settings.contentDir = RPG_SOURCE_DIR "/content";
        settings.assetDirs = {RPG_BINARY_DIR "/assets"};
        settings.mobile = true;
        engine = std::make_unique<Engine>(std::move(settings));
        ours = std::make_unique<SdlRenderer>(renderer, FontFiles(*engine));
        RenderSystem::Of(*engine).SetTarget(ours.get());
        if (!engine->LoadScene("Brinecliff")) {
            std::fprintf(stderr, "render_bench: the village does not load\n");
            std::exit(1);
        }
        for (int i = 0; i < 120; ++i)
            Frame();
        // The floor copies a picture of the same size in the window's own format, opaque.
        SDL_Window* window = TheWindow().window;
        Uint32 format = SDL_GetWindowPixelFormat(window);
        std::vector<Uint32> pixels(1280 * 720);
        SDL_RenderReadPixels(renderer, nullptr, format, pixels.data(), 1280 * 4);
        screen = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, 1280, 720);
        SDL_UpdateTexture(screen, nullptr, pixels.data(), 1280 * 4);
        SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
    }
    ~Village() {
        SDL_DestroyTexture(screen);
        RenderSystem::Of(*engine).SetTarget(nullptr);
        engine.reset();
        ours.reset();
    }

    // A whole frame: the game's step, its drawing and the present.
    void Frame() {
        engine->RunFrame(1.0 / 60.0);
        SDL_RenderPresent(renderer);
    }
    void OneCopy() {
        SDL_RenderCopy(renderer, screen, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    const RenderCounts& Counts() const { return ours->Counts(); }

  private:
    LogCapture quiet;
    SDL_Renderer* renderer;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlRenderer> ours;
    SDL_Texture* screen = nullptr;
};

Village& TheVillage() {
    static Village village;
    return village;
}

// "ratio" is the village's frame over one full-screen copy (target: at most 2); "overdraw" the
// window pixels written a frame over the screen's (target: at most 1.5); "textures" and "texts"
// what the steady frames made (target: none).
void VillageOverOneCopy(benchmark::State& state) {
    Village& village = TheVillage();
    RenderCounts before = village.Counts();
    bench::Interleaved(
        state, [&village] { village.Frame(); }, [&village] { village.OneCopy(); });
    RenderCounts after = village.Counts();
    double frames = double(state.iterations());
    state.counters["overdraw"] =
        double(after.windowPixels - before.windowPixels) / frames / (1280.0 * 720.0);
    state.counters["copies"] = double(after.copies - before.copies) / frames;
    state.counters["textures"] = double(after.texturesCreated - before.texturesCreated);
    state.counters["texts"] = double(after.textsRendered - before.textsRendered);
}

}  // namespace

BENCHMARK(BareFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(OurFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(OursOverBare)->Unit(benchmark::kMillisecond);
BENCHMARK(VillageOverOneCopy)->Unit(benchmark::kMillisecond);

}  // namespace rpg

BENCHMARK_MAIN();
