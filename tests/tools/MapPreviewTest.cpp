#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "tests/support/BuildPaths.h"

namespace rpg::test {

namespace {

namespace fs = std::filesystem;

using Rgb = std::array<int, 3>;

// A content folder with maps/ and an assets folder with art/, fresh for each test.
class MapPreviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two test runs on one machine apart.
        folder = fs::temp_directory_path() /
                 ("rpg_mappreview_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "content" / "maps");
        fs::create_directories(folder / "assets" / "art");
    }
    void TearDown() override { fs::remove_all(folder); }

    void Write(const fs::path& path, const std::string& text) const {
        std::ofstream(folder / path, std::ios::binary) << text;
    }

    // The tool's exit status on content/maps/<map>, writing out.png; stderr goes to Errors().
    int Run(const std::string& map, const std::string& options = "") {
        std::string command = std::string("\"") + ToolDir() + "/mappreview/mappreview\" \"" +
                              (folder / "content" / "maps" / map).string() + "\" \"" +
                              Output().string() + "\" --assets \"" + (folder / "assets").string() +
                              "\" " + options + " 2> \"" + (folder / "errors.txt").string() + "\"";
        int status = std::system(command.c_str());
        std::ifstream in(folder / "errors.txt");
        std::ostringstream text;
        text << in.rdbuf();
        errors = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path Output() const { return folder / "out.png"; }
    const std::string& Errors() const { return errors; }

    fs::path folder;
    std::string errors;
};

// A sheet of two 2x2 tiles: tile 0 is red, green / blue, white; tile 1 is black.
void WriteSheet(const fs::path& path) {
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sheet, nullptr);
    const Rgb colours[2][4] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 0}, {0, 0, 0}},
                               {{0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {0, 0, 0}}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            auto* p = static_cast<uint8_t*>(sheet->pixels) + y * sheet->pitch + 4 * x;
            p[0] = uint8_t(colours[y][x][0]), p[1] = uint8_t(colours[y][x][1]);
            p[2] = uint8_t(colours[y][x][2]), p[3] = 255;
        }
    ASSERT_EQ(IMG_SavePNG(sheet, path.string().c_str()), 0);
    SDL_FreeSurface(sheet);
}

// The colour of a pixel of a PNG.
Rgb PixelAt(SDL_Surface* image, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + 4 * x;
    return {p[0], p[1], p[2]};
}

constexpr const char* kTileset = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="sheet" tilewidth="2" tileheight="2" tilecount="2" columns="2">
 <image source="sheet.png" width="4" height="2"/>
</tileset>
)";

// Four cells: tile 0 mirrored left to right, turned about its diagonal, and plain under a
// half-opaque black layer, then none; a hidden layer that would paint all black; a rectangle
// object over the empty cell.
constexpr const char* kMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="4" height="1"
     tilewidth="2" tileheight="2" infinite="0" nextlayerid="5" nextobjectid="2">
 <tileset firstgid="1" source="../art/sheet.tsx"/>
 <layer id="1" name="Ground" width="4" height="1">
  <data encoding="csv">2147483649,536870913,1,0</data>
 </layer>
 <layer id="2" name="Shade" width="4" height="1" opacity="0.5">
  <data encoding="csv">0,0,2,0</data>
 </layer>
 <layer id="3" name="Hidden" width="4" height="1" visible="0">
  <data encoding="csv">2,2,2,2</data>
 </layer>
 <objectgroup id="4" name="Markers">
  <object id="1" name="Spot" x="6" y="0" width="2" height="2"/>
 </objectgroup>
</map>
)";

}  // namespace

TEST_F(MapPreviewTest, DrawsFlippedTilesLayerOpacityAndObjects) {
    WriteSheet(folder / "assets" / "art" / "sheet.png");
    Write("assets/art/sheet.tsx", kTileset);
    Write("content/maps/map.tmx", kMap);
    ASSERT_EQ(Run("map.tmx", "--scale 3"), 0) << Errors();

    SDL_Surface* loaded = IMG_Load(Output().string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 24);
    EXPECT_EQ(image->h, 6);
    // Mirrored: green, red / white, blue; each map pixel 3 x 3 pixels.
    EXPECT_EQ(PixelAt(image, 1, 1), (Rgb{0, 255, 0}));
    EXPECT_EQ(PixelAt(image, 4, 1), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelAt(image, 1, 4), (Rgb{255, 255, 255}));
    // Turned about the diagonal: red, blue / green, white.
    EXPECT_EQ(PixelAt(image, 7, 1), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelAt(image, 10, 1), (Rgb{0, 0, 255}));
    EXPECT_EQ(PixelAt(image, 7, 4), (Rgb{0, 255, 0}));
    // Plain under half-opaque black: red at half strength.
    Rgb shaded = PixelAt(image, 13, 1);
    EXPECT_NEAR(shaded[0], 128, 1);
    EXPECT_EQ(shaded[1], 0);
    // The object's outline, over the empty cell.
    EXPECT_EQ(PixelAt(image, 23, 0), (Rgb{255, 225, 77}));
    EXPECT_EQ(PixelAt(image, 18, 5), (Rgb{255, 225, 77}));
    SDL_FreeSurface(image);
}

TEST_F(MapPreviewTest, BrokenMapReportsLocatedFaultsAndWritesNothing) {
    Write("content/maps/map.tmx", kMap);
    EXPECT_EQ(Run("map.tmx"), 1);
    EXPECT_NE(Errors().find("map.tmx: tileset \"../art/sheet.tsx\""), std::string::npos)
        << Errors();
    EXPECT_FALSE(fs::exists(Output()));

    Write("content/maps/cut.tmx", std::string(kMap).substr(0, 400));
    EXPECT_EQ(Run("cut.tmx"), 1);
    EXPECT_NE(Errors().find("cut.tmx"), std::string::npos) << Errors();
    EXPECT_FALSE(fs::exists(Output()));
}

TEST_F(MapPreviewTest, MissingTileImageIsNamed) {
    Write("assets/art/sheet.tsx", kTileset);
    Write("content/maps/map.tmx", kMap);
    EXPECT_EQ(Run("map.tmx"), 1);
    EXPECT_NE(Errors().find("tileset \"sheet\": the image \""), std::string::npos) << Errors();
    EXPECT_FALSE(fs::exists(Output()));
}

}  // namespace rpg::test
