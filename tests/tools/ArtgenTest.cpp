/*
 * Tests the artgen tool from outside, by running it on small .art sources and reading what it
 * writes. Each test gives a source to a ToolRunner, runs the tool and then inspects the PNG, the
 * JSON description or the TSX tileset. Atlas joins the first two, so that a sprite can be compared
 * as rows of letters. The table of faults covers refused sources, and the later tests cover
 * drawing, packing, characters, tile sheets and repeatable output.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "tests/tools/ToolRunner.h"

namespace rpg::test {

namespace {

// These four colours are the ones that Atlas::Letter can name, so a source that is to be read back
// as letters should draw with them alone.
const char* const kPalette = R"(palette
  r #ff0000
  g #00ff00
  b #0000ff
  k #000000
end
)";

// A decoded atlas: its description and its pixels.
class Atlas {
  public:
    // Parses the description first, then loads the picture. A picture that fails to load is
    // reported as a test failure and leaves `picture` null.
    explicit Atlas(const ToolRunner& run, const std::string& name)
        : json(nlohmann::json::parse(ToolRunner::Read(run.Output(name + ".atlas.json")))) {
        SDL_Surface* loaded = IMG_Load(run.Output(name + ".png").string().c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        // This format puts red, green, blue and alpha in that byte order on any machine, which
        // Letter relies on when it reads a pixel byte by byte.
        if (loaded) picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        for (const auto& sprite : json["sprites"])
            sprites[sprite["name"]] = sprite;
    }
    // Freeing a null surface does nothing, so this also holds after a failed load.
    ~Atlas() { SDL_FreeSurface(picture); }

    // The sprite as rows of the fixture's palette letters ('.' for transparent, '?' otherwise).
    std::vector<std::string> Rows(const std::string& name) const {
        // An unknown name throws here, which fails the test instead of comparing an empty sprite.
        const auto& sprite = sprites.at(name);
        std::vector<std::string> rows;
        for (int y = 0; y < sprite["h"].get<int>(); ++y) {
            std::string row;
            for (int x = 0; x < sprite["w"].get<int>(); ++x)
                row += Letter(sprite["x"].get<int>() + x, sprite["y"].get<int>() + y);
            rows.push_back(row);
        }
        return rows;
    }

    char Letter(int x, int y) const {
        // The pitch is the length of a row in bytes and may exceed four times the width, so rows
        // must be stepped by it.
        const auto* pixel =
            static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
        // The keys hold red, green, blue and alpha from the highest byte down, so opaque green is
        // 0x00ff00ff.
        static const std::map<uint32_t, char> letters = {
            {0xff0000ff, 'r'}, {0x00ff00ff, 'g'}, {0x0000ffff, 'b'}, {0x000000ff, 'k'}};
        // Tested before the colour, since a fully transparent pixel may carry any colour. A
        // half-transparent red isn't in the map and comes out as '?'.
        if (pixel[3] == 0) return '.';
        uint32_t rgba = (pixel[0] << 24) | (pixel[1] << 16) | (pixel[2] << 8) | pixel[3];
        auto found = letters.find(rgba);
        return found == letters.end() ? '?' : found->second;
    }

    nlohmann::json json;
    std::map<std::string, nlohmann::json> sprites;
    SDL_Surface* picture = nullptr;
};

// Each source has its fault on the given line, counted from the first line of the source.
const SourceFault kArtFaults[] = {
    {"UnknownColourInRow", "palette\n  r #ff0000\nend\nsprite a\n  rr\n  rx\nend\n", 6,
     "'x' at column 2 is not in the palette"},
    {"RowsOfTwoWidths", "palette\n  r #ff0000\nend\nsprite a\n  rr\n  rrr\nend\n", 6,
     "expected a row 2 characters wide"},
    {"BadColour", "palette\n  r #ff00\nend\n", 2, "expected a colour '#rrggbb'"},
    {"ReservedPaletteKey", "palette\n  . #ff0000\nend\n", 2, "expected a single palette character"},
    {"UnknownLayer", "sprite a\n  layer nothing\nend\n", 2,
     "expected the name of an image defined above but found 'nothing'"},
    {"BlockWithoutEnd", "palette\n  r #ff0000\nend\nsprite a\n  r\n", 4, "expected 'end'"},
    {"TileNotOfSixteen",
     "tilesheet columns 2\npalette\n  r #ff0000\nend\ntile t\n  size 8 8\n  fill r\nend\n", 8,
     "multiple of 16 pixels"},
    {"NotANumber", "sprite a\n  size 4 four\nend\n", 2, "expected the height (a whole number)"},
    {"NumberOutOfRange", "sprite a\n  size 0 4\nend\n", 2, "from 1 to 4096 but found 0"},
    {"UnknownStatement", "palette\n  r #ff0000\nend\nsprit a\n", 4, "expected a statement"},
    {"DuplicateName", "palette\n  r #ff0000\nend\nsprite a\n  r\nend\nsprite a\n  r\nend\n", 7,
     "the name 'a' is already used"},
    {"LoopWithoutDone", "for x in 1 2\nsprite {x}\n", 1, "expected 'done'"},
    {"VariableOutsideLoop", "sprite {who}\n", 1, "no enclosing 'for' sets it"},
    {"LoopValuesMismatch", "for a,b in 1,2 3\ndone\n", 1, "expected 2 comma-separated values"},
    {"AnimationOfUnknownFrame", "palette\n  r #ff0000\nend\nsprite a\n  r\nend\nanim go a b\n", 7,
     "expected a frame that names a sprite or tile defined above but found 'b'"},
    {"TimingWithoutFrames", "palette\n  r #ff0000\nend\nsprite a\n  fps 4\n  r\nend\n", 7,
     "has no 'frame' lines"},
    {"TileInAnAtlas", "tile t\nend\n", 1, "belongs in a tile sheet"},
    {"SolidOutsideTile", "tilesheet columns 1\ntile t\n  solid 8 8 9 4\nend\n", 3,
     "expected the solid width from 1 to 8 but found 9"},
    {"CharacterWithoutPart",
     "palette\n  r #ff0000\nend\npart body_left\n  r\nend\ncharacter c\n  layer body\nend\n", 8,
     "expected an image for the down frame 0 of layer 'body'"},
    {"UnknownSwap", "palette\n  r #ff0000\nend\nsprite a\n  r\n  swap r>q\nend\n", 6,
     "'q' is not in the palette"},
    {"ImportOfItself", "import broken\n", 1, "imports itself"},
    {"NothingToDraw", "palette\n  r #ff0000\nend\n", 3, "expected at least one sprite or tile"},
};

// Runs once for each row of kArtFaults.
class ArtgenErrorTest : public ::testing::TestWithParam<SourceFault> {};

// Every source is stored as broken.art, which is why the row ImportOfItself imports "broken".
TEST_P(ArtgenErrorTest, NamesFileLineAndWhatWasExpected) {
    ExpectLocatedFault("artgen", "broken.art", GetParam().source, GetParam(),
                       {"broken.png", "broken.atlas.json"});
}

// FaultName supplies the last part of each test's name, so the names in the table must differ.
INSTANTIATE_TEST_SUITE_P(Faults, ArtgenErrorTest, ::testing::ValuesIn(kArtFaults), FaultName);

// Every sprite derives from the same lopsided 3x2 part, whose mirrored, flipped and turned forms
// all differ, so one operation can't pass for another.
TEST(ArtgenTest, SwapsMirrorsTurnsScalesAndOutlinesPixelByPixel) {
    ToolRunner run("artgen");
    run.Write("shapes.art", std::string(kPalette) + R"(
swap blue r>b
part base
  rg.
  r..
end
sprite plain
  layer base
end
sprite swapped
  layer base swap blue
end
sprite chained
  layer base swap r>g g>b
end
sprite mirrored
  layer base mirror
end
sprite flipped
  layer base flip
end
sprite turned
  layer base rotate 90
end
sprite doubled
  layer base scale 2
end
sprite ringed
  size 4 4
  layer base at 1 1
  outline k
end
)");
    ASSERT_EQ(run.Run("shapes.art"), 0) << run.Errors();
    Atlas atlas(run, "shapes");
    // "chained" shows that swaps apply in turn: r becomes g and then b, so "rg." ends as "bb." and
    // not "gb.". "turned" is a clockwise turn: the left column, read upwards, becomes the top row
    // "rr". In "ringed" the corners stay clear because the outline only fills transparent pixels
    // directly above, below or beside a drawn one.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"plain", {"rg.", "r.."}},
        {"swapped", {"bg.", "b.."}},
        {"chained", {"bb.", "b.."}},
        {"mirrored", {".gr", "..r"}},
        {"flipped", {"r..", "rg."}},
        {"turned", {"rr", ".g", ".."}},
        {"doubled", {"rrgg..", "rrgg..", "rr....", "rr...."}},
        {"ringed", {".kk.", "krgk", "krk.", ".k.."}},
    };
    for (const auto& [name, rows] : expected)
        EXPECT_EQ(atlas.Rows(name), rows) << name;
}

// Checks the packing by its rules and not by fixed positions, so another layout passes as long as
// sprites stay inside the picture and apart.
TEST(ArtgenTest, PacksEverySpriteApartWithPaddingAndSharesRepeatedPixels) {
    ToolRunner run("artgen");
    std::string source = std::string(kPalette);
    // Thirty sprites of many sizes, each with a colour in its top-left corner.
    for (int i = 0; i < 30; ++i) {
        // Widths run from 1 to 13 and heights from 1 to 11; s3, for example, is 9 by 5. As 13 and
        // 11 share no factor, no two of the thirty sizes are equal, so none of these sprites can
        // share pixels with another.
        int w = 1 + (i * 7) % 13, h = 1 + (i * 5) % 11;
        // Indexing the literal picks one letter: red for even numbers, blue for odd ones.
        source += "sprite s" + std::to_string(i) + "\n  size " + std::to_string(w) + " " +
                  std::to_string(h) + "\n  fill g\n  rect 0 0 1 1 " + "rb"[i % 2] + "\nend\n";
    }
    // Draws exactly what s3 holds, so the two should end up on the same pixels.
    source += "sprite again\n  layer s3\nend\n";
    run.Write("many.art", source);
    ASSERT_EQ(run.Run("many.art"), 0) << run.Errors();
    Atlas atlas(run, "many");
    int width = atlas.json["width"], height = atlas.json["height"];
    EXPECT_EQ(atlas.picture->w, width);
    EXPECT_EQ(atlas.picture->h, height);
    std::vector<nlohmann::json> placed;
    for (const auto& sprite : atlas.json["sprites"]) {
        int x = sprite["x"], y = sprite["y"], w = sprite["w"], h = sprite["h"];
        EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= width && y + h <= height) << sprite.dump();
        // This one lies on top of s3 on purpose, so it would fail the distance check, and its name
        // has no number to parse below.
        if (sprite["name"] == "again") continue;
        // Each sprite is compared with those before it, which covers every pair once. A gap on one
        // side is enough: beside a 9 pixel wide sprite at x 0, the next may start at x 10.
        for (const auto& other : placed) {
            // Rectangles grown by the one pixel of padding must not meet.
            bool apart = x + w + 1 <= other["x"].get<int>() ||
                         other["x"].get<int>() + other["w"].get<int>() + 1 <= x ||
                         y + h + 1 <= other["y"].get<int>() ||
                         other["y"].get<int>() + other["h"].get<int>() + 1 <= y;
            EXPECT_TRUE(apart) << sprite.dump() << " meets " << other.dump();
        }
        placed.push_back(sprite);
        std::string name = sprite["name"];
        // The corner colour shows that the description points at the right pixels; a position off
        // by one would mostly hit the green fill or the padding.
        EXPECT_EQ(atlas.Rows(name)[0][0], "rb"[std::stoi(name.substr(1)) % 2]) << name;
    }
    EXPECT_EQ(atlas.sprites["again"]["x"], atlas.sprites["s3"]["x"]);
    EXPECT_EQ(atlas.sprites["again"]["y"], atlas.sprites["s3"]["y"]);
}

// The parts cover three ways to supply frames: one image for all frames (down and up), one for
// each frame (right), and none at all (left), which is drawn from the right side.
TEST(ArtgenTest, WalkingCharacterHasFramesIdlesAndMirroredLeft) {
    ToolRunner run("artgen");
    run.Write("walker.art", std::string(kPalette) + R"(
part body_down
  rr
  gg
end
part body_up
  bb
  bb
end
part body_right_0
  r.
  gr
end
part body_right_1
  r.
  g.
end
part body_right_2
  r.
  .g
end
character hero
  layer body
end
)");
    ASSERT_EQ(run.Run("walker.art"), 0) << run.Errors();
    Atlas atlas(run, "walker");
    for (const char* dir : {"down", "left", "right", "up"}) {
        std::string base = std::string("hero_walk_") + dir;
        // The idle picture is the middle walking frame, number 1.
        EXPECT_EQ(atlas.Rows("hero_idle_" + std::string(dir)), atlas.Rows(base + "_1")) << dir;
        EXPECT_EQ(atlas.sprites["hero_idle_" + std::string(dir)]["pivotY"], 0.0);
        // Without this flag a missing animation would go unnoticed, because the checks inside the
        // loop would never run.
        bool found = false;
        for (const auto& animation : atlas.json["animations"])
            if (animation["name"] == base) {
                found = true;
                // The middle frame comes twice, so the four steps go 0, 1, 2, 1 and then loop.
                EXPECT_EQ(animation["frames"],
                          nlohmann::json({base + "_0", base + "_1", base + "_2", base + "_1"}));
                EXPECT_EQ(animation["loop"], true);
            }
        EXPECT_TRUE(found) << base;
    }
    // Reversing each row mirrors the picture: right frame 0 is "r." over "gr", so left frame 0
    // must be ".r" over "rg".
    for (int frame = 0; frame < 3; ++frame) {
        std::vector<std::string> right = atlas.Rows("hero_walk_right_" + std::to_string(frame));
        for (std::string& row : right)
            std::reverse(row.begin(), row.end());
        EXPECT_EQ(atlas.Rows("hero_walk_left_" + std::to_string(frame)), right) << frame;
    }
    // No body_up_2 exists, so the part without a number has to stand in for frame 2.
    EXPECT_EQ(atlas.Rows("hero_walk_up_2"), (std::vector<std::string>{"bb", "bb"}));
}

// The three tiles take different room: grass one cell, the tree a block of two by two, and water
// one cell for each of its two frames.
TEST(ArtgenTest, TileSheetWritesTilesetWithCollisionPropertiesAndAnimation) {
    ToolRunner run("artgen");
    run.Write("land.art", std::string("tilesheet columns 3\n") + kPalette + R"(
tile grass
  fill g
  prop encounter true
  prop rate 3
  prop speed 1.5
  prop label "tall & green"
end
tile tree
  size 32 32
  fill g
  solid 12 20 8 12
end
tile water
  fps 4
  solid
  frame
  fill b
  frame
  fill r
end
)");
    ASSERT_EQ(run.Run("land.art"), 0) << run.Errors();
    pugi::xml_document tsx;
    ASSERT_TRUE(tsx.load_file(run.Output("land.tsx").c_str()));
    pugi::xml_node tileset = tsx.child("tileset");
    EXPECT_EQ(tileset.attribute("tilewidth").as_int(), 16);
    EXPECT_EQ(tileset.attribute("tileheight").as_int(), 16);
    EXPECT_EQ(tileset.attribute("columns").as_int(), 3);
    // Seven cells are used, but the count covers the full grid of three columns by three rows.
    EXPECT_EQ(tileset.attribute("tilecount").as_int(), 9);
    EXPECT_STREQ(tileset.child("image").attribute("source").value(), "land.png");
    // Looking up an id that isn't in the file adds an empty node, and pugixml gives no children
    // for it, so the checks below need no test for missing tiles.
    std::map<int, pugi::xml_node> tiles;
    for (pugi::xml_node tile : tileset.children("tile"))
        tiles[tile.attribute("id").as_int()] = tile;

    // grass at cell 0, the tree's 2x2 block from cell 1, water frames in the next free cells.
    std::map<std::string, std::pair<std::string, std::string>> properties;
    for (pugi::xml_node property : tiles[0].child("properties").children("property"))
        properties[property.attribute("name").value()] = {property.attribute("type").value(),
                                                          property.attribute("value").value()};
    EXPECT_EQ(properties["encounter"], std::make_pair(std::string("bool"), std::string("true")));
    EXPECT_EQ(properties["rate"], std::make_pair(std::string("int"), std::string("3")));
    EXPECT_EQ(properties["speed"], std::make_pair(std::string("float"), std::string("1.5")));
    // A text property is expected without a type attribute, which reads as "". The ampersand comes
    // back plain because the XML parser decodes it.
    EXPECT_EQ(properties["label"], std::make_pair(std::string(""), std::string("tall & green")));

    // The trunk rectangle is cut to the two lower tiles of the tree.
    auto rectangles = [&tiles](int id) {
        std::vector<std::array<int, 4>> found;
        for (pugi::xml_node object : tiles[id].child("objectgroup").children("object"))
            found.push_back({object.attribute("x").as_int(), object.attribute("y").as_int(),
                             object.attribute("width").as_int(),
                             object.attribute("height").as_int()});
        return found;
    };
    // The solid area starts at y 20, below the two upper tiles, which end at y 16.
    EXPECT_TRUE(rectangles(1).empty());
    EXPECT_TRUE(rectangles(2).empty());
    // The trunk spans x 12 to 20 and y 20 to 32 of the whole tree. Tile 4 starts at (0, 16), so it
    // keeps x 12 to 16 and y 4 to 16. Tile 5 starts at (16, 16) and gets the remaining x 0 to 4.
    EXPECT_EQ(rectangles(4), (std::vector<std::array<int, 4>>{{12, 4, 4, 12}}));
    EXPECT_EQ(rectangles(5), (std::vector<std::array<int, 4>>{{0, 4, 4, 12}}));
    // A bare `solid` covers the whole 16x16 tile, and both water frames carry it.
    EXPECT_EQ(rectangles(3), (std::vector<std::array<int, 4>>{{0, 0, 16, 16}}));
    EXPECT_EQ(rectangles(6), (std::vector<std::array<int, 4>>{{0, 0, 16, 16}}));

    std::vector<std::pair<int, int>> frames;
    for (pugi::xml_node frame : tiles[3].child("animation").children("frame"))
        frames.push_back(
            {frame.attribute("tileid").as_int(), frame.attribute("duration").as_int()});
    // Four frames a second make 1000 / 4 = 250 milliseconds each. The ids are 3 and 6, not
    // neighbours, because the tree occupies cells 4 and 5.
    EXPECT_EQ(frames, (std::vector<std::pair<int, int>>{{3, 250}, {6, 250}}));

    Atlas atlas(run, "land");
    // Three cells of 16 pixels each way, with no padding, unlike the packed sprite atlas.
    EXPECT_EQ(atlas.json["width"], 48);
    EXPECT_EQ(atlas.json["height"], 48);
    // A cell's position follows from its id with three columns: water_1 in cell 6 is column 0 of
    // row 2, so (0, 32). A tile larger than one cell is listed under its own name at its first
    // cell, and its parts add column and row, as in tree_1_1.
    for (const auto& [name, cell] : std::map<std::string, std::pair<int, int>>{
             {"grass", {0, 0}}, {"tree", {16, 0}}, {"tree_1_1", {32, 16}}, {"water_1", {0, 32}}})
        EXPECT_EQ(std::make_pair(atlas.sprites[name]["x"].get<int>(),
                                 atlas.sprites[name]["y"].get<int>()),
                  cell)
            << name;
}

TEST(ArtgenTest, SameSourceGivesSameBytes) {
    ToolRunner run("artgen");
    run.Write("noise.art", std::string("tilesheet columns 2\n") + kPalette + R"(
tile speckled
  fill g
  scatter 0 0 16 16 r 0.3 7
  gradient 0 8 16 8 gbk
  solid 0 0 8 8
end
)");
    std::map<std::string, std::string> first;
    ASSERT_EQ(run.Run("noise.art"), 0) << run.Errors();
    // The bytes have to be read before the second run, which writes to the same names.
    for (const char* file : {"noise.png", "noise.atlas.json", "noise.tsx"})
        first[file] = ToolRunner::Read(run.Output(file));
    ASSERT_EQ(run.Run("noise.art"), 0) << run.Errors();
    for (const auto& [file, bytes] : first) {
        // Two empty results would also compare equal, so emptiness is ruled out first.
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_EQ(ToolRunner::Read(run.Output(file)), bytes) << file;
    }
}

}  // namespace

}  // namespace rpg::test
