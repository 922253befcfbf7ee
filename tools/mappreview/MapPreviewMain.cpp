// mappreview: draws a Tiled map into a PNG, for looking at a map without running the game.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/tiled/MapLoader.h"
#include "tools/mappreview/MapPicture.h"

namespace fs = std::filesystem;

namespace {

// RPG_ASSET_DIR must be a string literal, as it is joined to its neighbours at compile time.
constexpr const char* kUsage =
    "usage: mappreview MAP OUT.png [--scale N] [--content DIR] [--assets DIR]\n"
    "  --scale N      each map pixel becomes N x N pixels (1 to 8, default 1)\n"
    "  --content DIR  the content folder the map is in (default: the folder above the map's)\n"
    "  --assets DIR   the generated assets that stand in for files missing from it\n"
    "                 (default: " RPG_ASSET_DIR ")\n";
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kMaxScale = 8;

struct Options {
    std::string map, out, content, assets = RPG_ASSET_DIR;
    int scale = 1;
};

// Options may stand before, between or after the two paths, and a repeated one takes its last
// value. Any argument that is not one of the three option names or the value of one counts as a
// path.
bool Parse(int argc, char** argv, Options& options, std::string& error) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        bool named = option == "--scale" || option == "--content" || option == "--assets";
        if (!named) {
            positional.push_back(option);
            continue;
        }
        if (i + 1 == argc) {
            error = option + " needs a value";
            return false;
        }
        std::string value = argv[++i];
        if (option == "--content") options.content = value;
        if (option == "--assets") options.assets = value;
        if (option != "--scale") continue;
        // The number must use up the whole value: "2x" stops at the x and is refused, and so are
        // "0" and "9", which are out of range.
        auto [end, failed] =
            std::from_chars(value.data(), value.data() + value.size(), options.scale);
        if (failed != std::errc() || end != value.data() + value.size() || options.scale < 1 ||
            options.scale > kMaxScale) {
            error = "--scale needs a whole number from 1 to " + std::to_string(kMaxScale) +
                    ", not \"" + value + "\"";
            return false;
        }
    }
    if (positional.size() != 2) {
        error = "expected a map and a picture to write";
        return false;
    }
    options.map = positional[0], options.out = positional[1];
    // The default is two levels up from the map file: "game/maps/town.tmx" gives "game".
    if (options.content.empty())
        options.content = fs::path(options.map).parent_path().parent_path().string();
    return true;
}

// A path that a map names, or when there is no such file, the generated one that stands in for
// it: the same path below the assets folder as below the content folder.
std::string Locate(const Options& options, const std::string& path) {
    std::error_code error;
    if (fs::exists(path, error)) return path;
    // Both paths are made absolute and normal first, so that they compare even if only one was
    // given as relative. With content "game" and assets "gen", a missing "game/images/a.png" is
    // looked for at "gen/images/a.png". A path that leads out of the content folder has no
    // counterpart and gives an empty string.
    fs::path inside =
        fs::absolute(path, error)
            .lexically_normal()
            .lexically_relative(fs::absolute(options.content, error).lexically_normal());
    if (inside.empty() || *inside.begin() == "..") return "";
    fs::path generated = fs::path(options.assets) / inside;
    return fs::exists(generated, error) ? generated.string() : "";
}

}  // namespace

// Exits with 0 when the picture was written, 1 when loading, drawing or saving failed, and 2 for a
// bad command line.
int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "mappreview: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    rpg::tiled::TiledMap map;
    std::vector<std::string> faults;
    // The loader reads through this, so files it asks for get the same fallback to the assets
    // folder as the images do.
    auto read = [&options](const std::string& path, std::string& text) {
        std::string file = Locate(options, path);
        return !file.empty() && rpg::tiled::ReadFromDisk(file, text);
    };
    bool drawn = false;
    if (rpg::tiled::LoadMap(options.map, map, faults, read)) {
        // SDL_Init(0) starts no subsystem, so no display is needed. IMG_Init returns the formats
        // it has ready, so here 0 means failure, unlike its two neighbours.
        if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
            faults.push_back(std::string("mappreview: ") + SDL_GetError());
        } else {
            // The picture lives only in this block, so its font and surfaces are freed before
            // TTF_Quit and SDL_Quit run; a font must not be closed after TTF_Quit.
            rpg::tools::MapPicture picture(
                map, [&options](const std::string& path) { return Locate(options, path); },
                options.scale);
            // Save runs only after a drawing without faults, so a map with a missing image leaves
            // the output file as it was.
            drawn = picture.Draw(kFontFile, faults) && picture.Save(options.out, error);
            if (!error.empty()) faults.push_back(error);
        }
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    for (const std::string& fault : faults)
        std::fprintf(stderr, "%s\n", fault.c_str());
    return drawn ? 0 : 1;
}
