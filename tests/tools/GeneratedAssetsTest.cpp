/*
 * Checks the art and audio found under the build's assets directory against what the sample game
 * asks for by name. Two functions list the required sprites and animations per atlas, and the
 * atlas test looks them up in the JSON descriptions after checking that each description agrees
 * with its image. Other tests sample portrait pixels, look into the tileset XML for collision
 * shapes, animations and encounter grass, and compare each sound's description with the size of
 * its WAV file. The tests only read these files, so the assets must have been built beforehand.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include "tests/support/BuildPaths.h"

namespace rpg::test {

namespace {

const std::filesystem::path kAssets = std::filesystem::path(BinaryDir()) / "assets";

// Parsing with exceptions turned off makes a missing or malformed file come back as a discarded
// value, which is not an object. Callers therefore assert is_object() before they index the
// result.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// Both lists below use these names, so adding one demands four idle sprites and four walk
// animations, from "mira_idle_down" to "mira_walk_up".
const char* const kWalkers[] = {
    "mira", "tobin",          "sela",       "garrick",   "elder",  "child",      "fisherman",
    "cat",  "fortune_teller", "shopkeeper", "innkeeper", "bandit", "villager_a", "villager_b"};

// What the sample game's scenes, menus and battles ask the atlases for by name.
std::map<std::string, std::vector<std::string>> RequiredSprites() {
    // The keys must match the atlas names looped over in the atlas test. A list under any other
    // key would never be looked at.
    std::map<std::string, std::vector<std::string>> required;
    for (const char* who : kWalkers)
        for (const char* dir : {"down", "left", "right", "up"})
            required["characters"].push_back(std::string(who) + "_idle_" + dir);
    // Portraits need their own list: the two villagers are not in it, and the cat has two, cat_0
    // and cat_1.
    for (const char* who :
         {"mira", "tobin", "sela", "garrick", "elder", "child", "fisherman", "fortune_teller",
          "shopkeeper", "innkeeper", "bandit", "cat_0", "cat_1"})
        required["portraits"].push_back(std::string("portrait_") + who);
    required["battle"] = {"bg_meadow", "bg_grotto"};
    // This assignment replaces the whole list, so it has to come before the loop that appends the
    // item icons.
    required["ui"] = {"dialog_panel",    "window_panel",    "name_tag",         "button_normal",
                      "button_selected", "button_pressed",  "button_disabled",  "cursor",
                      "status_poison",   "status_silence",  "status_str_up",    "status_str_down",
                      "status_def_up",   "status_def_down", "touch_stick_base", "touch_stick_knob",
                      "touch_confirm",   "touch_cancel",    "touch_menu",       "icon_sound_on",
                      "icon_sound_off",  "title_logo",      "clouds",           "title_sky"};
    for (const char* item :
         {"potion", "hi_potion", "ether", "antidote", "phoenix_feather", "power_seed", "war_tonic",
          "fish", "old_key", "bronze_sword", "iron_sword", "leather_armor", "chain_mail", "gold"})
        required["ui"].push_back(std::string("icon_") + item);
    // Names ending in _0 are single frames of something animated. The animation itself goes by the
    // bare name, so "water_0" is required here and "water" in RequiredAnimations.
    required["tiles"] = {"grass_0",        "tall_grass",   "path",
                         "sand",           "water_0",      "shore_n_0",
                         "tree",           "wall",         "door",
                         "window",         "roof_red",     "shop_sign",
                         "inn_sign",       "well",         "bridge_stone",
                         "bridge_wood",    "lighthouse",   "lighthouse_lit_0",
                         "signpost",       "crate",        "barrel",
                         "save_crystal_0", "chest_closed", "chest_open",
                         "cave_mouth"};
    required["cave"] = {"floor_0",       "wall",        "rock",      "pool_0",    "rope_bridge_h",
                        "rope_bridge_v", "switch_off",  "switch_on", "crate",     "gate_closed",
                        "gate_open",     "locked_door", "torch_0",   "stalagmite"};
    return required;
}

// Has the same shape as RequiredSprites, but with no entry for portraits or ui, of which no
// animation is required.
std::map<std::string, std::vector<std::string>> RequiredAnimations() {
    std::map<std::string, std::vector<std::string>> required;
    for (const char* who : kWalkers)
        for (const char* dir : {"down", "left", "right", "up"})
            required["characters"].push_back(std::string(who) + "_walk_" + dir);
    // Each fighter needs all four battle animations, for example "slime_battle_idle",
    // "slime_attack", "slime_hurt" and "slime_defeated".
    for (const char* who : {"mira", "tobin", "sela", "garrick", "slime", "bat", "wolf", "viper",
                            "bandit", "ember_wraith"})
        for (const char* what : {"_battle_idle", "_attack", "_hurt", "_defeated"})
            required["battle"].push_back(std::string(who) + what);
    for (const char* effect : {"slash", "fire", "water", "ground", "wind", "heal", "poison"})
        required["battle"].push_back(std::string("fx_") + effect);
    required["tiles"] = {"water", "save_crystal", "lighthouse_lit"};
    required["cave"] = {"torch", "pool"};
    return required;
}

TEST(GeneratedAssetsTest, AtlasesHoldTheSpritesAndAnimationsTheGameNames) {
    auto sprites = RequiredSprites();
    auto animations = RequiredAnimations();
    for (const char* atlasName : {"characters", "portraits", "battle", "ui", "tiles", "cave"}) {
        nlohmann::json atlas = ReadJson(kAssets / "art" / (std::string(atlasName) + ".atlas.json"));
        ASSERT_TRUE(atlas.is_object()) << atlasName;
        // The image name comes from the description and is resolved against the art directory, so
        // this also proves that the description points to a picture that loads.
        SDL_Surface* image =
            IMG_Load((kAssets / "art" / atlas["image"].get<std::string>()).string().c_str());
        ASSERT_NE(image, nullptr) << atlasName << ": " << IMG_GetError();
        EXPECT_EQ(image->w, atlas["width"].get<int>()) << atlasName;
        EXPECT_EQ(image->h, atlas["height"].get<int>()) << atlasName;
        SDL_FreeSurface(image);
        std::set<std::string> spriteNames, animationNames;
        for (const auto& sprite : atlas["sprites"]) {
            // A set's insert reports false in second when the name is already there, which turns a
            // duplicate sprite name into a failure.
            EXPECT_TRUE(spriteNames.insert(sprite["name"]).second) << sprite.dump();
            // A sprite may touch the right or bottom edge but not cross it: x 192 and width 64
            // just fit an atlas 256 wide.
            EXPECT_LE(sprite["x"].get<int>() + sprite["w"].get<int>(), atlas["width"].get<int>());
            EXPECT_LE(sprite["y"].get<int>() + sprite["h"].get<int>(), atlas["height"].get<int>());
        }
        // Has to follow the sprite loop, since each frame is looked up among the names gathered
        // there.
        for (const auto& animation : atlas["animations"]) {
            animationNames.insert(animation["name"]);
            for (const auto& frame : animation["frames"])
                EXPECT_TRUE(spriteNames.count(frame)) << animation["name"] << " " << frame;
        }
        // The check runs one way, so an atlas may hold more than is required. For an atlas without
        // an entry, operator[] yields an empty list and nothing is demanded.
        for (const std::string& name : sprites[atlasName])
            EXPECT_TRUE(spriteNames.count(name)) << atlasName << " lacks sprite " << name;
        for (const std::string& name : animations[atlasName])
            EXPECT_TRUE(animationNames.count(name)) << atlasName << " lacks animation " << name;
    }
}

TEST(GeneratedAssetsTest, TheKeepersPortraitsShowWhoTheirNamesSay) {
    nlohmann::json atlas = ReadJson(kAssets / "art" / "portraits.atlas.json");
    ASSERT_TRUE(atlas.is_object());
    SDL_Surface* loaded =
        IMG_Load((kAssets / "art" / atlas["image"].get<std::string>()).string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Brings the picture to four bytes a pixel in the order red, green, blue, alpha on any
    // machine, which the pixel arithmetic below relies on whatever format the file loaded as.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    // A pixel of a 64x64 portrait as 0xRRGGBBAA.
    auto pixel = [&](const std::string& sprite, int x, int y) -> uint32_t {
        for (const auto& s : atlas["sprites"]) {
            if (s["name"] != sprite) continue;
            // Rows are stepped by pitch, the row length in bytes, which may include padding beyond
            // width * 4. For a sprite at x 64, y 0, the pixel (32, 2) lies at 2 * pitch + 96 * 4.
            const auto* at = static_cast<const uint8_t*>(image->pixels) +
                             (s["y"].get<int>() + y) * image->pitch + (s["x"].get<int>() + x) * 4;
            // The casts come before the shifts because a uint8_t would first widen to a signed
            // int, and a red value of 128 or more shifted by 24 would reach its sign bit.
            return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
        }
        // The failure is recorded here, and the 0 returned merely lets the remaining checks run.
        ADD_FAILURE() << "no sprite " << sprite;
        return 0;
    };
    // Compared exactly, alpha included, so a change to the skin colour in the portraits has to be
    // repeated here.
    const uint32_t skin = 0xf2b894ff;
    // Hilda keeps the shop and wears her hair up in a bun above her head; Bram keeps the inn and
    // has a moustache over his mouth.
    EXPECT_NE(pixel("portrait_shopkeeper", 32, 2) & 0xff, 0u) << "Hilda's bun";
    EXPECT_EQ(pixel("portrait_shopkeeper", 32, 40), skin) << "Hilda has no moustache";
    // The mask keeps only the alpha byte: zero means that nothing is drawn at that spot near the
    // top of the portrait, whatever its colour.
    EXPECT_EQ(pixel("portrait_innkeeper", 32, 2) & 0xff, 0u) << "Bram wears no bun";
    EXPECT_NE(pixel("portrait_innkeeper", 32, 40), skin) << "Bram's moustache";
    SDL_FreeSurface(image);
}

TEST(GeneratedAssetsTest, TileSheetsHaveTilesetsWithCollisionAndEncounterGrass) {
    for (const char* sheet : {"tiles", "cave"}) {
        pugi::xml_document tsx;
        ASSERT_TRUE(tsx.load_file((kAssets / "art" / (std::string(sheet) + ".tsx")).c_str()))
            << sheet;
        // pugixml hands back empty nodes and empty strings for whatever is absent, so a missing
        // tileset or image shows up as a failed comparison or a count of zero.
        pugi::xml_node tileset = tsx.child("tileset");
        EXPECT_STREQ(tileset.child("image").attribute("source").value(),
                     (std::string(sheet) + ".png").c_str());
        int solid = 0, animated = 0;
        for (pugi::xml_node tile : tileset.children("tile")) {
            // A tile's objectgroup holds its collision shapes, so its mere presence counts the
            // tile as solid.
            if (tile.child("objectgroup")) ++solid;
            if (tile.child("animation")) ++animated;
        }
        EXPECT_GT(solid, 10) << sheet;
        EXPECT_GT(animated, 1) << sheet;
    }
    pugi::xml_document tiles;
    ASSERT_TRUE(tiles.load_file((kAssets / "art" / "tiles.tsx").c_str()));
    // The XPath query searches the whole document for a property of that name and value, so one
    // marked tile is enough. Only the tiles sheet is asked for it, not the cave.
    EXPECT_TRUE(tiles.select_node("//property[@name='encounter' and @value='true']"));
}

TEST(GeneratedAssetsTest, EveryClipHasItsDescriptionAndTheRightLoop) {
    // The value says whether the clip must loop. The two intros play once while "battle" and
    // "victory" loop, so a wrong flag would repeat an intro or let the music stop.
    const std::map<std::string, bool> clips = {
        {"title", true},       {"village", true},        {"meadow", true},
        {"grotto", true},      {"lighthouse", true},     {"battle_intro", false},
        {"battle", true},      {"victory_intro", false}, {"victory", true},
        {"game_over", true},   {"credits", true},        {"confirm", false},
        {"cursor", false},     {"cancel", false},        {"item_used", false},
        {"chest_open", false}, {"door", false},          {"inn_rest", false},
        {"hit", false},        {"critical", false},      {"miss", false},
        {"heal", false},       {"level_up", false},      {"save", false},
        {"switch", false},     {"crate_push", false},    {"encounter", false},
        {"fire", false},       {"water", false},         {"ground", false},
        {"wind", false}};
    for (const auto& [name, loop] : clips) {
        nlohmann::json clip = ReadJson(kAssets / "audio" / (name + ".json"));
        ASSERT_TRUE(clip.is_object()) << name;
        EXPECT_EQ(clip["loop"], loop) << name;
        auto wavBytes = std::filesystem::file_size(kAssets / "audio" / (name + ".wav"));
        // Takes off the 44 header bytes, then divides by 2 bytes a sample and 44100 samples a
        // second: 88244 bytes make exactly 1 second. This holds for 16-bit mono files with nothing
        // after the samples.
        EXPECT_DOUBLE_EQ(clip["duration"].get<double>(), (wavBytes - 44) / 2 / 44100.0) << name;
    }
}

}  // namespace

}  // namespace rpg::test
